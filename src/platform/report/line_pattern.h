#pragma once

#include "platform/report/print_line.h"
#include "platform/report/report_source.h"

namespace talvoro {

using LineCondition = std::optional<ReportFormula>;

struct CellPattern {
    PrintCell fixed; ///< all that is the same on every row
    TextPattern text;
    LineCondition when;
    LineCondition bold;
    bool once = false;
};

/// A line of a layout with its expressions compiled.
struct LinePattern {
    PrintLine fixed;
    std::vector<CellPattern> cells;
    LineCondition when;
    LineCondition bold;
    LineCondition ruleAbove;
    LineCondition ruleBelow;
    LineCondition shade;
    LineCondition newPage;
    LineCondition keep;
    std::optional<ReportFormula> indent;
    int indentedCell = 0;
    LineRule rule = LineRule::Thin;
};

using BandPattern = std::vector<LinePattern>;

struct GroupPattern {
    BandPattern head;
    BandPattern totals;
    BandPattern foot;
};

/// Every line that a layout can print, the supplied ones too.
struct ReportPattern {
    ReportPattern(const ReportLayout& layout, const Surroundings& surroundings, ReportSource& source);

    BandPattern pageHead;
    BandPattern pageFoot;
    BandPattern columnHeads;
    BandPattern detail;
    /// By level: the first is the whole report, with its head, its grand total and its summary.
    std::vector<GroupPattern> groups;
    /// In characters, for each column that is shown; 0 where its content decides.
    std::vector<int> columnWidths;
};

} // namespace talvoro
