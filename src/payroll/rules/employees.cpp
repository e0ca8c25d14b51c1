/*
 * Builds a row filter that passes employees without a leaving date, or who left in the given year
 * or later.
 */
#include "payroll/rules/employees.h"

namespace talvoro {

Filter withoutEarlierLeavers(int year)
{
    return {[year](const Record& employee) {
        const Date left = employee["kilepett"].date();
        return left.isEmpty() || left.year() >= year;
    }};
}

} // namespace talvoro
