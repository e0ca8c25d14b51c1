/*
 * Reads tables by key, order, limit and filter, and checks that what is read stays right while
 * rows are being written. The first tests use five fixed rows whose results can be worked out by
 * hand. The later ones let two workstations share a table: random writes are compared with a plain
 * sorted list, a long scan runs across another's commit, and tag lookups must survive a very large
 * commit and a restored backup.
 */
#include "platform/table/sample_table.h"

#include <numeric>
#include <random>

namespace talvoro::test {
namespace {

using Reading = TwoWorkstations;
using testing::ElementsAre;

// The third value equals the record number. By code the records come as 2, 3, 5, 1, 4: codes sort
// as text, so "454" stands before "9", and the two "311" rows follow their record numbers.
Scratch<Item> accounts()
{
    return Scratch<Item>({{"454", "b", 1}, {"31", "a", 2}, {"311", "c", 3}, {"9", "d", 4}, {"311", "e", 5}});
}

TEST(Seeking, WholePrefixAndNearest)
{
    Items items = accounts();
    items.setOrder(Item::byCode);
    // A `found` of 0 means no match. Whole "311" gives the first of its two rows, record 3; prefix
    // "3" gives "31", record 2. Nearest "32" goes up to "454", record 1, while nothing follows
    // "91".
    const struct {
        const char* key;
        Match match;
        RecordNumber found;
    } cases[] = {{"311", Match::Whole, 3},  {"3", Match::Whole, 0},   {"311   x", Match::Whole, 3},
                 {"3", Match::Prefix, 2},   {"", Match::Prefix, 2},   {"5", Match::Prefix, 0},
                 {"32", Match::Nearest, 1}, {"91", Match::Nearest, 0}};
    for (const auto& [key, match, found] : cases) {
        // `seek` moves the table and `locate` returns the number; both must agree, and a failed
        // seek leaves the record number at 0.
        EXPECT_EQ(items.seek(key, match), found != 0) << key;
        EXPECT_EQ(items.recordNumber(), found) << key;
        EXPECT_EQ(items.locate(Item::byCode, key, match), found) << key;
    }
    EXPECT_THAT(items.select(Item::byCode, "31", Match::Prefix), ElementsAre(2, 3, 5));
    // Returns false as no code is "5", but still stops at the next one up, "9" in record 4.
    EXPECT_FALSE(softseek(items, "5"));
    EXPECT_EQ(items.recordNumber(), 4);
}

TEST(Moving, HeedsOrderLimitAndFilter)
{
    Items items = accounts();
    items.setOrder(Item::byCode);
    EXPECT_EQ(codesOf(items), "31 311 311 454 9");

    items.limitTo("311");
    EXPECT_EQ(codesOf(items), "311 311");
    // Record 1 has this code, but lies outside the limit.
    EXPECT_FALSE(items.seek("454"));
    // Rank 4 is beyond the two rows within the limit and lands on the last of them, record 5.
    EXPECT_TRUE(items.goToRoughRank(4) && items.recordNumber() == 5);
    // `goTo` reaches record 4 although its code "9" is outside the limit; stepping back from there
    // enters the limit at its last row.
    EXPECT_TRUE(items.goTo(4) && items.previous() && items.recordNumber() == 5);

    items.limitTo({});
    items.setFilter(Filter::parse("sorszam > 3", items.layout()));
    // The filter leaves records 4 and 5, so the seek passes over record 3, the first "311".
    EXPECT_TRUE(items.seek("311") && items.recordNumber() == 5);
    EXPECT_FALSE(items.seek("454"));
    // After the failed seek, stepping back starts from the end: record 4, then record 5. A further
    // step fails and stays on record 5.
    EXPECT_TRUE(items.previous() && items.recordNumber() == 4);
    EXPECT_TRUE(items.previous() && !items.previous() && items.recordNumber() == 5);
    EXPECT_EQ(codesOf(items.copyToMemory()), "311 9");
    // `rows` does not heed the filter, unlike `copyToMemory` above.
    EXPECT_EQ(items.rows().size(), 5U);
}

TEST(Moving, GoesOnFromADeletedRow)
{
    Items items = accounts();
    items.setOrder(Item::byCode);
    items.goTo(3);
    items.erase(3);
    // The erased row still marks the place: the next row after it is the other "311". That row's
    // rank is 1, counted from 0, as only "31" is left before it.
    EXPECT_TRUE(items.next() && items.recordNumber() == 5);
    EXPECT_EQ(items.roughRank(), 1);
    EXPECT_FALSE(items.goTo(3));
}

TEST_F(Reading, ALoopMayWriteToItsTable)
{
    const Items items = accounts();
    QString visited;
    Change change(here);
    // Names come in the order a, c, e, b, d, but "b" is in record 1, removed in the first pass
    // before the loop gets to it. Only names are loaded, so the codes add nothing. The added "5"
    // rows must not be visited, as each visit would add another one behind it.
    for (const Row<Item>& row : items.rows(Item::byCode).only(&Item::name)) {
        visited += row->name + row->code;
        change.add(items, {"5"});
        change.remove(items, 1);
    }
    EXPECT_EQ(visited, "aced");
}

/// Makes random writes, and keeps a plain list of what the table should hold.
class RandomWriter {
public:
    void write(Workstation& workstation, const Items& items, int count)
    {
        // The writes go to a copy of the list, which replaces `m_rows` only after a commit. One
        // change in five is dropped uncommitted, and must leave no trace in the table.
        auto rows = m_rows;
        Change change(workstation);
        for (int step = 0; step < count; ++step) {
            // May be 0 or the number of a deleted row; neither is in `rows`, so the step becomes
            // an add.
            const RecordNumber number = pick(items.recordCount() + 1);
            if (pick(3) == 0 || !rows.contains(number)) {
                const Item item = anyItem();
                rows[change.add(items, item)] = item;
            } else if (pick(4) == 0) {
                change.remove(items, number);
                rows.erase(number);
            } else {
                change.update(*items.at(number), [&](Item& item) { rows[number] = item = anyItem(); });
            }
            // An occasional lookup in the middle of the change, so that tags are also used between
            // its writes.
            if (pick(20) == 0)
                items.contains("a");
        }
        if (pick(5) != 0) {
            change.commit();
            m_rows = rows;
        }
    }

    template <typename KeyOf>
    std::vector<RecordNumber> sortedBy(KeyOf keyOf) const
    {
        // Equal keys stay in the order they were inserted, and `m_rows` is walked by rising
        // number, so ties are ordered by record number, as the tags are expected to order them.
        std::multimap<decltype(keyOf(Item())), RecordNumber> sorted;
        for (const auto& [number, item] : m_rows)
            sorted.emplace(keyOf(item), number);
        const auto numbers = std::views::values(sorted);
        return {numbers.begin(), numbers.end()};
    }

    // Gives 0 to `count` - 1; `count` must be above 0.
    int pick(int count) { return static_cast<int>(m_random() % count); }

private:
    Item anyItem()
    {
        static const QStringList texts{"", "a", "á", "Kiss", "Kissz", "Kist", "ő", "z", "1", "10"};
        // Values in braces are evaluated left to right, which keeps the random sequence
        // repeatable. Rates run from -50 to 99; a quarter of the days are empty, the others run
        // from 30 December to 2 January, across the turn of the year.
        return {texts[pick(10)],
                texts[pick(10)] + "-hosszú-" + texts[pick(10)],
                0,
                pick(150) - 50,
                0,
                pick(4) == 0 ? Date() : Date(2025, 12, 30) + pick(4)};
    }

    // A fixed seed, so a failing round comes back in the next run.
    std::mt19937 m_random{7};
    std::map<RecordNumber, Item> m_rows;
};

TEST_F(Reading, TagsAgreeWithASortedList)
{
    makeItems(here, path);
    Workstation* workstations[] = {&here, &there};
    Items handles[] = {openItems(here, path), openItems(there, path)};
    RandomWriter writer;
    for (int round = 0; round < 150; ++round) {
        // Picked separately, so the reader is sometimes the writer itself, with the handle it
        // wrote through.
        const int writing = writer.pick(2), reading = writer.pick(2);
        // Now and then the other workstation lets go of the table before the write, instead of
        // holding it open throughout.
        if (writer.pick(6) == 0)
            handles[1 - writing] = {};
        // Rounds 25, 75 and 125 make 1200 steps, the others 1 to 30.
        writer.write(*workstations[writing], handles[writing], round % 50 == 25 ? 1200 : 1 + writer.pick(30));
        handles[1 - writing] = openItems(*workstations[1 - writing], path);

        const Items& items = handles[reading];
        // The same key for every row leaves only the record numbers to sort by.
        ASSERT_EQ(items.select({}), writer.sortedBy([](const Item&) { return 0; }));
        ASSERT_EQ(items.select(Item::byCode),
                  writer.sortedBy([](const Item& item) { return Value(item.code); }));
        ASSERT_EQ(items.select(Item::byRate), writer.sortedBy([](const Item& item) { return item.rate; }));
        if (round % 10 == 0) {
            ASSERT_EQ(items.select(Item::byDayAndName), writer.sortedBy([](const Item& item) {
                return std::pair(item.day, Value(item.name.toUpper()));
            }));
        }
    }
}

TEST_F(Reading, ALongScanReadsWholeRecordsWhileAnotherWorkstationWrites)
{
    // Many pages, the last of them part full.
    constexpr int count = 2345, added = 500;
    std::vector<Item> rows;
    for (int serial = 1; serial <= count; ++serial)
        rows.push_back({.code = QString::number(serial), .serial = serial});
    makeItems(here, path, rows);
    const Items mine = openItems(here, path), theirs = openItems(there, path);

    std::vector<int> seen;
    for (const Row<Item>& row : theirs.rows()) {
        // The commit below only turns the sign of a serial, so its size must match the code
        // whether the row is read before or after the write. A record mixed from two rows would
        // fail here.
        ASSERT_EQ(row->code, QString::number(std::abs(row->serial)));
        seen.push_back(std::abs(row->serial));
        // Commits in mid-scan: changes the very next record and the last two, and adds 500 rows
        // behind them.
        if (seen.size() == 100) {
            commit(here, [&](Change& change) {
                for (const RecordNumber number :
                     {RecordNumber{101}, RecordNumber{count - 1}, RecordNumber{count}})
                    change.update(*mine.at(number), [](Item& item) { item.serial = -item.serial; });
                for (int serial = count + 1; serial <= count + added; ++serial)
                    change.add(mine, {.code = QString::number(serial), .serial = serial});
            });
        }
    }
    // The scan under way must give 1 to 2345 once each, without the rows added meanwhile.
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);

    // Read again, the table shows the other workstation's writes, to its new last record.
    seen.clear();
    std::vector<int> changed;
    for (const Row<Item>& row : theirs.rows()) {
        seen.push_back(std::abs(row->serial));
        if (row->serial < 0)
            changed.push_back(-row->serial);
    }
    all.resize(count + added);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);
    EXPECT_THAT(changed, ElementsAre(101, count - 1, count));
}

TEST_F(Reading, MoreChangesThanTheLogHoldsAreNoticed)
{
    makeItems(here, path, std::vector<Item>(9000));
    const Items mine = openItems(here, path), theirs = openItems(there, path);
    // Makes this workstation use its tags before the commit, so that it has something that can go
    // out of date.
    EXPECT_FALSE(theirs.contains("x"));
    const std::uint64_t revision = theirs.revision();

    commit(here, [&](Change& change) {
        for (const Row<Item>& row : mine.rows())
            change.update(row, [](Item& item) { item.code = "x"; });
    });

    EXPECT_NE(theirs.revision(), revision);
    // Each of the 9000 rows must be found under its new code, though this handle was opened before
    // they changed.
    EXPECT_EQ(theirs.rows(Item::byCode, "x").size(), 9000U);
}

TEST_F(Reading, TagsDoNotOutliveARestoredBackup)
{
    makeItems(here, path, {{"a"}});
    const QString log = folder / "2026/item.tag";
    const QByteArray savedTable = readFile(path), savedLog = readFile(log);
    // Recodes record 1, then looks the new code up through the handle that was open during the
    // commit.
    const auto recode = [&](Workstation& workstation, const char* code) {
        const Items items = openItems(workstation, path);
        commit(workstation,
               [&](Change& change) { change.update(*items.at(1), [&](Item& item) { item.code = code; }); });
        EXPECT_TRUE(items.contains(code));
    };
    recode(here, "b");

    // Table and log go back together to the state with "a", while `here` has already seen "b".
    writeFile(path, savedTable);
    writeFile(log, savedLog);
    recode(there, "c");
    commit(there, [&](Change& change) { change.add(openItems(there, path), {"d"}); });

    // From the saved state the table went on to "c" and "d", not to "b". `here` must find "c" and
    // not rely on what it knew before the restore.
    EXPECT_TRUE(openItems(here, path).contains("c"));
}

} // namespace
} // namespace talvoro::test
