/*
 * Times calculating and storing one employee's December, among 900 employees and among 90. The
 * work is the same in both, so the time may at most double with the larger tables.
 */
#include "pay_office.h"

namespace talvoro::bench {
namespace {

void hire(Change& change, const PayTables& tables, const QString& szekod)
{
    change.add(tables.szemely, {.szekod = szekod, .szeneve = szekod});
    change.add(tables.szem_ev, {.szekod = szekod,
                                .torzsber = 500'000,
                                .bertip = "H",
                                .fogl_visz = "20",
                                .adojova = "N",
                                .szjasav = "A",
                                .szja = 1,
                                .tbjarulek = true});
    for (int month = 1; month <= 12; ++month) {
        const QString ho = zeroPadded(month, 2);
        change.add(tables.ledolgoz, {.szkod = szekod, .ho = ho, .ledolg = 160, .n1 = 20});
        change.add(tables.berpot, {szekod, ho, "05", 10'000});
        change.add(tables.berlev, {szekod, ho, "05", 0, 100});
        change.add(tables.cafet_szeh, {szekod, ho, "01", 20'000});
        // Only the keys are set; the amounts are left to the calculation.
        change.add(tables.ber, {.szekod = szekod, .ho = ho});
    }
}

double secondsToPayADecember(int employees)
{
    PayOffice office(employees, hire);
    // Each of the twenty runs takes the next employee, 001 to 020, so none meets a December
    // already stored. The office therefore needs at least twenty employees.
    int employee = 0;
    return bestSecondsOf(20, [&] {
        require(szamfejt(office.tables, {zeroPadded(++employee, 3), "12"}) == PayRun::Stored,
                "the pay is stored");
    });
}

const Comparison december("one employee's December calculated and stored: among 900 over among 90", 2,
                          [] { return ratioOf(secondsToPayADecember(900), secondsToPayADecember(90)); });

} // namespace
} // namespace talvoro::bench
