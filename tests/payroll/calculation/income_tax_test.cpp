/*
 * Checks the income tax of a month across the changes of rules by year: bands, credits, the
 * grossed-up base, and the personal and family allowances. The rows go through expectCases, and
 * one test adds a band to the inputs itself. Many cases differ by one forint or one day, because
 * several allowances end abruptly at a limit instead of tapering off.
 */
#include "pay_cases.h"

namespace talvoro::test {
namespace {

TEST(IncomeTax, IsATwelfthOfTheBandedTaxAndAllOfTheBonuses)
{
    // Regular pay is taxed as a year: 200,000 × 12 = 2,400,000 gives 306,000 + 252,000 = 558,000,
    // a twelfth of which is 46,500. A bonus enters once, so its whole 36,000 falls on the month. A
    // pension of 100,000 raises the band but its own 18 % is taken off again: 82,500 − 18,000 =
    // 64,500. In 2010 the base is first raised by 27 %.
    expectCases({
        {2008, 3, "", "szja=46500"},
        {2008, 3, "bonus=100000", "szja=82500"},
        {2008, 3, "szjasav=L", "szja=72000"},
        {2008, 3, "szja=0", "szja=0"},
        {2008, 3, "nyugdij_ho=100000", "szja=64500"},
        {2009, 8, "csaladip=100000", "szja=46500"},
        {2009, 9, "csaladip=100000", "szja=64500"},
        {2010, 3, "", "szja=65940"},
        {2010, 3, "gyerkedv=4000", "szja=61940 gyerkedv=4000"},
        {2011, 9, "gyerkedv=54000 nyugdij_ho=100000 csaladip=100000", "szja=46500 gyerkedv=54000"},
        {2013, 3, "bonus=100000", "szja=45000"},
    });
}

TEST(IncomeTax, TakesTheBandsOfTheMonth)
{
    for (const auto& [month, expected] : {std::pair{6, "szja=30000"}, {7, "szja=20000"}}) {
        PayInputs in = inputsOf(2025, month);
        // A band holds from its month until a later one replaces it, so June keeps 15 % and July
        // has 10 %.
        in.szjatabl.push_back({"07", 0, 999'999'999, 10});
        expectFields(calculatePay(in).ber, expected);
    }
}

TEST(IncomeTax, CreditsOf2006To2011)
{
    // The credit is 18 % of the pay up to a monthly ceiling, 9,000 in 2006, and cannot exceed the
    // tax. The extra nyugkedv ends where twelve times the pay passes 1,000,000: 83,333 × 12 is
    // 999,996, and 83,334 × 12 is 1,000,008. From 2009 on, one more forint of earlier income ends
    // the credit altogether.
    expectCases({
        {2006, 3, "adojova=I torzsber=45000", "adojova=8100 szja=0"},
        {2006, 3, "adojova=I torzsber=100000", "adojova=9000 szja=9000"},
        {2006, 3, "adojova=I torzsber=120000", "adojova=7650"},
        {2007, 3, "adojova=I torzsber=120000", "adojova=9000"},
        {2007, 3, "adojova=I torzsber=150000", "adojova=4500"},
        {2007, 3, "adojova=I torzsber=162500", "adojova=0"},
        {2006, 3, "adojova=K torzsber=52000", "nyugkedv=0"},
        {2006, 3, "adojova=K torzsber=53000", "nyugkedv=540 szja=0"},
        {2006, 3, "adojova=K torzsber=83333", "nyugkedv=2340"},
        {2006, 3, "adojova=K torzsber=83334", "nyugkedv=0"},
        {2006, 3, "adojova=K torzsber=80000 nyugdij_ho=10000", "nyugkedv=1140"},
        {2006, 3, "adojova=K torzsber=80000 earlier=1222400", "adojova=9000 nyugkedv=0"},
        {2008, 3, "adojova=I torzsber=50000", "adojova=9000 szja=0"},
        {2008, 3, "adojova=I torzsber=100000", "adojova=11340"},
        {2008, 3, "adojova=I torzsber=230000 bonus=2000", "adojova=0"},
        {2009, 3, "adojova=I earlier=2561999", "adojova=2715"},
        {2009, 3, "adojova=I earlier=2562000", "adojova=0"},
        {2010, 3, "adojova=I earlier=4497999", "adojova=15100"},
        {2010, 3, "adojova=I earlier=4498000", "adojova=0"},
        {2011, 3, "adojova=I earlier=2918110", "adojova=9120"},
        {2011, 3, "adojova=I earlier=2918111", "adojova=0"},
    });
}

TEST(IncomeTax, SuperGrossOf2012)
{
    // Only the pay above 202,000 is raised by 27 %: 302,000 + 27,000 = 329,000, and 16 % of it is
    // 52,640. A larger supbruttal replaces that excess, a smaller one does not: 150,000 gives
    // 342,500 × 16 % = 54,800.
    expectCases({
        {2012, 3, "torzsber=202000", "szja=32320 supbr_alap=0"},
        {2012, 3, "torzsber=302000 szja=0", "szja=52640 supbr_alap=100000"},
        {2012, 3, "torzsber=302000 szjasav=N supbruttal=50000", "szja=52640 supbr_alap=100000"},
        {2012, 3, "torzsber=302000 szjasav=N supbruttal=150000", "szja=54800 supbr_alap=150000"},
        {2012, 3, "torzsber=302000 szjasav=N supbruttal=100000 bonus=10000", "szja=60158 supbr_alap=127000"},
        {2012, 3, "torzsber=100000 szjasav=N supbruttal=50000", "szja=18160"},
        {2012, 3, "gyerkedv=62500", "szja=22000 gyerkedv=10000"},
    });
}

TEST(IncomeTax, AllowancesFrom2013)
{
    // An age exemption lasts through the month of the birthday and is gone in the next. Above its
    // limit it is lost whole, with a warning: 576,601 is exempt, 576,602 is taxed in full. A
    // first-marriage base of 33,335 gives 5,000 at 15 %.
    expectCases({
        {2021, 6, "netak=1 szuletett=2000.01.01", "szja=30000"},
        {2022, 6, "netak=1", "szja=0 netakszja=30000"},
        {2014, 6, "elsohazas=1", "szja=30000"},
        {2015, 6, "elsohazas=1", "szja=25000 elsohazas=5000"},
        {2022, 6, "szuletett=1997.06.01", "szja=0 szja25al=30000"},
        {2022, 7, "szuletett=1997.06.30", "szja=30000"},
        {2022, 6, "szuletett=", "szja=30000"},
        {2024, 6, "szuletett=2004.01.01 torzsber=576601", "szja25al=86490"},
        {2024, 6, "szuletett=2004.01.01 torzsber=576602 mother", "szja25al=0", "25 év alatti"},
        {2022, 6, "szuletett=1995.01.01 mother", "szja=30000"},
        {2023, 6, "szuletett=1993.06.01 mother torzsber=499951", "szja=0 szja30anya=74993"},
        {2023, 6, "szuletett=1993.06.01 mother torzsber=499952", "szja30anya=0", "30 év alatti"},
        {2023, 7, "szuletett=1993.06.01 mother", "szja=30000"},
        {2026, 6, "sulyosfogy=1 torzsber=40000", "szja=0 sulyfoszja=7500"},
    });
}

TEST(IncomeTax, TheFamilyAllowanceIsUsedOnce)
{
    // What the tax cannot absorb goes to the contributions from 2014, health before pension. An
    // allowance of 400,000 is worth 60,000: 30,000 clears the tax, 14,000 the health part, and
    // 16,000 of the 20,000 pension, leaving 4,000.
    expectCases({
        {2018, 6, "gyerkedv=133339", "szja=10000 gyerkedv=20000 csk_tebj=0"},
        {2013, 6, "gyerkedv=400000", "szja=0 gyerkedv=30000 csk_tebj=0"},
        {2014, 6, "gyerkedv=400000", "csk_tebj=8000 csk_pebj=6000 csk_nyugd=16000 egbizt=0 nyugdij8=4000"},
        {2018, 6, "gyerkedv=240000 szuletett=2000.01.01", "gyerkedv=30000 csk_tebj=6000 egbizt=2000"},
        {2020, 7, "gyerkedv=400000 nyj=0 egbj=0 egbjp=0 mvj=0 tbjarulek=I",
         "csk_nyugd=30000 tbjar=7000 netto=193000"},
    });
}

} // namespace
} // namespace talvoro::test
