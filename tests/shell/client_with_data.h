#pragma once

#include "support/office/office.h"

namespace talvoro::test {

/// A few posted vouchers, an employee with a calculated month and an asset: enough for every form to open on
/// something.
void giveClientData(Office& office);

} // namespace talvoro::test
