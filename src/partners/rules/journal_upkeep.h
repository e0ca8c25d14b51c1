#pragma once

#include "partners/rules/voucher_journal.h"
#include "rows/cash_day.h"

// What the journal forms do to a journal besides entering vouchers.

namespace talvoro {

/// Refuses a row whose voucher has a settled item.
[[nodiscard]] bool mayDelete(const VoucherJournal& journal, const PartnerRow& row);
/// Builds the voucher's items again from the rows that remain.
void repostAfterDeletion(VoucherJournal& journal, Change& change, const PartnerRow& deleted);

/// Makes the edited copy of `source` an unposted voucher of its own, and counts it in the head.
void registerCopy(const VoucherJournal& journal, Change& change, PartnerRow& copy, const PartnerRow& source);

/// Computes the head's balance from the rows.
void felsum(const VoucherJournal& journal, Change& change);

/// Numbers the receipts and the payments of an unposted cash journal from 1, in the order of entry.
[[nodiscard]] bool atsorszam(const VoucherJournal& journal);

/// Gives each cash-paid customer invoice of the period its unposted receipt, unless it has one already.
[[nodiscard]] bool convert(const VoucherJournal& cash, Date from, Date to, const QString& jogcim);

/// The daily balances and their averages, on which the reduced tax of September 2006 was assessed.
Scratch<CashDay> kado(const VoucherJournal& cash);

} // namespace talvoro
