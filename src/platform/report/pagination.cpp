/*
 * Cuts a report's steps into spans, one for each page, and builds the lines of a page from its
 * span on request. Cutting and building share the same measuring: placeAcross gives the cells
 * their width and wraps the text, then placeDown turns the wrapped rows into heights, so the two
 * must run in that order. The columns are fitted before the pages are broken, because the widths
 * and heights rest on theirs.
 */
#include "platform/report/pagination.h"

namespace talvoro {

namespace {

constexpr int signingRoom = 14; // mm

/// Cells with a width of their own keep it, as far as the page allows; the others share the rest.
void shareWidth(std::vector<PrintCell>& cells, double width, double millimetre)
{
    constexpr double narrowest = 10; // mm
    double stated = 0;
    int sharing = 0;
    for (const PrintCell& cell : cells) {
        stated += cell.millimetres * millimetre;
        sharing += cell.millimetres == 0;
    }
    // Cells of 0 mm split what the others leave, but get 10 mm at least. In a width of 180 mm,
    // cells of 170, 0 and 0 would leave 5 mm each, so both get 10, and the sum of 190 is squeezed
    // by 180 / 190. A sum below the width is not stretched.
    const double share = sharing ? std::max((width - stated) / sharing, narrowest * millimetre) : 0;
    const double squeeze = std::min(1.0, width / (stated + sharing * share));
    double left = 0;
    for (PrintCell& cell : cells) {
        cell.left = left;
        cell.width = squeeze * (cell.millimetres ? cell.millimetres * millimetre : share);
        left += cell.width;
    }
}

} // namespace

Pagination::Pagination(const Report& report, const Medium& medium, const Heartbeat& heartbeat)
    : m_report(report), m_medium(medium), m_columns(fitColumns(report, medium, heartbeat))
{
    breakPages(heartbeat);
}

double Pagination::pageHeight() const
{
    return m_medium.heightAt(width() / m_medium.measures.width);
}

void Pagination::breakPages(const Heartbeat& heartbeat)
{
    const std::vector<Report::Step>& steps = m_report.steps();
    const int total = int(steps.size());
    // The number of pages is not known yet: a text that depends on it is measured as on a middle page.
    const int many = 9999;
    for (int first = 0; first < total;) {
        const int page = count() + 1;
        // The foot is measured before the end of the page is known, so room is kept for the taller
        // of two: one after the first step and one as on the last page.
        const double room =
            pageHeight() - heightOf(m_report.pageHead(first, page, many))
            - std::max(heightOf(foot(first + 1, page, many)), heightOf(foot(total, page, page)));
        int end = first;
        bool overflows = false;
        // A newPage on the first step is passed over, since its page has already begun.
        for (double used = 0; end < total && (end == first || !steps[end].newPage); ++end, heartbeat()) {
            PrintLine line = m_report.line(end, page, many);
            placeAcross(line);
            used = placeDown(line, used);
            if ((overflows = used > room))
                break;
        }
        // Overflowing leaves the loop without the increment, so `end` is the step that did not
        // fit. If that is the first one, it is too tall for a page by itself.
        if (end == first) {
            spreadLine(first++, room);
        } else {
            m_spans.push_back({first, overflows ? bestBreak(first, end) : end});
            first = m_spans.back().end;
        }
    }
    // A report without steps still has one page, with its head and foot.
    if (m_spans.empty())
        m_spans.emplace_back();
}

/// The last place before the overflowing step where the line above lets go most easily.
int Pagination::bestBreak(int first, int overflowing) const
{
    // A step's hold says how firmly it clings to the next. If step 5 overflows, step 2 has None,
    // step 4 IfPossible and the rest Firm, the first pass returns 3, though the page could be
    // fuller. The result is greater than `first`, so breakPages moves on.
    for (const Report::Hold loosest : {Report::Hold::None, Report::Hold::IfPossible})
        for (int end = overflowing; end > first; --end)
            if (m_report.steps()[end - 1].hold <= loosest)
                return end;
    return overflowing;
}

void Pagination::spreadLine(int step, double room)
{
    PrintLine line = m_report.line(step);
    placeAcross(line);
    int rows = 1;
    double rowHeight = 1;
    for (const PrintCell& cell : line.cells) {
        rows = std::max(rows, int(cell.rows.size()));
        rowHeight = std::max(rowHeight, m_medium.rowHeight(cell.type));
    }
    // One row less than fits, which leaves height for the padding. A room of 700 with rows of 10.8
    // holds 64, so 63 are taken, and 150 rows make spans that skip 0, 63 and 126. With less than 1
    // the loop would not advance.
    const int rowsOnPage = std::max(int(room / rowHeight) - 1, 1);
    for (int skipped = 0; skipped < rows; skipped += rowsOnPage)
        m_spans.push_back({step, step + 1, skipped, rowsOnPage});
}

PrintPage Pagination::foot(int endStep, int page, int pages) const
{
    PrintPage lines = m_report.pageFoot(endStep, page, pages);
    const QString label = m_medium.pageLabel(page, pages);
    if (m_report.layout().shows.page && !label.isEmpty())
        lines.push_back(
            {.cells = {{.text = label, .type = {.size = 8}, .align = Align::Right}}, .spaceAbove = 3});
    return lines;
}

void Pagination::placeAcross(PrintLine& line) const
{
    const Medium::Measures& measures = m_medium.measures;
    if (line.kind == PrintLine::Kind::Free)
        shareWidth(line.cells, width(), measures.millimetre * width() / measures.width);
    for (PrintCell& cell : line.cells) {
        if (line.kind != PrintLine::Kind::Free) {
            cell.left = m_columns.edges[cell.column];
            cell.width = m_columns.edges[cell.column + cell.span] - cell.left;
        }
        // The indent takes at most half the cell, so that a deep one leaves room for text.
        const double indent = std::min(indentWidth(cell, m_medium), cell.width / 2);
        cell.textLeft = cell.left + measures.gap / 2 + indent;
        cell.textWidth = cell.width - measures.gap - indent;
        cell.rows = m_medium.wrapped(cell.text, cell.type, cell.textWidth);
    }
}

/// Gives the top of the next line.
double Pagination::placeDown(PrintLine& line, double top) const
{
    const Medium::Measures& measures = m_medium.measures;
    const auto heightOfText = [&](const PrintCell& cell) {
        return cell.rows.size() * m_medium.rowHeight(cell.type);
    };
    const bool isSigned = std::ranges::any_of(line.cells, &PrintCell::signature);
    const double padding = measures.padding * (std::ranges::any_of(line.cells, &PrintCell::box) ? 2.5 : 1);
    const double above = padding + (isSigned ? m_medium.down(signingRoom) : 0);
    double needed = m_medium.chartHeight(line.chartHeight);
    for (const PrintCell& cell : line.cells)
        needed = std::max(needed, above + heightOfText(cell) + padding);

    line.top = top + m_medium.down(line.spaceAbove) + (line.above == LineRule::None ? 0 : measures.rule);
    line.height = std::max(needed, m_medium.down(line.leastHeight));
    for (PrintCell& cell : line.cells) {
        const bool standsLow = line.kind == PrintLine::Kind::ColumnHeads;
        // Column heads with different numbers of rows end on one bottom line. In other lines the
        // cells start level, lowered by half the spare height in whole units: 8.5 to spare gives
        // 4.
        cell.textTop =
            line.top
            + (standsLow ? line.height - padding - heightOfText(cell) : above + int(line.height - needed) / 2);
    }
    return line.top + line.height + (line.below == LineRule::None ? 0 : measures.rule);
}

double Pagination::place(PrintPage& lines, double top) const
{
    for (PrintLine& line : lines) {
        placeAcross(line);
        top = placeDown(line, top);
    }
    return top;
}

std::pair<int, int> Pagination::numberingOf(int page) const
{
    // A line spread over several pages has the same first step in each span, so only the span that
    // skips no rows may restart.
    const auto restarts = [this](int number) {
        const Span& span = m_spans[number - 1];
        return span.rowsSkipped == 0 && m_report.steps()[span.first].restartsPages;
    };
    if (std::ranges::none_of(m_report.layout().groups, &ReportGroup::restartsPages))
        return {page, count()};
    // With five sheets and a restart at the third, sheet 4 gives first 3 and end 6, thus page 2 of
    // 3.
    int first = page;
    while (first > 1 && !restarts(first))
        --first;
    int end = page + 1;
    while (end <= count() && !restarts(end))
        ++end;
    return {page - first + 1, end - first};
}

PrintPage Pagination::page(int sheet) const
{
    const Span& span = m_spans[sheet - 1];
    const auto [number, pages] = numberingOf(sheet);
    PrintPage lines = m_report.pageHead(span.first, number, pages);
    double top = place(lines, 0);
    for (int step = span.first; step < span.end; ++step) {
        PrintLine& line = lines.emplace_back(m_report.line(step, number, pages));
        placeAcross(line);
        // The whole text is wrapped and then cut to this span's rows; an ordinary span has 0 and
        // -1, which `mid` takes as all of them. placeDown must follow, as it counts the rows left.
        for (PrintCell& cell : line.cells)
            cell.rows = cell.rows.mid(span.rowsSkipped, span.rowsTaken);
        top = placeDown(line, top);
    }
    PrintPage closing = foot(span.end, number, pages);
    place(closing, std::max(top, pageHeight() - heightOf(closing)));
    std::ranges::move(closing, std::back_inserter(lines));
    return lines;
}

} // namespace talvoro
