#pragma once

#include "platform/value/value.h"

#include <optional>
#include <vector>

namespace talvoro {

struct CellFont {
    QString family = "Arial";
    int points = 10;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const CellFont&, const CellFont&) = default;
};

struct CellStyle {
    /// `ByType` puts text on the left, numbers and dates on the right.
    enum class Alignment { ByType, Left, Centre, Right };
    enum class Line { None, Thin, Medium, Double };
    enum class Fill { None, Cyan, Yellow, Grey };
    struct Borders {
        Line left = Line::None;
        Line right = Line::None;
        Line top = Line::None;
        Line bottom = Line::None;

        static Borders all(Line line) { return {line, line, line, line}; }
        friend bool operator==(const Borders&, const Borders&) = default;
    };

    CellFont font;
    Alignment alignment = Alignment::ByType;
    /// In the workbook's own notation, "#,##0.00". When empty, the value's type and the column decide.
    QString numberFormat;
    Borders borders;
    Fill fill = Fill::None;

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct SheetColumn {
    QString header;
    int width = 0;     ///< in characters; 0 fits the column to its header and data
    int decimals = -1; ///< of its numbers, which then stand in groups of three; -1 shows them as they are
};

/// A formula over the numbers that a column has in the data rows above.
enum class ColumnTotal { None, Sum, Count, Average, Minimum, Maximum };

struct SheetCell {
    Value value;
    CellStyle style;
    /// The cell holds this formula, stored with its result, in place of `value`.
    ColumnTotal total = ColumnTotal::None;
};

/// Writes a list as an .xls workbook with typed cells. Text is always text, so a name that begins with "=" is
/// never a formula; null, empty text and the empty date leave their cell blank. Rows that a sheet cannot hold
/// go on to the next one, under the head row again.
///
/// A plain list is `setColumns`, `addRow` for each row, and `save`. A formatted one puts its title before
/// `setColumns` and its totals after the rows, both with `addCaptionRow`.
class WorkbookWriter {
public:
    /// Adds the head row, unless every header is empty. Called once.
    void setColumns(std::vector<SheetColumn> columns);
    /// The same with a style for the headers; an empty header stays unstyled, so such a column is a margin.
    void setColumns(std::vector<SheetColumn> columns, const CellStyle& headStyle);

    /// A data row: totals count it, and columns are fitted to it.
    void addRow(const std::vector<Value>& values);
    void addStyledRow(const std::vector<SheetCell>& cells);
    /// A row that is not data: a title, a line of totals, or a gap when it has no cells.
    void addCaptionRow(const std::vector<SheetCell>& cells);

    /// Writes under another name and renames, so a `Failure` leaves the old file.
    void save(const QString& path) const;

private:
    struct Cell {
        Value value;
        int style = 0;
        ColumnTotal total = ColumnTotal::None;
    };
    struct Row {
        std::vector<Cell> cells;
        bool isData = false;
    };
    class Paginator;

    void add(const std::vector<SheetCell>& cells, bool isData);
    int numberOf(const CellStyle& style);

    std::vector<SheetColumn> m_columns;
    std::vector<CellStyle> m_styles{CellStyle()};
    std::vector<Row> m_rows;
    std::optional<std::size_t> m_headRow;
};

} // namespace talvoro
