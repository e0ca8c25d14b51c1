#include "query/small_client.h"

#include "platform/desktop/path.h"
#include "query/rules/saved_query.h"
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
        const int refused = expectEachReadOrRefused(own.path(), copy, damagedCopiesOf(sound, 60), [&] {
            query = Query(context, structure, defaultFormats(context));
            load_lek_file(context, query, copy);
            result();
        });
        EXPECT_GT(refused, 10) << name;
    }
}

} // namespace
} // namespace talvoro::test
