/*
 * Collects rows in memory and turns them into an .xls file when saved. Cells refer to their styles
 * by number, and style 0 is the default one. `save` hands the list to a `Paginator`, which passes
 * once over the rows: it deals them out to sheets through `xls::Builder`, keeps a tally for each
 * column, and writes totals from the rows passed so far. Widths are known only after the last row,
 * so they go to the builder at the end.
 */
#include "platform/sheet/workbook_writer.h"

#include "platform/desktop/path.h"
#include "platform/sheet/xls_builder.h"
#include "platform/value/failure.h"

namespace talvoro {

namespace {

/// The numbers that a column has had so far.
class Tally {
public:
    void add(Money number)
    {
        // The first number replaces the initial values; otherwise a column of positive numbers
        // would have 0 as its minimum.
        m_least = m_count == 0 ? number : std::min(m_least, number);
        m_greatest = m_count == 0 ? number : std::max(m_greatest, number);
        m_sum += number;
        ++m_count;
    }

    bool isEmpty() const { return m_count == 0; }

    Fraction result(ColumnTotal total) const
    {
        switch (total) {
        case ColumnTotal::Count: return m_count;
        // The sum stays an exact `Fraction`, which `writeTotal` rounds once. A column without
        // numbers is divided by 1, not by 0.
        case ColumnTotal::Average: return m_sum / std::max(m_count, 1);
        case ColumnTotal::Minimum: return m_least;
        case ColumnTotal::Maximum: return m_greatest;
        default: return m_sum;
        }
    }

private:
    Fraction m_sum;
    Money m_least;
    Money m_greatest;
    int m_count = 0;
};

// The code for a style that brings none. Two decimals give "#,##0.00"; an empty result leaves the
// number as it is. The sections of the logical format stand for positive, negative and zero, so
// only 0 shows as "HAMIS".
QString formatFor(ValueType type, const SheetColumn& column)
{
    if (type == ValueType::Date)
        return R"(yyyy\.mm\.dd)";
    if (type == ValueType::Timestamp)
        return R"(yyyy\.mm\.dd\ hh:mm)";
    if (type == ValueType::Logical)
        return R"("IGAZ";"IGAZ";"HAMIS")";
    if (type != ValueType::Number || column.decimals < 0)
        return {};
    return column.decimals == 0 ? "#,##0" : "#,##0." + QString(column.decimals, u'0');
}

int shownLength(const Value& value, const SheetColumn& column)
{
    // The longer of the two words, whichever the value is.
    if (value.type() == ValueType::Logical)
        return int(QStringView(u"HAMIS").size());
    const bool isGrouped = value.type() == ValueType::Number && column.decimals >= 0;
    return int((isGrouped ? value.number().grouped(column.decimals) : value.text()).size());
}

} // namespace

/// Deals the rows out to sheets, and works out what depends on the rows above: totals and column widths.
class WorkbookWriter::Paginator {
public:
    explicit Paginator(const WorkbookWriter& list) : m_list(list)
    {
        // Rows may have more cells than there are headers. Sizing for the widest one lets `write`
        // index `m_columns` without a check.
        std::size_t count = list.m_columns.size();
        for (const Row& row : list.m_rows)
            count = std::max(count, row.cells.size());
        if (count > xls::columnsPerSheet)
            throw Failure("Egy munkalapon legfeljebb 256 oszlop lehet!");
        m_columns.resize(count);
        for (std::size_t column = 0; column < list.m_columns.size(); ++column)
            m_columns[column].given = list.m_columns[column];
    }

    QByteArray file()
    {
        for (std::size_t row = 0; row < m_list.m_rows.size(); ++row) {
            // Checked before a row is written, so no empty sheet follows a last row that just
            // fits. Only a head row that has already passed is repeated; titles above it are not.
            if (m_book.rowsInSheet() == xls::rowsPerSheet) {
                m_book.addSheet();
                if (m_list.m_headRow && *m_list.m_headRow < row)
                    write(*m_list.m_headRow);
            }
            write(row);
        }
        return m_book.file(widths());
    }

private:
    struct Column {
        SheetColumn given;
        Tally tally;
        int longest = 0;
        std::map<std::pair<int, ValueType>, int> formats;
    };

    // Writes one row to the current sheet. A repeated head row comes through here again, which is
    // harmless to the tallies because only data rows enter them.
    void write(std::size_t index)
    {
        const Row& row = m_list.m_rows[index];
        for (int at = 0; at < std::ssize(row.cells); ++at) {
            const Cell& cell = row.cells[at];
            Column& column = m_columns[at];
            if (cell.total != ColumnTotal::None) {
                writeTotal(at, cell);
                continue;
            }
            m_book.addValue(at, formatOf(column, cell.style, cell.value.type()), cell.value);
            // A title may run over its neighbours; a number that does not fit would show as "###".
            if (row.isData || index == m_list.m_headRow || cell.value.type() != ValueType::Text)
                fit(column, cell.value);
            if (row.isData && cell.value.type() == ValueType::Number)
                column.tally.add(cell.value.number());
        }
        // Must come before `endRow`, while `rowsInSheet` is still the number that this row's cells
        // were given.
        if (row.isData)
            noteDataRow();
        m_book.endRow();
    }

    void writeTotal(int at, const Cell& cell)
    {
        Column& column = m_columns[at];
        // The result is worked out here and stored with the formula, so a reader that does not
        // calculate has it too.
        const Money result = roundToCurrency(column.tally.result(cell.total));
        const int format = formatOf(column, cell.style, ValueType::Number);
        // Each run of data rows is one argument of the function. When there are more runs than it
        // takes, or no numbers at all, the plain result is written without a formula.
        if (column.tally.isEmpty() || m_dataRows.size() > xls::argumentsPerFunction)
            m_book.addValue(at, format, result);
        else
            m_book.addTotal(at, format, cell.total, m_dataRows, result);
        fit(column, result);
    }

    // Keeps the data rows as unbroken runs. Data in rows 1 to 3, a caption in 4 and data in 5 and
    // 6 give {1, 3} and {5, 6}; a new sheet also starts a new run.
    void noteDataRow()
    {
        const int sheet = m_book.currentSheet();
        const int row = m_book.rowsInSheet();
        if (!m_dataRows.empty() && m_dataRows.back().sheet == sheet && m_dataRows.back().last == row - 1)
            m_dataRows.back().last = row;
        else
            m_dataRows.push_back({sheet, row, row});
    }

    // The builder's number for a style and a value type in this column. It is remembered per
    // column because the same style shows other decimals in another column. A number format set in
    // the style itself goes before the column's.
    int formatOf(Column& column, int styleNumber, ValueType type)
    {
        const auto [known, isNew] = column.formats.try_emplace({styleNumber, type});
        if (isNew) {
            CellStyle style = m_list.m_styles[styleNumber];
            if (style.numberFormat.isEmpty())
                style.numberFormat = formatFor(type, column.given);
            known->second = m_book.cellFormat(style);
        }
        return known->second;
    }

    static void fit(Column& column, const Value& value)
    {
        // A column of given width is not measured, as `widths` would ignore the result.
        if (column.given.width == 0)
            column.longest = std::max(column.longest, shownLength(value, column.given));
    }

    std::vector<int> widths() const
    {
        constexpr int widestFitted = 80;
        std::vector<int> widths;
        for (const Column& column : m_columns) {
            // Widths count digits, and bold capitals are wider.
            const int fitted = std::min(column.longest + column.longest / 8 + 2, widestFitted);
            widths.push_back(column.given.width > 0 ? column.given.width : fitted);
        }
        return widths;
    }

    const WorkbookWriter& m_list;
    std::vector<Column> m_columns;
    std::vector<xls::RowRange> m_dataRows;
    xls::Builder m_book;
};

void WorkbookWriter::setColumns(std::vector<SheetColumn> columns)
{
    setColumns(std::move(columns), {.font = {.bold = true}});
}

void WorkbookWriter::setColumns(std::vector<SheetColumn> columns, const CellStyle& headStyle)
{
    m_columns = std::move(columns);
    // Without headers there is no head row, but the columns still give widths and decimals.
    if (std::ranges::all_of(m_columns, &QString::isEmpty, &SheetColumn::header))
        return;
    // Taken before the row is added, so it is the index of the head row itself.
    m_headRow = m_rows.size();
    Row& head = m_rows.emplace_back();
    for (const SheetColumn& column : m_columns)
        head.cells.push_back({column.header, column.header.isEmpty() ? 0 : numberOf(headStyle)});
}

void WorkbookWriter::addRow(const std::vector<Value>& values)
{
    // Cells get style 0, the default that `m_styles` starts with.
    Row& row = m_rows.emplace_back(Row{.isData = true});
    row.cells.reserve(values.size());
    for (const Value& value : values)
        row.cells.push_back({value});
}

void WorkbookWriter::addStyledRow(const std::vector<SheetCell>& cells)
{
    add(cells, true);
}

void WorkbookWriter::addCaptionRow(const std::vector<SheetCell>& cells)
{
    add(cells, false);
}

void WorkbookWriter::save(const QString& path) const
{
    // Each call works with a `Paginator` of its own and leaves the list as it was. The file is
    // complete in memory before `writeFile` is called, so a list with too many columns fails
    // without touching the disk.
    writeFile(path, Paginator(*this).file());
}

void WorkbookWriter::add(const std::vector<SheetCell>& cells, bool isData)
{
    Row& row = m_rows.emplace_back(Row{.isData = isData});
    // `numberOf` may enlarge `m_styles` but not `m_rows`, so `row` stays valid.
    for (const SheetCell& cell : cells)
        row.cells.push_back({cell.value, numberOf(cell.style), cell.total});
}

int WorkbookWriter::numberOf(const CellStyle& style)
{
    return xls::placeIn(m_styles, style);
}

} // namespace talvoro
