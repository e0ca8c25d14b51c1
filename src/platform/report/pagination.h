#pragma once

#include "platform/report/column_fit.h"

namespace talvoro {

/// A report broken into the pages of a medium. It keeps only where each page begins, so a page costs nothing
/// until it is asked for. The report and the medium must outlive it.
class Pagination {
public:
    Pagination(
        const Report& report, const Medium& medium, const Heartbeat& heartbeat = [] {});

    const Report& report() const { return m_report; }
    const ColumnFit& columns() const { return m_columns; }
    double width() const { return m_columns.width; }
    /// At least 1.
    int count() const { return int(m_spans.size()); }
    /// From 1.
    PrintPage page(int sheet) const;

private:
    /// Steps `first` to `end`. A line that is taller than a page is spread over several, so many rows at a
    /// time.
    struct Span {
        int first = 0;
        int end = 0;
        int rowsSkipped = 0;
        int rowsTaken = -1;
    };

    double pageHeight() const;
    void breakPages(const Heartbeat& heartbeat);
    int bestBreak(int first, int overflowing) const;
    void spreadLine(int step, double room);
    /// The number that a page shows, and how many are numbered with it.
    std::pair<int, int> numberingOf(int page) const;
    PrintPage foot(int endStep, int page, int pages) const;

    void placeAcross(PrintLine& line) const;
    double placeDown(PrintLine& line, double top) const;
    double place(PrintPage& lines, double top) const;
    double heightOf(PrintPage lines) const { return place(lines, 0); }

    const Report& m_report;
    const Medium& m_medium;
    ColumnFit m_columns;
    std::vector<Span> m_spans;
};

} // namespace talvoro
