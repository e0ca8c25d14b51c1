#pragma once

#include "partners/rules/voucher.h"

namespace talvoro {

/// "Bizonylat": enters new vouchers one after the other, or modifies one row, and waits until it is closed.
void biz(Voucher voucher);

} // namespace talvoro
