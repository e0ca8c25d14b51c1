#pragma once

#include "framework/tables.h"
#include "rows/tetel.h"
#include "rows/trial_line.h"

namespace talvoro {

/// What the ledger's lists are asked for.
struct LedgerSelection {
    int idoszak1 = 0;
    int idoszak2 = 0;
    bool napi = false; ///< by the two dates, not by periods
    Date tol;
    Date ig;
    Filter filter; ///< on `karton` for the trial balance, else on `tetel`

    QString heading() const;
    /// The line of a text list's page head.
    QString periodLine(Context& context) const;
};

struct Turnover {
    Money tartozik;
    Money kovetel;

    Money balance() const { return tartozik - kovetel; }
    void operator+=(const Turnover& other)
    {
        tartozik += other.tartozik;
        kovetel += other.kovetel;
    }
};

/// An account with its selected items in date order.
struct AccountCard {
    QString szszam;
    QString neve;
    Money nyito;
    std::vector<Tetel> items;
};

int lastClosedPeriod(Context& context);
/// Of the first account of the chart that begins with the key.
QString nameUnder(Context& context, const QString& key);

/// In record order, on one committed state.
void forSelectedItems(Context& context, const LedgerSelection& selection,
                      const std::function<void(const Tetel&)>& visit);
/// What the item moves on that account: it may stand on both sides.
Turnover turnoverOn(const QString& account, const Tetel& item);
/// The accounts of the range that have selected items.
std::vector<AccountCard> accountCards(Context& context, const LedgerSelection& selection, const QString& first,
                                      const QString& last);

/// One row for each key of the first `depth` characters of the accounts that the chart knows, with its period
/// and opening turnover from the ledger cards.
std::vector<TrialLine> trialBalance(Context& context, const LedgerSelection& selection, int depth);

void printIncomeSummary(Context& context, const LedgerSelection& selection);
void printTrialBalance(Context& context, const LedgerSelection& selection, int depth, bool withOpening);
void printAccountCards(Context& context, const LedgerSelection& selection, const QString& first,
                       const QString& last, bool dense);
void printJournalItems(Context& context, const LedgerSelection& selection, const QString& journal);
void printDailyTotals(Context& context, const LedgerSelection& selection, const QString& account);

} // namespace talvoro
