#pragma once

#include "class/grid.h"
#include "framework/context.h"

// The modal dialogs that any form may open. Each waits, and returns what was chosen.

namespace talvoro {

struct PickOptions {
    /// By default the second tag, else the first.
    std::optional<Order> order;
    /// The list opens at this key of the table's first tag, or as near to it as there is a row; without it, on
    /// the handle's row.
    Key near;
    /// Whether F5 opens the table's own form: the catalogue entry of the structure's name, with the table's
    /// name.
    bool maintenance = true;
    /// By default the structure's grid.
    Columns columns;
};

/// The lookup list over the rows that pass the handle's filter. Gives `rec_ker`: the chosen row's number, or 0.
RecordNumber ker_form(Context& context, Table table, const Structure& structure,
                      const PickOptions& options = {});

template <RowStruct R>
std::optional<Row<R>> ker_form(Context& context, const TableOf<R>& table, const PickOptions& options = {})
{
    return table.at(ker_form(context, table, context.dictionary.of<R>(), options));
}

/// What the user calls the table's orders: record order first, then each tag at its position.
QStringList orderNames(const Table& table);
/// Lets the user choose one of the table's orders, record order included; gives the tag's position.
std::optional<int> chooseOrder(Context& context, const Table& table);

std::optional<Money> kalkulator(Context& context);

enum class Editing { ReadOnly, Editable };
/// Any table in a plain grid: every field, or the columns given, of which only the fields can be edited.
void browse(Context& context, Table table, const QString& title, Editing editing = Editing::ReadOnly,
            Columns columns = {});
void viewText(Context& context, const QString& text, const QString& title);

/// `filter` as in "Munkafüzet (*.xls *.xlsx)". Each gives an empty text when it is cancelled.
QString chooseFile(Context& context, const QString& title, const QString& filter, const QString& folder = {});
QString chooseFileToSave(Context& context, const QString& title, const QString& filter,
                         const QString& proposed);
QString chooseFolder(Context& context, const QString& title, const QString& folder = {});

} // namespace talvoro
