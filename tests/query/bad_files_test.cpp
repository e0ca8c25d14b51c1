/*
 * Loads damaged copies of saved queries, shipped queries and structure tables, and expects each
 * load to end in a result or a refusal. The tests hand expectEachReadOrRefused a folder, the file
 * to damage, its damaged contents and a callback that does the whole load. Where the number of
 * refusals is compared with a minimum, this shows that the damage really reaches the reader.
 */
#include "query/small_client.h"

#include "class/grid.h"
#include "class/grid_cells.h"
#include "platform/desktop/path.h"
#include "query/rules/saved_query.h"
#include "query/rules/shipped_queries.h"
#include "support/main/damaged_files.h"

namespace talvoro::test {
namespace {

using BadFiles = SmallClient;

TEST_F(BadFiles, EveryDamagedSavedQueryIsRunOrRefused)
{
    const TempFolder own;
    const std::pair<const char*, const char*> queries[] = {{"folyo", "vevo_forg"}, {"folyos", "mszallito"}};
    for (const auto& [structure, name] : queries) {
        const QString copy = own / (QString(name) + ".alk");
        const QByteArray sound = readFile(savedQueryPath(context, name));
        writeFile(copy, sound);
        // The callback starts from a new Query, so nothing from an earlier damaged copy is carried
        // over. It also runs the query, because a damaged file may load and fail only when its
        // fields or conditions are used.
        const int refused = expectEachReadOrRefused(own.path(), copy, damagedCopiesOf(sound, 60), [&] {
            query = Query(context, structure, defaultFormats(context));
            load_lek_file(context, query, copy);
            result();
        });
        EXPECT_GT(refused, 10) << name;
    }
}

TEST_F(BadFiles, ADamagedShippedQueryIsRefusedWithItsFile)
{
    const TempFolder data;
    makeFolder(data / "queries");
    const QString shipped = sourcePath("data/queries");
    for (const QString& name : QDir(shipped).entryList({"*.toml"}))
        writeFile(data / ("queries/" + name), readFile(joinPath(shipped, name)));
    // The undamaged copies have to install first; otherwise the refusals counted below could come
    // from the copying and not from the damage.
    ASSERT_NO_THROW(installQueries(context, data.path()));
    for (const QString& name : QDir(shipped).entryList({"*.toml"})) {
        const QString path = data / ("queries/" + name);
        const int refused = expectEachReadOrRefused(data.path(), path, damagedCopiesOf(readFile(path), 10),
                                                    [&] { installQueries(context, data.path()); });
        EXPECT_GT(refused, 3) << name.toStdString();
        // This file is also tried with extreme numbers in it. The refusals are not counted here,
        // so a number that is accepted is no failure.
        if (name == "ledger.toml")
            expectEachReadOrRefused(data.path(), path, extremeNumbersOf(readFile(path), 4),
                                    [&] { installQueries(context, data.path()); });
    }
}

TEST_F(BadFiles, DamagedStructureFilesAreReadOrRefused)
{
    const QStringList folders = context.structureFolders();
    // A computed field that the office keeps for every query of the posted items.
    Kivmezo stored{.field_name = "_GENER09", .fejlec = "Kétszeres ÁFA", .gen_ertek = "afa * 2"};
    setComputedType(stored, "Y");
    ASSERT_TRUE(context.transact([&](Change& change) {
        const Table gen =
            change.create(joinPath(folders.last(), "tetel.gen"), context.dictionary.of<Kivmezo>().schema);
        change.add(TableOf<Kivmezo>(gen), stored);
    }));
    const auto run = [&] {
        // The same paths are rewritten between runs, so tables kept from the previous run must go
        // before the changed file is read.
        context.workstation.forgetClosedTables();
        query = Query(context, "tetel", defaultFormats(context));
        choose({"szsz", "tartozik"});
        // A damaged tetel.gen can lose the row of the computed field, so its absence is allowed
        // inside the callback.
        if (const std::optional<int> computed = query.find("tetel", "_GENER09"))
            query.choose(*computed);
        result();
        const Structure& tetel = context.dictionary["tetel"];
        // Even a blank record passes through the reading and the formatting of its cells, so a bad
        // grid definition shows up without any stored items.
        const Record blank(tetel.schema.layout);
        for (const GridCells& cells : cellsOf(kgrid_init(context, tetel), tetel.schema.layout))
            cells.text(cells.read(blank));
    };
    ASSERT_NO_THROW(run());
    // Without this check the optional choice in run could be skipped unnoticed, and the damage to
    // tetel.gen would be tried without its field in use.
    EXPECT_TRUE(query.find("tetel", "_GENER09"));
    for (const char* name : {"def_report.dbf", "tetel.grd", "tetel.gen"}) {
        const QString path = findInFolders(folders, name).value_or(QString());
        ASSERT_FALSE(path.isEmpty()) << name;
        // The folder of special grids.
        context.specspath = folderOf(path);
        // The folder of special grids has just changed, so the sound files are run again before
        // the first damaged copy.
        ASSERT_NO_THROW(run());
        const int refused =
            expectEachReadOrRefused(folderOf(path), path, damagedCopiesOf(readFile(path), 40), run);
        EXPECT_GT(refused, 10) << name;
    }
}

} // namespace
} // namespace talvoro::test
