#pragma once

#include "framework/tables.h"
#include "rows/kkod.h"

namespace talvoro {

/// Whether the year parameter EGYKO has the clients of the business year share one list of movement codes.
bool sharesMovementCodes(Context& context);
/// The system folder's list of the business year's shared codes.
QString sharedCodesPath(const Context& context);
/// The codes that the year's vouchers and lists use: the shared ones, or the year folder's own.
TableOf<Kkod> openMovementCodes(Context& context, Access access = Access::Shared);

/// When the year shares its codes and the shared list does not exist yet, it begins as the year folder's.
void provideSharedCodes(Context& context);
/// The year folder keeps a copy of the shared codes for its lookups. Another workstation that holds the copy
/// open keeps it from being renewed, and nobody needs to be told of that.
void renewYearCopyOfCodes(Context& context);

} // namespace talvoro
