/*
 * Lowers the month's income tax of the years up to 2011, in two steps on the same `szjahavi`.
 * First the employee's credit is worked out from the table row of the pay's year and subtracted;
 * then, up to 2010, the family allowance takes from what is left. The order matters, as the second
 * step is bounded by the tax that the first leaves.
 */
#include "payroll/rules/calculation/worksheet.h"

namespace talvoro::pay {

namespace {

struct CreditYear {
    int year;
    Money full;     ///< a month
    Money phaseOut; ///< from this annualised income the credit shrinks by `slope`,
    Money upper;    ///< and from this one there is none
    Money slope;
    Money yearToDateLimit;
    Money yearToDateFactor = 1;
    Money supplementUpper = 0; ///< of the years that had the supplementary credit
};

constexpr CreditYear creditYears[] = {
    {2006, 9'000, 1'350'000, 1'950'000, 0.18_m, 1'950'000, 1, 1'302'400},
    {2007, 9'000, 1'500'000, 2'100'000, 0.18_m, 1'950'000, 1, 1'561'600},
    {2008, 11'340, 1'250'000, 2'762'000, 0.09_m, 2'762'000},
    {2009, 11'340, 1'250'000, 2'762'000, 0.09_m, 2'762'000},
    {2010, 15'100, 3'188'000, 4'698'000, 0.09_m, 4'698'000},
    {2011, 12'100, 2'750'000, 3'960'000, 0.12_m, 3'960'000, 1.27_m},
};

Fraction incomeToDate(const PayInputs& in, const Worksheet& w)
{
    // Before 2011 twelve months of pension count towards the yearly limit as well.
    Fraction income = w.taxableIncome() + (in.year < 2011 ? 12 * in.szem_ev.nyugdij_ho : 0);
    for (const Ber& earlier : in.earlierPay)
        income += earlier.rendjov + earlier.nemrend + earlier.beteg;
    return income;
}

Fraction ado_jovair(const CreditYear& rule, const Worksheet& w)
{
    if (rule.year <= 2007 && w.evesber < 600'000)
        return w.szjahavi;
    if (w.evesber >= rule.upper)
        return 0;
    // In 2008 an annualised 2'000'000 is 750'000 past the start, so the credit is 11'340 - 0.09 *
    // 750'000 / 12 = 5'715.
    return rule.full - rule.slope * larger(0, w.evesber - rule.phaseOut) / 12;
}

Fraction ado_kedv_kieg(const CreditYear& rule, const Worksheet& w)
{
    constexpr int full = 28'080;
    constexpr int phaseOut = 1'000'000;
    const Fraction ado_al = w.taxableIncome();
    if (ado_al < 50'000 || ado_al > 83'333 || w.evesber < 636'000 || w.evesber >= rule.supplementUpper)
        return 0;
    // The yearly amount grows with income up to 28'080 and is granted by twelfths: 700'000 at 0.18
    // gives 18'000, so 1'500 a month.
    if (w.evesber < phaseOut)
        return smaller(full, (w.evesber - 600'000) * rule.slope) / 12;
    return (full - (w.evesber - phaseOut) * rule.slope) / 12;
}

void grantEmployeeCredit(const PayInputs& in, const CreditYear& rule, Worksheet& w)
{
    const Fraction ber_sum = incomeToDate(in, w);
    if (rule.yearToDateFactor * ber_sum >= rule.yearToDateLimit)
        return;
    if (rule.year >= 2008) {
        // The floor of 0 keeps a negative credit from adding to the tax, since `takeFrom` bounds
        // only from above.
        w.adojovam = takeFrom(w.szjahavi, larger(0, ado_jovair(rule, w)));
    } else if (w.evesber < rule.yearToDateLimit) {
        w.adojovam = ado_jovair(rule, w);
        if (in.szem_ev.adojova == "K" && ber_sum < 1'302'400)
            w.nyugkedvm = ado_kedv_kieg(rule, w);
        w.szjahavi -= w.adojovam + w.nyugkedvm;
    }
}

} // namespace

void grantTaxCredits(const PayInputs& in, Worksheet& w)
{
    for (const CreditYear& rule : creditYears)
        if (rule.year == in.year && in.szem_ev.adojova != "N")
            grantEmployeeCredit(in, rule, w);

    // In 2011 the family allowance has already reduced the base.
    if (in.year <= 2010) {
        // Tax at or below zero grants nothing.
        w.gyerkedvm = larger(0, smaller(in.szem_ev.gyerkedv, w.szjahavi));
        w.szjahavi -= w.gyerkedvm;
    }
}

} // namespace talvoro::pay
