#pragma once

#include "rows/szemely.h"

namespace talvoro {

/// Hides the employees who left before the year began.
Filter withoutEarlierLeavers(int year);

} // namespace talvoro
