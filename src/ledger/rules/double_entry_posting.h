#pragma once

#include "ledger/rules/books.h"
#include "rows/xtetel.h"

namespace talvoro {

/// Posts one row of a double-entry journal, unless it is flagged already. An account that the chart lacks is
/// shown and answers false; that row stays unposted, and the `Change` can go on with the others.
bool xkonyv(Books& books, Change& change, const TableOf<Xtetel>& journal, const Row<Xtetel>& row);

/// `xkonyv` for each row of one voucher, or of the whole journal. They answer whether no row was refused.
bool postDoubleEntryVoucher(Books& books, Change& change, const TableOf<Xtetel>& journal,
                            const QString& bbizszam);
bool postDoubleEntryJournal(Books& books, Change& change, const TableOf<Xtetel>& journal);

} // namespace talvoro
