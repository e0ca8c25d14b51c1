#pragma once

#include "framework/context.h"
#include "rows/idoszak.h"

namespace talvoro {

/// The fourteen open periods of a business year: the opening day, the months, and January to May of the next.
std::vector<Idoszak> standardPeriods(int year);

/// The period after the year end, from January to May of the next year.
constexpr int periodAfterYearEnd = 13;

/// The period in which the ledger cards count an item of that day: 0 on the opening day, the month within the
/// opening day's year, else the first period that holds the day, and the period after the year end when none
/// does. Nothing for a day before the opening day.
std::optional<int> cardPeriodOf(Date day, Date openingDay, std::span<const Idoszak> periods);

/// The first period, in stored order, that holds the date.
std::optional<Row<Idoszak>> periodOf(const TableOf<Idoszak>& idoszak, Date date);
bool isInClosedPeriod(const TableOf<Idoszak>& idoszak, Date date);

/// Gives the current year the standard periods when it has none.
void providePeriods(Context& context);

} // namespace talvoro
