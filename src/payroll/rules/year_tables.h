#pragma once

#include "framework/tables.h"
#include "rows/cafet_ev.h"
#include "rows/ev.h"
#include "rows/evpar.h"
#include "rows/szjatabl.h"

// The four tables of the system folder that exist once for every year. A missing one is a `NuseFailure`.

namespace talvoro {

/// "evpar" and 2026 give "evpar26".
QString yearlyName(const QString& stem, int year);

TableOf<Evpar> openYearParameters(Context& context, int year);
TableOf<Ev> openCalendar(Context& context, int year);
TableOf<Szjatabl> openTaxBands(Context& context, int year);
TableOf<CafetEv> openCafeteriaRates(Context& context, int year);

/// The set in force in a month ("01" to "12"): the last one that does not start after it, else the year's
/// first. An empty table gives zeros.
Evpar effectiveParameters(const TableOf<Evpar>& evpar, const QString& month);
Evpar firstParameters(const TableOf<Evpar>& evpar);
Evpar lastParameters(const TableOf<Evpar>& evpar);

enum class DayKind { Working, PaidHoliday, Rest };

/// A month (1 to 12) of the calendar; blank when the table has no such record.
Ev calendarMonth(const TableOf<Ev>& calendar, int month);
/// A day that the month does not have is a rest day.
DayKind kindOfDay(const Ev& month, int day);

/// "Január" to "December" for 1 to 12; blank for any other number.
QString monthName(int month);

/// Months are compared as texts, so a typed "7" must be stored as "07". Anything else stays as it is.
QString twoDigitMonth(const QString& typed);

} // namespace talvoro
