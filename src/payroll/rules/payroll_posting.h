#pragma once

#include "framework/context.h"
#include "rows/berkonyv.h"
#include "rows/tetel.h"

namespace talvoro {

/// Which pay records a posting run sums: one month, and a range of person codes.
struct PostingRange {
    QString month;
    QString firstEmployee;
    QString lastEmployee;
};

/// "BÉR05.hó": the voucher number of a month's payroll, by which a second posting is recognised.
QString payrollVoucherNumber(const QString& month);

/// The proposal of the month: one row for each set-up line whose sum is not 0, in the order of `sorrend`.
/// Every line is checked first, so a faulty set-up is a `Failure` that names its line even in a month without
/// pay records.
Scratch<Tetel> payrollProposal(Context& context, const PostingRange& range);

/// "Könyvelés": shows the proposal, asks, and writes it into the income journal as one voucher. False when
/// nothing was written.
bool postPayroll(Context& context, PostingRange range);

/// Replaces the year's set-up by the one in another folder. False, with the reason shown, when the folder holds
/// none or it cannot be read, and then the set-up stays as it was.
[[nodiscard]] bool importPostingSetup(Context& context, const QString& folder);

} // namespace talvoro
