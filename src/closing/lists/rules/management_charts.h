#pragma once

#include "framework/context.h"
#include "rows/grafikon.h"

namespace talvoro {

/// The chart's heading and rows as tab-separated lines, in thousands of forints. Nothing, once the user has
/// been told, when the period has no data. A code that names no chart shows the result accounts' balances
/// instead.
std::optional<QString> chartData(Context& context, const Grafikon& chart, Date tol, Date ig);

} // namespace talvoro
