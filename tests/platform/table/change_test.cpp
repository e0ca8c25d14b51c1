/*
 * Runs Changes from two Workstations, here and there, against the same table, and checks what each
 * of them sees and may do before and after a commit. Locks, exclusive openings and a
 * CommittedState decide who has to wait or is refused. A Change that ends without a commit undoes
 * its work, so the inner blocks and the temporary Change(here) objects are part of what is
 * checked. The later tests follow the files themselves through packing, restructuring, renaming,
 * copying and dropping.
 */
#include "platform/table/sample_table.h"

namespace talvoro::test {
namespace {

using Changing = TwoWorkstations;
using Reason = OpenFailure::Reason;

// Matches a callable that throws an OpenFailure, and compares the reason it carries instead of its
// wording.
auto refusedAs(Reason reason)
{
    return testing::Throws<OpenFailure>(testing::Field(&OpenFailure::reason, reason));
}

TEST_F(Changing, IsSeenHereAtOnceAndElsewhereAfterTheCommit)
{
    makeItems(here, path, {{"a"}, {"b"}});
    // Both are opened before the change and not opened again, so what theirs shows below is how an
    // open table follows a commit.
    const Items mine = openItems(here, path), theirs = openItems(there, path);

    Change change(here);
    change.add(mine, {.code = "c", .note = "új"});
    change.remove(*mine.find("a"));
    // A second opening by the same Workstation sees the uncommitted change too.
    EXPECT_EQ(codesOf(openItems(here, path)), "b c");
    EXPECT_EQ(mine.findOrBlank("c").note, "új");
    EXPECT_EQ(codesOf(theirs), "a b");

    change.commit();
    EXPECT_EQ(codesOf(theirs), "b c");
    EXPECT_EQ(theirs.findOrBlank("c").note, "új");
}

TEST_F(Changing, LeavesNothingWithoutACommit)
{
    makeItems(here, path, {{"a"}, {"b"}});
    // The same steps run on a table on disk and on a Scratch table, so undoing may not depend on
    // files.
    for (const Items& items :
         {openItems(here, path, Access::Exclusive), Items(Scratch<Item>({{"a"}, {"b"}}))}) {
        {
            // Ends with the block and without a commit; the expectations behind the block look at
            // what that leaves.
            Change change(here);
            change.update(*items.find("a"), [](Item& item) { item.code = "x"; });
            change.add(items, {"c"});
            EXPECT_TRUE(items.contains("c"));
            change.empty(items);
            change.add(items, {"d"});
            change.copy(items, folder / "copy");
            // The new table can be found before any commit, and whatever the case of its name.
            EXPECT_TRUE(here.exists(folder / "COPY"));
        }
        EXPECT_EQ(codesOf(items), "a b");
        EXPECT_TRUE(items.contains("a") && !items.contains("c"));
        EXPECT_FALSE(here.exists(folder / "copy"));
    }
}

TEST_F(Changing, ANumberThatDoesNotFitFailsItAll)
{
    makeItems(here, path);
    const Items items = openItems(here, path);
    Change change(here);
    change.add(items, {"a"});
    EXPECT_THROW(change.add(items, {.rate = 1000}), Failure);
    // The exception above was caught, yet the Change remembers it and refuses to commit. The
    // record "a", which fits by itself, is not stored either.
    EXPECT_THAT([&] { change.commit(); }, failsWith("mező: kulcs"));
    EXPECT_EQ(items.recordCount(), 0);
}

TEST_F(Changing, LocksKeepOtherWritersOutUntilTheEnd)
{
    makeItems(here, path, {{"a"}, {"b"}});
    const Items mine = openItems(here, path), theirs = openItems(there, path);
    // A copy of record 1 with serial 0, taken before the first Change raises it to 41.
    const Row<Item> stale = *theirs.at(1);
    Change second(there);
    {
        // The table lock goes with this block, without a commit. The refused attempts do not spoil
        // the second Change, which goes on and commits at the end.
        Change first(here);
        first.flc(mine);
        EXPECT_THAT([&] { second.rlc(theirs, 2); }, failsWith("Nem sikerült a rekordzárolás!"));
        EXPECT_THROW(second.add(theirs, {}), LockFailure);
    }
    Change first(here);
    first.update(*mine.at(1), [](Item& item) { item.serial = 41; });
    EXPECT_THROW(second.rlc(stale), LockFailure);
    // One locked record is enough to keep the whole table from being locked by another.
    EXPECT_THAT([&] { second.flc(theirs); }, failsWith("Nem sikerült a táblazárolás!"));
    first.remove(mine, 2);
    // Adding passes the locks on records 1 and 2, though it did not pass the table lock above.
    EXPECT_EQ(second.add(theirs, {"c"}), 3);
    first.commit();

    // The update works on the record as it is stored now and not on the row it is given: 41 + 1 is
    // 42, where the stale row would have made 1.
    EXPECT_EQ(second.update(stale, [](Item& item) { ++item.serial; })->serial, 42);
    // Locking a record that was deleted meanwhile gives false, while updating it throws.
    EXPECT_FALSE(second.rlc(theirs, 2));
    EXPECT_THAT([&] { second.update(theirs, 2, toRecord(Item())); }, failsWith("törölték"));
    second.commit();
    EXPECT_EQ(codesOf(mine), "a c");
}

TEST_F(Changing, AnExclusiveOpeningStandsAlone)
{
    makeItems(here, path);
    // A second opening by the same Workstation is refused just like one by another.
    for (Workstation* other : {&here, &there}) {
        Table held = openItems(here, path);
        EXPECT_THAT([&] { openItems(*other, path, Access::Exclusive); }, refusedAs(Reason::InUse));
        // Emptying needs the table alone, so a shared opening elsewhere is enough to refuse it.
        EXPECT_THAT([&] { Change(*other).empty(openItems(*other, path)); }, refusedAs(Reason::InUse));
        // Let go first: the right side of the next line is evaluated while held still has its old
        // value, and that opening would stand in its way.
        held = {};
        held = openItems(here, path, Access::Exclusive);
        EXPECT_THAT([&] { openItems(*other, path); }, refusedAs(Reason::InUse));
    }
    EXPECT_THAT([&] { here.open(folder / "none"); }, refusedAs(Reason::Missing));
}

TEST_F(Changing, ACommittedStateHoldsCommitsBack)
{
    makeItems(here, path);
    const Items mine = openItems(here, path), theirs = openItems(there, path);
    {
        // Given the folder of another year, it still holds back commits to the table in 2026. Its
        // own Workstation may commit meanwhile.
        const CommittedState state(here, folder / "2027");
        EXPECT_THROW(commit(there, [&](Change& change) { change.add(theirs, {"a"}); }), LockFailure);
        commit(here, [&](Change& change) { change.add(mine, {"b"}); });
        EXPECT_EQ(codesOf(mine), "b");
    }
    commit(there, [&](Change& change) { change.add(theirs, {"c"}); });
    EXPECT_EQ(codesOf(mine), "b c");
}

TEST_F(Changing, StaysWithinOneRoot)
{
    const TempFolder otherClient;
    Change change(here);
    // The first table ties the Change to its root; one under another root is then refused.
    change.create<Item>(path);
    EXPECT_THAT([&] { change.create<Item>(otherClient / "item"); }, failsWith("két különálló"));
}

TEST_F(Changing, APackRenumbersForEverybody)
{
    makeItems(here, path, {{.code = "a", .note = QString(5000, u'x')}, {.code = "b", .note = "marad"}});
    // This opening ends with the statement, and has to, as the commit below opens the table
    // exclusively.
    EXPECT_EQ(openItems(there, path).find("b")->number(), 2);
    commit(here, [&](Change& change) {
        const Items items = openItems(here, path, Access::Exclusive);
        change.remove(items, 1);
        // Closes the gap left by record 1: "b" moves from 2 to 1, and "c" is added as 2.
        change.pack(items);
        change.add(items, {"c"});
    });

    const Items items = openItems(there, path);
    EXPECT_EQ(items.find("b")->number(), 1);
    EXPECT_EQ(items.findOrBlank("b").note, "marad");
    EXPECT_EQ(items.recordCount(), 2);
    // The 5000 letters of the removed record are gone from the memo file as well.
    EXPECT_LT(readFile(folder / "2026/item.fpt").size(), 1000);
}

TEST_F(Changing, RestructuringKeepsTheValuesOrFails)
{
    const Item item{.code = "4541", .rate = 27.5_m, .note = "régi"};
    makeItems(here, path, {item});
    const Table table = here.open(path, {.access = Access::Exclusive});
    // "4541" does not fit into three characters, and 27.5 is no integer.
    for (const Field& narrow : {Field{"kod", FieldType::Text, 3}, Field{"kulcs", FieldType::Integer}})
        EXPECT_THAT([&] { Change(here).restructure(table, {{narrow}}); }, failsWith("adat veszne el"));

    const Schema wider{{{"kulcs", FieldType::Currency}, {"kod", FieldType::Text, 9}}, {{"uj", {"kod"}}}};
    // The old table is kept whole under the last name given, beside the new one.
    commit(here, [&](Change& change) { change.restructure(table, wider, "item_save"); });

    EXPECT_TRUE(table.layout().isStoredAs(wider.layout));
    EXPECT_EQ(Items(table).findOrBlank("4541").rate, 27.5_m);
    EXPECT_EQ(openItems(there, folder / "2026/item_save").findOrBlank("4541"), item);
    // The wider schema has no memo field, so the memo file goes.
    EXPECT_FALSE(fileExists(folder / "2026/item.fpt"));
}

TEST_F(Changing, RenamesReplacesAndDrops)
{
    makeItems(here, folder / "feed.ffa", {{.code = "a", .note = "megvan"}});
    const Items feed = openItems(here, folder / "feed.ffa", Access::Exclusive);
    // Undone as soon as the statement ends, so the path stays as it was.
    Change(here).rename(feed, folder / "feed.zzz");
    EXPECT_EQ(feed.path(), folder / "feed.ffa");
    commit(here, [&](Change& change) { change.rename(feed, folder / "feed.zzz"); });
    // A tag file adds to the full name of a table with an extension of its own, while the memo
    // file replaces the extension.
    EXPECT_EQ(filesIn(folder.path(), "feed*"), QStringList({"feed.fpt", "feed.zzz", "feed.zzz.tag"}));

    makeItems(here, path, {{"old"}});
    Table inTheWay = there.open(path);
    EXPECT_THAT([&] { Change(here).copy(feed, path); }, refusedAs(Reason::InUse));
    inTheWay = {};
    // Both in one commit: the copy replaces the old table and takes the memos along, though their
    // source is dropped with it.
    commit(here, [&](Change& change) {
        change.copy(feed, path);
        change.drop(feed);
    });
    EXPECT_EQ(openItems(there, path).findOrBlank("a").note, "megvan");
    EXPECT_TRUE(filesIn(folder.path(), "feed*").isEmpty());
}

} // namespace
} // namespace talvoro::test
