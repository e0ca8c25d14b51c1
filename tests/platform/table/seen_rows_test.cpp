/*
 * Checks that rows read by one workstation are recognised as unchanged, changed or gone after
 * another has committed, and that locking them keeps the other out. The rows are seen through
 * "here", "there" then writes through elsewhere(), and the SeenRows object is asked afterwards;
 * seeing them later would hide the change. standing() answers without a Change, while lock() needs
 * one and throws the fitting refusal. The last two tests keep that Change alive while the other
 * workstation tries to write.
 */
#include "platform/table/sample_table.h"
#include "platform/table/seen_rows.h"

namespace talvoro::test {
namespace {

using Seeing = TwoWorkstations;
using Standing = SeenRows::Standing;

// The first text is told for changed rows, the second for rows that are gone.
const SeenRows::Refusals refusals{"módosították", "törölték"};

/// The other workstation's work, in one commit.
void elsewhere(Workstation& there, const QString& path, const std::function<void(Change&, const Items&)>& work)
{
    // The handle is opened anew by the other workstation. A LockFailure met on the way passes
    // through to the caller, which the lock tests rely on.
    const Items theirs = openItems(there, path);
    Change change(there);
    work(change, theirs);
    change.commit();
}

/// What a save of the rows is told, or nothing when it may go on.
QString toldOnLocking(Workstation& here, const SeenRows& seen)
{
    // This Change is left uncommitted, as just the answer of lock() is wanted.
    Change change(here);
    try {
        seen.lock(change, refusals);
        return {};
    } catch (const Failure& failure) {
        return QString::fromUtf8(failure.what());
    }
}

TEST_F(Seeing, AnythingStoredOverTheRowsOrAmongThemRefusesTheSave)
{
    struct Case {
        const char* meanwhile;
        std::function<void(Change&, const Items&)> work;
        Standing standing;
    };
    // Values decide, not the act of writing: storing row "a" again unaltered leaves the rows as
    // seen, while 1 against 1.0001 is a change. Losing one of the two rows counts as changed,
    // losing both as gone.
    const std::vector<Case> cases{
        {"nothing", [](Change&, const Items&) {}, Standing::AsSeen},
        {"the same values stored again",
         [](Change& change, const Items& items) { change.update(*items.find("a"), [](Item&) {}); },
         Standing::AsSeen},
        {"a memo corrected",
         [](Change& change, const Items& items) {
             change.update(*items.find("b"), [](Item& item) { item.note = "javítva"; });
         },
         Standing::Changed},
        {"an amount corrected by a ten-thousandth",
         [](Change& change, const Items& items) {
             change.update(*items.find("a"), [](Item& item) { item.amount = 1.0001_m; });
         },
         Standing::Changed},
        {"a row deleted", [](Change& change, const Items& items) { change.remove(*items.find("a")); },
         Standing::Changed},
        {"a row joined them", [](Change& change, const Items& items) { change.add(items, {"c"}); },
         Standing::Changed},
        {"every row deleted", [](Change& change, const Items& items) { change.remove(items.rows()); },
         Standing::Gone},
    };
    int table = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.meanwhile);
        // A table for each case, from item1.dbf on, keeps one case's work out of the next.
        const QString file = folder / QString("2026/item%1.dbf").arg(++table);
        makeItems(here, file, {{.code = "a", .amount = 1}, {.code = "b", .note = "hosszú megjegyzés"}});
        const Items mine = openItems(here, file);
        // The function reads the rows anew. The remembered rows are "a" and "b", so a "c" that
        // joined them can show only in a new reading.
        const SeenRows seen(mine, mine.rows().toVector(), [mine] { return mine.select(Order()); });

        elsewhere(there, file, each.work);
        EXPECT_EQ(seen.standing(), each.standing);
        const QString told = toldOnLocking(here, seen);
        EXPECT_EQ(told, each.standing == Standing::AsSeen ? ""
                        : each.standing == Standing::Gone ? "törölték"
                                                          : "módosították");
    }
}

TEST_F(Seeing, OnlyTheFieldsThatWereSeenCountAndTheLockHoldsThemUntilTheSave)
{
    makeItems(here, path, {{.code = "a", .amount = 1}});
    const Items mine = openItems(here, path);
    // The record holds the code alone. The amount that goes from 1 to 2 below is not part of what
    // was seen, so lock() must not throw.
    Record code(Layout{mine.layout()[0]});
    code.set(0, "a");
    const SeenRows seen(mine, 1, code);

    elsewhere(there, path, [](Change& change, const Items& items) {
        change.update(*items.find("a"), [](Item& item) { item.amount = 2; });
    });
    Change save(here);
    seen.lock(save, refusals);
    // The change named save is still alive here and holds the row, so even a change of the code
    // that was seen is refused to the other workstation.
    EXPECT_THROW(elsewhere(there, path,
                           [](Change& change, const Items& items) {
                               change.update(*items.find("a"), [](Item& item) { item.code = "x"; });
                           }),
                 LockFailure);
}

TEST_F(Seeing, NoRowsSeenHoldsTheTableSoThatNoneCanJoinThemBeforeTheSave)
{
    // The table holds "b" and the selection asks for "a", so there is no row to lock.
    makeItems(here, path, {{.code = "b"}});
    const Items mine = openItems(here, path);
    // Nothing stood under the key "a" when it was read: two workstations may both begin it.
    const SeenRows seen(mine, std::vector<Row<Item>>(), [mine] { return mine.select(Item::byCode, {"a"}); });

    Change save(here);
    seen.lock(save, refusals);
    EXPECT_THROW(elsewhere(there, path, [](Change& change, const Items& items) { change.add(items, {"a"}); }),
                 LockFailure);
}

} // namespace
} // namespace talvoro::test
