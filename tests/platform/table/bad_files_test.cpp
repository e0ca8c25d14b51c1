#include "platform/table/sample_table.h"
#include "support/main/damaged_files.h"

namespace talvoro::test {
namespace {

/// Reads every row, memos included, in record order and by every tag, as a new workstation does.
void readWhole(const QString& path)
{
    Workstation workstation;
    Table table = workstation.open(path);
    for (int order = 0; order <= std::ssize(table.schema().tags); ++order) {
        table.setOrder(Order::numbered(order));
        table.forEach([](const Record& record) {
            for (int field = 0; field < record.layout().size(); ++field)
                record[field].text();
        });
    }
}

QByteArray fptMemos(const QByteArrayList& memos)
{
    QByteArray file(512, '\0');
    qToBigEndian<quint16>(64, file.data() + 6);
    for (const QByteArray& memo : memos) {
        QByteArray block(8, '\0');
        qToBigEndian<quint32>(1, block.data());
        qToBigEndian<quint32>(memo.size(), block.data() + 4);
        block += memo;
        file += block.leftJustified((block.size() + 63) / 64 * 64, '\0');
    }
    qToBigEndian<quint32>(file.size() / 64, file.data());
    return file;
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
        Workstation writer;
        makeItems(writer, folder / "own/item",
                  {{"311", "Árvíztűrő", 7, 12.5_m, 100, Date(2026, 3, 15), true, {}, "Első sor\r\nmásodik"},
                   {"384", "Tükörfúró", -1, 0, -5, {}, false, {Date(2026, 1, 1), 60}, QString(300, u'ő')}});
    }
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
        ASSERT_NO_THROW(readWhole(path));
        for (const auto& [name, content] : table.files) {
            const int refused = expectEachReadOrRefused(own.path(), own / name, damagedCopiesOf(content, 150),
                                                        [&] { readWhole(path); });
            EXPECT_GT(refused, 0) << name.toStdString();
        }
    }
}

} // namespace
} // namespace talvoro::test
