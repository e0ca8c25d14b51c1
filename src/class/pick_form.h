#pragma once

#include "class/dialogs.h"
#include "class/search.h"

namespace talvoro {

/// What the lookup lists share: a grid with an incremental search, closed with the chosen row's number.
class PickForm : public a_form {
public:
    /// Waits; gives the chosen row's number, or 0.
    RecordNumber pick() { return exec().integer(); }

protected:
    /// The list opens on the row and in the order that the options ask for; else in `usualTag`, or the last
    /// before it. A code that was typed before the list opened, and that no row begins with, stands in the
    /// search box, so that Enter takes nothing the user did not choose.
    PickForm(Context& context, const QString& caption, Table table, Columns columns, const PickOptions& options,
             int usualTag);

    /// `orders` stands beside the search box. `maintainedBy` names the table's own form, if it may be opened.
    void layOut(const Item& orders, const QString& maintainedBy, const QString& cancelCaption);
    void useOrder(int position);

    Table m_table;
    IncrementalSearch m_search{*this, m_table};
    Grid& m_grid;

private:
    static Table positioned(Table table, const PickOptions& options, int usualTag);
    void showTyped(const Key& near);
    void choose();
    void maintain(const QString& form);
};

} // namespace talvoro
