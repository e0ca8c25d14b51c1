/*
 * Checks what the context does for the code around a table: it runs changes as one unit, reads
 * rights, opens tables by name and looks up rows and parameters by key. The tables are files in a
 * data folder, filled by given and read back by lines. Messages gather in said(), which hands them
 * over and starts empty again, so an expectation sees what came since the last reading. Calls that
 * may fail run inside transact or attempt, which turn an exception into a false result and, unless
 * it was Cancelled, a message.
 */
#include "platform/desktop/path.h"
#include "rows/login.h"
#include "rows/setup.h"
#include "rows/u_setup.h"
#include "support/context/bare_context.h"

#include <gmock/gmock.h>

#include <QFile>

#include <unistd.h>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContextTest : public testing::Test, public BareContext {
protected:
    using Setup = talvoro::Setup; // testing::Test has a member of this name
};

TEST_F(ContextTest, WorkThatGivesUpStoresNothingAndSpeaksOnlyOnceItsLocksAreGone)
{
    const TableOf<Setup> table = given<Setup>({});
    // Adds a row and lets the ending decide its fate. The inner check shows that a refusal is held
    // back while the change is still open. An ending that throws skips that check, so there the
    // messages read after transact have to suffice.
    const auto addAnd = [&](const std::function<bool()>& ending) {
        return context.transact([&](Change& change) {
            change.add(table, Setup{"A"});
            const bool goesOn = ending();
            EXPECT_THAT(said(), IsEmpty());
            return goesOn;
        });
    };
    EXPECT_FALSE(addAnd([&] { return context.refuse("Nem jó!"); }));
    EXPECT_THAT(said(), ElementsAre("Nem jó!"));
    EXPECT_FALSE(addAnd([]() -> bool { throw Failure("Hiba!"); }));
    EXPECT_THAT(said(), ElementsAre("Hiba!"));
    EXPECT_FALSE(addAnd([]() -> bool { throw Cancelled(); }));
    EXPECT_THAT(said(), IsEmpty());
    // A question cannot be put to the user inside a change: confirm ends in a program error, and
    // the row is dropped as before.
    EXPECT_FALSE(addAnd([&] { return context.confirm("Mehet?"); }));
    EXPECT_TRUE(said().value(0).startsWith("Programhiba:"));
    EXPECT_THAT(lines(table, {"kod"}), IsEmpty());

    EXPECT_TRUE(addAnd([] { return true; }));
    EXPECT_THAT(lines(table, {"kod"}), ElementsAre("A"));
}

TEST_F(ContextTest, ARightIsOneBitOfItsItemsCharacter)
{
    context.fkodjog = "@E"; // no right; open and modify
    // Item 0 needs no right, and the characters count from 1. '@' is 64, with the low bits clear;
    // 'E' is 69 = 64 + 4 + 1, the two bits of open and modify. Item 3 lies past the end of the
    // string and has no right.
    EXPECT_TRUE(context.hasRight(0, Right::Delete));
    EXPECT_FALSE(context.hasRight(1, Right::Open));
    EXPECT_TRUE(context.hasRight(2, Right::Modify));
    EXPECT_FALSE(context.hasRight(2, Right::Add));
    EXPECT_FALSE(context.hasRight(3, Right::Open));
}

TEST_F(ContextTest, NuseSaysWhichTableFailedAndWhoAsked)
{
    const QString path = tablePath<Setup>(context);
    EXPECT_FALSE(context.attempt([&] { nuse<Setup>(context); }));
    const QStringList missing = said();
    EXPECT_EQ(missing.value(0), "Nem találom a(z) " + path + " adattáblát!");
    EXPECT_TRUE(missing.value(1).startsWith("Program:context_test\nSor:"));

    {
        // The variable keeps the table open until the block ends, and that alone makes the
        // exclusive opening fail; after the brace it succeeds.
        const TableOf<Setup> held = given<Setup>({});
        EXPECT_FALSE(context.attempt([&] { nuse<Setup>(context, Access::Exclusive); }));
        EXPECT_EQ(said().value(0), "Egy másik ablakban foglalt a(z) " + path + " adattábla!");
    }
    EXPECT_TRUE(context.attempt([&] { nuse<Setup>(context, "SETUP.DBF", Access::Exclusive); }));
}

TEST_F(ContextTest, AGuardedTableIsKnownByItsFileAndOpenedUnderNoOtherName)
{
    const Structure& users = context.dictionary.of<Login>();
    const TableOf<Login> own = given<Login>({{"01", "Anna", "", "?"}});
    given<Setup>({});
    const QString file = tablePath<Login>(context);
    const QString symbolic = joinPath(context.datapath, "VF260101.ffa");
    const QString hard = joinPath(context.datapath, "partner.dbf");
    const QString copy = joinPath(context.datapath, "masolat.dbf");
    ASSERT_TRUE(QFile::link(file, symbolic));
    // A hard link is a second name for the same inode, and its path does not lead back to the
    // first name. The copy made next has the same bytes but is a file of its own.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::copy(file, copy));

    for (const QString& path :
         {file, joinPath(folderOf(file), "LOGIN.DBF"), symbolic, hard, joinPath(context.datapath, "PARTNER")})
        EXPECT_EQ(guardedTableAt(context, path), &users) << path.toStdString();
    for (const QString& path :
         {copy, tablePath<Setup>(context), joinPath(context.datapath, "nincs.dbf"), QString()})
        EXPECT_EQ(guardedTableAt(context, path), nullptr) << path.toStdString();
    EXPECT_EQ(guardedTableOf(context, own), &users);
    EXPECT_EQ(users.rightsCode, 1);
    EXPECT_EQ(guardedTableOf(context, nuse<Setup>(context)), nullptr);
    EXPECT_EQ(guardedTableOf(context, Table::inMemory(users.schema)), nullptr);

    // Its own name opens it for its own window and the login, whoever is at the keyboard; any other name is
    // refused, also to one who holds every right.
    context.fkodjog = QString(50, u'?');
    // '?' is 63, all six low bits set, so a refusal below cannot come from a missing right.
    EXPECT_TRUE(context.attempt([&] { nuse<Login>(context, "LOGIN"); }));
    EXPECT_TRUE(context.attempt([&] { nuse(context, joinPath(folderOf(file), "Login")); }));
    EXPECT_THAT(said(), IsEmpty());
    for (const QString& path : {symbolic, hard}) {
        EXPECT_FALSE(context.attempt([&] { nuse(context, path); }));
        EXPECT_FALSE(context.attempt([&] { nuse<Setup>(context, path); }));
        EXPECT_THAT(said(), ElementsAre("A felhasználók csak a saját ablakukban nyithatók meg!",
                                        "A felhasználók csak a saját ablakukban nyithatók meg!"));
    }
    EXPECT_TRUE(context.attempt([&] { nuse<Login>(context, copy); }));
}

TEST_F(ContextTest, AParameterIsFoundByItsWholeKeyAndHasItsRowsType)
{
    given<Setup>(
        {{"AFA1", "N", " 27.5"}, {"NEV", "c", " Kft. "}, {"KELT", "D", "2026.03.01"}, {"X", "?", "1"}});
    given<USetup>({{"NEV", "A", "helyi"}});
    EXPECT_EQ(setup(context, "AFA1"), Value(27.5_m));
    EXPECT_EQ(setup(context, "NEV"), Value("Kft."));
    EXPECT_EQ(setup(context, "KELT"), Value(Date(2026, 3, 1)));
    EXPECT_EQ(u_setup(context, "NEV"), Value("helyi"));
    // AFA is merely the start of AFA1, X has an unknown type letter and NINCS has no row: all
    // three give Null.
    for (const char* key : {"AFA", "X", "NINCS"})
        EXPECT_EQ(setup(context, key).type(), ValueType::Null) << key;
}

TEST_F(ContextTest, SeekFillAndXseekSelectLookUpByKey)
{
    const TableOf<Setup> master = given<Setup>({{"B2", "N", "kettő"}, {"A", "C", "a"}, {"B1", "C", "egy"}, {}});
    const Order byCode = Order::numbered(1);

    // B1 is found and overwritten. B is only the beginning of a key, and the blank key is not
    // matched with the blank row of the master, so both keep their text.
    Scratch<Setup> result({{"B1", "", "régi"}, {"B", "", "marad"}, {"", "", "üres"}});
    EXPECT_TRUE(seek_fill(master, byCode, "ertek", result, "kod", "ertek"));
    EXPECT_THAT(lines(result, {"ertek"}), ElementsAre("egy", "marad", "üres"));
    EXPECT_FALSE(seek_fill(master, byCode, "ertek", result, "tip", "ertek"));

    // Here the beginning of a key is enough, and the rows come in key order although B2 was stored
    // before B1.
    EXPECT_THAT(lines(xseek_select(master, byCode, "B"), {"kod"}), ElementsAre("B1", "B2"));
    const Filter numbers = Filter::parse("tip = 'N'", master.layout());
    EXPECT_THAT(lines(xseek_select(master, byCode, "B", numbers), {"kod"}), ElementsAre("B2"));
    EXPECT_THAT(lines(xseek_select(master, byCode, "C"), {"kod"}), IsEmpty());
}

} // namespace
} // namespace talvoro::test
