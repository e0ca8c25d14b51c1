/*
 * Times the totalling of a million posted vouchers into cards against SQLite and ledger, and holds
 * its memory against a limit. Each comparison builds a year of its own before anything is
 * measured. A peer's time comes with its balances per account, and a ratio is given only when ours
 * equal them.
 */
#include "comparison.h"
#include "nobody_there.h"
#include "posted_year.h"
#include "sqlite.h"

#include "closing/rules/ledger_cards.h"
#include "ledger/rules/periods.h"

namespace talvoro::bench {
namespace {

constexpr int vouchers = 1'000'000;
using posted_year::accountNumber;
using posted_year::accounts;

// Fixes the count, so that our table and SQLite's are filled by the same calls.
Tetel voucher(int index)
{
    return posted_year::voucher(index, vouchers);
}

/// A million vouchers as our posted items, and their totals.
class PostedYear {
public:
    PostedYear()
    {
        m_context.torzspath = m_context.cegpath = m_context.datapath = folder.path();
        makeCommitRoot(folder.path());
        Change change(m_context.workstation);
        const auto sztukor = change.create<Sztukor>(tablePath<Sztukor>(m_context));
        for (int index = 0; index < accounts; ++index)
            change.add(sztukor, {.szszam = accountNumber(index)});
        const auto tetel = change.create<Tetel>(tablePath<Tetel>(m_context));
        for (int index = 0; index < vouchers; ++index)
            change.add(tetel, voucher(index));
        change.commit();
    }

    // The cards stay in the member, where ratioTo finds those of the last run.
    void total()
    {
        const ClosedRange year{{2026, 1, 1}, {2026, 12, 31}, standardPeriods(2026)};
        m_cards = totalCards(m_context, nuse<Tetel>(m_context), nuse<Sztukor>(m_context), year);
    }

    double ratioTo(double peersSeconds, const AccountBalances& peersBalances)
    {
        const double ours = bestSecondsOf(3, [this] { total(); });
        require(cardBalances(Scratch<Karton>(m_cards)) == peersBalances, "the balances differ");
        return ratioOf(ours, peersSeconds);
    }

    // Declared first, so destroyed last: the folder is removed only after the context that uses it
    // is gone.
    const WorkFolder folder;

private:
    NobodyThere m_user;
    Context m_context{m_user};
    std::vector<Karton> m_cards;
};

double compareWithSqlite()
{
    PostedYear year;
    Sqlite peer(year.folder / "peer.db");
    // The open "begin" puts all inserts into one transaction, ended by the "commit" below.
    peer.execute("create table tetel (idoszak, szsz, tartozik, eszsz, kovetel); begin");
    auto insert = peer.prepare("insert into tetel values (?, ?, ?, ?, ?)");
    for (int index = 0; index < vouchers; ++index) {
        const Tetel item = voucher(index);
        insert.run(item.bizkelt.month(), item.szsz, item.tartozik, item.eszsz, item.kovetel);
    }
    peer.execute("commit");

    AccountBalances balances;
    const double theirs = bestSecondsOf(3, [&] {
        // Without this, each run would add its sums to those of the run before.
        balances.clear();
        // Each voucher counts twice, as a debit of one account and a negative credit of the other.
        // The loop adds the periods up again: 300 in January and -100 in February make 200. "union
        // all" matters, because a plain union would drop one of two equal rows, such as 300 in
        // both months.
        auto totals = peer.prepare("select szsz, sum(tartozik) from tetel group by szsz, idoszak union all "
                                   "select eszsz, -sum(kovetel) from tetel group by eszsz, idoszak");
        while (totals.step())
            balances[totals.text(0)] += Money::fromUnits(totals.integer(1));
    });
    return year.ratioTo(theirs, balances);
}

double compareWithLedger()
{
    PostedYear year;
    AccountBalances balances;
    const double theirs = posted_year::ledgerBalance(year.folder.path(), vouchers, balances);
    return year.ratioTo(theirs, balances);
}

double compareMemory()
{
    PostedYear year;
    // The year is built before the measuring starts, so only the growth during the totalling
    // counts.
    return ratioOf(peakMebibytesOf([&] { year.total(); }), 400, "MiB");
}

const Comparison sqlite("closing: totals of a million vouchers / SQLite's GROUP BY", 0.5, compareWithSqlite);
const Comparison ledger("closing: totals of a million vouchers / ledger bal", 0.1, compareWithLedger);
const Comparison memory("closing: memory of the totals / 400 MiB", 1, compareMemory);

} // namespace
} // namespace talvoro::bench
