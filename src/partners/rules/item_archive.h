#pragma once

#include "framework/context.h"

// The upkeep of the current-account tables.

namespace talvoro {

/// "folyo_26": the business year's archive of settled items.
QString archiveTable(const Context& context);

/// Moves the settled items into the year's archive, once a year, after the next year has been opened.
void foly_arch(Context& context);

/// Drops the deleted rows of the open and the settled items.
void packCurrentAccounts(Context& context);

} // namespace talvoro
