#include "comparison.h"

#include "class/look.h"
#include "class/screen.h"
#include "platform/desktop/path.h"
#include "returns/rules/m_sheet/run.h"
#include "returns/rules/m_sheet/sheet.h"
#include "returns/rules/years.h"
#include "rows/u_setup.h"

namespace talvoro::bench {
namespace {

template <RowStruct... R>
void createEmpty(Context& context, Change& change)
{
    (change.create<R>(tablePath<R>(context)), ...);
}

void payForAYear(Context& context, int employees)
{
    Change change(context.workstation);
    createEmpty<Ceg, Varos, Orszag, Berjogv, Mpenztar, Berhisjg, Alkalmi, Kozter, Eltart, USetup>(context,
                                                                                                  change);
    change.create<Evpar>(tablePath<Evpar>(context, "evpar25"));
    change.add(change.create<Berjov>(tablePath<Berjov>(context)), {.jov_kod = "01", .ber = "I", .a08 = 365});
    const TableOf<Szemely> szemely = change.create<Szemely>(tablePath<Szemely>(context));
    const TableOf<SzemEv> szem_ev = change.create<SzemEv>(tablePath<SzemEv>(context));
    const TableOf<Ber> ber = change.create<Ber>(tablePath<Ber>(context));
    const TableOf<Berpot> berpot = change.create<Berpot>(tablePath<Berpot>(context));
    for (int employee = 1; employee <= employees; ++employee) {
        const QString code = zeroPadded(employee, 3);
        change.add(szemely, {.szekod = code, .szeneve = "Minta Anna"});
        change.add(szem_ev, {.szekod = code, .fogl_visz = "20", .adojova = "N"});
        for (int month = 1; month <= 12; ++month) {
            const QString ho = zeroPadded(month, 2);
            change.add(ber, {.szekod = code, .ho = ho, .rendjov = 400'000, .eba_alap = 400'000});
            change.add(berpot, {.szekod = code, .ho = ho, .jogkod = "01", .szamfejt = 10'000});
        }
    }
    change.commit();
}

double secondsFor(int employees)
{
    look::apply();
    const WorkFolder folder;
    Screen screen;
    Context& context = screen.context;
    context.programpath = context.rendszerpath = folder.path();
    context.enter(folder.path(), "2025");
    context.datapath = folder.path(); // one folder, so that one Change can make every table
    payForAYear(context, employees);
    const double seconds = bestSecondsOf(3, [&] {
        writeMSheets(context, "2508", formsOf(2025, 6).m, {2025, "06"});
    });
    require(filesIn(folder.path(), "*.imp").size() == employees, "every employee has a sheet");
    return seconds;
}

const Comparison sheets("M sheets of a month: 900 employees over 90", 15,
                        [] { return ratioOf(secondsFor(900), secondsFor(90)); });

} // namespace
} // namespace talvoro::bench
