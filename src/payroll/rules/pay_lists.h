#pragma once

#include "framework/output.h"
#include "framework/tables.h"

// The lists of a calculated payroll: slips, registers, pay cards, the summary, the transfer list, the absence
// list and the NY29 list. Each reads the stored tables and gives what the output dialog prints; none writes.

namespace talvoro {

/// The ranges of the payroll list form. Months, person codes and cost centres are compared as texts, both ends
/// included.
struct PayListRange {
    QString hom1 = "01";
    QString hom2 = "12";
    QString szkodm1 = "001";
    QString szkodm2 = "999";
    QString ktgh1 = "   ";
    QString ktgh2 = "999";

    bool hasPerson(const QString& szekod) const;
    bool hasMonth(const QString& ho) const;
    bool hasCostCentre(const QString& ktghely) const;
};

/// "01" to "12", and "00", the opening month, where it is allowed.
bool isPayMonth(const QString& month, bool openingMonth = false);

/// The days of the month whose slot letter is one of `letters`, as "3-5,7"; runs of days stand as their first
/// and last.
QString dayList(const QString& orak, int daysInMonth, const QString& letters);

/// A rate of the year parameters in `width` characters with one decimal, which is dropped when there is no
/// room: 10 in 3 gives "10", 8.5 in 4 gives " 8.5".
QString rateText(Money rate, int width);

/// The slips of `hom1` for the person range, layout `tikett`: by person code, a casual worker's occasions by
/// their number.
OutputRequest paySlips(Context& context, const PayListRange& range);

/// The previous month's liabilities beside their paid parts, layout `tikett2`. January's sheet is December of
/// the year before, read from that year's folder. The month "00" has none. A table that cannot be opened is a
/// `NuseFailure`.
std::optional<OutputRequest> coverSheet(Context& context, const PayListRange& range);

/// The monthly register, `bhavi`, or the same with signatures, `beralair`: by name, person code and month.
OutputRequest payRegister(Context& context, const PayListRange& range, const QString& layout);
/// `bkarton`: by person code and month.
OutputRequest payCards(Context& context, const PayListRange& range);
/// `berkarton2`: a row for every line of the card and every employee, with the twelve months beside it.
OutputRequest detailedPayCards(Context& context, const PayListRange& range);
/// `bossz`: by month.
OutputRequest paySummary(Context& context, const PayListRange& range);
/// `utal`: the authorities, then the private funds, then the employees' bank transfers.
OutputRequest transferList(Context& context, const PayListRange& range);

/// `kieso`: every block of sick leave and of sick pay of the year, by name and reason.
OutputRequest absenceList(Context& context, const PayListRange& range);
/// The year's NY29 layout over the employees of the range who have not left.
OutputRequest ny29List(Context& context, const PayListRange& range);

} // namespace talvoro
