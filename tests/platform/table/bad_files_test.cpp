/*
 * Damages one file of a table at a time and reads the table through a Workstation, expecting it to
 * be read or refused. The sound bytes come from a table written here or are put together by hand
 * as older programs lay them out. readWhole is the reading that is tried, while headFieldsOf and
 * otherTypesOf choose what is changed in a copy. The second test treats an intent the same way,
 * but there each damaged copy has to be refused.
 */
#include "platform/table/sample_table.h"
#include "support/main/damaged_files.h"

namespace talvoro::test {
namespace {

/// Reads every row, memos included, in record order and by every tag, as a new workstation does.
void readWhole(const QString& path)
{
    // A new Workstation for each call, so that no object of an earlier reading takes part in this
    // one.
    Workstation workstation;
    Table table = workstation.open(path);
    // Order 0 is the record order, so the bound is inclusive: two tags make the orders 0, 1 and 2.
    for (int order = 0; order <= std::ssize(table.schema().tags); ++order) {
        table.setOrder(Order::numbered(order));
        table.forEach([](const Record& record) {
            for (int field = 0; field < record.layout().size(); ++field)
                record[field].text();
        });
    }
}

// Numbers in an .fpt are big endian, and memos begin at the edge of a block. With a head of 512
// bytes and blocks of 64 the first memo is block 8, which is why the records of fox.dbf point to 8
// and 9.
QByteArray fptMemos(const QByteArrayList& memos)
{
    QByteArray file(512, '\0');
    qToBigEndian<quint16>(64, file.data() + 6);
    for (const QByteArray& memo : memos) {
        QByteArray block(8, '\0');
        qToBigEndian<quint32>(1, block.data());
        qToBigEndian<quint32>(memo.size(), block.data() + 4);
        block += memo;
        // Rounds up to whole blocks, the 8 bytes of kind and length included: "egy" makes 11 bytes
        // and one block, 100 letters make 108 bytes and two.
        file += block.leftJustified((block.size() + 63) / 64 * 64, '\0');
    }
    // Known only once all memos are in: 512 + 64 + 128 bytes make block 11 the first free one.
    qToBigEndian<quint32>(file.size() / 64, file.data());
    return file;
}

/// The counts, lengths and pointers of a table's or a memo file's head, and of its first record or block.
std::vector<HeadField> headFieldsOf(const QString& name, const QByteArray& content)
{
    if (name.endsWith(".dbf")) {
        std::vector<HeadField> fields{{4, 4}, {8, 2}, {10, 2}, {28, 1}, {29, 1}};
        const qsizetype head = qFromLittleEndian<quint16>(content.constData() + 8);
        // Field descriptors are 32 bytes each and end at a carriage return. Those of a field are
        // its type at 11, its place in the record at 12, its length at 16 and its decimals at 17.
        for (qsizetype field = 32; field + 32 <= head && content[field] != '\r'; field += 32)
            fields.insert(fields.end(), {{field + 11, 1}, {field + 12, 4}, {field + 16, 1}, {field + 17, 1}});
        for (qsizetype at = head + 1; at + 4 <= content.size(); at += 4)
            fields.push_back({at, 4}); // memo pointers of the first records, among other things
        return fields;
    }
    // 576 is block 9, where the second memo begins as long as the first fits into one block, as it
    // does in both .fpt files here.
    if (name.endsWith(".fpt"))
        return {{0, 4}, {4, 2}, {6, 2}, {512, 4}, {516, 4}, {576, 4}, {580, 4}};
    if (name.endsWith(".dbt"))
        return {{0, 4}, {16, 1}, {20, 2}, {512, 4}};
    // No layout is assumed for a .tag: its first 256 bytes are taken four at a time.
    std::vector<HeadField> fields;
    for (qsizetype at = 0; at + 4 <= std::min<qsizetype>(content.size(), 256); at += 4)
        fields.push_back({at, 4});
    return fields;
}

/// Copies with each field of another type, of those that tables are known to have.
std::vector<QByteArray> otherTypesOf(const QByteArray& table)
{
    std::vector<QByteArray> copies;
    const qsizetype head = qFromLittleEndian<quint16>(table.constData() + 8);
    // Only the type letter changes, so the length and the stored bytes stay those of the old type.
    // A field whose letter is in the list gives 17 copies.
    for (qsizetype field = 32; field + 32 <= head && table[field] != '\r'; field += 32)
        for (const char type : QByteArray("CNFDLMBIYTGVQ0+@Wc"))
            if (type != table[field + 11])
                copies.push_back(QByteArray(table).replace(field + 11, 1, QByteArray(1, type)));
    return copies;
}

struct BadTable {
    const char* name;
    /// The files of the table, the first of them the table itself.
    std::vector<std::pair<QString, QByteArray>> files;
};

TEST(BadFiles, EveryDamagedTableIsReadOrRefusedAndLeftAsItWas)
{
    const TempFolder folder;
    {
        // The block ends the writer before the files are read back below.
        Workstation writer;
        makeItems(writer, folder / "own/item",
                  {{"311", "Árvíztűrő", 7, 12.5_m, 100, Date(2026, 3, 15), true, {}, "Első sor\r\nmásodik"},
                   {"384", "Tükörfúró", -1, 0, -5, {}, false, {Date(2026, 1, 1), 60}, QString(300, u'ő')}});
    }
    // A record begins with its deletion mark, a blank or a star, and its fields follow without
    // separators. The pointer 1 in old.dbf is the block of 512 bytes right behind the head of
    // old.dbt.
    const BadTable tables[] = {
        {"our own, with its memos and tags",
         {{"own/item.dbf", readFile(folder / "own/item.dbf")},
          {"own/item.fpt", readFile(folder / "own/item.fpt")},
          {"own/item.tag", readFile(folder / "own/item.tag")}}},
        {"of a DOS program",
         {{"dos.dbf", foreignTable(0x03, 0x64, {{"OSSZEG", 'N', 10, 6}, {"NEV", 'C', 5}, {"NAP", 'D', 8}},
                                   {" -12.500001T\x8bke 19991231", "*  1.000000xxxxx        "})}}},
        {"with .dbt memos",
         {{"old.dbf", foreignTable('\x83', 0x64, {{"KOD", 'C', 2}, {"MEGJ", 'M', 10}}, {" A          1"})},
          {"old.dbt", QByteArray("\2").leftJustified(512, '\0') + "r\x82gi sz\x94veg\x1a\x1a"}}},
        {"with .fpt memos",
         {{"fox.dbf", foreignTable('\xf5', 0x03, {{"KOD", 'C', 2}, {"MEGJ", 'M', 10}},
                                   {" A          8", " B          9"})},
          {"fox.fpt", fptMemos({"egy", QByteArray(100, 'x')})}}},
    };
    for (const BadTable& table : tables) {
        SCOPED_TRACE(table.name);
        const TempFolder own;
        for (const auto& [name, content] : table.files) {
            makeFolder(QFileInfo(own / name).path());
            writeFile(own / name, content);
        }
        const QString path = own / table.files.front().first;
        // The undamaged files must be readable first, or a refusal below would say nothing about
        // the damage.
        ASSERT_NO_THROW(readWhole(path));
        for (const auto& [name, content] : table.files) {
            const int refused = expectEachReadOrRefused(own.path(), own / name, damagedCopiesOf(content, 150),
                                                        [&] { readWhole(path); });
            // Not one refusal among these copies would mean that damage to this file goes
            // unnoticed.
            EXPECT_GT(refused, 0) << name.toStdString();
            expectEachReadOrRefused(own.path(), own / name,
                                    extremeCopiesOf(content, headFieldsOf(name, content)),
                                    [&] { readWhole(path); });
            if (name.endsWith(".dbf"))
                expectEachReadOrRefused(own.path(), own / name, otherTypesOf(content),
                                        [&] { readWhole(path); });
        }
    }
}

TEST(BadFiles, ADamagedIntentIsRefusedAndLeftAlone)
{
    const TempFolder folder;
    makeCommitRoot(folder.path());
    Workstation writer;
    makeItems(writer, folder / "item", {{"311"}});
    const QString intent = folder / "talvoro.intent";
    // The commit is stored, but the disk refuses to carry it out.
    writer.setWriteGate([&] { return !fileExists(intent); });
    commit(writer, [&](Change& change) { change.add(openItems(writer, folder / "item"), {"384"}); });
    ASSERT_TRUE(fileExists(intent));

    const std::vector<QByteArray> copies = damagedCopiesOf(readFile(intent), 100);
    const int refused =
        expectEachReadOrRefused(folder.path(), intent, copies, [&] { readWhole(folder / "item"); });
    // Stricter than for tables, where a damaged copy may still be readable.
    EXPECT_EQ(refused, std::ssize(copies));
    Workstation reader;
    // This reader has no such gate. The opening finishes the commit, and only that brings 384 into
    // the table.
    EXPECT_EQ(codesOf(reader.open(folder / "item")), "311 384");
}

} // namespace
} // namespace talvoro::test
