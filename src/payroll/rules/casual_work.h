#pragma once

#include "payroll/rules/employee_month.h"
#include "rows/alkalmi.h"

// Casual work is recorded in occasions of consecutive days. Each check here throws its refusal as a `Failure`.

namespace talvoro {

/// The occasion's public burden: its days at the daily amount of its kind and month.
Money koztsz(const Alkalmi& occasion, int year);

void checkDayExists(const Alkalmi& occasion, int day, int year);
void checkLength(const Alkalmi& occasion);
/// Both of those, and that the last day is not before the first.
void checkDays(const Alkalmi& occasion, int year);

/// Whether the employee has any day left in the month and in the year.
void checkMayStartOccasion(const TableOf<Alkalmi>& alkalmi, const EmployeeMonth& of);
/// Whether a new occasion fits into what its employee has left.
void checkLimits(const TableOf<Alkalmi>& alkalmi, const Alkalmi& occasion);

/// The numbers of deleted occasions are not given again.
int nextOccasionNumber(const TableOf<Alkalmi>& alkalmi, const QString& szekod);

/// Sums the month's occasions into its pay record, which is added when there are any.
void totalCasualWork(Change& change, const TableOf<Alkalmi>& alkalmi, const TableOf<Ber>& ber,
                     const EmployeeMonth& of);

} // namespace talvoro
