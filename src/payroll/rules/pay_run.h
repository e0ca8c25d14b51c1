#pragma once

#include "payroll/rules/calculation/pay_calculation.h"
#include "payroll/rules/employee_month.h"
#include "payroll/rules/year_tables.h"
#include "rows/bernyp.h"
#include "rows/cafet.h"
#include "rows/cafet_szem.h"
#include "rows/eltart.h"

namespace talvoro {

/// What the time sheet and the pay calculation read and write.
struct PayTables {
    Context& context;

    TableOf<Ev> ev = openCalendar(context, context.year());
    TableOf<Evpar> evpar = openYearParameters(context, context.year());
    TableOf<Szjatabl> szjatabl = openTaxBands(context, context.year());
    TableOf<Cafet> cafet = nuse<Cafet>(context);
    TableOf<CafetEv> cafet_ev = openCafeteriaRates(context, context.year());
    TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
    TableOf<Berjov> berjov = nuse<Berjov>(context);
    TableOf<Berlevt> berlevt = nuse<Berlevt>(context);

    TableOf<Szemely> szemely = nuse<Szemely>(context);
    TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
    TableOf<Eltart> eltart = nuse<Eltart>(context);
    TableOf<Ledolgoz> ledolgoz = nuse<Ledolgoz>(context);
    TableOf<Berpot> berpot = nuse<Berpot>(context);
    TableOf<Berlev> berlev = nuse<Berlev>(context);
    TableOf<CafetSzem> cafet_szem = nuse<CafetSzem>(context);
    TableOf<CafetSzeh> cafet_szeh = nuse<CafetSzeh>(context);
    TableOf<Ber> ber = nuse<Ber>(context);
    TableOf<Bernyp> bernyp = nuse<Bernyp>(context);
};

enum class PayRun {
    Stored,
    Locked,  ///< another workstation holds the pay record or an item
    Refused, ///< or failed in any other way
};

/// "Számfejt": calculates the month from its saved time record, and stores all of the result or nothing. The
/// warnings are shown afterwards.
[[nodiscard]] PayRun szamfejt(PayTables& tables, const EmployeeMonth& of);

} // namespace talvoro
