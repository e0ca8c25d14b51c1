/*
 * Feeds damaged DOS files to the readers of the cash book's takeover and accepts two outcomes: the
 * file is read, or it is refused with a Failure. Each test starts from a sound file, makes many
 * broken copies of it, and lets expectEachReadOrRefused try them one by one and count the
 * refusals.
 */
#include "dos_files.h"

#include "cashbook/rules/dos_takeover.h"
#include "platform/desktop/path.h"
#include "support/main/damaged_files.h"

#include <limits>

namespace talvoro::test {
namespace {

/// A memory variable of a number or a date, whose value is a double as DOS stored it.
QByteArray numberVariable(const char* name, char type, double value)
{
    // The 32-byte head has the name at its start and the type at byte 11, so a name may be at most
    // 11 bytes long. The value follows as 8 bytes, low byte first.
    QByteArray variable(32, '\0');
    std::memcpy(variable.data(), name, std::strlen(name));
    variable[11] = type;
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return variable + bytes;
}

struct BadFiles : CashOffice {
    BadFiles()
    {
        makeFolder(dos);
        writeFile(joinPath(dos, "ceg.mem"), memoryFile("2026"));
        // The second line carries day 30 of month 02, so the cash book has a date that does not
        // exist even before it is damaged.
        writeFile(joinPath(dos, "naplo.dbf"),
                  dosCashTable(lineFields, {{"00", "20", "1000", "270", "03", "15", "12", "Árvíztűrő", "1"},
                                            {"01", "19", "200", "0", "02", "30", "13", "Rossz nap", "1"}}));
    }

    // Initialized before the constructor's body runs, which already writes into this folder.
    const QString dos = joinPath(folder.path(), "dos");
};

TEST_F(BadFiles, EveryDamagedMemoryFileIsReadOrRefused)
{
    const QString path = joinPath(dos, "ceg.mem");
    // Takes off the closing byte so that more variables can be added; 0x1A is put back behind
    // them.
    QByteArray sound = memoryFile("2026").chopped(1);
    for (const double value : {1.5, 2'461'000.0})
        sound += numberVariable("k_szam", 'N', value) + numberVariable("k_nap", 'D', value);
    sound += '\x1a';
    writeFile(path, sound);
    // Makes sure the undamaged file is readable, since otherwise every refusal below would prove
    // nothing.
    ASSERT_EQ(readMemoryFile(path).at("k_ev"), Value("2026"));

    std::vector<QByteArray> copies = damagedCopiesOf(sound, 100);
    std::vector<HeadField> heads;
    for (qsizetype at = 0; at < 32; at += 4)
        heads.push_back({at, 4});
    heads.push_back({16, 2});
    std::ranges::move(extremeCopiesOf(sound, heads), std::back_inserter(copies));
    // Numbers and dates that no calendar or amount holds.
    for (const double value : {1e308, -1e308, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), 1e19, -1.0, 5e-324})
        for (const char type : {'N', 'D'})
            copies.push_back(memoryFile("2026").chopped(1) + numberVariable("k_x", type, value) + '\x1a');
    const int refused = expectEachReadOrRefused(dos, path, copies, [&] { readMemoryFile(path); });
    // A reader that took everything would pass the loop, so some refusals are demanded.
    EXPECT_GT(refused, 10);

    // A number beyond any amount names its file, as every other damage does.
    for (const char type : {'N', 'D'}) {
        writeFile(path, memoryFile("2026").chopped(1) + numberVariable("k_x", type, 1e20) + '\x1a');
        EXPECT_THAT([&] { readMemoryFile(path); },
                    testing::ThrowsMessage<Failure>(testing::HasSubstr("ceg.mem")))
            << type;
    }
}

TEST_F(BadFiles, ADamagedDosCashBookIsTakenOverOrRefusedLosingNothing)
{
    enter("SAJAT", {2026, 1, 2}, {{"01", "19", 100}});
    closeBook();
    const QString path = joinPath(dos, "naplo.dbf");
    const QStringList own = cashLines({"bizszam", "alap"});
    const int refused = expectEachReadOrRefused(dos, path, damagedCopiesOf(readFile(path), 60), [&] {
        // Read anew in each round, so a refusal is measured against the book as it stood just
        // before it.
        const QStringList before = cashLines({"bizszam", "alap"});
        context.workstation.forgetClosedTables();
        user.willAnswer({Answer::No});
        const bool taken = takeOverCashBook(context, dos);
        const QStringList told = said();
        if (taken)
            return;
        EXPECT_EQ(cashLines({"bizszam", "alap"}), before);
        // takeOverCashBook reports a refusal by returning false; the exception turns that into the
        // form the helper counts.
        throw Failure(told.join(u'\n'));
    });
    EXPECT_GT(refused, 10);
    EXPECT_EQ(cashLines({"bizszam", "alap"}), own);
}

} // namespace
} // namespace talvoro::test
