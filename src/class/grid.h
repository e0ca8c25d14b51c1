#pragma once

#include "class/action.h"
#include "framework/dictionary/structure.h"
#include "platform/table/rows.h"

#include <QWidget>

namespace talvoro {

class a_form;
class Box;

/// A column of a grid: `"neve"`, `{"osszeg", "Összeg"}`, or with `compute` any value that follows from the row.
/// What is left out comes from the table's field.
struct Column {
    Column(const char* value) : value(value) {}
    Column(QString value, QString header = {}, int width = 0, Mask mask = {})
        : value(std::move(value)), header(std::move(header)), width(width), mask(std::move(mask))
    {}
    Column(std::function<Value(const Record&)> compute, QString header, int width, Mask mask = {})
        : header(std::move(header)), width(width), mask(std::move(mask)), compute(std::move(compute))
    {}

    QString value; ///< a field or an expression
    QString header;
    int width = 0; ///< in characters
    Mask mask;
    std::function<Value(const Record&)> compute;
};

using Columns = std::vector<Column>;

/// The columns of a structure's grid layout: that of the special-layout folder, else the dictionary's.
Columns kgrid_init(class Context& context, const Structure& structure);

/// Shows the rows around a handle's position, in its order and under its filter, and moves that handle. It
/// reads only what is on the screen, and reads it again at every refresh of its form.
class Grid : public QWidget {
public:
    /// `table` must outlive the grid; it may be given another table meanwhile. Without columns, every field is
    /// shown.
    Grid(a_form& form, Table& table, Columns columns);
    ~Grid() override;

    /// After the user has moved to another row. The form is refreshed afterwards.
    Grid& onMove(Action action);
    /// Enter or a double click. Without it, Enter moves on to the next control.
    Grid& onActivate(Action action);
    /// Lets the user type into a field's column: typing, F2 or Enter begins, Enter stores, Esc gives up. The
    /// space bar or a click turns a tick. `store` gets the row with the new value and writes it, or answers
    /// false; without it the grid writes the field itself.
    Grid& editable(const QString& field, std::function<bool(const Record&)> store = {});
    /// Rows that take no typing.
    Grid& lockedWhen(std::function<bool(const Record&)> condition);
    /// Rows whose cell of that field takes no typing, when each row says which of its amounts may be corrected.
    Grid& lockedWhen(const QString& field, std::function<bool(const Record&)> condition);
    /// Shows a number field as a tick, as logical fields are.
    Grid& ticked(const QString& field);
    /// Rows to set in bold.
    Grid& emphasise(std::function<bool(const Record&)> condition);
    /// Gives each row a background of its own.
    Grid& tinted(std::function<QColor(const Record&)> colour);
    Grid& skipTab();
    /// How many rows it asks room for.
    Grid& rowsShown(int rows);
    /// "Space", "F3". An action that answers false lets the key do what it otherwise would.
    Grid& onKey(const QString& key, Action action);
    Grid& onHeaderClick(const QString& field, Action action);
    /// A click on a cell of the field's column, once the grid stands on its row.
    Grid& onCellClick(const QString& field, Action action);
    /// A click on any cell, after what a click on that cell does: also within the row that the grid stands on.
    Grid& onAnyCellClick(Action action);
    /// The keys that move through the rows work from the box too. Unless columns have been made editable, the
    /// focus stays there.
    Grid& steeredFrom(Box& box);
    /// A handle that stands on no row of the list is left there; by default the grid puts it on one.
    Grid& mayStandOnNoRow();

    void setColumns(Columns columns);
    void focus() { setFocus(); }
    /// Takes the focus into the current row's cell of that field.
    void focusOn(const QString& field);
    void refresh();

    /// The rows on the screen, each as its cells' texts joined with "|".
    QStringList shownRows() const;
    /// The current one of those; empty when there is none.
    QString currentRow() const;
    /// What the column that was last clicked, or reached with the arrow keys, shows.
    QString currentField() const;
    /// Where a cell of the shown rows is; row -1 is the header.
    QRect cellRect(int row, int column) const;

    /// The widths, in pixels, to which the user has dragged columns, by their index.
    std::map<int, int> draggedWidths() const;
    void setDraggedWidths(std::map<int, int> widths);

    /// Stores the cell that is being typed in; false when it is refused.
    bool finishTyping();

    /// For its form, which asks before it acts on a key itself: whether the key was the grid's own.
    bool takesKey(QKeyEvent* event);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace talvoro
