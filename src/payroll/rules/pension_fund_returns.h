#pragma once

#include "framework/context.h"
#include "rows/bev_mg10.h"
#include "rows/nyp_betet.h"
#include "rows/nyp_osszesito.h"

namespace talvoro {

/// Whether a return's month and a record's month are the same: by number, with or without a leading zero. An
/// empty month is none.
bool sameMonth(const QString& asked, const QString& stored);

// The lines of the insert sheets, by fund and, within a fund, by person code. Each is for review before paging.

/// From the member records of the month, as the pay calculation and the bookkeeper left them.
Scratch<NypBetet> memberLines(Context& context, const QString& month);
/// From the pay records of the return's month, of every employee who belongs to a fund.
Scratch<NypBetet> payRecordLines(Context& context, const BevMg10& taxReturn);
/// From the DOS payroll's `ber` and `szemely` in the folder of the year parameter "BERUT".
Scratch<NypBetet> dosLines(Context& context, const BevMg10& taxReturn);

/// The lines in sheets of `perSheet` members: each fund's last sheet is filled up with lines that carry only
/// the fund's code. `lap` numbers the sheets.
Scratch<NypBetet> pagedLines(const TableOf<NypBetet>& lines, int perSheet);

/// One summary per fund over the member records of the month.
Scratch<NypOsszesito> memberSummary(Context& context, const QString& month);
/// Whose telephone a summary gives beside the name of the firm that prepares the return.
enum class Preparer {
    WithTelephone,    ///< the returns from this system's own records
    WithoutTelephone, ///< the DOS payroll's returns, as that program printed them
};

/// The summary of one return record.
Scratch<NypOsszesito> returnSummary(Context& context, const BevMg10& taxReturn, Preparer preparer);

/// A year folder made before the DOS returns were kept has no table for them: it gets the year template's.
void takeReturnTableFromTemplate(Context& context);

/// "Befizetendő" of a return record: the fees, the supplements and the surcharge.
Money payable(const BevMg10& taxReturn);

/// The layout of the business year's report folder, else the one that serves every year.
QString yearlyLayout(const Context& context, const QString& name);

} // namespace talvoro
