#pragma once

#include "platform/report/medium.h"
#include "platform/report/report.h"

namespace talvoro {

struct ColumnFit {
    /// The page's width: more than the medium's own when the type had to get smaller.
    double width = 0;
    /// The left edge of each column, and the right edge of the last.
    std::vector<double> edges;
};

/// Makes each column as wide as what it holds. When that is too wide the type gets a little smaller, then texts
/// wrap, then the type gets as small as the amounts need.
ColumnFit fitColumns(const Report& report, const Medium& medium, const Heartbeat& heartbeat);

/// How far one step of indentation moves a text.
double indentWidth(const PrintCell& cell, const Medium& medium);

} // namespace talvoro
