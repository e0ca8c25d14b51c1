#pragma once

#include "framework/context.h"
#include "rows/history.h"

namespace talvoro {

/// The year's list of saved vouchers, which is created when it is missing.
TableOf<History> openHistory(Context& context, Access access = Access::Shared);

/// Keeps the newest 1001 records. `history` is open exclusively.
void trimHistory(Context& context, const TableOf<History>& history);

} // namespace talvoro
