/*
 * Tests the check that brings a client's tables to the present structure when the version noted in
 * version.txt is another one. The fixture puts an old company table in place and sets the version
 * back, after which choosing the year again starts the check. The tests then look at the rebuilt
 * table, the copies saved beside it and the version, which may be renewed only when everything has
 * succeeded. Full disks, damaged tables and killed processes must not cost a value.
 */
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/login.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "shell/rules/structure_check.h"
#include "shell/rules/users.h"
#include "support/main/full_disk.h"
#include "support/office/office.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct StructureCheck : testing::Test, Office {
    /// The company table as an earlier version left it: fewer fields, and one that has since been dropped.
    void givenOldCompanyTable(const QString& town, int rows = 1)
    {
        Table old = Table::inMemory({Layout{
            {"város", FieldType::Text, 50}, {"cégnév", FieldType::Text, 20}, {"telex", FieldType::Text, 10}}});
        Record row(old.layout());
        row.set("város", town);
        row.set("cégnév", "Régi Kft.");
        row.set("telex", "22-1234");
        for (int count = 0; count < rows; ++count)
            old.append(row);
        // Replaces the stored table, layout included, with the old one.
        ASSERT_TRUE(context.transact([&](Change& change) { change.copy(old, tablePath<Ceg>(context)); }));
        // Without another version here the year would be chosen without a check, and the old table
        // would stay as it is.
        writeFile(joinPath(context.datapath, "version.txt"), "0.9");
    }

    bool chooseAgain() { return chooseYear(context, "MintaKft_", "2026"); }
    // Compares the layout found in the stored table with the one the program now declares.
    bool isUpgraded() { return nuse<Ceg>(context).layout().isStoredAs(Ceg::type().schema.layout); }
    Table saved(const QString& name) { return nuse(context, joinPath(context.cegpath, name)); }
};

TEST_F(StructureCheck, RunsForAnotherVersionAndKeepsEveryValue)
{
    ASSERT_FALSE(needsStructureCheck(context));
    // The second round finds a copy saved by the first and must not write over it: Győr stays in
    // "_save_ceg" and Pécs goes to "_save2_ceg". The dropped telex is kept only in these copies.
    for (const char* town : {"Győr", "Pécs"}) {
        givenOldCompanyTable(town);
        ASSERT_TRUE(chooseAgain());
    }

    EXPECT_THAT(said(), ElementsAre());
    EXPECT_TRUE(isUpgraded());
    EXPECT_FALSE(needsStructureCheck(context));
    EXPECT_THAT(lines(nuse<Ceg>(context), {"cégnév", "város"}), ElementsAre("Régi Kft.|Pécs"));
    EXPECT_THAT(lines(saved("_save_ceg"), {"város", "telex"}), ElementsAre("Győr|22-1234"));
    EXPECT_THAT(lines(saved("_save2_ceg"), {"város", "telex"}), ElementsAre("Pécs|22-1234"));
}

TEST_F(StructureCheck, OnAFullDiskTheVersionStaysTheEarlierOneSoThatTheCheckRunsAgain)
{
    // Only the folder of the year 2027 is on the small disk, so the writing of version.txt there
    // is what fails.
    FullDisk disk(joinPath(context.cegpath, "2027"));
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    copyTemplate(context, Place::Year, disk.path());
    changeYear(2027);
    const QString version = joinPath(context.datapath, "version.txt");
    writeFile(version, "0.9");
    disk.fill();
    EXPECT_FALSE(checkStructures(context));
    disk.empty();
    EXPECT_THAT(said(), ElementsAre("Nem sikerült az írás: " + version + "\n" + disk.refusal()));
    // The old text must be whole, since the need for a check is decided from it.
    EXPECT_EQ(readFile(version), "0.9");
    EXPECT_TRUE(needsStructureCheck(context));
    // With room again the same check runs to its end and notes the new version.
    EXPECT_TRUE(checkStructures(context));
    EXPECT_FALSE(needsStructureCheck(context));
}

TEST_F(StructureCheck, MissingTableBeginsWithTheTemplatesRows)
{
    // The row goes into the template's table, and the client's own is removed, so a "Minta" found
    // later can only come from the template.
    given<Ceg>({{.cégnév = "Minta"}}, folder / "adat/standard/ceg");
    removeFile(tablePath<Ceg>(context));
    ASSERT_TRUE(checkStructures(context));
    EXPECT_THAT(lines(nuse<Ceg>(context), {"cégnév"}), ElementsAre("Minta"));
}

TEST_F(StructureCheck, RefusesToCutAValueAndAsksWhetherToGoOn)
{
    // 31 characters fit the old field of 50, but the conversion to the present one would have to
    // cut them.
    const QString town(31, u'x');
    givenOldCompanyTable(town);
    // The answers are used in turn: the first choice is given up, and the second goes on with the
    // table unconverted.
    user.willAnswer({Answer::No, Answer::Yes});

    EXPECT_FALSE(chooseAgain());
    EXPECT_THAT(said().front().toStdString(), HasSubstr("Nem alakítható át"));
    EXPECT_TRUE(chooseAgain());

    EXPECT_EQ(stored<Ceg>().front().város, town);
    // Going on does not count as a finished check, so it is due again next time.
    EXPECT_TRUE(needsStructureCheck(context));
}

TEST_F(StructureCheck, DamagedTableIsReportedAndLeftAlone)
{
    writeFile(tablePath<Ceg>(context), "no table");
    EXPECT_FALSE(checkStructures(context));
    EXPECT_THAT(said().front().toStdString(), HasSubstr("ceg.dbf"));
    // The bytes are as they were: a table that cannot be read is not replaced by an empty one or
    // by the template's.
    EXPECT_EQ(readFile(tablePath<Ceg>(context)), "no table");
}

TEST_F(StructureCheck, TheUsersTableIsRebuiltWithoutACopyThatAnyRoadCouldOpen)
{
    // The users as an earlier version kept them, with a field that has since been dropped.
    Table old = Table::inMemory({Layout{{"kod", FieldType::Text, 2},
                                        {"userid", FieldType::Text, 30},
                                        {"jelszo", FieldType::Text, 128},
                                        {"jelszo2", FieldType::Text, 128}}});
    for (const Login& user : stored<Login>()) {
        Record row(old.layout());
        row.set("kod", user.kod);
        row.set("userid", user.userid);
        row.set("jelszo", user.jelszo);
        // The dropped field carries the stored password as well, which is what a saved copy would
        // have kept.
        row.set("jelszo2", user.jelszo);
        old.append(row);
    }
    const QString users = tablePath<Login>(context);
    ASSERT_TRUE(context.transact([&](Change& change) { change.copy(old, users); }));

    EXPECT_TRUE(checkStructures(context));
    EXPECT_TRUE(nuse<Login>(context).layout().isStoredAs(Login::type().schema.layout));
    EXPECT_TRUE(logIn(context, userName, userPassword));
    // The company table gets a "_save" copy when it is rebuilt, but the users' table must not.
    EXPECT_EQ(filesIn(folderOf(users), "_save*"), QStringList());
}

TEST_F(StructureCheck, KilledAtAnyMomentItLosesNothing)
{
    using namespace std::chrono;
    // Enough rows for the check to last a while, so that the kills fall at different steps of it.
    constexpr int rows = 5000;
    constexpr int rounds = 12;
    givenOldCompanyTable("Eger", rows);
    const auto start = steady_clock::now();
    // One undisturbed run gives the time over which the kills are then spread.
    ASSERT_TRUE(chooseAgain());
    const auto wholeCheck = steady_clock::now() - start;

    for (int round = 1; round <= rounds; ++round) {
        givenOldCompanyTable("Eger", rows);
        const pid_t other = fork();
        if (other == 0) {
            Context own(user);
            readInstallation(own, folder.path());
            // _exit() skips destructors and exit handlers, so the child does not tear down the
            // fixture that the parent still uses.
            _exit(chooseYear(own, "MintaKft_", "2026") ? 0 : 1);
        }
        // Round 3 of 12 waits a quarter of the measured time, and the last round all of it.
        std::this_thread::sleep_for(wholeCheck * round / rounds);
        // SIGKILL cannot be caught, so the child has no chance to tidy up. Until waitpid()
        // collects it, its process number cannot go to another process, even if it has already
        // ended.
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);

        // The next choice has to cope with whatever the killed one left, without a question or a
        // message.
        ASSERT_TRUE(chooseAgain());
        ASSERT_THAT(said(), ElementsAre());
        ASSERT_TRUE(isUpgraded());
        // Compares all 5000 rows, so a row lost, doubled or emptied shows.
        ASSERT_EQ(lines(nuse<Ceg>(context), {"város"}), QStringList(rows, "Eger"));
    }
}

} // namespace
} // namespace talvoro::test
