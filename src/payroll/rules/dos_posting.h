#pragma once

#include "framework/context.h"
#include "platform/table/outside_texts.h"
#include "rows/xtetel.h"

namespace talvoro {

/// The voucher number that a DOS posting file gives: the last eight characters of its name, without its folder
/// and extension.
QString dosPostingVoucher(const QString& path);

/// The journal rows that the file gives, without their numbers. A file that cannot be read, or that is not a
/// posting file, is a `Failure`. Each text that the tables can hold only changed is noted in `texts`.
std::vector<Xtetel> readDosPosting(Context& context, const QString& path, OutsideTexts* texts = nullptr);

/// Takes the DOS payroll's posting file into the general journal as one unposted voucher, and deletes the file
/// once the voucher is stored. False, with the reason shown, when nothing was taken over; the file then stays.
bool takeOverDosPosting(Context& context, const QString& path);

} // namespace talvoro
