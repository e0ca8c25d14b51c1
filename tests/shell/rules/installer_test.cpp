/*
 * Tests the installer, the start that reads the ini file and checks its folders, and the reader of
 * starter tables. Installing over an existing office must replace what is shipped, add what is
 * missing and leave the user's own changes. Failures reach the tests as the messages in said(),
 * whose exact text matters, because it has to name the file, folder or line concerned.
 */
#include "platform/desktop/path.h"
#include "rows/def_str.h"
#include "rows/jog.h"
#include "rows/setup.h"
#include "rows/u_setup.h"
#include "shell/rules/installation.h"
#include "shell/rules/installer.h"
#include "shell/rules/starter_tables.h"
#include "support/main/full_disk.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Installer : testing::Test, Office {};

TEST_F(Installer, RunAgainItRenewsWhatIsShippedAndKeepsWhatIsTheUsers)
{
    const QString ini = folder / iniFileName;
    const QByteArray ownIni = readFile(ini) + "UserId=Anna\r\n";
    // The added line makes the ini file differ from a shipped one, so an overwritten file would
    // show.
    writeFile(ini, ownIni);
    writeFile(folder / "printers.mem", "own");
    writeFile(folder / "riport/ugyfel.toml", "outdated");
    const QString standardSetup = folder / "adat/standard/evek/setup";
    // One row is renamed, one parameter is removed and another is changed, to tell adding missing
    // rows apart from overwriting present ones.
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Jog>(context).find(1), [](Jog& item) { item.nev = "Saját"; });
        const TableOf<talvoro::Setup> parameters = nuse<talvoro::Setup>(context, standardSetup);
        change.remove(*parameters.find("ELOEV"));
        change.update(*parameters.find("AKTEV"), [](talvoro::Setup& row) { row.megnev = "Saját"; });
    }));
    // A whole table is missing too, and install() has to make it again.
    removeFile(folder / "u_setup.dbf");

    ASSERT_TRUE(install(context, folder.path(), sourcePath(""))) << said().join(u'\n').toStdString();

    EXPECT_EQ(readFile(ini), ownIni);
    EXPECT_EQ(readFile(folder / "printers.mem"), "own");
    EXPECT_EQ(stored<Jog>().front().nev, "Saját");
    EXPECT_EQ(nuse<talvoro::Setup>(context, standardSetup).findOrBlank("AKTEV").megnev, "Saját");
    // The removed parameter is back, though the changed one in the same table kept its text: rows
    // are added by key and not replaced.
    EXPECT_TRUE(nuse<talvoro::Setup>(context, standardSetup).contains("ELOEV"));
    EXPECT_TRUE(tableExists<USetup>(context));
    EXPECT_NE(readFile(folder / "riport/ugyfel.toml"), "outdated");
    EXPECT_EQ(stored<DefStr>("ceg.str").front().field_name, "CÉGNÉV");
}

TEST_F(Installer, OnAFullDiskARenewedFileStaysTheEarlierOneAndIsNamed)
{
    // The small file system takes the place of the report folder only, so the rest of the
    // installation has room.
    FullDisk disk(folder / "riport");
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    writeFile(disk / "ugyfel.toml", "saját");
    // Tries a disk with no room and one with a little, where the writing may stop after some of
    // the files.
    for (const qint64 room : {0, 8192}) {
        disk.fill(room);
        EXPECT_FALSE(install(context, folder.path(), sourcePath("")));
        disk.empty();
        const QStringList told = said();
        // One message is expected, however many layouts could not be written.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Nem sikerült az írás: " + disk.path() + '/')) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(disk.refusal())) << told[0].toStdString();
        // Each layout is the one shipped, whole, or the one that was there.
        QStringList shipped;
        // The shipped layouts lie in one folder for each subsystem but are installed into a single
        // one, so each name is looked for in all of them.
        for (const QString& subsystem : foldersIn(sourcePath("data/reports")))
            shipped << sourcePath("data/reports/" + subsystem);
        for (const QString& name : filesIn(disk.path())) {
            if (name != "ugyfel.toml") {
                EXPECT_EQ(readFile(disk / name), readFile(findInFolders(shipped, name).value_or("")))
                    << name.toStdString();
            }
        }
        // The earlier content must survive the failed writing; a file emptied first and then
        // written would have lost it.
        EXPECT_EQ(readFile(disk / "ugyfel.toml"), "saját");
    }
}

TEST_F(Installer, MissingIniFileAndFoldersAreNamed)
{
    // Gives the message of a failed start, or an empty text if all is well, because attempt()
    // turns the failure into something said to the user.
    const auto start = [&] {
        context.attempt([&] {
            readInstallation(context, folder.path());
            requireFolders(context);
        });
        return said().join(u'\n');
    };
    EXPECT_EQ(start(), "");
    renameFile(folder / "riport", folder / "elsewhere");
    // The folders come from the ini file, which the message names as the place to put them right.
    EXPECT_EQ(start(), "Nincs meg a könyvtár: " + folder / "riport" + "\nFájl: " + folder / iniFileName);
    // Not even the superuser can make a file in /proc.
    writeFile(folder / iniFileName, readFile(folder / iniFileName).replace("=adat", "=/proc"));
    // "riport" is still missing at this point, so the message also shows that the data folder is
    // checked before it.
    EXPECT_EQ(start(), "Nem írható a könyvtár: /proc\nFájl: " + folder / iniFileName);
    removeFile(folder / iniFileName);
    EXPECT_EQ(start(), "Nincs meg az inicializáló file!");
}

// Writes one rows.toml for each subsystem and gives back the merged tables as lines of text that
// are easy to compare.
struct StarterFiles : testing::Test, BareContext {
    void write(const QString& subsystem, const QByteArray& text)
    {
        makeFolder(folder / ("starter/" + subsystem));
        writeFile(folder / ("starter/" + subsystem + "/rows.toml"), text);
    }

    /// "path: kod=ertek kod=ertek" for each table.
    QStringList read()
    {
        QStringList all;
        for (const auto& [path, table] : readStarterTables(context, folder / "starter")) {
            all << path.mid(folder.path().size() + 1) + ':';
            // The text of megnev follows ertek with nothing between them, so " Ft" brings its own
            // space.
            for (const Record& row : table.rows)
                all.back() += ' ' + row["kod"].text() + '=' + row["ertek"].text() + row["megnev"].text();
        }
        return all;
    }
};

TEST_F(StarterFiles, MergeByKeyAndKeepEveryDigit)
{
    // The fields named at the top serve the tables below, in whatever order they are given. The
    // first number has 19 digits, more than a double can hold, so it must not pass through one.
    // The list "p1", "p2" makes two tables of the same structure.
    write("a", R"(fields = ["megnev", "kod", "ertek"]
                  [[tables]]
                  table = "setup"
                  rows = [["", "ŐŰ", 922_337_203_685_477.5807], ["", "B", 2026-01-31], ["", "C", -0.1]]
                  [[tables]]
                  table = ["p1", "p2"]
                  structure = "setup"
                  into = "constans")");
    write("b", R"(table = "setup"
                  fields = ["kod", "megnev"]
                  rows = [["D"], ["C", " Ft"]])");
    // Both files fill "setup" and meet by kod: C keeps its -0.1 from the first and gains " Ft"
    // from the second, while D is new and has no value.
    EXPECT_THAT(read(), ElementsAre("adat/standard/constans/p1.dbf:", "adat/standard/constans/p2.dbf:",
                                    "adat/standard/evek/setup.dbf: ŐŰ=922337203685477.5807 B=2026-01-31 "
                                    "C=-0.1 Ft D="));
}

TEST_F(StarterFiles, MistakesNameTheirLine)
{
    for (const auto& [text, reason] : std::map<QByteArray, std::string>{
             {"fields = ['kod']\nrows = [['TOOLONG']]", ":3: nem való a(z) kod mezőbe"},
             {"fields = ['lap']\nrows = [[1.5]]", ":3: nem való a(z) lap mezőbe"},
             {"fields = ['kod']\nrows = [['A', 'B']]", ":3: több az érték"},
             {"fields = ['code']\nrows = []", ":2: nincs ilyen mező: code"},
             {"into = 'home'", ":2: ismeretlen könyvtár"},
             {"row = []", ":2: ismeretlen kulcs: row"},
             {"rows = [", "rows.toml:2: Hibás a fájl szerkezete a(z) 9. karakternél"}}) {
        write("a", "table = 'setup'\n" + text);
        EXPECT_FALSE(context.attempt([&] { read(); }));
        EXPECT_THAT(said().join(u' ').toStdString(), HasSubstr(reason));
    }
}

} // namespace
} // namespace talvoro::test
