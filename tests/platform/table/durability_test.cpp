#include "platform/table/sample_table.h"

#include <QDirIterator>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace talvoro::test {
namespace {

/// A client with a counter of its own, and a table in each of two years.
struct Client {
    Client()
    {
        makeCommitRoot(folder.path());
        Workstation workstation;
        makeItems(workstation, counter, {{"head"}});
        makeItems(workstation, thisYear);
        makeItems(workstation, nextYear);
    }

    /// The bytes of every file but the logs, which only tell others to look again.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> files;
        for (QDirIterator each(folder.path(), QDir::Files, QDirIterator::Subdirectories); each.hasNext();)
            if (const QString path = each.next(); !path.endsWith(".tag"))
                files[path] = readFile(path);
        return files;
    }

    TempFolder folder;
    const QString counter = folder / "counter", thisYear = folder / "2026/item",
                  nextYear = folder / "2027/item";
    const QString intent = folder / "talvoro.intent";
};

/// Takes the next number and writes it into both years.
int post(Workstation& workstation, Change& change, const Client& client)
{
    const Items counter = openItems(workstation, client.counter);
    const int serial = change.update(*counter.at(1), [](Item& head) { ++head.serial; })->serial;
    for (const QString& year : {client.thisYear, client.nextYear})
        change.add(openItems(workstation, year), {.serial = serial, .note = QString::number(serial)});
    return serial;
}

/// Expects every number up to the counter's once in each year, and gives the counter.
int expectWholePostings(Workstation& workstation, const Client& client)
{
    const CommittedState state(workstation, client.folder.path());
    const int last = openItems(workstation, client.counter).at(1)->fields.serial;
    for (const QString& year : {client.thisYear, client.nextYear}) {
        int serial = 0;
        for (const Row<Item>& row : openItems(workstation, year).rows()) {
            EXPECT_EQ(row->serial, ++serial);
            EXPECT_EQ(row->note, QString::number(serial));
        }
        EXPECT_EQ(serial, last);
    }
    return last;
}

/// Posts until it is killed, and writes each number that it was told is stored into the pipe.
pid_t startPoster(const Client& client, int pipe)
{
    if (const pid_t child = fork())
        return child;
    try {
        Workstation workstation;
        workstation.setLockPatience(std::chrono::seconds(60));
        // Slow writes make most kills fall within a commit.
        workstation.setWriteGate([] { return usleep(50) == 0; });
        const Items keptOpen = openItems(workstation, client.thisYear);
        for (int serial = 0; write(pipe, &serial, sizeof serial) > 0;)
            commit(workstation, [&](Change& change) { serial = post(workstation, change, client); });
    } catch (const Failure& failure) {
        std::cerr << failure.what() << '\n';
    }
    _exit(1);
}

void killPoster(pid_t poster)
{
    int status = 0;
    kill(poster, SIGKILL);
    waitpid(poster, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(Durability, KilledProcessesLoseNoNumberAndUseNoneTwice)
{
    const Client client;
    int receipts[2];
    ASSERT_EQ(pipe(receipts), 0);
    std::array<pid_t, 4> posters;
    std::ranges::generate(posters, [&] { return startPoster(client, receipts[1]); });
    Workstation reader;
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 10'000));
        pid_t& victim = posters[random() % posters.size()];
        killPoster(victim);
        if (round % 20 == 0)
            expectWholePostings(reader, client);
        victim = startPoster(client, receipts[1]);
    }
    std::ranges::for_each(posters, killPoster);
    close(receipts[1]);

    const int last = expectWholePostings(reader, client);
    std::set<int> told;
    for (int serial = 0; read(receipts[0], &serial, sizeof serial) > 0;)
        EXPECT_TRUE(serial == 0 || (told.insert(serial).second && serial <= last)) << serial;
    close(receipts[0]);
    EXPECT_GT(told.size(), 10U);
}

/// The staged files under the client's folder, by their paths from it.
QStringList stagedIn(const Client& client)
{
    QStringList staged;
    for (QDirIterator each(client.folder.path(), {"*.staged"}, QDir::Files, QDirIterator::Subdirectories);
         each.hasNext();)
        staged << each.next().mid(client.folder.path().size() + 1);
    return staged;
}

TEST(Durability, WhatAKilledCommitLeftStagedIsRemovedAtTheNextOpeningUnlessAnIntentNamesIt)
{
    const Client client;
    const QString copied = client.folder / "2026/copied";
    std::vector<Item> rows(300);
    for (int index = 0; index < std::ssize(rows); ++index)
        rows[index] = {.code = QString::number(index), .note = QString(40, u'x')};
    std::mt19937 random(5);
    int leftWithoutIntent = 0, finished = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t copier = fork();
        if (copier == 0) {
            Workstation workstation;
            // Slow writes make most kills fall while the copy is being staged.
            workstation.setWriteGate([] { return usleep(100) == 0; });
            for (;;)
                commit(workstation, [&](Change& change) { change.copy(Scratch<Item>(rows), copied); });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        killPoster(copier);
        const bool isLeft = fileExists(client.intent);
        leftWithoutIntent += !isLeft && !stagedIn(client).isEmpty();
        finished += isLeft;

        Workstation next;
        openItems(next, client.thisYear);
        EXPECT_THAT(stagedIn(client), testing::IsEmpty()) << round;
        EXPECT_FALSE(fileExists(client.intent));
        if (fileExists(copied + ".dbf")) {
            EXPECT_EQ(openItems(next, copied).recordCount(), std::ssize(rows));
        }
    }
    EXPECT_GT(leftWithoutIntent, 5);
    EXPECT_GT(finished, 0);
}

struct Outcome {
    bool stored = false;
    bool disturbed = false;
};

/// Posts, makes one table and refills another, on a disk that refuses `refusals` steps from `firstRefused` on.
Outcome commitOnFullDisk(Workstation& workstation, const Client& client, int firstRefused, int refusals)
{
    int step = 0;
    workstation.setWriteGate([&] { return ++step < firstRefused || step >= firstRefused + refusals; });
    Outcome outcome;
    try {
        commit(workstation, [&](Change& change) {
            post(workstation, change, client);
            change.add(change.create<Item>(client.folder / "2026/made"), {"made"});
            change.copy(Scratch<Item>({{"new"}, {"rows"}}), client.folder / "refilled");
            const Items bulk = openItems(workstation, client.folder / "bulk");
            for (int count = 0; count < 4500; ++count)
                change.add(bulk, {});
        });
        outcome.stored = true;
    } catch (const Failure& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("Megtelt a lemez"));
    }
    workstation.setWriteGate({});
    outcome.disturbed = step >= firstRefused;
    return outcome;
}

class FullDisk : public testing::TestWithParam<int> {};

TEST_P(FullDisk, FailsWithoutATraceOrIsFinishedByTheNextReader)
{
    int finishedLater = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        const Client client;
        Workstation writer, nextYear, watcher;
        makeItems(writer, client.folder / "refilled", {{"old"}});
        makeItems(writer, client.folder / "bulk");
        const Items own = openItems(writer, client.counter), watched = openItems(watcher, client.counter);
        const auto before = client.files();

        const auto [stored, disturbed] = commitOnFullDisk(writer, client, step, GetParam());
        finishedLater += fileExists(client.intent);
        // A disk that stays full does not even let the reserved room be given back.
        if (!stored && GetParam() == 1) {
            EXPECT_TRUE(client.files() == before);
        }

        // Each in turn is the first to come upon the intent.
        const std::function<int()> readers[] = {
            [&] { return openItems(nextYear, client.nextYear).recordCount(); },
            [&] { return watched.at(1)->fields.serial; }, [&] { return own.at(1)->fields.serial; }};
        for (int reader = step; reader < step + 3; ++reader)
            EXPECT_EQ(readers[reader % 3](), stored);
        // Nor does a refusal leave staged files for good, which a disk that stays full could not take back.
        EXPECT_THAT(stagedIn(client), testing::IsEmpty());
        EXPECT_EQ(expectWholePostings(nextYear, client), stored);
        EXPECT_EQ(nextYear.exists(client.folder / "2026/made"), stored);
        EXPECT_EQ(codesOf(writer.open(client.folder / "refilled")), stored ? "new rows" : "old");
        EXPECT_EQ(openItems(nextYear, client.folder / "bulk").rows().size(), stored ? 4500U : 0U);

        commit(writer, [&](Change& change) { post(writer, change, client); });
        EXPECT_EQ(expectWholePostings(watcher, client), stored + 1);
        if (!disturbed)
            break;
    }
    EXPECT_GT(finishedLater, 10);
}

INSTANTIATE_TEST_SUITE_P(ForOneStepOrForGood, FullDisk, testing::Values(1, 1000));

TEST(Durability, ADamagedIntentIsReportedAndLeftAlone)
{
    const Client client;
    Workstation writer, reader;
    writer.setWriteGate([&] { return !fileExists(client.intent); });
    commit(writer, [&](Change& change) { post(writer, change, client); });
    const QByteArray whole = readFile(client.intent);
    // What the intent would have named cannot be told from rubbish, and stays with it.
    writeFile(client.folder / "2026/item.dbf.staged", "staged");

    for (qsizetype at = 0; at < whole.size(); at += 13) {
        QByteArray flipped = whole;
        flipped[at] = static_cast<char>(~flipped[at]);
        for (const QByteArray& damaged : {flipped, whole.first(at)}) {
            writeFile(client.intent, damaged);
            const auto before = client.files();
            EXPECT_THAT([&] { reader.open(client.nextYear); },
                        failsWith("A félbemaradt mentés nem fejezhető be"));
            EXPECT_TRUE(client.files() == before);
        }
    }
    writeFile(client.intent, whole);
    EXPECT_EQ(expectWholePostings(reader, client), 1);
}

} // namespace
} // namespace talvoro::test
