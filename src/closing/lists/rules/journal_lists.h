#pragma once

#include "ledger/rules/journals.h"
#include "rows/journal_line.h"

namespace talvoro {

/// The head of that kind and code; without a code, the first of the kind.
Row<Fejek> listedHead(Context& context, const QString& kind, const QString& bkod = {});

/// The lists of one partner journal over a range of dates.
struct JournalLists {
    Context& context;
    Fejek head;
    Date tol;
    Date ig;

    /// The range's rows by date, with their partners' and posting codes' names.
    std::vector<JournalLine> lines() const;
    /// The rows of the cash vouchers whose number begins with the prefix.
    std::vector<JournalLine> vouchers(const QString& prefix, bool onlyWithoutDocument) const;

    void printRunningBalance() const;
    void printDailyBalances() const;
    void printInvoices() const;
    void printByCounterAccount(const QString& prefix, bool itemised) const;
    void printByVoucher() const;
    void printCashVouchers(const QString& prefix, bool onlyWithoutDocument) const;
    /// The same as a text list.
    void biznyom(const QString& prefix, bool onlyWithoutDocument) const;
};

void printDoubleEntryJournal(Context& context, const Table& kfa, Date tol, Date ig);
/// The supplier invoices of the range, of any year, that were not settled within `days` of its end.
void printUnsettledInvoices(Context& context, Date tol, Date ig, int days);

} // namespace talvoro
