#include "returns_office.h"
#include "support/main/damaged_files.h"

namespace talvoro::test {
namespace {

using BadFiles = ReturnsOffice;

TEST_F(BadFiles, ADamagedTableOfTheReturnsGivesAMessageAndNoFile)
{
    hire();
    const QString ki = folder / "ki";
    const QString tables[] = {tablePath<Szemely>(context), tablePath<Ber>(context), tablePath<SzemEv>(context),
                              tablePath<Kozter>(context)};
    for (const QString& table : tables) {
        const auto run = [&] {
            for (const QString& name : filesIn(ki))
                removeFile(joinPath(ki, name));
            context.workstation.forgetClosedTables();
            context.run("exp2508m");
            const QStringList told = said();
            for (const QString& message : told)
                EXPECT_TRUE(isHungarianMessage(message)) << message.toStdString();
            if (!told.isEmpty()) {
                EXPECT_EQ(filesIn(ki), QStringList());
                throw Failure(told.join(u'\n'));
            }
        };
        ASSERT_NO_THROW(run());
        const int refused =
            expectEachReadOrRefused(folderOf(table), table, damagedCopiesOf(readFile(table), 20), run);
        EXPECT_GT(refused, 5) << table.toStdString();
    }
}

} // namespace
} // namespace talvoro::test
