#pragma once

#include "platform/value/value.h"

#include <map>
#include <vector>

namespace talvoro {

/// The cells of one sheet. Rows and columns count from 1, as the user sees them.
class Sheet {
public:
    explicit Sheet(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    /// The last row that holds anything; 0 for an empty sheet.
    int lastRow() const { return m_cells.empty() ? 0 : m_cells.rbegin()->first.first; }

    /// Null for an empty cell. A formula gives its stored value, a number in a date format gives a date or a
    /// timestamp, and an error gives its text ("#DIV/0!").
    Value cell(int row, int column) const;
    /// The column by its letters: "B", "ac".
    Value cell(int row, QStringView column) const;

    void setCell(int row, int column, const Value& value);

private:
    QString m_name;
    std::map<std::pair<int, int>, Value> m_cells;
};

/// 1 for "A", 27 for "AA"; 0 for what names no column.
int columnNumber(QStringView letters);

/// An .xls or .xlsx file, read whole. Its content tells which it is, not its extension.
class Workbook {
public:
    /// Throws a `Failure` when the file is missing, damaged, locked by a password or of another kind.
    explicit Workbook(const QString& path);

    const std::vector<Sheet>& sheets() const { return m_sheets; }
    /// The one that was on top when the book was saved.
    const Sheet& activeSheet() const { return m_sheets[m_active]; }
    /// The first is number 1. These throw a `Failure` when there is no such sheet.
    const Sheet& sheet(int number) const;
    const Sheet& sheet(const QString& name) const;

private:
    std::vector<Sheet> m_sheets;
    std::size_t m_active = 0;
};

} // namespace talvoro
