#pragma once

#include "framework/context.h"
#include "ledger/rules/voucher_draft.h"
#include "rows/xtetel.h"

// The prints of a double-entry journal. Each ends in its output dialog.

namespace talvoro {

/// The voucher as it is stored; nothing for one that is not.
void printVoucher(Context& context, const TableOf<Xtetel>& journal, const VoucherDraft& draft);

/// The voucher as it stands on the screen, for a matrix printer.
void listVoucher(Context& context, const QString& rgzfile, const VoucherDraft& draft);

/// The whole journal's turnover by account; nothing for an empty journal.
void printJournalSummary(Context& context, const TableOf<Xtetel>& journal, const QString& journalName);

/// What a double-entry journal's print button offers, in the order that `printFromJournal` counts.
QStringList journalPrints();

/// The print chosen from `journalPrints`, counted from 1 as a menu answers; nothing for 0. The journal itself
/// goes to the journal list and to the query generator by name.
void printFromJournal(Context& context, const TableOf<Xtetel>& journal, const VoucherDraft& draft,
                      const QString& journalName, int choice);

} // namespace talvoro
