/*
 * Turns a layout and its data into a flat list of steps, each a line pattern with the position at
 * which it is evaluated. The constructor walks the groups from the outside in: head, then rows or
 * inner groups, then totals and foot, marking how firmly a step holds the next and where a page
 * must start. Pagination chooses its breaks by these marks. The text of a line is filled in when
 * it is asked for, with the page numbers given then.
 */
#include "platform/report/report.h"

namespace talvoro {

namespace {
constexpr int deepestIndent = 10;
}

Report::Report(ReportLayout layout, const ReportData& data, const Surroundings& surroundings,
               const Heartbeat& heartbeat)
    : m_layout(std::move(layout)), m_chart(data.chart), m_source(m_layout, data, surroundings, heartbeat),
      m_pattern(m_layout, surroundings, m_source), m_title(m_source.text(m_source.pattern(m_layout.title), {}))
{
    // The innermost group with heads of its own wins; the column heads follow its head.
    for (int level = 1; level <= m_source.depth(); ++level)
        if (m_layout.groups[level - 1].ownHeads)
            m_headsLevel = level;
    addGroup(0, m_source.groupOf(0, 0), heartbeat);
}

void Report::addGroup(int level, Range rows, const Heartbeat& heartbeat)
{
    const std::size_t first = m_steps.size();
    const int repeatedOutside = m_repeated;
    addHead(level, {rows.first, level, rows.first});

    // `row` moves in the body, by one row or to the end of the inner group, which must lie past
    // it.
    for (int row = rows.first; row < rows.end; heartbeat()) {
        if (level == m_source.depth()) {
            addRow(row++);
        } else {
            const Range inner = m_source.groupOf(row, level + 1);
            addGroup(level + 1, inner, heartbeat);
            row = inner.end;
        }
    }

    // Closing lines stand on the group's last row and count it as printed: rows 5 to 8 give row 8
    // and printed 9. Without rows the position falls back to row 0.
    const ReportPosition end{std::max(rows.end - 1, 0), level, rows.end};
    addClosing(m_pattern.groups[level].totals, end, Hold::Firm);
    // From here on neither the column heads nor this group's head repeats, so a page that begins
    // in the foot does not show them.
    if (level == m_headsLevel)
        m_repeated = repeatedOutside;
    addClosing(m_pattern.groups[level].foot, end, Hold::IfPossible);
    m_repeated = repeatedOutside;

    if (level == 0 || first == m_steps.size())
        return;
    const ReportGroup& group = m_layout.groups[level - 1];
    if (group.together)
        holdFrom(first, Hold::IfPossible);
    if (group.newPage)
        startPageAt(first).restartsPages |= group.restartsPages;
    // Whatever has stood in this group leads to nothing more.
    m_steps.back().isHead = false;
    // bestBreak looks for this hold first, so pages tend to end with a group. Closing lines of the
    // outer group may raise it again.
    m_steps.back().hold = Hold::None;
}

void Report::addHead(int level, const ReportPosition& position)
{
    const bool repeated = level > 0 && m_layout.groups[level - 1].repeatsHead;
    addHeads(m_pattern.groups[level].head, position, level == 0 ? Hold::IfPossible : Hold::Firm, repeated);
    if (level == m_headsLevel)
        addHeads(m_pattern.columnHeads, position, Hold::Firm, true);
}

void Report::addHeads(const BandPattern& band, const ReportPosition& position, Hold hold, bool repeated)
{
    std::size_t step = m_steps.size();
    add(band, position, hold);
    for (; step < m_steps.size(); ++step) {
        m_steps[step].isHead = true;
        // `add` gave all lines of the band the same link; now each points to the repeated head
        // before it. If steps 4 and 5 are repeated heads, 5 points to 4 and the rows after them to
        // 5.
        m_steps[step].repeats = m_repeated;
        if (repeated)
            m_repeated = int(step);
    }
}

void Report::addRow(int row)
{
    const std::size_t first = m_steps.size();
    add(m_pattern.detail, {row, m_source.depth(), row + 1}, Hold::None);
    holdFrom(first, Hold::IfPossible);
    // The page break of a row moves to the heads before it: with heads at 3 and 4 and the row at
    // 5, the page starts at 3, so they are not left behind on the old one.
    if (first < m_steps.size() && std::exchange(m_steps[first].newPage, false))
        startPageAt(first);
}

/// Totals and signatures take the line before them along to a new page.
void Report::addClosing(const BandPattern& band, const ReportPosition& position, Hold hold)
{
    const std::size_t first = m_steps.size();
    add(band, position, Hold::None);
    // Starting one step early binds the line before the band. If the band added nothing, no hold
    // changes.
    holdFrom(first == 0 ? 0 : first - 1, hold);
}

void Report::add(const BandPattern& band, const ReportPosition& position, Hold hold)
{
    // Steps keep pointers to these lines, so the pattern must stay in place as long as they are
    // used.
    for (const LinePattern& line : band)
        if (holds(line.when, position, true))
            m_steps.push_back({.pattern = &line,
                               .position = position,
                               .hold = holds(line.keep, position) ? Hold::Firm : hold,
                               .newPage = holds(line.newPage, position),
                               .repeats = m_repeated});
}

void Report::holdFrom(std::size_t first, Hold hold)
{
    // Holds are raised, not loosened. The last step is left out, as its hold concerns whatever
    // comes next.
    for (std::size_t step = first; step + 1 < m_steps.size(); ++step)
        m_steps[step].hold = std::max(m_steps[step].hold, hold);
}

/// The heads that lead to the step go with it.
Report::Step& Report::startPageAt(std::size_t step)
{
    while (step > 0 && m_steps[step - 1].isHead)
        --step;
    m_steps[step].newPage = true;
    return m_steps[step];
}

bool Report::holds(const LineCondition& condition, const ReportPosition& position, bool otherwise) const
{
    return condition ? m_source.evaluate(*condition, position).logical() : otherwise;
}

bool Report::repeatsRowAbove(const CellPattern& cell, const QString& text, ReportPosition position) const
{
    // The first row of a group shows its text even if the row above it has the same.
    if (position.row == m_source.groupOf(position.row, position.level).first)
        return false;
    // Row 7 becomes row 6 with printed 7, the position that addRow gave the row above, so its text
    // comes out as it was printed.
    position.printed = position.row--;
    return text == m_source.text(cell.text, position);
}

PrintLine Report::filled(const LinePattern& pattern, const ReportPosition& position) const
{
    PrintLine line = pattern.fixed;
    if (holds(pattern.ruleAbove, position))
        line.above = pattern.rule;
    if (holds(pattern.ruleBelow, position))
        line.below = pattern.rule;
    line.shade |= holds(pattern.shade, position);
    if (!m_chart)
        line.chartHeight = 0;

    const bool bold = holds(pattern.bold, position);
    line.cells.reserve(pattern.cells.size());
    for (const CellPattern& each : pattern.cells) {
        PrintCell& cell = line.cells.emplace_back(each.fixed);
        cell.type.bold = bold || holds(each.bold, position);
        if (holds(each.when, position, true))
            cell.text = m_source.text(each.text, position);
        else
            cell.signature = false;
        if (each.once && repeatsRowAbove(each, cell.text, position))
            cell.text.clear();
    }
    if (pattern.indent && !line.cells.empty()) {
        // Clamped before the conversion, so a negative or huge value ends at 0 or 10.
        const Money steps = m_source.evaluate(*pattern.indent, position).number();
        line.cells[pattern.indentedCell].indent = std::clamp<Money>(steps, 0, deepestIndent).toInt();
    }
    return line;
}

PrintPage Report::filled(const BandPattern& band, const ReportPosition& position) const
{
    PrintPage lines;
    for (const LinePattern& line : band)
        if (holds(line.when, position, true))
            lines.push_back(filled(line, position));
    return lines;
}

PrintLine Report::line(int step, int page, int pages) const
{
    ReportPosition position = m_steps[step].position;
    position.page = page;
    position.pages = pages;
    return filled(*m_steps[step].pattern, position);
}

PrintPage Report::pageHead(int firstStep, int page, int pages) const
{
    if (m_steps.empty())
        return filled(m_pattern.pageHead, {.page = page, .pages = pages});
    const int printed = firstStep == 0 ? 0 : m_steps[firstStep - 1].position.printed;
    PrintPage lines = filled(m_pattern.pageHead, {m_steps[firstStep].position.row, 0, printed, page, pages});
    const auto repeatedFrom = std::ssize(lines);
    // The chain runs from the innermost head outwards; inserting each at the same place puts the
    // outermost on top.
    for (int head = m_steps[firstStep].repeats; head >= 0; head = m_steps[head].repeats)
        lines.insert(lines.begin() + repeatedFrom, line(head, page, pages));
    return lines;
}

PrintPage Report::pageFoot(int endStep, int page, int pages) const
{
    const ReportPosition last = endStep == 0 ? ReportPosition() : m_steps[endStep - 1].position;
    return filled(m_pattern.pageFoot, {last.row, 0, last.printed, page, pages});
}

} // namespace talvoro
