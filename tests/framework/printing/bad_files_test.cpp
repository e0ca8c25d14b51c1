/*
 * Hands damaged layouts and a damaged printers.mem to the code that reads them, and accepts either
 * a normal result or a refusal. Each test builds its altered copies from a sound text and passes
 * them to expectEachReadOrRefused, together with a closure that reads the file again and prints
 * from it. The path given to that helper and the one the closure reads therefore have to be the
 * same. Where the number of refusals matters, the helper's result is checked too.
 */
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
    // Takes the layouts at 0, 9, 18 and so on; the index also goes into damagedCopiesOf, so that
    // argument differs from layout to layout.
    for (qsizetype index = 0; index < layouts.size(); index += 9) {
        const QString& shipped = layouts[index];
        const QString copy = own / fileNameOf(shipped);
        writeFile(copy, readFile(shipped));
        // The copy stands alone in its temporary folder, so a layout that it refers to by name is
        // looked up beside the shipped one.
        const auto others = [&](const QString& name) {
            return findInFolders({folderOf(shipped)}, name + ".toml");
        };
        const int refused =
            expectEachReadOrRefused(own.path(), copy, damagedCopiesOf(readFile(shipped), 40, index), [&] {
                paginate(context, runReport(context, readLayout(copy, others), {}));
            });
        // Without a lower bound the test would also pass if hardly any of the damage were refused.
        EXPECT_GT(refused, 10) << shipped.toStdString();
        expectEachReadOrRefused(own.path(), copy, extremeNumbersOf(readFile(shipped)),
                                [&] { paginate(context, runReport(context, readLayout(copy, others), {})); });
    }
}

/// Sizes, widths and heights of every kind, over the cards' rows, so that a page can be made too small for a
/// line.
constexpr char measuredLayout[] = R"toml(
size = 9
title = "Karton {tol}"
values = { tol = "D" }
columns = [{ value = "szsz", width = 8 }, "kelt", { value = "szoveg", width = 30 }, "tart+", "kov+"]
page_head = [{ widths = [35, 0, 30] }, ["a", "b", "c"], { cells = ["x", "y"], height = 12 }]
summary = [{ text = "Összesen", under = { tart = "{sum(tart)}" }, size = 14 }, { chart = 90 }]

[[group]]
by = "szsz"
head = "{szsz} ({count()} tétel)"
)toml";

TEST_F(BadFiles, ExtremeMeasuresInALayoutArePrintedOrRefused)
{
    // Accounts change after every seven rows: rows 0 to 6 get 311, rows 35 to 39 get 316, so the
    // group heads are exercised too.
    for (int row = 0; row < 40; ++row)
        item(QString::number(311 + row / 7), "Őszi számla", row * 1000, row);
    const TempFolder own;
    const QString path = own / "lista.toml";
    writeFile(path, measuredLayout);
    const auto print = [&] { paginate(context, runReport(context, readLayout(path), data)); };
    // If the sound layout failed, every damaged copy could be refused for that same reason and the
    // checks below would mean nothing.
    ASSERT_NO_THROW(print());
    expectEachReadOrRefused(own.path(), path, extremeNumbersOf(measuredLayout), print);
    expectEachReadOrRefused(own.path(), path, damagedCopiesOf(measuredLayout, 60), print);
}

TEST_F(BadFiles, ALayoutNestedFarDeeperThanAnyRealOneIsRefused)
{
    const TempFolder own;
    const QString path = own / "lista.toml";
    const int depth = 300'000;
    // With a depth of 2 this would be "a.a.a", one name more than the depth.
    const QByteArray key = QByteArray("a.").repeated(depth) + "a";
    // Depth is reached by dotted keys, table headers, inline tables and arrays in turn. Brackets
    // and braces close as often as they open, so no copy is merely cut short.
    const std::vector<QByteArray> copies{
        measuredLayout + ("\n" + key + " = 1\n"),
        measuredLayout + ("\n[" + key + "]\n"),
        measuredLayout + ("\n[[" + key + "]]\n"),
        measuredLayout + ("\nx = { " + key + " = 1 }\n"),
        measuredLayout + ("\nx = " + QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth) + "\n"),
        measuredLayout + ("\nx = " + QByteArray("{a=").repeated(depth) + "1" + QByteArray("}").repeated(depth)),
    };
    writeFile(path, measuredLayout);
    const auto print = [&] { paginate(context, runReport(context, readLayout(path), data)); };
    EXPECT_EQ(expectEachReadOrRefused(own.path(), path, copies, print), std::ssize(copies));

    // Points in texts and comments are no keys.
    writeFile(path, "# " + key + "\n" + QByteArray(measuredLayout).replace("Karton {tol}", key));
    EXPECT_NO_THROW(readLayout(path));
}

TEST_F(BadFiles, ADamagedPrinterFileStillGivesControls)
{
    const QString path = folder / "printers.mem";
    // The copies are made from the contents read before the call starts, so damage does not add up
    // from one copy to the next.
    expectEachReadOrRefused(context.programpath, path, damagedCopiesOf(readFile(path), 80), [&] {
        PrinterControls::load(context);
        deviceOfPort(context, "LPT1");
    });
}

} // namespace
} // namespace talvoro::test
