/*
 * Collects the rows to show around a table's position and moves handles over the rows they list.
 * Reading goes through copies of the handle, so the caller's own position stays put.
 */
#include "class/row_window.h"

namespace talvoro {

void RowWindow::read(const Table& table, int capacity)
{
    // Must be worked out before the reset below, which clears the old rows and the old line.
    const int line = std::min(lineOf(table.recordNumber()).value_or(m_current.value_or(0)), capacity - 1);
    *this = {};
    if (!table.isOpen())
        return;
    Table above = table;
    settleOnRow(above);
    if (above.atEnd())
        return;

    Table below = above;
    m_rows.push_back(above.record());
    m_hasRowsAbove = above.previous();
    const auto fillUpwards = [&](int size) {
        for (; m_hasRowsAbove && std::ssize(m_rows) < size; m_hasRowsAbove = above.previous())
            m_rows.push_front(above.record());
    };
    fillUpwards(line + 1);
    // `next` is asked before the size, so that a full window still learns whether another row
    // follows.
    while ((m_hasRowsBelow = below.next()) && std::ssize(m_rows) < capacity)
        m_rows.push_back(below.record());
    fillUpwards(capacity);
    m_current = lineOf(table.recordNumber());
}

std::optional<int> RowWindow::lineOf(RecordNumber number) const
{
    const auto found = std::ranges::find(m_rows, number, &Record::number);
    return found == m_rows.end() ? std::nullopt : std::optional<int>(found - m_rows.begin());
}

// Past the end it goes to the first row; from an unlisted row it goes to the next listed one, or
// to the last if none follows.
void settleOnRow(Table& table)
{
    if (table.atEnd() || table.recordNumber() > table.recordCount()) {
        table.first();
        return;
    }
    const std::optional<Record> row = table.recordAt(table.recordNumber());
    if (!(row && table.filter().passes(*row)) && !table.next())
        table.last();
}

void skipRows(Table& table, int rows)
{
    for (; rows < 0 && table.previous(); ++rows) {
    }
    // A copy goes ahead, so the step that finds no more rows leaves the table on its last good
    // one.
    for (Table ahead = table; rows > 0 && ahead.next(); --rows)
        table.goTo(ahead.recordNumber());
}

} // namespace talvoro
