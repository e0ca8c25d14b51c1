/*
 * Damages a sound .xls and a sound .xlsx in many ways and demands that each copy is either read
 * through or refused. compoundHead and zipHeads list the offset and size of the fields that steer
 * a reader through the file, and extremeCopiesOf makes copies from them; damagedCopiesOf makes its
 * copies without such a list. readWhole is the reading that is tried on the copies.
 */
#include "platform/desktop/path.h"
#include "platform/sheet/workbook.h"
#include "platform/value/failure.h"
#include "support/main/damaged_files.h"
#include "support/main/temp_folder.h"

#include <QtEndian>

namespace talvoro::test {
namespace {

/// Reads every cell of every sheet.
void readWhole(const QString& path)
{
    // A Failure in opening the book lies outside the try below and reaches the caller as a
    // refusal.
    const Workbook book(path);
    for (int number = 1;; ++number) {
        const Sheet* sheet = nullptr;
        try {
            // Sheets count from 1, and asking for one past the last throws, which is what ends the
            // loop.
            sheet = &book.sheet(number);
        } catch (const Failure&) {
            return;
        }
        for (int row = 1; row <= sheet->lastRow(); ++row)
            for (int column = 1; column <= 40; ++column)
                sheet->cell(row, column);
    }
}

/// The compound file's head: sector sizes, counts and the first sectors of each chain.
std::vector<HeadField> compoundHead()
{
    std::vector<HeadField> fields{{0x1e, 2}, {0x20, 2}, {0x2c, 4}, {0x30, 4}, {0x38, 4},
                                  {0x3c, 4}, {0x40, 4}, {0x44, 4}, {0x48, 4}};
    // Adds four fields of 4 bytes, at 0x4c, 0x50, 0x54 and 0x58.
    for (qsizetype at = 0x4c; at < 0x4c + 4 * 4; at += 4)
        fields.push_back({at, 4});
    return fields;
}

/// The zip's end record, its first entries in the central directory, and the first local entry.
std::vector<HeadField> zipHeads(const QByteArray& file)
{
    std::vector<HeadField> fields{{18, 4}, {22, 4}, {26, 2}, {28, 2}};
    // The end record lies at the tail of a zip, so the search runs backwards and passes by equal
    // bytes earlier in the data.
    const qsizetype end = file.lastIndexOf("PK\x05\x06");
    for (const qsizetype at : {8, 10, 12, 16, 20})
        fields.push_back({end + at, at == 8 || at == 10 ? 2 : 4});
    const qsizetype directory = qFromLittleEndian<quint32>(file.constData() + end + 16);
    // Stops after three entries, or sooner where no entry's signature follows.
    for (qsizetype entry = directory, count = 0; count < 3 && file.mid(entry, 4) == "PK\x01\x02"; ++count) {
        for (const qsizetype at : {10, 20, 24, 28, 30, 32, 42})
            fields.push_back({entry + at, at == 10 || (at >= 28 && at <= 32) ? 2 : 4});
        // An entry is 46 fixed bytes, then its name, extra field and comment, whose lengths stand
        // at 28, 30 and 32.
        entry += 46 + qFromLittleEndian<quint16>(file.constData() + entry + 28)
                 + qFromLittleEndian<quint16>(file.constData() + entry + 30)
                 + qFromLittleEndian<quint16>(file.constData() + entry + 32);
    }
    return fields;
}

TEST(BadFiles, EveryDamagedWorkbookIsReadOrRefused)
{
    const TempFolder folder;
    for (const char* kind : {"xls", "xlsx"}) {
        const QByteArray sound = readFile(sourcePath("tests/platform/sheet/fixtures/invoices.") + kind);
        const QString path = folder / (QString("konyv.") + kind);
        writeFile(path, sound);
        // The QString makes this a comparison of texts; two plain char pointers would compare
        // addresses.
        const std::vector<HeadField> heads = kind == QString("xls") ? compoundHead() : zipHeads(sound);
        int refused = expectEachReadOrRefused(folder.path(), path, extremeCopiesOf(sound, heads),
                                              [&] { readWhole(path); });
        refused +=
            expectEachReadOrRefused(folder.path(), path, damagedCopiesOf(sound, 100), [&] { readWhole(path); });
        // Guards the test itself: if nearly all copies could be read, the damage would not be
        // reaching what the reader depends on.
        EXPECT_GT(refused, 50) << kind;
    }
}

} // namespace
} // namespace talvoro::test
