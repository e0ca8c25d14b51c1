/*
 * Compiles a layout into a ReportPattern, turning its phrases into formulas and text patterns and
 * settling fonts, alignments and columns once for all rows. The Compiler's constructor first
 * divides the columns into shown and hidden; everything after that refers to a column by its index
 * among the shown ones. ReportPattern's constructor then asks for the bands one by one and sets
 * the space between them. The Compiler keeps references to the layout and the source, so it must
 * not outlive them.
 */
#include "platform/report/line_pattern.h"

namespace talvoro {

namespace {

// Lower limit for the type size in cell: a cell and layout that both give 0 end up with 4.
constexpr int smallestSize = 4;

/// Compiles the parts of one layout.
class Compiler {
public:
    Compiler(const ReportLayout& layout, ReportSource& source) : m_layout(layout), m_source(source)
    {
        for (const ReportColumn& column : layout.columns) {
            Column compiled{column, source.formula(column.value)};
            const LineCondition shown = condition(column.shown);
            // Decided once, while compiling, so a column is in or out for the whole report;
            // without a condition it is shown. Hidden columns are kept so that columnOver can tell
            // them from a name that does not exist.
            if (!shown || source.evaluate(*shown, {}).logical())
                m_columns.push_back(std::move(compiled));
            else
                m_hidden.push_back(std::move(compiled));
        }
    }

    // One cell placed under a column is enough to lay the whole line out in columns. Such a line
    // may become two, when its caption needs a line of its own.
    BandPattern band(const Band& lines)
    {
        BandPattern band;
        for (const BandLine& line : lines) {
            if (std::ranges::any_of(line.cells, [](auto& cell) { return !cell.under.isEmpty(); }))
                addLineInColumns(band, line);
            else
                band.push_back(freeLine(line));
        }
        return band;
    }

    BandPattern pageHead(const Surroundings& surroundings)
    {
        BandPattern head = band(furniture(surroundings));
        const bool hasFurniture = !head.empty();
        for (const BandCell& cell : {BandCell{m_layout.title, m_layout.titleLook}, BandCell{m_layout.subtitle}})
            if (!cell.text.isEmpty())
                head.push_back(freeLine({.cells = {cell}}));
        // The furniture is at most one line, so head[1] is the title, or the subtitle when there
        // is no title. This must run before the layout's own page head is added, or the space
        // could land on one of its lines.
        if (hasFurniture && head.size() > 1)
            head[1].fixed.spaceAbove = 2;
        std::ranges::move(band(m_layout.pageHead), std::back_inserter(head));
        // An empty line, 3 high, parts the page head from what follows; a page without any head
        // gets none.
        if (!head.empty())
            head.push_back(freeLine({.height = 3}));
        return head;
    }

    BandPattern columnHeads()
    {
        if (m_columns.empty() || !m_layout.shows.heads)
            return {};
        BandPattern heads;
        if (std::ranges::any_of(m_columns, [](auto& column) { return !column.given.over.isEmpty(); }))
            heads.push_back(commonHeads());
        LinePattern& line = heads.emplace_back(headsLine());
        line.fixed.below = LineRule::Thin;
        for (int index = 0; index < columnCount(); ++index) {
            CellPattern& head = line.cells.emplace_back(cell({m_columns[index].header(), m_layout.headsLook}));
            head.fixed.column = index;
            head.fixed.box = m_layout.row.box;
            // Tests the layout's look and not the compiled cell, because cell has already turned
            // ByType into Left.
            if (m_layout.headsLook.align == Align::ByType)
                head.fixed.align = m_columns[index].align();
        }
        return heads;
    }

    BandPattern detail()
    {
        BandPattern lines = band(m_layout.detail);
        if (m_columns.empty())
            return lines;
        // The row of column values is put before the layout's own detail lines. The condition and
        // the once flag are set here and not in valueCell, so totals under the same column do not
        // take them over.
        LinePattern row = options(m_layout.row);
        row.fixed.kind = PrintLine::Kind::InColumns;
        for (int index = 0; index < columnCount(); ++index) {
            const ReportColumn& given = m_columns[index].given;
            CellPattern& value = row.cells.emplace_back(valueCell(index, m_columns[index].value));
            value.when = condition(given.when);
            value.once = given.once;
            value.fixed.box = m_layout.row.box;
        }
        // Picks the widest text column. Other types count as -1: widths 10, -1 and 30 give index
        // 2. Equal widths give the first of them, and so does a row without any text column, which
        // gives 0. The early return above guarantees that there is a column to find.
        row.indentedCell = int(std::ranges::max_element(m_columns, {}, &Column::textWidth) - m_columns.begin());
        lines.insert(lines.begin(), std::move(row));
        return lines;
    }

    // Gives nothing when there is no caption or when no shown column has a total.
    BandPattern totals(const std::optional<Phrase>& caption, bool isGrand)
    {
        LinePattern line = options({.bold = Phrase::of(true)});
        for (int index = 0; index < columnCount(); ++index)
            if (const Phrase& total = m_columns[index].given.total; !total.isEmpty())
                line.cells.push_back(valueCell(index, m_source.formula(total)));
        if (!caption || line.cells.empty())
            return {};
        BandPattern lines;
        addWithCaption(lines, std::move(line), cell({*caption}));
        // The front line is the caption's own line if it got one, otherwise the totals themselves,
        // so the rule and the space stand above both. The grand total gets extra space just when
        // there are groups before it.
        lines.front().fixed.above = isGrand ? LineRule::Thick : LineRule::Thin;
        lines.front().fixed.spaceAbove = isGrand && !m_layout.groups.empty() ? 2 : 0;
        return lines;
    }

    std::vector<int> columnWidths() const
    {
        std::vector<int> widths;
        for (const Column& column : m_columns)
            widths.push_back(column.given.width);
        return widths;
    }

private:
    struct Column {
        ReportColumn given;
        ReportFormula value;

        bool isText() const { return value.expression.type() == ValueType::Text; }
        int textWidth() const { return !isText() ? -1 : value.expression.width(); }
        // The column's own mask wins; without one, a value that is a plain field uses the field's
        // mask.
        Mask mask() const
        {
            return given.mask.isEmpty() && value.field ? value.field->displayMask() : given.mask;
        }

        // A header given in the layout wins even when empty, then the field's caption, then the
        // text of the expression.
        Phrase header() const
        {
            const bool hasCaption = value.field && !value.field->caption.isEmpty();
            return given.header.value_or(Phrase::literal(hasCaption ? value.field->caption : given.value.text));
        }

        Align align() const
        {
            if (given.look.align != Align::ByType)
                return given.look.align;
            return value.expression.type() == ValueType::Number ? Align::Right : Align::Left;
        }

        // A cell may refer to its column by the expression or by the header that is printed.
        bool isNamed(const QString& name) const { return given.value.text == name || header().text == name; }
    };

    int columnCount() const { return int(m_columns.size()); }

    LineCondition condition(const Phrase& phrase)
    {
        return phrase.isEmpty() ? LineCondition() : m_source.formula(phrase, ValueType::Logical);
    }

    Band furniture(const Surroundings& surroundings) const
    {
        const ReportLayout::Furniture& shows = m_layout.shows;
        QStringList when;
        if (shows.year && !surroundings.year.isEmpty())
            when << surroundings.year + ". év";
        if (shows.date)
            when << (shows.time ? surroundings.now.text() : surroundings.now.date.text());
        else if (shows.time)
            when << surroundings.now.text().right(5);
        if (!shows.client && when.isEmpty())
            return {};
        // When the client is not shown its cell stays, with empty text, so that the date remains
        // the second cell of the line.
        const BandCell client{Phrase::literal(shows.client ? surroundings.client : ""),
                              {.bold = Phrase::of(true)}};
        BandCell date{.text = when.join("    "), .look = m_layout.dateLook, .width = 70};
        date.look.align = Align::Right;
        return {{.cells = {client, date}, .ruleBelow = Phrase::of(true)}};
    }

    // Bold is left false in the typeface because it is a condition, compiled separately. ByType
    // becomes Left here, so cells that stand in columns must set their alignment afterwards.
    CellPattern cell(const BandCell& given)
    {
        const TextLook& look = given.look;
        const int size = std::max(look.size ? look.size : m_layout.size, smallestSize);
        return {.fixed = {.type = {look.font, size, false, look.italic, look.underline, look.strike},
                          .align = look.align == Align::ByType ? Align::Left : look.align,
                          .millimetres = given.width,
                          .box = given.box,
                          .signature = given.signature},
                .text = m_source.pattern(given.text),
                .when = condition(given.when),
                .bold = condition(look.bold)};
    }

    CellPattern valueCell(int index, const ReportFormula& formula)
    {
        const Column& column = m_columns[index];
        // The column's mask fits just values of the column's type. A numeric total under a text
        // column, such as a count, gets an empty mask.
        const bool isLikeColumn = formula.expression.type() == column.value.expression.type();
        CellPattern value = cell({.look = column.given.look});
        value.text = {{{{}, formula, isLikeColumn ? column.mask() : Mask(), column.given.blankZero}}};
        value.fixed.column = index;
        value.fixed.align = column.align();
        // Only texts wrap, and not when aligned to the right.
        value.fixed.wraps = formula.expression.type() == ValueType::Text && column.align() != Align::Right;
        return value;
    }

    // Compiles all of a line but its cells, which the callers add. An empty phrase leaves its
    // condition unset; the indent is compiled as a number, the others as logical values.
    LinePattern options(const BandLine& line)
    {
        return {.fixed = {.leastHeight = line.height, .chartHeight = line.chart},
                .when = condition(line.when),
                .bold = condition(line.bold),
                .ruleAbove = condition(line.ruleAbove),
                .ruleBelow = condition(line.ruleBelow),
                .shade = condition(line.shade),
                .newPage = condition(line.newPage),
                .keep = condition(line.keep),
                .indent =
                    line.indent.isEmpty() ? LineCondition() : m_source.formula(line.indent, ValueType::Number),
                .rule = line.thick ? LineRule::Thick : LineRule::Thin};
    }

    LinePattern freeLine(const BandLine& given)
    {
        LinePattern line = options(given);
        for (const BandCell& each : given.cells)
            line.cells.emplace_back(cell(each)).fixed.box |= given.box;
        return line;
    }

    // The cell without a column becomes the caption. Cells under a hidden column are dropped, and
    // the rest of the line stays.
    void addLineInColumns(BandPattern& band, const BandLine& given)
    {
        LinePattern line = options(given);
        BandCell caption;
        for (const BandCell& each : given.cells) {
            if (each.under.isEmpty())
                caption = each;
            else if (const auto index = columnOver(each))
                line.cells.push_back(cellUnder(*index, each));
        }
        // The cells may be given in any order, but addWithCaption reads the caption's span from
        // the first one. Cells for columns 4 and 2 must become 2 and 4, or the caption would run
        // over column 2.
        std::ranges::sort(line.cells, {}, [](const CellPattern& cell) { return cell.fixed.column; });
        addWithCaption(band, std::move(line), cell(caption));
    }

    /// Nothing when that column is not shown this time.
    std::optional<int> columnOver(const BandCell& cell) const
    {
        const auto isNamed = [&](const Column& column) { return column.isNamed(cell.under); };
        // Shown columns are searched first, then hidden ones; a name found in neither is an error
        // in the layout, reported at the place of the cell's text.
        if (const auto found = std::ranges::find_if(m_columns, isNamed); found != m_columns.end())
            return int(found - m_columns.begin());
        if (std::ranges::any_of(m_hidden, isNamed))
            return std::nullopt;
        throw layoutFailure(cell.text.origin, "Nincs ilyen oszlop: " + cell.under);
    }

    CellPattern cellUnder(int index, const BandCell& given)
    {
        CellPattern under = cell(given);
        under.fixed.column = index;
        under.fixed.wraps = m_columns[index].align() != Align::Right;
        // Looks at the given alignment because the compiled one no longer says ByType.
        if (given.look.align == Align::ByType)
            under.fixed.align = m_columns[index].align();
        return under;
    }

    /// The caption takes the columns before the first cell, or a line of its own when there are none.
    void addWithCaption(BandPattern& band, LinePattern line, CellPattern caption) const
    {
        line.fixed.kind = PrintLine::Kind::InColumns;
        // With the first cell in column 3 the caption takes columns 0 to 2; with no cells it takes
        // the full width. A first cell in column 0 leaves it no room, and the span is 0.
        caption.fixed.span = line.cells.empty() ? columnCount() : line.cells.front().fixed.column;
        // Refers into the caption, so it may be read just in the branch where the caption has not
        // been moved yet. An empty caption is a single piece with no text before it and adds no
        // line; front relies on there being at least one piece.
        const auto& pieces = caption.text.pieces;
        if (caption.fixed.span > 0)
            line.cells.insert(line.cells.begin(), std::move(caption));
        else if (pieces.size() > 1 || !pieces.front().before.isEmpty())
            band.push_back({.cells = {std::move(caption)}, .when = line.when, .bold = line.bold});
        band.push_back(std::move(line));
    }

    static LinePattern headsLine() { return {.fixed = {.kind = PrintLine::Kind::ColumnHeads, .shade = true}}; }

    LinePattern commonHeads()
    {
        LinePattern line = headsLine();
        for (int index = 0; index < columnCount(); ++index) {
            const Phrase& over = m_columns[index].given.over;
            if (over.isEmpty())
                continue;
            // Neighbours with the same text share one head: A, A, none, A gives a head over the
            // first two columns and another over the last. An equal left neighbour has made or
            // widened the last cell, so back is valid.
            if (index > 0 && over.text == m_columns[index - 1].given.over.text) {
                ++line.cells.back().fixed.span;
                continue;
            }
            PrintCell& head = line.cells.emplace_back(cell({over, m_layout.headsLook})).fixed;
            head.column = index;
            head.align = Align::Centre;
            head.ruleBelow = true;
        }
        return line;
    }

    const ReportLayout& m_layout;
    ReportSource& m_source;
    std::vector<Column> m_columns;
    std::vector<Column> m_hidden;
};

// Replaces the space that the first line had; an empty band is left alone.
void setSpaceAbove(BandPattern& band, int millimetres)
{
    if (!band.empty())
        band.front().fixed.spaceAbove = millimetres;
}

} // namespace

ReportPattern::ReportPattern(const ReportLayout& layout, const Surroundings& surroundings, ReportSource& source)
{
    Compiler compile(layout, source);
    pageHead = compile.pageHead(surroundings);
    pageFoot = compile.band(layout.pageFoot);
    columnHeads = compile.columnHeads();
    setSpaceAbove(columnHeads, 1);
    detail = compile.detail();
    columnWidths = compile.columnWidths();

    // Level 0 is built from the layout itself, with the summary as its foot, so the layout's
    // groups start at level 1.
    groups.push_back(
        {compile.band(layout.head), compile.totals(layout.total, true), compile.band(layout.summary)});
    setSpaceAbove(groups.back().foot, 2);
    for (const ReportGroup& group : layout.groups) {
        groups.push_back(
            {compile.band(group.head), compile.totals(group.total, false), compile.band(group.foot)});
        // The size is 2 right after the outermost group was added, so that one gets 3 above its
        // head and deeper groups get 1.
        setSpaceAbove(groups.back().head, groups.size() == 2 ? 3 : 1);
    }
}

} // namespace talvoro
