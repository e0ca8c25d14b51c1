/*
 * Times the trial balance, including the rebuilding and storing of its ledger cards, against
 * SQLite and ledger, and holds its memory against a limit. A last comparison sets the account
 * cards of the whole chart against those of one account. Each builds its own year of vouchers,
 * with the table of cards left empty. The peers' balances must equal ours before a ratio is given.
 */
#include "comparison.h"
#include "nobody_there.h"
#include "posted_year.h"
#include "sqlite.h"

#include "closing/lists/rules/ledger_lists.h"
#include "closing/rules/ledger_cards.h"
#include "ledger/rules/periods.h"

namespace talvoro::bench {
namespace {

using posted_year::accountNumber;
using posted_year::accounts;
using posted_year::voucher;

// Opening amounts count too: debit 500, credit 200 and opening debit 100 give 400. Each account
// must have a single line, as a second would overwrite the first.
AccountBalances balancesOf(const std::vector<TrialLine>& lines)
{
    AccountBalances balances;
    for (const TrialLine& line : lines)
        balances[line.szszam] = line.tartozik - line.kovetel + line.tnyit - line.knyit;
    return balances;
}

/// A year of posted vouchers with its chart and periods, and the ledger cards still to be built.
class PostedYear {
public:
    explicit PostedYear(int count) : count(count)
    {
        m_context.torzspath = m_context.cegpath = m_context.datapath = folder.path();
        m_context.cegevm = "2026";
        makeCommitRoot(folder.path());
        Change change(m_context.workstation);
        const auto sztukor = change.create<Sztukor>(tablePath<Sztukor>(m_context));
        for (int index = 0; index < accounts; ++index)
            change.add(sztukor, {.szszam = accountNumber(index), .neve = "Számla " + QString::number(index)});
        // The stored periods are the same ones that later bound the range of the totals.
        change.addAll(change.create<Idoszak>(tablePath<Idoszak>(m_context)), Scratch<Idoszak>(m_periods));
        change.create<Karton>(tablePath<Karton>(m_context));
        const auto tetel = change.create<Tetel>(tablePath<Tetel>(m_context));
        for (int index = 0; index < count; ++index)
            change.add(tetel, voucher(index, count));
        change.commit();
    }

    /// Rebuilds and stores the cards as the monthly closing does, then totals them by account.
    std::vector<TrialLine> trialBalanceWithCards()
    {
        const ClosedRange year{{2026, 1, 1}, {2026, 12, 31}, m_periods};
        const auto karton = nuse<Karton>(m_context);
        Change change(m_context.workstation);
        // Without emptying, each run's cards would join those of the run before. Nothing is lost
        // by it, since the totals are taken from the posted items and not from the cards.
        change.empty(karton);
        for (const Karton& card : totalCards(m_context, nuse<Tetel>(m_context), nuse<Sztukor>(m_context), year))
            change.add(karton, card);
        // The cards must be committed before the trial balance is drawn up from the context.
        change.commit();
        return trialBalance(m_context, {.idoszak1 = 0, .idoszak2 = 13}, 8);
    }

    double ratioTo(double peersSeconds, const AccountBalances& peersBalances)
    {
        // Outlives the runs, so the lines of the last one can be checked.
        std::vector<TrialLine> lines;
        // The rebuilt cards are flushed to disk, whose latency varies; the best of five runs shows the work.
        const double ours = bestSecondsOf(5, [&] { lines = trialBalanceWithCards(); });
        require(balancesOf(lines) == peersBalances, "the balances differ");
        return ratioOf(ours, peersSeconds);
    }

    double secondsOfCards(const QString& first, const QString& last)
    {
        std::size_t items = 0;
        const double seconds = bestSecondsOf(3, [&] {
            // Starts again in each run, so the check below sees one run's items and would catch a
            // last run that found none.
            items = 0;
            for (const AccountCard& card :
                 accountCards(m_context, {.idoszak1 = 1, .idoszak2 = 12}, first, last))
                items += card.items.size();
        });
        require(items > 0, "the cards have items");
        return seconds;
    }

    const int count;
    // Declared before the context, so that it is removed only after the context is destroyed.
    const WorkFolder folder;

private:
    NobodyThere m_user;
    Context m_context{m_user};
    // Though declared last, it is filled before the constructor's body runs, which stores it.
    std::vector<Idoszak> m_periods = standardPeriods(2026);
};

constexpr int vouchers = 1'000'000;

double compareWithSqlite()
{
    PostedYear year(vouchers);
    Sqlite peer(year.folder / "peer.db");
    // No period is kept here, unlike a table for monthly totals, because the trial balance is
    // compared by account alone.
    peer.execute("create table tetel (szsz, tartozik, eszsz, kovetel); begin");
    auto insert = peer.prepare("insert into tetel values (?, ?, ?, ?)");
    for (int index = 0; index < vouchers; ++index) {
        const Tetel item = voucher(index, vouchers);
        insert.run(item.szsz, item.tartozik, item.eszsz, item.kovetel);
    }
    peer.execute("commit");

    AccountBalances balances;
    const double theirs = bestSecondsOf(5, [&] {
        balances.clear();
        // An account's debits and its negated credits come as two rows, which the loop adds: 500
        // and -200 leave 300. The sums are whole units, hence fromUnits.
        auto totals = peer.prepare("select szsz, sum(tartozik) from tetel group by szsz union all "
                                   "select eszsz, -sum(kovetel) from tetel group by eszsz");
        while (totals.step())
            balances[totals.text(0)] += Money::fromUnits(totals.integer(1));
    });
    return year.ratioTo(theirs, balances);
}

double compareWithLedger()
{
    PostedYear year(vouchers);
    AccountBalances balances;
    // Gives the peer's seconds and fills the balances, which must therefore come before ratioTo.
    const double theirs = posted_year::ledgerBalance(year.folder.path(), vouchers, balances);
    return year.ratioTo(theirs, balances);
}

// At most half of SQLite's time is allowed, and a tenth of ledger's below.
const Comparison sqlite("trial balance with its cards rebuilt: a million vouchers / SQLite's GROUP BY", 0.5,
                        compareWithSqlite);
const Comparison ledger("trial balance with its cards rebuilt: a million vouchers / ledger bal", 0.1,
                        compareWithLedger);
const Comparison memory("trial balance: memory of rebuilding and totalling / 400 MiB", 1, [] {
    PostedYear year(vouchers);
    // Storing the cards counts here as well as totalling them; filling the year does not.
    return ratioOf(peakMebibytesOf([&] { year.trialBalanceWithCards(); }), 400, "MiB");
});
// Were the items read once for each account, the whole chart would take about 400 times as long as one account.
const Comparison cards("account cards of the whole chart of 400 accounts over one account's", 10, [] {
    PostedYear year(100'000);
    // The bounds "1" and "9" take in the whole chart, while equal bounds pick one account. Both
    // are timed on the same year, so only the range differs.
    return ratioOf(year.secondsOfCards("1", "9"), year.secondsOfCards("1000", "1000"));
});

} // namespace
} // namespace talvoro::bench
