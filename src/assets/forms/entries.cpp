/*
 * Fills a Catalogue with the names under which the asset forms, the posting runs and a general
 * query can be called, first through the two functions that register forms, then with entries of
 * its own.
 */
#include "assets/forms/entries.h"

#include "assets/rules/asset_lists.h"
#include "assets/rules/asset_posting.h"

namespace talvoro {

void addAssetsEntries(Catalogue& catalogue)
{
    addRegisterForms(catalogue);
    addAssetRunForms(catalogue);

    // The list dialog starts these with its year and its tick.
    const auto addRun = [&](const char* name, void (*run)(Context&, int, bool)) {
        // The entry keeps its own copy of run, since it is called after addRun has returned.
        catalogue.add(name, [run](Context& context, const Arguments& arguments) {
            run(context, arguments[0].integer(context.year()), arguments[1].logical());
        });
    };
    addRun("btukor", [](Context& context, int year, bool perAsset) {
        output(context, investmentMirror(context, year, perAsset));
    });
    addRun("ecs_kont", ecs_kont);
    addRun("akt_kont", akt_kont);

    catalogue.add("eszk_alt", [](Context& context) {
        context.run("leker", {"eszkoz", "eszkoz", {}, {}, "Eszközök általános lekérdezése"});
    });
}

} // namespace talvoro
