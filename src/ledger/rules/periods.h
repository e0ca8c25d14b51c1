#pragma once

#include "framework/context.h"
#include "rows/idoszak.h"

namespace talvoro {

/// The fourteen open periods of a business year: the opening day, the months, and January to May of the next.
std::vector<Idoszak> standardPeriods(int year);

/// The first period, in stored order, that holds the date.
std::optional<Row<Idoszak>> periodOf(const TableOf<Idoszak>& idoszak, Date date);
bool isInClosedPeriod(const TableOf<Idoszak>& idoszak, Date date);

/// Gives the current year the standard periods when it has none.
void providePeriods(Context& context);

} // namespace talvoro
