#pragma once

#include "platform/report/line_pattern.h"

namespace talvoro {

/// A layout run over its data: the lines to print in their order, before anything is known of pages. It keeps
/// its own copy of the rows, and makes a line's texts only when it is asked for them.
class Report {
public:
    /// How firmly a line holds on to the next one at the foot of a page.
    enum class Hold { None, IfPossible, Firm };

    struct Step {
        const LinePattern* pattern;
        ReportPosition position;
        Hold hold = Hold::None;
        bool isHead = false;
        bool newPage = false;
        bool restartsPages = false;
        /// The last head that a page beginning here repeats; that one's own says which comes before it.
        int repeats = -1;
    };

    /// A mistake in the layout is a `Failure` that says where it stands.
    Report(
        ReportLayout layout, const ReportData& data, const Surroundings& surroundings,
        const Heartbeat& heartbeat = [] {});

    const ReportLayout& layout() const { return m_layout; }
    const std::optional<Chart>& chart() const { return m_chart; }
    const std::vector<int>& columnWidths() const { return m_pattern.columnWidths; }
    const std::vector<Step>& steps() const { return m_steps; }
    QString title() const { return m_title; }

    PrintLine line(int step, int page = 0, int pages = 0) const;
    /// The head of a page that begins with this step, with the heads that it repeats.
    PrintPage pageHead(int firstStep, int page, int pages) const;
    /// The foot of a page that ends before this step.
    PrintPage pageFoot(int endStep, int page, int pages) const;

private:
    using Range = ReportSource::Range;

    void addGroup(int level, Range rows, const Heartbeat& heartbeat);
    void addHead(int level, const ReportPosition& position);
    void addRow(int row);
    void addClosing(const BandPattern& band, const ReportPosition& position, Hold hold);
    void add(const BandPattern& band, const ReportPosition& position, Hold hold);
    void addHeads(const BandPattern& band, const ReportPosition& position, Hold hold, bool repeated);
    void holdFrom(std::size_t first, Hold hold);
    Step& startPageAt(std::size_t step);

    bool holds(const LineCondition& condition, const ReportPosition& position, bool otherwise = false) const;
    bool repeatsRowAbove(const CellPattern& cell, const QString& text, ReportPosition position) const;
    PrintLine filled(const LinePattern& pattern, const ReportPosition& position) const;
    PrintPage filled(const BandPattern& band, const ReportPosition& position) const;

    ReportLayout m_layout;
    std::optional<Chart> m_chart;
    ReportSource m_source;
    ReportPattern m_pattern;
    QString m_title;
    std::vector<Step> m_steps;
    int m_headsLevel = 0; ///< the column heads follow the head of this level
    int m_repeated = -1;
};

} // namespace talvoro
