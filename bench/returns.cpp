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
    createEmpty<Ceg, Varos, Orszag, Berjogv, Mpenztar, Berhisjg, Alkalmi, Kozter, Eltart>(context, change);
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

/// A client of the office in a folder of its own, whose employees have a year of pay. Every client's sheets go
/// to the office's program folder, so that the clients compared write into one folder of one disk: how long a
/// new file takes there depends on the folder.
class PaidClient {
public:
    PaidClient(const WorkFolder& office, const QString& name, int employees)
        : m_office(office), m_name(name), m_employees(employees)
    {
        Context& context = m_screen.context;
        const QString folder = office / name;
        makeFolder(folder);
        context.programpath = office.path();
        context.rendszerpath = folder;
        context.enter(folder, "2025");
        context.datapath = folder; // one folder, so that one Change can make every table
        payForAYear(context, employees);
        if (!fileExists(tablePath<USetup>(context))) {
            Change change(context.workstation);
            createEmpty<USetup>(context, change);
            change.commit();
        }
    }

    void writeSheets() { writeMSheets(m_screen.context, "2508", formsOf(2025, 6).m, {2025, "06"}); }

    void check() const
    {
        require(filesIn(m_office.path(), m_name + "_*.imp").size() == m_employees,
                "every employee has a sheet");
    }

private:
    const WorkFolder& m_office;
    QString m_name;
    int m_employees;
    Screen m_screen;
};

const Comparison sheets("M sheets of a month: 900 employees over 90", 15, [] {
    look::apply();
    const WorkFolder office;
    PaidClient large(office, "nagy", 900);
    PaidClient small(office, "kis", 90);
    // The first writing makes the files; the month's later ones replace them.
    const double largeMaking = secondsOf([&] { large.writeSheets(); });
    const double smallMaking = secondsOf([&] { small.writeSheets(); });
    std::printf("  making the files: %.4g s against %.4g s\n", largeMaking, smallMaking);
    const auto [largeSeconds, smallSeconds] = bestSecondsInTurns(
        5, [&] { large.writeSheets(); }, [&] { small.writeSheets(); }, 10);
    large.check();
    small.check();
    return ratioOf(largeSeconds, smallSeconds);
});

} // namespace
} // namespace talvoro::bench
