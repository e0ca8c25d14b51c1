/*
 * Checks the bytes of table and memo files from both sides: what is written here is read by an
 * independent reader, and files as other programs write them are read and changed here. The rest
 * damages a file, lets complaintAbout read all of it through a new Workstation, and compares the
 * message and the bytes left on disk. The helpers patch the common .dbf layout: the record count
 * at 4, the length of the head at 8, that of a record at 10, and a descriptor of 32 bytes for each
 * field from 32 on.
 */
#include "platform/table/sample_table.h"

#include <QFile>
#include <QtEndian>

#include <random>

namespace talvoro::test {
namespace {

using FileFormat = TwoWorkstations;

// Has a value in each of the nine fields. The note is 110 bytes in the table's code page; with 8
// bytes of kind and length it makes 118, two blocks of 64 with 10 bytes of filling, and tests
// below count on these sizes.
const Item full{"311",
                "Árvíztűrő tükörfúró",
                -7,
                -12.5_m,
                1234567.8912_m,
                Date(2026, 3, 15),
                true,
                {Date(2026, 3, 16), 14 * 3600 + 305},
                "Első sor\r\n" + QString(100, u'ő')};

/// In code page 852, with its fields in another order than ours, one that we lack, and no end mark.
QByteArray dosTable(char codePage)
{
    // A record is the deletion mark and 10 + 3 + 5 + 8 bytes, 27 in all. The second is deleted,
    // and the third has neither a number nor a day.
    return foreignTable(
        0x03, codePage, {{"OSSZEG", 'N', 10, 6}, {"IDEGEN", 'C', 3}, {"C\x90GN\x90V", 'C', 5}, {"NAP", 'D', 8}},
        {" -12.500001abcT\x8bke 19991231", "*  1.000000delxxxxx        ", "           xyz\xb5r\xfb          "});
}

TEST_F(FileFormat, AnIndependentReaderReadsEveryType)
{
    // The second record is there to be deleted, so that the reader has to report one deleted
    // record and skip it.
    makeItems(here, path, {full, {"del"}});
    const Items items = openItems(here, path);
    commit(here, [&](Change& change) {
        change.remove(*items.at(2));
        change.add(items, {.note = "később"});
    });

    // Empty texts are printed as '' to tell them from missing values, and the hundred letters are
    // shortened to one sign. The 200 is the mark of the code page, by which the reader decodes the
    // accents.
    EXPECT_EQ(
        outputOfPython(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], lowernames=True)
print(table.header.dbversion, table.header.language_driver, table.field_names[1], len(table.deleted))
for row in table: print(*[ascii(v) if v == '' else str(v).replace('ő' * 100, '…') for v in row.values()], sep='|'))",
                       {path}),
        "48 200 cégnév 1\n"
        "311|Árvíztűrő tükörfúró|-7|-12.5|1234567.8912|2026-03-15|True|2026-03-16 14:05:05|Első sor\r\n…\n"
        "''|''|0|0.0|0|None|False|None|később\n");
    // The same record, read back by the other Workstation.
    EXPECT_EQ(openItems(there, path).at(1)->fields, full);
}

TEST_F(FileFormat, NumbersAreRoundedAndNeverCut)
{
    Scratch<Item> items;
    // Halves are rounded away from zero, and a negative number that rounds to nothing becomes a
    // plain 0.
    for (const auto& [given, stored] : std::initializer_list<std::pair<Money, Money>>{{0.005_m, 0.01_m},
                                                                                      {-0.005_m, -0.01_m},
                                                                                      {-0.0049_m, 0},
                                                                                      {999.994_m, 999.99_m},
                                                                                      {-99.99_m, -99.99_m}})
        EXPECT_EQ(items.at(items.append({.rate = given}))->fields.rate, stored);
    // Whether a number fits is decided after rounding: 999.995 becomes 1000.00, with seven
    // characters where 999.99 has six. Likewise -100.00 is one longer than -99.99.
    for (const Money given : {999.995_m, -100_m})
        EXPECT_THAT([&] { items.append({.rate = given}); }, failsWith("Tábla: item, mező: kulcs"));
    // A text, unlike a number, is cut to the width of its field.
    EXPECT_EQ(items.at(items.append({"12345678"}))->fields.code, "123456");
}

TEST_F(FileFormat, AnotherProgramsTableIsReadWithoutLeavingATrace)
{
    const TempFolder foreign;
    // Found below by a name in lower case and without its extension.
    writeFile(foreign / "MARKED.DBF", dosTable(0x64));
    // Without a mark for its code page, which the opening therefore has to name.
    writeFile(foreign / "unmarked.fel", dosTable(0));

    for (const Table& table :
         {here.open(foreign / "marked"), here.open(foreign / "unmarked.fel", {.codePage = CodePage::Dos852})})
        EXPECT_THAT(Items(table).rows().values(),
                    testing::ElementsAre(Item{.name = "Tőke", .amount = -12.5_m, .day = Date(1999, 12, 31)},
                                         Item{.name = "Árű"}));
    // Only the two tables themselves: reading has put no file beside them.
    EXPECT_EQ(filesIn(foreign.path()).size(), 2);
}

TEST_F(FileFormat, WritingAnotherProgramsTableKeepsWhatWeDoNotKnow)
{
    const QString file = folder / "feed.ffa";
    writeFile(file, dosTable(0x64));
    // The schema brings tags that the file does not have, and the lookups by day and name need
    // them.
    const Items items(here.open(file, {.schema = &Item::type().schema}));
    const Items watcher(there.open(file, {.schema = &Item::type().schema}));
    // Looks once before the commit, so that the same lookup afterwards has to notice the change.
    EXPECT_FALSE(watcher.contains(Item::byDayAndName, {Date(), "ÚJ"}));

    commit(here, [&](Change& change) {
        change.update(*items.at(1), [](Item& item) { item.name = "Ősz"; });
        change.add(items, {.name = "új", .amount = 3});
    });

    // Only the name has changed. The number keeps its six decimals, though it is read as -12.5,
    // and the unknown field keeps its "abc".
    EXPECT_TRUE(readFile(file).contains(" -12.500001abc\x8asz  19991231"));
    // The new record follows the layout of the file: six decimals, blanks in the unknown field and
    // in the missing day. The end mark that the file lacked is written behind it.
    EXPECT_TRUE(readFile(file).endsWith("   3.000000   \xa3j           \x1a"));
    EXPECT_TRUE(watcher.contains(Item::byDayAndName, {Date(), "ÚJ"}));
}

TEST_F(FileFormat, MemosThatRunToAnEndMarkAreReadAndWritten)
{
    writeFile(folder / "old.dbf", foreignTable('\x83', 0x64, {{"MEGJ", 'M', 10}}, {"          1"}));
    // Block 1 begins at byte 512, right behind the head. The name in capitals must still be found
    // from old.dbf.
    writeFile(folder / "OLD.DBT", QByteArray("\2").leftJustified(512, '\0') + "r\x82gi\x1a\x1a");
    // Longer than a block of 512 bytes, so the new memo runs on into a second one.
    commit(here,
           [&](Change& change) { change.add(openItems(here, folder / "old"), {.note = QString(600, u'ű')}); });

    EXPECT_EQ(codesOf(there.open(folder / "old")), "régi " + QString(600, u'ű'));
}

TEST_F(FileFormat, AnUnchangedMemoIsNotStoredAgain)
{
    makeItems(here, path, {full});
    const QByteArray memos = readFile(folder / "2026/item.fpt");
    commit(here, [&](Change& change) {
        // Changes a field outside the memo, so the memo file has to stay the same byte for byte.
        change.update(*openItems(here, path).at(1), [](Item& item) { item.paid = false; });
    });
    EXPECT_EQ(readFile(folder / "2026/item.fpt"), memos);
}

/// The message that reading the whole table ends with, if any.
QString complaintAbout(const QString& path)
{
    try {
        Workstation workstation;
        Items items = openItems(workstation, path);
        // Goes through the record order and each tag, since a damaged tag file may show only when
        // its order is used.
        for (int order = 0; order <= std::ssize(items.schema().tags); ++order) {
            items.setOrder(Order::numbered(order));
            codesOf(items);
        }
        // Reads whole records, memos included, where codesOf lists only codes.
        items.rows().values();
        return {};
    } catch (const Failure& failure) {
        // Only a Failure becomes a message; any other exception leaves the function and fails the
        // test.
        return failure.message();
    }
}

TEST_F(FileFormat, ATruncatedFileIsRefusedAndLeftAsItWas)
{
    makeItems(here, path, {full, full});
    // Only the end mark of the table and the filling of the last memo can be spared.
    for (const auto& [file, spare] : {std::pair(path, 1), std::pair(folder / "2026/item.fpt", 10)}) {
        const QByteArray whole = readFile(file);
        // Stops short of the bytes that can be spared: 1 for the end mark, or the 10 that fill the
        // last memo's 128 bytes.
        for (qsizetype size = 0; size < whole.size() - spare; size += 3) {
            writeFile(file, whole.first(size));
            // The message has to name the file that was cut, which in the second round is the memo
            // file and not the table.
            ASSERT_TRUE(complaintAbout(path).startsWith("Sérült fájl: " + file)) << size;
            ASSERT_EQ(readFile(file), whole.first(size));
        }
        // Makes the table whole before the memo file's turn, or its own damage would be reported
        // there.
        writeFile(file, whole);
    }
    QFile::remove(folder / "2026/item.fpt");
    EXPECT_TRUE(complaintAbout(path).contains("Hiányzik a memófájlja"));
}

/// The file with the record count of its header set to `count`.
QByteArray withCount(QByteArray table, quint32 count)
{
    // Little endian, as in the heads of tables; the argument is a copy, so the caller keeps the
    // original.
    qToLittleEndian(count, table.data() + 4);
    return table;
}

TEST_F(FileFormat, ACountThatDisagreesWithTheFilesSizeIsRefusedAndNothingIsWritten)
{
    makeItems(here, path, {{"311"}, {"384"}});
    const QByteArray own = readFile(path);
    const qsizetype recordSize = qFromLittleEndian<quint16>(own.constData() + 10);
    // Leaves out the end mark and takes the two records from the end, so that pieces of them can
    // be added behind a table.
    const QByteArray records = own.chopped(1).right(2 * recordSize);
    const QByteArray dos = foreignTable(0x03, 0x64, {{"KOD", 'C', 6}}, {" 311   ", " 384   "});
    // Bytes behind the counted records are damage where no end mark comes first: a whole record
    // disagrees with the count, and five bytes are a record cut short.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } damaged[] = {
        {"one of two counted", withCount(own, 1), "2 rekord van, de a fejléce szerint 1"},
        {"none of two counted", withCount(own, 0), "2 rekord van, de a fejléce szerint 0"},
        {"a partial last record", own.chopped(1) + records.first(5), "csonka rekorddal végződik"},
        {"a partial record and the end mark", own.chopped(1) + records.first(5) + '\x1a', "csonka rekord"},
        {"a DOS table counting one of two", withCount(dos, 1), "2 rekord van, de a fejléce szerint 1"},
        {"a DOS table with a partial last record", withCount(dos, 1).chopped(3), "csonka rekord"},
    };
    for (const auto& [name, bytes, reason] : damaged) {
        SCOPED_TRACE(name);
        writeFile(path, bytes);
        const QString complaint = complaintAbout(path);
        EXPECT_TRUE(complaint.startsWith("Sérült fájl: " + path)) << complaint.toStdString();
        EXPECT_THAT(complaint.toStdString(), testing::HasSubstr(reason));
        Workstation writer;
        // A commit has to fail as well, already at the opening, and may not set the count right on
        // its way.
        EXPECT_THROW(commit(writer, [&](Change& change) { change.add(openItems(writer, path), {"új"}); }),
                     OpenFailure);
        EXPECT_EQ(readFile(path), bytes);
    }
    // Nor does a workstation that opened the table while it was sound write to it: not into a copy put in its
    // place meanwhile, at the offsets of the file that it knows, and not once the count in the file is wrong.
    writeFile(path, own);
    const Items opened = openItems(here, path);
    // A sound table of one record in itself, but not the one that was opened with two. Adding at
    // the known offset would leave a gap behind its end.
    const QByteArray shorter = withCount(own.chopped(1 + recordSize) + '\x1a', 1);
    writeFile(path, shorter);
    EXPECT_THAT([&] { commit(here, [&](Change& change) { change.add(opened, {"új"}); }); },
                failsWith("A táblát közben egy másik program módosította"));
    EXPECT_EQ(readFile(path), shorter);
    const Items reopened = openItems(there, path);
    QFile inPlace(path);
    // Overwrites the lowest byte of the count within the same file, which turns 1 into 0. The
    // three bytes above it are 0 already, so the whole count is 0.
    ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite) && inPlace.seek(4) && inPlace.putChar(0));
    inPlace.close();
    EXPECT_THROW(commit(there, [&](Change& change) { change.add(reopened, {"új"}); }), OpenFailure);
    EXPECT_EQ(readFile(path), withCount(shorter, 0));

    // A commit that was stopped before it was stored leaves its room behind the end mark; it holds no record.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* codes;
    } sound[] = {
        {"with the end mark", own, "311 384"},
        {"without the end mark", own.chopped(1), "311 384"},
        {"with an unfinished commit's room", own + records.right(recordSize) + '\x1a', "311 384"},
        {"with an unfinished commit's partial room", own + records.first(3), "311 384"},
        {"of a DOS program", dos, "311 384"},
        {"of a DOS program with the end mark", dos + '\x1a', "311 384"},
    };
    // In the cases with room the end mark stands right behind the two counted records, so what
    // follows it is no record. The new one has to come third in all six cases.
    for (const auto& [name, bytes, codes] : sound) {
        SCOPED_TRACE(name);
        // It was made for the content that the file had before.
        QFile::remove(folder / "2026/item.tag");
        writeFile(path, bytes);
        Workstation writer, reader;
        commit(writer, [&](Change& change) { change.add(openItems(writer, path), {"új"}); });
        EXPECT_EQ(codesOf(reader.open(path)), QString(codes) + " új");
    }
}

/// An empty table, or one whose records are all deleted, is as sound as any: it opens and takes new records.
TEST_F(FileFormat, ATableWithoutLiveRecordsIsSound)
{
    makeItems(here, path);
    // Kept as bytes, so that the same path can be used to make the table with deleted records.
    const QByteArray empty = readFile(path);
    QFile::remove(path);
    QFile::remove(folder / "2026/item.tag");
    Workstation former;
    makeItems(former, path, {{"311"}, {"384"}});
    commit(former, [&](Change& change) {
        const Items items = openItems(former, path);
        change.remove(*items.at(1));
        change.remove(*items.at(2));
    });
    const QByteArray deleted = readFile(path);
    const QByteArray dos = foreignTable(0x03, 0x64, {{"KOD", 'C', 6}}, {"*311   ", "*384   "});
    // The comparison gives 1 or 0, so exactly the end mark is taken off, and nothing if there is
    // none.
    for (const auto& [name, bytes] :
         {std::pair("empty", empty),
          std::pair("empty without the end mark", empty.chopped(empty.endsWith('\x1a'))),
          std::pair("all deleted", deleted), std::pair("a DOS table all deleted", dos)}) {
        SCOPED_TRACE(name);
        QFile::remove(folder / "2026/item.tag");
        writeFile(path, bytes);
        Workstation writer, reader;
        commit(writer, [&](Change& change) { change.add(openItems(writer, path), {"új"}); });
        // The deleted records do not come back, and the new one is the only one listed.
        EXPECT_EQ(codesOf(reader.open(path)), "új");
    }
}

/// The table with the name of its `field`th field, counted from 1, replaced by these bytes.
QByteArray withName(QByteArray table, int field, const QByteArray& name)
{
    // The first 32 bytes are the head, so field 1 begins at 32 and field 2 at 64. A name takes 11
    // bytes, the unused ones NUL.
    return table.replace(32 * field, 11, name.leftJustified(11, '\0'));
}

QByteArray withLetter(QByteArray table, int field, char letter)
{
    // The type is the byte right behind the 11 of the name.
    table[32 * field + 11] = letter;
    return table;
}

TEST_F(FileFormat, AnotherProgramsNumberIsReadAsWrittenOrRefusesTheTable)
{
    // NUL bytes pad a number as blanks do, around its digits; one among them would make a hundred of "1␀00".
    const QByteArray nul(1, '\0');
    // Each is exactly ten bytes, the width of the field. Without a value the table must be
    // refused: leaving out the NUL would read the fourth as 12.50, and stopping at it as 1.
    const std::pair<QByteArray, std::optional<Money>> numbers[] = {
        {QByteArray(5, '\0') + "12.50", 12.5_m},
        {"12.50" + QByteArray(5, '\0'), 12.5_m},
        {"1" + nul + "00" + QByteArray(6, ' '), std::nullopt},
        {"    1" + nul + "2.50", std::nullopt},
        {"  1.2345" + nul + "7", std::nullopt},
    };
    const TempFolder foreign;
    for (const auto& [written, read] : numbers) {
        SCOPED_TRACE(written.toStdString());
        // The blank in front is the deletion mark of a live record.
        writeFile(foreign / "szam.dbf", foreignTable(0x03, 0x64, {{"OSSZEG", 'N', 10, 4}}, {' ' + written}));
        if (read) {
            EXPECT_EQ(openItems(here, foreign / "szam.dbf").rows().values().front().amount, *read);
        } else {
            // The field is named along with the file, as the number alone would not tell where to
            // look.
            const QString complaint = complaintAbout(foreign / "szam.dbf");
            EXPECT_TRUE(complaint.startsWith("Sérült fájl: " + foreign / "szam.dbf"))
                << complaint.toStdString();
            EXPECT_TRUE(complaint.contains("Olvashatatlan érték ebben a mezőben: osszeg"))
                << complaint.toStdString();
        }
    }
}

TEST_F(FileFormat, AFieldThatCannotBeReadRefusesTheTableNamingTheFileAndTheField)
{
    makeItems(here, path, {full});
    const QByteArray own = readFile(path);
    QByteArray unended = own;
    // The descriptors of nine fields end at byte 320, where the end of the list stands. With a
    // blank there, the reader takes what follows for a tenth field.
    unended[32 * 10] = ' ';
    // Fields are counted from 1, and names are compared whatever their case, so "nap" for the
    // first collides with NAP. Characters that cannot be shown appear as a question mark in a name
    // and as a hexadecimal code for a type.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } damaged[] = {
        {"a type that we do not know", withLetter(own, 4, 'Q'), "Ismeretlen típusú mező: kulcs (Q)"},
        {"a type that is no letter", withLetter(own, 9, '\x01'), "Ismeretlen típusú mező: megj (01h)"},
        {"a name with a control character", withName(own, 2, "C\aGN\xc9V"),
         "Olvashatatlan a(z) 2. mező neve: C?GNÉV"},
        {"a name with a blank", withName(own, 1, "K D"), "Olvashatatlan a(z) 1. mező neve: K D"},
        {"a name with a sign", withName(own, 3, "SOR-SZAM"), "Olvashatatlan a(z) 3. mező neve: SOR-SZAM"},
        {"no name", withName(own, 6, ""), "Olvashatatlan a(z) 6. mező neve: (üres)"},
        {"two fields of one name", withName(own, 1, "nap"), "Két mezőnek is ez a neve: NAP"},
        {"no end to the fields", unended, "Olvashatatlan a(z) 10. mező neve: (üres)"},
        // The key of a tag reads the field by its name.
        {"another name for a key's field", withName(own, 2, "C\xc9GN\xc9X"), "Ismeretlen név: cégnév"},
    };
    for (const auto& [name, bytes, reason] : damaged) {
        SCOPED_TRACE(name);
        writeFile(path, bytes);
        const QString complaint = complaintAbout(path);
        EXPECT_TRUE(complaint.startsWith("Sérült fájl: " + path)) << complaint.toStdString();
        EXPECT_TRUE(complaint.contains(reason)) << complaint.toStdString();
        // A refused table is left as it was found.
        EXPECT_EQ(readFile(path), bytes);
    }
}

TEST_F(FileFormat, ADamagedMemoRefusesTheReadingNamingTheMemoFileAndTheField)
{
    // Two memos, of two blocks and of one, behind the memo file's head of eight blocks.
    makeItems(here, path, {full, {.note = "kettő"}});
    const QString memoPath = folder / "2026/item.fpt";
    const QByteArray memos = readFile(memoPath), table = readFile(path);
    // Eight blocks of head, two for the first memo and one for "kettő"; the offsets 512 and 640
    // below rest on this.
    ASSERT_EQ(memos.size(), 11 * 64);
    // Numbers in the memo file are big endian, unlike those in the table.
    const auto withNumber = [](QByteArray bytes, qsizetype at, quint32 number) {
        qToBigEndian(number, bytes.data() + at);
        return bytes;
    };
    const qsizetype header = qFromLittleEndian<quint16>(table.constData() + 8);
    const qsizetype recordSize = qFromLittleEndian<quint16>(table.constData() + 10);
    // Passes the head and the first record, then adds the place of the ninth field, megj, which
    // its descriptor holds at byte 12.
    const qsizetype secondPointer =
        header + recordSize + qFromLittleEndian<quint32>(table.constData() + 9 * 32 + 12);
    QByteArray pointingPastTheEnd = table;
    // Blocks 0 to 10 are in use, so 11 is the first one behind them.
    qToLittleEndian<quint32>(11, pointingPastTheEnd.data() + secondPointer);
    // A well-formed block: kind 1, length 6 and six letters. Only the head of the memo file, which
    // still counts 11 blocks, tells that it does not belong to the table.
    const QByteArray room = withNumber(withNumber(QByteArray(64, '\0'), 0, 1), 4, 6).replace(8, 6, "idegen");

    // The true lengths are 110 for the memo at 512 and 5 for the one at 640. A length of 50 would
    // leave text behind it, 9 would take in four bytes of filling, and 70 with the 8 bytes before
    // it passes the 64 bytes that are left.
    const struct {
        const char* name;
        QByteArray memos;
        QByteArray table;
    } damaged[] = {
        {"a length cut short", withNumber(memos, 512 + 4, 50), table},
        {"no length", withNumber(memos, 512 + 4, 0), table},
        {"a length running into the filling", withNumber(memos, 640 + 4, 9), table},
        {"a length running past the last memo", withNumber(memos, 640 + 4, 70), table},
        {"a kind that memos do not have", withNumber(memos, 640, 0x45676c73), table},
        {"a memo in the room of a commit that was never stored", memos + room, pointingPastTheEnd},
    };
    for (const auto& [name, memoBytes, tableBytes] : damaged) {
        SCOPED_TRACE(name);
        writeFile(memoPath, memoBytes);
        writeFile(path, tableBytes);
        const QString complaint = complaintAbout(path);
        // Names the memo file also in the last case, where the pointer in the table was changed
        // too.
        EXPECT_TRUE(complaint.startsWith("Sérült fájl: " + memoPath)) << complaint.toStdString();
        EXPECT_TRUE(complaint.contains("megj mező")) << complaint.toStdString();
        EXPECT_EQ(readFile(memoPath), memoBytes);
    }
    writeFile(memoPath, memos);
    writeFile(path, table);
    // With both files whole again there is no complaint, so the refusals came from the damage.
    EXPECT_EQ(complaintAbout(path), "");
}

TEST_F(FileFormat, AMemoFileWhoseHeadCountsTooFewBlocksLosesNoMemoToTheNextOne)
{
    // Both memo files' heads name as the first free block the one that the last memo begins in.
    makeItems(here, path, {full, {.note = "kettő"}});
    const QString counted = folder / "2026/item.fpt";
    QByteArray countedMemos = readFile(counted);
    // The true number is 11. Block 10 is where "kettő" begins, and a new memo put there would
    // overwrite it.
    qToBigEndian<quint32>(10, countedMemos.data());
    const QString old = folder / "old.dbf", terminated = folder / "OLD.DBT";
    // The same mistake in the older kind: the head names block 1, which holds the only memo.
    const QByteArray terminatedMemos = QByteArray("\1").leftJustified(512, '\0') + "r\x82gi\x1a\x1a";
    const struct {
        QString table, memoFile;
        QByteArray memos;
        QString notes;
    } cases[] = {
        {path, counted, countedMemos, "Első sor\r\n" + QString(100, u'ő') + "|kettő|új"},
        {old, terminated, terminatedMemos, "régi|új"},
    };
    writeFile(old, foreignTable('\x83', 0x64, {{"MEGJ", 'M', 10}}, {"          1"}));
    for (const auto& [table, memoFile, memos, notes] : cases) {
        SCOPED_TRACE(memoFile.toStdString());
        writeFile(memoFile, memos);
        Workstation writer, reader;
        commit(writer, [&](Change& change) { change.add(openItems(writer, table), {.note = "új"}); });

        // The memos that the records point to keep their bytes, and each record reads its own.
        EXPECT_EQ(readFile(memoFile).sliced(4, memos.size() - 4), memos.sliced(4));
        QStringList read;
        // In record order, so a memo that came to the wrong record would show as well as one that
        // was lost.
        for (const Item& item : openItems(reader, table).rows().values())
            read << item.note;
        EXPECT_EQ(read.join(u'|'), notes);
    }
}

TEST_F(FileFormat, AnotherProgramsFieldOfAnUnknownKindIsPassedOverOnlyWhereNothingReadsIt)
{
    const QString file = folder / "feed.ffa";
    // The record is the deletion mark and 3 + 4 + 6 bytes; "abcd" belongs to the field of the
    // unknown kind and has to be stepped over to find 1.50.
    writeFile(file, foreignTable(0x03, 0x64, {{"KOD", 'C', 3}, {"EXTRA", 'V', 4}, {"OSSZEG", 'N', 6, 2}},
                                 {" 311abcd  1.50"}));
    const Layout read{{"kod", FieldType::Text, 3}, {"osszeg", FieldType::Numeric, 6, 2}};
    const Layout readingIt{{"kod", FieldType::Text, 3}, {"extra", FieldType::Text, 4}};

    // Names only the fields that will be read, so the unknown one does no harm; the table lists it
    // as passed over.
    const Table table = here.open(file, {.reads = &read});
    EXPECT_EQ(table.passedOver(), QStringList{"extra"});
    EXPECT_THAT(Items(table).rows().values(), testing::ElementsAre(Item{.code = "311", .amount = 1.5_m}));
    // Without such a list the whole table counts as read. Naming the field as a text does not help
    // either, for the kind in the file decides, with or without a schema.
    for (const OpenOptions& options : {OpenOptions{}, OpenOptions{.reads = &readingIt},
                                       OpenOptions{.schema = &Item::type().schema, .reads = &readingIt}})
        EXPECT_THAT([&] { there.open(file, options); }, failsWith("Ismeretlen típusú mező: extra (V)"));
}

TEST_F(FileFormat, RandomDamageNeverCrashes)
{
    makeItems(here, path, {full, {}, full});
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(1);
    int refused = 0;
    for (const QString& file : {path, folder / "2026/item.fpt", folder / "2026/item.tag"}) {
        const QByteArray whole = readFile(file);
        for (int round = 0; round < 500; ++round) {
            QByteArray damaged = whole;
            for (int count = 0; count < 4; ++count)
                damaged[random() % std::min<qsizetype>(whole.size(), round % 2 ? 100 : 1000)] =
                    static_cast<char>(random());
            writeFile(file, damaged);
            // Some copies may remain readable, as a byte can be replaced by itself or lie where
            // nothing checks it. Any exception other than a Failure ends the test.
            refused += !complaintAbout(path).isEmpty();
            ASSERT_EQ(readFile(file), damaged);
        }
        // Only one file is damaged at a time.
        writeFile(file, whole);
    }
    // Out of 1500 readings; fewer refusals would mean that damage mostly goes unnoticed.
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace talvoro::test
