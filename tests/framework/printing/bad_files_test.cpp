#include "cards.h"

#include "framework/text_list.h"
#include "platform/desktop/path.h"
#include "platform/report/printout.h"
#include "support/main/damaged_files.h"

namespace talvoro::test {
namespace {

using BadFiles = Cards;

TEST_F(BadFiles, EveryDamagedLayoutIsPrintedOrRefused)
{
    const TempFolder own;
    const QStringList layouts = shippedLayouts();
    for (qsizetype index = 0; index < layouts.size(); index += 9) {
        const QString& shipped = layouts[index];
        const QString copy = own / fileNameOf(shipped);
        writeFile(copy, readFile(shipped));
        const auto others = [&](const QString& name) {
            return findInFolders({folderOf(shipped)}, name + ".toml");
        };
        const int refused =
            expectEachReadOrRefused(own.path(), copy, damagedCopiesOf(readFile(shipped), 40, index), [&] {
                paginate(context, runReport(context, readLayout(copy, others), {}));
            });
        EXPECT_GT(refused, 10) << shipped.toStdString();
    }
}

TEST_F(BadFiles, ADamagedPrinterFileStillGivesControls)
{
    const QString path = folder / "printers.mem";
    expectEachReadOrRefused(context.programpath, path, damagedCopiesOf(readFile(path), 80), [&] {
        PrinterControls::load(context);
        deviceOfPort(context, "LPT1");
    });
}

} // namespace
} // namespace talvoro::test
