#pragma once

#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"

// Posting of the bank, cash, customer and supplier journals. The head's kind chooses among the programs
// `bakonyv`, `pekonyv`, `vekonyv` and `szakonyv`, which are one routine and a table of differences.

namespace talvoro {

/// Posts every unposted row of the head's journal, in as many `Change`s of whole vouchers as its size asks
/// for. After a failure, which is shown, the next run goes on where this one stopped.
[[nodiscard]] bool postPartnerJournal(Books& books, const Fejek& head);
/// The same as a part of the caller's `Change`.
void postPartnerJournal(Books& books, Change& change, const Fejek& head);

/// Posts the unposted rows of one voucher. An invoice that goes on in the next voucher takes that one with it.
void postPartnerVoucher(Books& books, Change& change, const Fejek& head, const QString& bbizszam);

/// The voucher form's posting: posts all the voucher's rows again (`postAgain`), whatever their flags, by the
/// variants `bank_konyv`, `vev_konyv` and `sza_konyv`.
void konyvtet(Books& books, Change& change, const Fejek& head, const QString& bbizszam);

} // namespace talvoro
