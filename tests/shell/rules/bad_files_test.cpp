/*
 * Feeds damaged copies of the ini file and of the starter tables to their readers, and expects
 * each copy to be either read or properly refused. Both tests work in temporary folders, so the
 * shipped files are only read. The number of refusals is checked as well, since a reader that
 * accepted everything would otherwise pass.
 */
#include "platform/desktop/path.h"
#include "shell/rules/installation.h"
#include "shell/rules/starter_tables.h"
#include "support/context/bare_context.h"
#include "support/main/damaged_files.h"

#include <QDirIterator>

namespace talvoro::test {
namespace {

struct BadFiles : testing::Test, BareContext {};

TEST_F(BadFiles, ADamagedIniFileNamesWhatItLacks)
{
    const TempFolder program;
    // With these folders in place a refusal comes from the damage to the ini file and not from a
    // folder that was never made.
    for (const char* name : {"adat", "struktura", "riport", "registry"})
        makeFolder(program / name);
    const QString ini = program / iniFileName;
    const QByteArray sound = readFile(sourcePath("data/talvoro.ini"));
    writeFile(ini, sound);
    const int refused = expectEachReadOrRefused(program.path(), ini, damagedCopiesOf(sound, 60), [&] {
        readInstallation(context, program.path());
        requireFolders(context);
    });
    EXPECT_GT(refused, 5);
}

TEST_F(BadFiles, DamagedStarterRowsAreRefusedWithTheirFile)
{
    const TempFolder copy;
    const QString shipped = sourcePath("data/starter");
    QStringList files;
    for (QDirIterator each(shipped, {"*.toml"}, QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        // Cuts off the shipped folder and the slash after it, so that "returns/x.toml" keeps its
        // subfolder in the copy.
        const QString own = copy / path.mid(shipped.size() + 1);
        makeFolder(folderOf(own));
        writeFile(own, readFile(path));
        files << own;
    }
    // QDirIterator promises no order. Sorting keeps the choice by index below, and the damage that
    // depends on the index, the same from run to run.
    files.sort();
    ASSERT_NO_THROW(readStarterTables(context, copy.path()));
    // The returns' rows, and a few others.
    for (qsizetype index = 0; index < files.size(); ++index) {
        // Takes files 0, 8, 16 and so on, besides those under "returns".
        if (index % 8 != 0 && !files[index].contains("/returns/"))
            continue;
        const int refused = expectEachReadOrRefused(copy.path(), files[index],
                                                    damagedCopiesOf(readFile(files[index]), 16, index),
                                                    [&] { readStarterTables(context, copy.path()); });
        EXPECT_GT(refused, 4) << files[index].toStdString();
        // Extreme numbers may be legitimate values, so here the count of refusals is not looked
        // at.
        if (files[index].contains("/returns/"))
            expectEachReadOrRefused(copy.path(), files[index], extremeNumbersOf(readFile(files[index])),
                                    [&] { readStarterTables(context, copy.path()); });
    }
}

} // namespace
} // namespace talvoro::test
