/*
 * Works out the income tax to withhold for the month. withholdIncomeTax picks the tax bands in
 * force and then follows one of three paths: before 2012, in 2012, and after it. The paths project
 * the month's income to a year, tax that, and bring the result back to a month, with shortcuts for
 * some employees. Credits and allowances come last, because they build on the tax or band rate
 * already found. The worksheet must hold the month's taxable amounts by then, and it receives
 * szjahavi, evesber and the super-gross base.
 */
#include "payroll/rules/calculation/worksheet.h"

#include "platform/value/text.h"

namespace talvoro::pay {

namespace {

using Bands = std::vector<Szjatabl>;

/// From 2010 to 2012 the tax base included the employer's contributions.
constexpr Money superGross = 1.27_m;

Bands bandsOfMonth(const PayInputs& in)
{
    // The months are compared as text, so the padding is needed: "09" sorts before "10", but "9"
    // would not.
    const QString month = zeroPadded(in.month, 2);
    const auto latest = std::find_if(in.szjatabl.rbegin(), in.szjatabl.rend(),
                                     [&](const Szjatabl& band) { return band.ho <= month; });
    if (latest == in.szjatabl.rend())
        refusePay("a hónapra nincs SZJA sáv!");
    Bands bands;
    // Keeps the latest set alone. With sets starting in "01" and "07", month 8 takes those of
    // "07". This relies on the table listing later months last.
    std::ranges::copy_if(in.szjatabl, std::back_inserter(bands),
                         [&](const Szjatabl& band) { return latest->ho <= band.ho && band.ho <= month; });
    return bands;
}

Fraction szja_kalk(const Bands& bands, const Fraction& annual)
{
    Fraction tax;
    for (const Szjatabl& band : bands) {
        // Taxes the slice of income inside the band. With 10 percent up to 1,000,000 and 20
        // percent above, 1,500,000 pays 100,000 + 100,000. The bands must ascend, as the loop
        // stops at the one that holds the income.
        tax += percentOf(smaller(annual, band.ig) - band.tol, band.szaz);
        if (annual <= band.ig)
            break;
    }
    return tax;
}

/// The year's tax on the whole income, on its regular part, and on what only raises the band.
struct AnnualTax {
    Money whole;
    Money regular;
    Money untaxed;

    /// All the tax of the month's non-regular income, and a twelfth of the rest.
    Fraction monthly() const { return larger(0, roundToWhole(whole - regular + regular / 12) - untaxed / 12); }
};

// Every year but 2012.

Money familyIncome(const PayInputs& in)
{
    return (in.year == 2009 || in.year == 2010) && in.month >= 9 ? in.szem_ev.csaladip : 0;
}

/// Gives the rate of the band that the allowances are valued at.
Money taxByBands(const PayInputs& in, const Bands& bands, Worksheet& w)
{
    const Money factor = in.year == 2010 || in.year == 2011 ? superGross : 1;
    const Money pension = in.year < 2011 ? in.szem_ev.nyugdij_ho : 0;
    // Regular income is taken twelve times and non-regular income once: 300,000 and 100,000 make
    // 3,600,000 and 3,700,000 when nothing else applies.
    const Fraction regular = 12 * (factor * w.szjaalapm() + familyIncome(in) + pension);
    w.evesber = regular + factor * w.nemrendm;

    // The 2011 allowance lowers the base and not the tax. It is monthly, hence the factor of 12
    // where it is subtracted below.
    Money csalkedv;
    if (in.year == 2011)
        w.gyerkedvm = csalkedv =
            roundToWhole(smaller(in.szem_ev.gyerkedv, factor * (w.szjaalapm() + w.nemrendm)));

    if (in.szem_ev.szja == 0)
        return bands.front().szaz;
    // Any other setting taxes the month directly at the top band's rate, without a projection to
    // the year.
    if (in.szem_ev.szjasav != "A") {
        w.szjahavi = roundToWhole(percentOf(w.taxableIncome(), bands.back().szaz));
        return bands.back().szaz;
    }
    const auto taxOf = [&](const Fraction& annual) { return roundToWhole(szja_kalk(bands, annual)); };
    const auto taxOfUntaxed = [&](Money monthly) { return monthly.isZero() ? 0 : taxOf(12 * monthly); };
    // With 700,000 on the whole income, 600,000 on the regular part and 120,000 on the untaxed,
    // the month pays 100,000 + 50,000 - 10,000 = 140,000.
    w.szjahavi = AnnualTax{taxOf(w.evesber - 12 * csalkedv), taxOf(regular - 12 * csalkedv),
                           taxOfUntaxed(pension) + taxOfUntaxed(familyIncome(in))}
                     .monthly();
    return bands.front().szaz;
}

// 2012, when only the income above a threshold was super-grossed.

constexpr int threshold2012 = 2'424'000;
constexpr int rate2012 = 16;

Fraction taxOf2012(const Fraction& income, const Fraction& ofWhichSuperGrossed)
{
    // The part above the threshold is raised by 27 percent before the rate applies. An income of
    // 3,000,000 has 576,000 above it, so 3,155,520 is taxed.
    return percentOf(income + (superGross - 1) * ofWhichSuperGrossed, rate2012);
}

Fraction szja2012(const Fraction& annual, Worksheet& w)
{
    // The worksheet gets a twelfth of the excess. Without an excess it keeps what an earlier call
    // wrote.
    const Fraction excess = larger(0, annual - threshold2012);
    if (excess > 0)
        w.spbruttalapm = excess / 12;
    return taxOf2012(annual, excess);
}

void taxIn2012(const PayInputs& in, const Bands& bands, Worksheet& w)
{
    const SzemEv& employee = in.szem_ev;
    const Money declared = employee.szjasav != "A" ? employee.supbruttal : 0;
    const Fraction regular = 12 * (w.szjaalapm() + employee.nyugdij_ho + (superGross - 1) * declared);
    w.evesber = regular + w.nemrendm;

    const bool isAboveThreshold = w.evesber > threshold2012;
    // With a declared super-gross base and nothing but regular wages, the month is taxed by
    // itself. The base is the declared amount or the excess over 202,000, whichever is larger.
    if (isAboveThreshold && !declared.isZero() && w.nemrendm.isZero() && employee.nyugdij_ho.isZero()) {
        w.spbruttalapm = larger(declared, w.szjaalapm() - threshold2012 / 12);
        w.szjahavi = taxOf2012(w.szjaalapm(), w.spbruttalapm);
        return;
    }
    // The whole income decides the method for all three amounts, so their differences stay
    // comparable.
    const auto taxOf = [&](const Fraction& annual) {
        return roundToWhole(isAboveThreshold ? szja2012(annual, w) : szja_kalk(bands, annual));
    };
    // In this order: the last amount above the threshold gives the super-gross base.
    w.szjahavi = AnnualTax{taxOf(w.evesber), taxOf(regular), taxOf(12 * employee.nyugdij_ho)}.monthly();
}

void grantFamilyAllowanceOf2012(const PayInputs& in, Worksheet& w)
{
    if (in.szem_ev.gyerkedv <= 0)
        return;
    // In 2012 the allowance cuts the tax: 100,000 is worth 16,000, but no more than the tax
    // itself. So szjahavi has to be final before this runs.
    w.gyerkedvm = roundToWhole(smaller(percentOf(in.szem_ev.gyerkedv, rate2012), w.szjahavi));
    w.szjahavi -= w.gyerkedvm;
}

} // namespace

void withholdIncomeTax(const PayInputs& in, Worksheet& w)
{
    const Bands bands = bandsOfMonth(in);
    if (in.year < 2012) {
        taxByBands(in, bands, w);
        grantTaxCredits(in, w);
    } else if (in.year == 2012) {
        taxIn2012(in, bands, w);
        grantFamilyAllowanceOf2012(in, w);
    } else {
        // The later years need the band's rate to value the allowances, while the path before 2012
        // ignores it.
        const Money bandRate = taxByBands(in, bands, w);
        grantTaxAllowances(in, w, bandRate);
    }
}

} // namespace talvoro::pay
