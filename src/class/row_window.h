#pragma once

#include "platform/table/table.h"

#include <deque>

namespace talvoro {

/// The few rows around a handle's position that fit on the screen. Reading them costs the same in a table of
/// any size.
class RowWindow {
public:
    /// Reads the rows again. The list scrolls only when the current row would leave it.
    void read(const Table& table, int capacity);

    const std::deque<Record>& rows() const { return m_rows; }
    std::optional<int> current() const { return m_current; }
    bool hasRowsAbove() const { return m_hasRowsAbove; }
    bool hasRowsBelow() const { return m_hasRowsBelow; }

private:
    std::optional<int> lineOf(RecordNumber number) const;

    std::deque<Record> m_rows;
    std::optional<int> m_current;
    bool m_hasRowsAbove = false;
    bool m_hasRowsBelow = false;
};

/// Puts a handle that is past the end, or on a deleted or filtered row, on the nearest row that it lists.
void settleOnRow(Table& table);

/// Moves by so many rows, or as far as there are any.
void skipRows(Table& table, int rows);

} // namespace talvoro
