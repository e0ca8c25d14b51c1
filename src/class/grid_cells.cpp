/*
 * Turns the columns of a grid into cells that know their header, mask, width and how to read a
 * value from a row. A column names a field, brings a function or holds an expression; once the
 * constructor has settled which, all three are used alike through read() and text(). Fields are
 * read by index, so cells serve the layout they were made for. kgrid_init() supplies the columns
 * themselves, from a layout table in the special folder or else from the dictionary.
 */
#include "class/grid_cells.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

/// A long name asks for no more room than this; it gets more when there is some to spare.
constexpr int longestText = 30;

int charactersFor(ValueType type, const Mask& mask, int textWidth)
{
    // A number with a mask of 6 gets 6 characters, one with a mask of 15 or none gets 11. A text
    // field of 8 with a mask of 12 gets 12, one of 50 gets 30, and an unknown width counts as
    // long.
    switch (type) {
    case ValueType::Logical: return 3;
    case ValueType::Date: return 10;
    case ValueType::Timestamp: return 16;
    // A column of amounts widens by itself for a longer one.
    case ValueType::Number: return mask.width() > 0 ? std::min(mask.width(), 11) : 11;
    default: return textWidth > 0 ? std::min(std::max(textWidth, mask.width()), longestText) : longestText;
    }
}

Columns columnsOfLayoutTable(const Table& layout)
{
    Columns columns;
    layout.forEach([&](const Record& row) {
        // `fejlec` stands in as the heading where `lekfej` is empty.
        const QString header = row[isempty(row["lekfej"]) ? "fejlec" : "lekfej"].text();
        columns.emplace_back(row["field_name"].text(), header, row["field_len"].number().toInt(),
                             row["picturepar"].text());
    });
    return columns;
}

} // namespace

GridCells::GridCells(const Column& column, const Layout& layout)
    : source(column.value), header(column.header), mask(column.mask), field(layout.find(column.value)),
      read(column.compute)
{
    int textWidth = 0;
    if (field) {
        const Field& stored = layout[*field];
        type = stored.valueType();
        textWidth = stored.type == FieldType::Text ? stored.width : 0;
        read = [index = *field](const Record& row) { return row[index]; };
        // A mask or header given with the column goes before the field's own.
        if (mask.isEmpty())
            mask = stored.displayMask();
        if (header.isEmpty())
            header = stored.caption.isEmpty() ? stored.name : stored.caption;
    } else if (!read) {
        // Parsed once, so a faulty expression throws while the cells are made and not at each row;
        // kgrid_init() relies on this to check a layout table.
        const Expression expression(source, layout.names());
        type = expression.type();
        textWidth = expression.width();
        read = [expression](const Record& row) -> Value {
            try {
                return expression.evaluate(row.slots());
            } catch (const ExpressionError&) {
                return "#"; // one row's division by zero must not hide the list
            }
        };
    }
    characters = column.width > 0 ? column.width : charactersFor(type, mask, textWidth);
}

QString GridCells::text(const Value& value) const
{
    // Goes by the type of the value, not of the column, so the "#" of a failed expression is
    // treated as text even among figures.
    if (value.type() == ValueType::Number && mask.isEmpty())
        return value.number().shown(value.number().decimals());
    if (value.type() == ValueType::Number)
        return mask.format(value).trimmed();
    // A cell has one line, so breaks are taken out: "a\r\nb" becomes "a b".
    return value.type() == ValueType::Text ? trimmedRight(mask.format(value)).remove(u'\r').replace(u'\n', u' ')
                                           : value.text();
}

std::vector<GridCells> cellsOf(const Columns& columns, const Layout& layout)
{
    std::vector<GridCells> cells;
    for (const Column& column : columns)
        cells.emplace_back(column, layout);
    if (columns.empty())
        for (const Field& field : layout.fields())
            cells.emplace_back(Column(field.name), layout);
    return cells;
}

Columns kgrid_init(Context& context, const Structure& structure)
{
    if (!context.specspath.isEmpty())
        if (const auto special = findInFolders({context.specspath}, structure.name + ".grd")) {
            Columns columns = columnsOfLayoutTable(nuse(context, *special));
            // The columns' expressions are read here, where their file is known, so that a damaged one names
            // it.
            try {
                cellsOf(columns, structure.schema.layout);
            } catch (const ExpressionError& error) {
                throw Failure(error.message() + "\nFájl: " + *special);
            }
            return columns;
        }
    Columns columns;
    for (const GridColumn& column : structure.grid)
        columns.emplace_back(column.value, column.header, column.width, column.mask);
    return columns;
}

} // namespace talvoro
