#pragma once

#include "platform/report/report_data.h"
#include "rows/szemely.h"

namespace talvoro {

/// The employee as a payroll layout names him beside his figures: the whole card, whose name, tax number and
/// TAJ number every slip, list and certificate prints. A code without a card gives a blank one, so the figures
/// still print.
Szemely layoutEmployee(const TableOf<Szemely>& szemely, const QString& szekod);

/// For a layout about one employee: his card as the record `szemely`.
void giveEmployee(ReportData& data, const Szemely& employee);

/// Copies the name and the identifiers into a row of a list that has them, from the card or from another row.
template <typename Line, typename Source = Szemely>
void nameEmployee(Line& line, const Source& employee)
{
    line.szeneve = employee.szeneve;
    line.adoszam = employee.adoszam;
    line.taj = employee.taj;
}

} // namespace talvoro
