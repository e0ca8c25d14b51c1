#include "payroll/rules/calculation/worksheet.h"

#include <utility>

namespace talvoro::pay {

namespace {

Fraction waiveTax(Worksheet& w)
{
    return std::exchange(w.szjahavi, 0);
}

/// The allowance is recorded in full even where the tax is less.
Fraction reduceTax(Worksheet& w, Money allowance)
{
    takeFrom(w.szjahavi, allowance);
    return allowance;
}

/// Only a wholly exempt income is computed; above the limits the bookkeeper is told.
void exemptTheYoung(const PayInputs& in, Worksheet& w)
{
    if (in.year >= 2022 && isUnder(25, in)) {
        if (w.szjaalapm() <= 576'601)
            w.szja25alattm = waiveTax(w);
        else
            w.warn("25 év alatti SZJA kedvemény nincs leprogramozva", Icon::Stop);
    } else if (in.year >= 2023 && in.claimsYoungMothersExemption && isUnder(30, in)) {
        if (w.szjaalapm() < 499'952)
            w.szja30anyam = waiveTax(w);
        else
            w.warn("30 év alatti anya SZJA kedvemény nincs leprogramozva", Icon::Stop);
    }
}

/// Gives what the tax could not absorb.
Fraction grantFamilyAllowance(const Fraction& allowance, Worksheet& w)
{
    w.gyerkedvm = truncateToWhole(smaller(allowance, w.szjahavi));
    w.szjahavi -= w.gyerkedvm;
    return truncateToWhole(allowance) - w.gyerkedvm;
}

void setOffAgainstContributions(const PayInputs& in, Fraction csked, Worksheet& w)
{
    const auto setOff = [&](Fraction& contribution) { return csked > 0 ? takeFrom(contribution, csked) : 0; };
    w.csk_tebjm = setOff(w.egbiztm);
    csked -= w.csk_tebjm;
    w.csk_pebjm = setOff(w.egbizt2m);
    csked -= w.csk_pebjm;
    // The single contribution took the pension contribution's place, also in the record.
    w.csk_nyugdm = setOff(w.nyug8);
    if (hasSingleContribution(in))
        w.csk_nyugdm = setOff(w.tbjarm);
}

} // namespace

void grantTaxAllowances(const PayInputs& in, Worksheet& w, Money bandRate)
{
    const SzemEv& employee = in.szem_ev;
    if (in.year >= 2022 && employee.netak == 1)
        w.netakm = waiveTax(w);
    if (in.year >= 2015 && employee.elsohazas == 1)
        w.elsohazasm = reduceTax(w, roundToWhole(percentOf(in.evpar.elsohazas, bandRate)));
    exemptTheYoung(in, w);
    if (employee.sulyosfogy == 1)
        w.sulyfoszjam = reduceTax(w, roundToWhole(percentOf(in.evpar.minber, 5)));
    if (employee.gyerkedv > 0) {
        const Fraction csked = grantFamilyAllowance(percentOf(employee.gyerkedv, bandRate), w);
        if (in.year >= 2014)
            setOffAgainstContributions(in, csked, w);
    }
}

} // namespace talvoro::pay
