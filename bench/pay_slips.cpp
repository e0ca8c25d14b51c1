/*
 * Times the printing of December's pay slips in an office of 900 employees and in one of 90. Both
 * offices are filled with a full year of pay before the timing, which then alternates between
 * them. Ten times the employees may take up to twelve times as long.
 */
#include "pay_office.h"

#include "payroll/rules/pay_lists.h"

namespace talvoro::bench {
namespace {

/// A year of an employee's pay as the calculation leaves it: every month's record and its items.
void payAYear(Change& change, const PayTables& tables, const QString& szekod)
{
    change.add(tables.szemely, {.szekod = szekod, .szeneve = "Minta Anna " + szekod, .adoszam = "8123456789"});
    change.add(tables.szem_ev, {.szekod = szekod, .fogl_visz = "20", .szabi = 20});
    for (int month = 1; month <= 12; ++month) {
        const QString ho = zeroPadded(month, 2);
        change.add(tables.ledolgoz, {.szkod = szekod, .ho = ho, .orak = "C 8C 8A 8A 8J 8", .ledolg = 160});
        change.add(tables.berpot, {szekod, ho, "05", 10'000, 10'000});
        change.add(tables.berlev, {szekod, ho, "01", 5'000, 0, 5'000});
        change.add(tables.cafet_szeh, {szekod, ho, "01", 20'000});
        // The amounts fit together: 500,000 and the berpot row's 10,000 make 510,000; less 76,500
        // and 94,350 that is 339,150; less 5,000 it is 334,150.
        change.add(tables.ber, {.szekod = szekod,
                                .ho = ho,
                                .havi = 500'000,
                                .alap = 500'000,
                                .brutto = 510'000,
                                .netto = 339'150,
                                .kifizet = 334'150,
                                .egyebl = 5'000,
                                .szja = 76'500,
                                .tbjar = 94'350,
                                .nyug_biz_a = 66'300,
                                .ledolg = 20,
                                .szabin = 2,
                                .betegnap = 1});
    }
}

void printDecembersSlips(PayOffice& office, int employees)
{
    // Both bounds are month 12, so the other eleven months are there only to be passed over.
    const OutputRequest slips = paySlips(office.context, {.hom1 = "12", .hom2 = "12"});
    // For 900 employees this asks for at least 22,500 rows.
    require(slips.data.rows.recordCount() >= 25 * employees, "every employee has a slip");
}

const Comparison slips("December's pay slips with a full year of pay records: 900 employees over 90", 12, [] {
    PayOffice large(900, payAYear);
    PayOffice small(90, payAYear);
    // In each of five turns the small office prints ten times, so both sides make 900 slips; its
    // time is then divided by ten.
    const auto [largeSeconds, smallSeconds] = bestSecondsInTurns(
        5, [&] { printDecembersSlips(large, 900); }, [&] { printDecembersSlips(small, 90); }, 10);
    return ratioOf(largeSeconds, smallSeconds);
});

} // namespace
} // namespace talvoro::bench
