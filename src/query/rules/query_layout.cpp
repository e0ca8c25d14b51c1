/*
 * Builds the printable layout of a collected result. riport_gen walks the column descriptions and
 * the fields of the result's table side by side, so both must keep the same order and number.
 * Expressions take their names from the table and not from the descriptions, because a duplicate
 * name is changed when the table is made. A column of width 0 is neither printed nor totalled, yet
 * it can still form a group. Query and result are only read.
 */
#include "query/rules/query_layout.h"

namespace talvoro {

namespace {

TextLook lookOf(const Kivmezo& format)
{
    // The stored code is the index into this list, so the entries must keep their order. The clamp
    // turns a code of 7 into Centre and a negative one into ByType.
    constexpr Align alignments[] = {Align::ByType, Align::Left, Align::Right, Align::Centre};
    return {.font = format.fontname,
            .size = format.fontsize,
            .bold = format.fontbold ? Phrase::of(true) : Phrase(),
            .italic = format.fontitalic != 0,
            .underline = format.fontunder != 0,
            .strike = format.fontstrike != 0,
            .align = alignments[std::clamp(format.alighment, 0, 3)]};
}

/// Empty when the field cannot be calculated so.
QString totalOf(const Field& field, int calculation)
{
    const bool isNumber = field.valueType() == ValueType::Number;
    // Count, lowest and highest are given whatever the type, while sum and average need numbers.
    // None, Deviation, Variance and unknown codes reach the default and give no total.
    switch (Calculation(calculation)) {
    case Calculation::Count: return "count()";
    case Calculation::Sum: return isNumber ? "sum(" + field.name + u')' : QString();
    case Calculation::Average: return isNumber ? "average(" + field.name + u')' : QString();
    case Calculation::Minimum: return "lowest(" + field.name + u')';
    case Calculation::Maximum: return "highest(" + field.name + u')';
    default: return {};
    }
}

/// A computed field that was once an amount still has that mask, which would put commas into a text of digits.
Mask maskOf(const Kivmezo& column, const Field& field)
{
    if (column.gen_mezo && field.valueType() != ValueType::Number && Mask(column.picturepar).groupsDigits())
        return QString(field.width, u'X');
    return column.picturepar.isEmpty() ? field.mask : Mask(column.picturepar);
}

/// Until the user gives it a width, a column is as wide as what it holds.
ReportColumn reportColumn(const Kivmezo& column, const Field& field)
{
    // The layout counts width in characters: at 100 units to a character, 1250 becomes 12. A width
    // of 40 becomes 1, since 0 would mean that the user has set none.
    return {.value = field.name,
            .header = Phrase::literal(column.lekfej.trimmed()),
            .mask = maskOf(column, field),
            .width =
                column.width == usualWidth(column) ? 0 : std::max(column.width / characterWidth(column), 1),
            .total = totalOf(field, column.totaltype2),
            .once = column.noreprint,
            .look = lookOf(column)};
}

/// Columns stand about a character apart anyway.
void addSpacing(std::vector<ReportColumn>& columns, const Kivmezo& column)
{
    // That natural gap is taken off first: at 100 units to a character, an interval of 1000 adds a
    // spacer of 9 characters and one of 199 adds none.
    if (const int characters = column.interval / characterWidth(column) - 1; characters > 0)
        columns.push_back({.value = "''", .header = "", .width = characters});
}

Band groupTotals(const QueryResult& result)
{
    BandLine line{.cells = {{"Összesen"}}, .bold = Phrase::of(true), .ruleAbove = Phrase::of(true)};
    for (int index = 0; const Kivmezo& column : result.columns) {
        // The index advances before the continue below can skip the rest, or later columns would
        // be paired with the wrong field.
        const Field& field = result.q1.layout()[index++];
        QString total = totalOf(field, column.totaltype);
        if (total.isEmpty() || column.width == 0)
            continue;
        if (field.valueType() == ValueType::Number)
            total += u':' + maskOf(column, field).pattern();
        // The braces make the text an expression, with the mask after a colon for numbers, as in
        // {sum(ertek):999}.
        line.cells.push_back({.text = u'{' + total + u'}', .look = lookOf(column), .under = field.name});
    }
    const BandLine gap{.height = 3};
    // The label is always the first cell, so a single cell means that no column had a total, and
    // only the gap is left.
    return line.cells.size() > 1 ? Band{line, gap} : Band{gap};
}

/// Columns of one letter make one group, and the first letter is the outermost.
std::vector<ReportGroup> groupsOf(const QueryResult& result)
{
    std::map<QString, ReportGroup> byLetter;
    for (int index = 0; const Kivmezo& column : result.columns) {
        const QString& name = result.q1.layout()[index++].name;
        if (column._group.isEmpty())
            continue;
        ReportGroup& group = byLetter[column._group];
        group.by.emplace_back(name);
        // Restarting the page numbers brings a new page with it, even if pagebreak is not set.
        group.newPage |= column.pagebreak || column.resetpage;
        group.restartsPages |= column.resetpage;
    }
    std::vector<ReportGroup> groups;
    for (auto& [letter, group] : byLetter) {
        group.total.reset();
        group.foot = groupTotals(result);
        groups.push_back(group);
    }
    return groups;
}

} // namespace

ReportLayout riport_gen(const Query& query, const QueryResult& result)
{
    ReportLayout layout{.title = Phrase::literal(query.options.fejlec),
                        .subtitle = Phrase::literal(result.szuro),
                        .landscape = query.options.isLandscape(),
                        .shows = {.date = query.options.datum, .time = query.options.ido},
                        .titleLook = lookOf(query.formats.title),
                        .headsLook = lookOf(query.formats.header),
                        .dateLook = lookOf(query.formats.date),
                        .groups = groupsOf(result)};
    for (int index = 0; const Kivmezo& column : result.columns) {
        const Field& field = result.q1.layout()[index++];
        if (column.width == 0)
            continue;
        // The spacer has to go in ahead of its column, because the interval is the space before
        // it.
        addSpacing(layout.columns, column);
        layout.columns.push_back(reportColumn(column, field));
    }
    return layout;
}

} // namespace talvoro
