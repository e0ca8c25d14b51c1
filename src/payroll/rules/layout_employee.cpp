/*
 * Looks up an employee's card, blank for an unknown code, and hands it to reports as "szemely".
 */
#include "payroll/rules/layout_employee.h"

namespace talvoro {

Szemely layoutEmployee(const TableOf<Szemely>& szemely, const QString& szekod)
{
    return szemely.findOrBlank(szekod);
}

void giveEmployee(ReportData& data, const Szemely& employee)
{
    data.records["szemely"] = toRecord(employee);
}

} // namespace talvoro
