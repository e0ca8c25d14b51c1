#pragma once

#include "platform/sheet/workbook_writer.h"
#include "platform/sheet/xls_records.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <span>

namespace talvoro::xls {

constexpr int rowsPerSheet = 65'536;
constexpr int columnsPerSheet = 256;
constexpr int argumentsPerFunction = 30;

/// Sheets, rows and columns count from 0 here.
struct RowRange {
    int sheet;
    int first;
    int last;
};

/// The item's index in the list, which takes it in when it is new.
template <typename T>
int placeIn(std::vector<T>& list, const T& item)
{
    const auto place = std::ranges::find(list, item) - list.begin();
    if (place == std::ssize(list))
        list.push_back(item);
    return int(place);
}

/// Turns cells into the records of an .xls file, row by row. It begins with one empty sheet.
class Builder {
public:
    /// The number by which a cell asks for this style.
    int cellFormat(const CellStyle& style);

    void addValue(int column, int format, const Value& value);
    /// A formula over those rows of its own column.
    void addTotal(int column, int format, ColumnTotal total, std::span<const RowRange> rows, Money result);
    void endRow() { ++m_sheets.back().rows; }
    void addSheet() { m_sheets.emplace_back(); }

    int currentSheet() const { return int(m_sheets.size()) - 1; }
    int rowsInSheet() const { return m_sheets.back().rows; }

    QByteArray file(std::span<const int> columnWidths) const;

private:
    struct SheetCells {
        Bytes records;
        int rows = 0;
    };

    void addCell(Kind kind, int column, int format, const Bytes& content);
    void addText(int column, int format, const QString& text);
    Bytes sheetRecords(int sheet, std::span<const int> columnWidths) const;

    std::vector<SheetCells> m_sheets{1};
    std::vector<CellStyle> m_styles{CellStyle()};
    QStringList m_texts;
    QHash<QString, int> m_textNumbers;
    int m_textCells = 0;
};

} // namespace talvoro::xls
