#pragma once

#include "framework/context.h"

namespace talvoro {

/// The variables of a memory file of the DOS program, by lower-case name. A file that cannot be read, or that
/// breaks off inside a variable, is a `Failure` that names it.
std::map<QString, Value> readMemoryFile(const QString& path);

/// "nf_conv_naplo": the cash-book lines of the DOS program's folder become the year's cash book, when the
/// folder holds the business year.
bool takeOverCashBook(Context& context, const QString& folder);
/// "nf_conv": the DOS program's columns and codes become the system folder's, each table all or nothing.
bool takeOverCodes(Context& context, const QString& folder);
/// "jav_biz": a document number that the DOS program allowed on several dates gets "/1", "/2" ... on all dates
/// but the last one met, so that each voucher has a number of its own.
bool jav_biz(Context& context);

} // namespace talvoro
