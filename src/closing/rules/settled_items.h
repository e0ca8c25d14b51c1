#pragma once

#include "framework/tables.h"
#include "rows/folyo.h"

namespace talvoro {

/// Moves the settled groups to `folyo_z`, and marks afresh how much of the other items is used up. It needs
/// `folyo` opened exclusively.
void pairItems(Context& context, Change& change, const TableOf<Folyo>& folyo, const TableOf<Folyo>& folyo_z);

/// "Zárt folyószámla zárás": puts the settled items away in the year's copy, and keeps the open ones as they
/// are now in `folyo_n`.
void folyo_close(Context& context);

} // namespace talvoro
