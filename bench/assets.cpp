/*
 * Times depreciation and the investment mirror together on registers of two sizes and reports the
 * larger time over the smaller. Each size gets its own folder and screen, and its tables are
 * committed before the register is opened on them. Filling is thus outside the timing, of which
 * the best of three runs counts. Ten times the assets may take up to twelve times as long.
 */
#include "comparison.h"

#include "assets/rules/asset_lists.h"
#include "assets/rules/depreciation_run.h"
#include "class/look.h"
#include "class/screen.h"
#include "rows/setup.h"
#include "rows/sztukor.h"

namespace talvoro::bench {
namespace {

/// Each asset has ten years of depreciation behind it.
void fillRegister(Context& context, int count)
{
    Change change(context.workstation);
    change.create<Setup>(tablePath<Setup>(context));
    change.create<Sztukor>(tablePath<Sztukor>(context));
    change.create<Mozgnem>(tablePath<Mozgnem>(context));
    // The same row type serves two tables; this one gets no rows here.
    change.create<Ecsek>(tablePath<Ecsek>(context, "ecsek_a"));
    const auto eszkoz = change.create<Eszkoz>(tablePath<Eszkoz>(context));
    const auto bruttov = change.create<Bruttov>(tablePath<Bruttov>(context));
    const auto ecsek = change.create<Ecsek>(tablePath<Ecsek>(context));
    const Date since(2016, 1, 1);
    for (int asset = 0; asset < count; ++asset) {
        const QString leltari = zeroPadded(asset, 4);
        // The three tables agree: 100,000 less ten yearly rows of 2,000, from 2016 to 2025, leaves
        // 80,000.
        change.add(eszkoz, {.leltari = leltari,
                            .uzembehely = since,
                            .kulcs_szam = 2,
                            .brutto = 100'000,
                            .netto_szam = 80'000});
        change.add(bruttov, {leltari, since, "1", 100'000});
        for (int year = 2016; year < 2026; ++year)
            change.add(ecsek, {leltari, Date(year, 12, 31), 2'000});
    }
    change.commit();
}

double secondsToDepreciateAndMirror(int count)
{
    const WorkFolder folder;
    makeCommitRoot(folder.path());
    Screen screen;
    Context& context = screen.context;
    context.enter(folder.path(), "2026");
    fillRegister(context, count);
    const AssetRegister assets{context};
    return bestSecondsOf(3, [&] {
        const auto run = computeDepreciation(assets, accountingLaw, Date(2026, 12, 31), AssetRange(assets));
        // A run that gives no result fails here too, before its rows are counted.
        require(run && std::ssize(run->rows) == count, "every asset is depreciated");
        investmentMirror(context, 2026, false);
    });
}

const Comparison depreciation("depreciation and mirror: 10,000 assets over 1,000", 12, [] {
    look::apply();
    return ratioOf(secondsToDepreciateAndMirror(10'000), secondsToDepreciateAndMirror(1'000));
});

} // namespace
} // namespace talvoro::bench
