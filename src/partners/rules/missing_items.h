#pragma once

#include "framework/context.h"

namespace talvoro {

/// Lists, in the notice area, the internal number of each partner-journal row that names a partner and whose
/// voucher has neither an open nor a settled item.
void folyo_c(Context& context);

} // namespace talvoro
