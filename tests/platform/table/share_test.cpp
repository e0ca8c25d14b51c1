/*
 * Puts a client's tables on a share that can vanish or fail in the middle of a commit, and checks
 * both the message told and what is stored afterwards. post() raises a counter and adds a row with
 * the same number in one commit, so a commit stored by halves shows as a disagreement between the
 * two tables. postingsOf() looks for that with a workstation of its own, once the share has come
 * back. Both tests are skipped where the share cannot be mounted.
 */
#include "platform/table/sample_table.h"
#include "support/share/fault_share.h"

#include <QDirIterator>

#include <iostream>

namespace talvoro::test {
namespace {

using Call = FaultShare::Call;

constexpr auto gone = "A hálózati meghajtó nem érhető el.";

/// A client's folder on a file server: a counter and a year's table.
struct SharedClient {
    SharedClient() : share(office / "ugyfel")
    {
        // Without a mount no table is made, so a test has to ask isMounted() before it uses the
        // client.
        if (!share.isMounted())
            return;
        makeCommitRoot(share.path());
        Workstation workstation;
        // One row with serial 0, which post() finds at 1. The first posting therefore gets the
        // number 1.
        makeItems(workstation, counter, {{"head"}});
        makeItems(workstation, year);
    }

    // The share lies inside this folder and the paths inside the share, so the order of the
    // members matters. On destruction the share goes before its folder.
    TempFolder office;
    FaultShare share;
    const QString counter = share / "counter.dbf", year = share / "2026/item.dbf";
};

/// Takes the next number and adds a row of it.
void post(Workstation& workstation, const SharedClient& client)
{
    commit(workstation, [&](Change& change) {
        // update() gives back the row as changed, so the number taken is the raised one: 0 in the
        // table becomes serial 1 in the new row.
        const int serial =
            change.update(*openItems(workstation, client.counter).at(1), [](Item& head) { ++head.serial; })
                ->serial;
        change.add(openItems(workstation, client.year), {.serial = serial, .note = QString::number(serial)});
    });
}

/// The rows that a workstation of its own finds, checked to be whole: as many as the counter says.
int postingsOf(const SharedClient& client)
{
    Workstation reader;
    const CommittedState state(reader, client.share.path());
    const int last = openItems(reader, client.counter).at(1)->fields.serial;
    // The rows must run 1, 2, 3 without a gap and end at the counter. With a counter of 2 and a
    // single row, the loop ends at 1 and the comparison after it fails.
    int serial = 0;
    for (const Row<Item>& row : openItems(reader, client.year).rows()) {
        EXPECT_EQ(row->serial, ++serial);
        // The note repeats the number, so a memo that was lost or mixed up is noticed too.
        EXPECT_EQ(row->note, QString::number(serial));
    }
    EXPECT_EQ(serial, last);
    return last;
}

TEST(Share, ATableOfAShareThatIsGoneIsToldAsUnreadableAndNotAsChangedOrMissing)
{
    SharedClient client;
    if (!client.share.isMounted())
        GTEST_SKIP() << "no share: " << client.share.whyNotMounted().toStdString();
    // The first workstation opens its tables while the share is there; the other first turns to it
    // when it is gone.
    Workstation workstation, other;
    const Items open = openItems(workstation, client.year);
    // The one posting that goes through before the cases, hence the 1 expected after each of them.
    post(workstation, client);

    using enum FaultShare::Gone;
    struct Case {
        const char* work;
        FaultShare::Gone how;
        std::function<void()> run;
        const char* reason; // empty where the work rightly passes
    };
    // While the share is not connected, even the question whether a table is there must fail. An
    // unmounted share leaves an ordinary local path, where the honest answer is that there is no
    // such table.
    const Case cases[] = {
        {"a commit into open tables", NotConnected, [&] { post(workstation, client); }, gone},
        {"the opening of a table", NotConnected, [&] { openItems(other, client.year); }, gone},
        {"a question whether a table is there", NotConnected, [&] { other.exists(client.year); }, gone},
        // The files that are open are still served, but their paths lead to the local disk.
        {"a commit into open tables", Unmounted, [&] { post(workstation, client); }, "A fájl nem található."},
        {"the opening of a table", Unmounted, [&] { openItems(other, client.year); }, "A fájl nem található."},
        {"a question whether a table is there", Unmounted, [&] { EXPECT_FALSE(other.exists(client.year)); },
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.work << (test.how == Unmounted ? ", unmounted" : ", gone"));
        client.share.goAway(test.how);
        try {
            test.run();
            // Reached when the work passed, which is right just for the case with an empty reason.
            EXPECT_STREQ(test.reason, "") << "passed on a share that is gone";
        } catch (const Failure& failure) {
            const std::string message = failure.message().toStdString();
            EXPECT_THAT(message, testing::HasSubstr(test.reason));
            EXPECT_THAT(message, testing::HasSubstr(client.share.path().toStdString()));
            // A lost share must not be blamed on another program.
            EXPECT_THAT(message, testing::Not(testing::HasSubstr("másik program")));
        }
        client.share.comeBack();
        EXPECT_EQ(postingsOf(client), 1);
    }
    // Tables opened before the share was mounted anew are not taken for tables changed elsewhere.
    EXPECT_THAT([&] { post(workstation, client); }, failsWith("újra csatlakoztatták"));
    // This workstation opens its tables after the share came back, so its commit goes through and
    // the count rises to 2.
    Workstation later;
    post(later, client);
    EXPECT_EQ(postingsOf(client), 2);
}

QStringList stagedIn(const QString& folder)
{
    QStringList found;
    for (QDirIterator each(folder, {"*.staged"}, QDir::Files, QDirIterator::Subdirectories); each.hasNext();)
        found << each.next();
    return found;
}

TEST(Share, ACommitOnAShareThatFailsIsStoredWholeOrNotAtAllAndToldInTheSharesWords)
{
    SharedClient client;
    if (!client.share.isMounted())
        GTEST_SKIP() << "no share: " << client.share.whyNotMounted().toStdString();
    Workstation writer;
    // The calls made while the client was set up are cleared first, so that the faults are drawn
    // from those of one commit.
    client.share.clear();
    post(writer, client);
    const std::vector<FaultShare::Fault> faults = client.share.faults();
    int runs = 0, toldFailedButStored = 0;
    int postings = postingsOf(client);
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 4)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position);
            ++runs;
            kind.set(client.share, position);
            // Stays empty when the commit returns without a failure.
            std::string told;
            try {
                post(writer, client);
            } catch (const Failure& failure) {
                told = failure.message().toStdString();
            }
            // The fault has to end before the tables are read, or the check itself would run into
            // it.
            client.share.comeBack();
            // Neither a wrong cause nor the system's own English error text may reach the user.
            for (const char* wrong : {"másik program", "Hiányzik", "Transport endpoint", "Input/output"})
                EXPECT_THAT(told, testing::Not(testing::HasSubstr(wrong)));
            // A workstation of its own finds the commit whole, or nothing of it.
            const int found = postingsOf(client);
            EXPECT_TRUE(found == postings || found == postings + 1);
            if (told.empty()) {
                EXPECT_EQ(found, postings + 1) << "told as stored";
            }
            // A commit may be stored although its end was told as failed. That is counted and not
            // refused; the opposite, told as stored but not found, fails the test above.
            toldFailedButStored += !told.empty() && found != postings;
            // Either outcome becomes the new base: from 5, a commit that was stored gives 6 and
            // one that was not leaves 5.
            postings = found;
            // The next commit goes through and leaves nothing staged.
            post(writer, client);
            EXPECT_EQ(postingsOf(client), ++postings);
            EXPECT_THAT(stagedIn(client.share.server()), testing::IsEmpty());
        }
    }
    std::cout << "share sweep of a commit: " << runs << " runs, " << toldFailedButStored
              << " told as failed and stored\n";
}

} // namespace
} // namespace talvoro::test
