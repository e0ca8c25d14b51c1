/*
 * Posts to one client's books from several processes at once, and from one that is killed midway.
 * `startAnother` forks a child that opens the client for itself; the parent waits for it with
 * `endOf` and then counts what is stored. The measure is that invoices are present whole or not at
 * all, and that no row is posted and no number drawn twice.
 */
#include "ledger/rules/sample_books.h"
#include "ledger/rules/voucher_numbers.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace talvoro::test {
namespace {

struct Workstations : Ledger {
    /// Runs `work` in a process of its own, on the same client.
    pid_t startAnother(const std::function<bool(Books&)>& work)
    {
        const pid_t child = fork();
        if (child != 0)
            return child;
        // The child opens its own context on the same path and does not work through the one
        // copied by the fork.
        ScriptedUser otherUser;
        Context other(otherUser);
        other.enter(context.cegpath, context.cegevm);
        other.workstation.setLockPatience(std::chrono::minutes(1));
        Books theirs{other};
        // `_exit` ends the child without running destructors or returning into the test runner, so
        // it cannot clean up the parent's fixture.
        _exit(work(theirs) ? 0 : 1);
    }

    static int endOf(pid_t child)
    {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    /// Of three rows each, so that no round number of rows ends a voucher.
    void givenInvoices(int count)
    {
        std::vector<PartnerRow> rows;
        for (int row = 0; row < 3 * count; ++row)
            rows.push_back(sale(zeroPadded(row / 3, 6), zeroPadded(row / 3, 6)));
        given(rows, "nv0");
    }

    /// Gives their count.
    int expectWholeInvoices()
    {
        const int invoices = books.folyo.recordCount();
        // Three rows an invoice, each with one entry for the amount and one for the VAT, make six.
        EXPECT_EQ(books.tetel.recordCount(), 6 * invoices);
        EXPECT_EQ(flags("nv0").count(u'K'), 3 * invoices);
        return invoices;
    }
};

TEST_F(Workstations, NeitherPostARowNorDrawANumberTwice)
{
    givenInvoices(500);
    const auto work = [](Books& theirs) {
        const auto general = nuse<Xtetel>(theirs.context);
        bool done = postPartnerJournal(theirs, **theirs.fejek.find({"V", "0"}));
        for (int voucher = 0; voucher < 20; ++voucher)
            done &= theirs.context.transact([&](Change& change) {
                change.add(general,
                           {issueVoucherNumber(theirs.context, change, *theirs.fejek.find({"X", "0"}))});
            });
        return done;
    };
    // Both children are started while the list is built, before the first wait, so they overlap.
    for (const pid_t child : {startAnother(work), startAnother(work)})
        EXPECT_EQ(endOf(child), 0);

    EXPECT_EQ(expectWholeInvoices(), 500);
    QStringList numbers = lines(nuse<Xtetel>(context), {"bbizszam"});
    numbers.removeDuplicates();
    // Two processes draw 20 each; a number drawn twice would leave fewer than 40.
    EXPECT_EQ(numbers.size(), 40);
}

TEST_F(Workstations, AKilledRunLeavesWholeVouchersForTheNextToComplete)
{
    givenInvoices(20'000);
    const Fejek customers = *head("V");
    const pid_t child = startAnother([&](Books& theirs) { return postPartnerJournal(theirs, customers); });
    // Waits for the first stored item so that the kill comes after posting has begun; the
    // `waitpid` ends the wait if the child finishes first.
    while (books.folyo.recordCount() == 0 && waitpid(child, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(child, SIGKILL);
    endOf(child);

    EXPECT_GT(expectWholeInvoices(), 0);
    post("V");
    EXPECT_EQ(expectWholeInvoices(), 20'000);
}

} // namespace
} // namespace talvoro::test
