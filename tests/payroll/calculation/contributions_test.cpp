/*
 * Checks contributions, the ekho split, the start card and the reliefs chosen by adojova against
 * tables of worked months. A table row goes through expectCases, which starts from an ordinary
 * month of 200,000, applies the row's changes, calculates the pay and compares the fields that the
 * row names. A row without a warning text also demands that no warning is given. Neighbouring rows
 * often stand on the two sides of a date or limit, so a shifted boundary fails one of them and
 * leaves the other.
 */
#include "pay_cases.h"

namespace talvoro::test {
namespace {

// Eho is 1,950 for a full month and shrinks with it: 16 of 20 days give 1,560, and entry on the
// 11th gives 20 days of a month reckoned at 30, so 1,300. A fund member's two pension parts share
// one cap: with nyugmax=8000 they come to 2,000 + 6,000.
TEST(Contributions, FollowTheFlagsBasesAndDates)
{
    expectCases({
        {2018, 3, "",
         "nyug_biz_a=40000 szakkepzes=3000 eba=4000 ebap=1000 munka_ado=2000 maj_alap=200000 vjr_alap=0"},
        {2018, 3, "nyba=0 szkhj=0 eba=0 ebap=0 maj=0",
         "nyug_biz_a=0 szakkepzes=0 eba=0 ebap=0 munka_ado=0 maj_alap=0"},
        {2011, 12, "bevall=21 torzsber=100000", "eba_alap=100000"},
        {2012, 1, "bevall=21 torzsber=100000", "eba_alap=168750 nyug_biz_a=33750 munka_ado=1000"},
        {2021, 1, "bevall=30 torzsber=100000 szakmas=I tbjarulek=I", "eba_alap=225000 tbjar=18500"},
        {2020, 6, "tbjarulek=I", "tbjar=0"},
        {2020, 7, "tbjarulek=I", "tbjar=37000"},
        {2009, 6, "vj=1", "eba=4000 munka_ado=3140 vjar=5000"},
        {2009, 7, "vj=1", "eba=5425 munka_ado=3140 vjar=5855"},
        {2009, 7, "vj=1 torzsber=143000", "eba=2860 munka_ado=1430 vjar=3575"},
        {2010, 7, "vj=1", "eba=4000 munka_ado=2000 vjar=5000"},
        {2011, 3, "nytag=1234 mnyj=1", "nyugdij2=4000 nyugdijt=16000 nyugdij8=0"},
        {2011, 3, "nytag=1234 mnyj=1 evpar.nyugmax=8000", "nyugdij2=2000 nyugdijt=6000"},
        {2012, 3, "nytag=1234 mnyj=1", "nyugdij2=0 nyugdijt=0 nyugdij8=20000"},
        {2018, 3, "eho=1", "eho=1950"},
        {2018, 3, "eho=1 n1=14 n8=2 n9=2 n11=2", "eho=1560"},
        {2018, 3, "eho=1 belepett=2018.03.11", "eho=1300"},
        {2018, 3, "eho=1 n1=0 n12=20", "eho=0"},
        {2019, 3, "eho=1", "eho=0"},
        {2019, 3, "bevall=53 nyug_kod=1", "eszo=4500"},
        {2019, 3, "bevall=53", "eszo=0"},
    });
}

TEST(Contributions, ThePensionCapCountsTheEarlierMonths)
{
    PayInputs in = inputsOf(2012, 3, "evpar.nyugmax=50000");
    // The earlier months have used 5,000 + 17,000 + 20,000 = 42,000 of the cap, counted over the
    // three pension fields together. That leaves 8,000, less than the 20,000 that 10 % of this
    // month's pay would be.
    in.earlierPay = {{.nyugdij2 = 5'000, .nyugdijt = 17'000}, {.nyugdij8 = 20'000}};
    expectFields(calculatePay(in).ber, "nyugdij8=8000");
}

TEST(Contributions, EkhoSplitsThePay)
{
    // Type A keeps the first 150,000, the minimum wage, under the ordinary rules and moves the
    // rest, 300,000, to ekho_alap; ekho_min replaces that threshold, and pay below it leaves the
    // ekho base at zero. The other types here move the whole pay. The net of the first row is
    // 450,000 less 45,000 of ekho deductions, 22,500 tax and 27,750 ordinary contributions:
    // 354,750.
    expectCases({
        {2018, 3, "ekhotip=A torzsber=450000",
         "ekho_alap=300000 ekho_nybj=56400 ekho_ebj=3600 ekho_nyj=11700 ekho_szja=28500 ekho_tej=4800 "
         "eba_alap=150000 nyug_biz_a=30000 nyugdij8=15000 szja=22500 netto=354750"},
        {2018, 3, "ekhotip=A torzsber=450000 ekho_min=200000", "ekho_alap=250000"},
        {2018, 3, "ekhotip=A torzsber=100000", "ekho_alap=0 eba_alap=100000 nyugdij8=10000"},
        {2018, 3, "ekhotip=N",
         "ekho_alap=200000 ekho_nybj=0 ekho_ebj=0 ekho_nyj=0 ekho_szja=19000 ekho_tej=3200 szja=0"},
        {2018, 3, "ekhotip=S", "ekho_nybj=37600 ekho_nyj=7800 nyug_biz_a=0"},
        {2018, 3, "ekhotip=E", "ekho_szja=19000 ekho_tej=0 netto=181000"},
        {2021, 3, "ekhotip=E tbjarulek=I szjasav=L", "tbjar=37000 szja=30000"},
    });
}

TEST(Contributions, TheStartCardCoversItsBaseForTwoYears)
{
    // The card covers at most 1.5 times the minimum wage, 225,000, or twice it with vegzettseg=I;
    // pay above that bears the ordinary contributions. The ceiling shrinks with the days: a card
    // from 16 June covers 15 of 30, so 112,500. When the first year ends within the month, both
    // rates apply by days: from 11 June 2009, 10 days at 10 % give 6,667 and 20 days at 20 % give
    // 26,667.
    expectCases({
        {2010, 6, "start=1 start_ki=2010.01.01",
         "start_al=200000 start=20000 nyug_biz_a=0 eba=0 ebap=0 munka_ado=0"},
        {2010, 6, "start=1 start_ki=2010.01.01 starttip=E", "start=10000"},
        {2010, 6, "start=1 start_ki=2010.01.01 torzsber=400000 vegzettseg=N",
         "start_al=225000 start=22500 eba_alap=175000 nyug_biz_a=35000 ebap=875"},
        {2010, 6, "start=1 start_ki=2010.01.01 torzsber=400000 vegzettseg=I", "start_al=300000"},
        {2010, 6, "start=1 start_ki=2010.01.01 torzsber=400000 n1=14 n8=6", "start_al=180000"},
        {2010, 6, "start=1 start_ki=2010.06.16", "start_al=112500 start=11250"},
        {2010, 6, "start=1 start_ki=2009.06.30", "start=20000 start25=0"},
        {2010, 6, "start=1 start_ki=2009.06.11", "start=6667 start25=26667"},
        {2010, 6, "start=1 start_ki=2009.06.01", "start=0 start25=40000"},
        {2010, 6, "start=1 start_ki=2008.06.30", "start25=40000"},
        {2010, 6, "start=1 start_ki=2008.06.11", "start25=12903"},
        {2010, 6, "start=1 start_ki=2008.05.31", "start25=0 nyug_biz_a=0"},
        {2010, 6, "start=1", "start=0 start25=0 nyug_biz_a=0"},
    });
}

TEST(Reliefs, WithoutAStartDate)
{
    expectCases({
        {2025, 6, "adojova=0", "szocadokdv=17392 fogkedvtp=0"},
        {2016, 6, "adojova=F heti_ora=0", "szocadokdv=14500 szakadokdv=0"},
        {2017, 6, "adojova=F", "szocadokdv=11000"},
        {2018, 6, "adojova=F", "szocadokdv=10000"},
        {2019, 6, "adojova=F", "szocadokdv=15000"},
        {2020, 6, "adojova=F heti_ora=20", "szocadokdv=7500"},
        {2021, 6, "adojova=F heti_ora=20", "szocadokdv=15000"},
        {2016, 6, "adojova=2 szuletett=1991.06.01 heti_ora=20", "szocadokdv=14500"},
        {2017, 6, "adojova=2 szuletett=1999.01.01 heti_ora=20", "szocadokdv=5500"},
        {2016, 6, "adojova=2 szuletett=1991.05.31", "szocadokdv=0", "Nem jár a 25"},
        {2019, 6, "adojova=2 szuletett=1999.01.01", "szocadokdv=0", "Nem értelmezhető"},
        {2016, 6, "adojova=5 szuletett=1961.06.30", "szocadokdv=14500"},
        {2016, 6, "adojova=5 szuletett=1961.07.01", "szocadokdv=0", "Nem jár a 55"},
        {2016, 6, "adojova=5 szuletett=", "szocadokdv=0", "Nem jár a 55"},
        {2018, 6, "adojova=V", "szocadokdv=0"},
        {2019, 6, "adojova=V torzsber=400000", "szocadokdv=60000"},
        {2012, 6, "adojova=I torzsber=75000", "szocadokdv=16125 szocadok75=N"},
        {2012, 6, "adojova=I torzsber=100000", "szocadokdv=12625 szocadok75=I"},
        {2013, 6, "adojova=I torzsber=50000", "szocadokdv=8000"},
        {2013, 6, "adojova=I torzsber=100000", "szocadokdv=7000 szocadok75=I"},
        {2013, 6, "adojova=I torzsber=135000", "szocadokdv=0 szocadok75=N"},
        {2014, 6, "adojova=I", "szocadokdv=0", "Nem értelmezhető"},
    });
}

TEST(Reliefs, ThatRunFromADate)
{
    // A relief that has run out gives a warning, whereas one that has not begun is zero in
    // silence. Two years from 1 June 2014 end before June 2016, so a start one day later still
    // counts. Short hours scale the amounts: one hour of 40 turns 27,000 into 675 and 1,500 into
    // 37.5. In 2021 type M has two years at 30,000 and a third at half, type 3 has three years and
    // then two at half.
    expectCases({
        {2016, 6, "adojova=P szuletett=1999.01.01 pdatum=2014.06.02",
         "szocadokdv=27000 szakadokdv=1500 szakkepzes=1500"},
        {2016, 6, "adojova=P szuletett=1999.01.01 pdatum=2014.06.01", "szocadokdv=0 szakadokdv=0",
         "Lejárt a pályakezdő"},
        {2016, 6, "adojova=P pdatum=2016.01.01", "szocadokdv=0 szakadokdv=1500", "Nem jár a 25"},
        {2016, 6, "adojova=P", "szocadokdv=0", "Nincs megadva"},
        {2017, 2, "adojova=K kisdatum=2015.03.01", "szocadokdv=22000"},
        {2017, 3, "adojova=K kisdatum=2015.03.01", "szocadokdv=11000 szakadokdv=0"},
        {2018, 2, "adojova=K kisdatum=2015.03.01", "szocadokdv=10000"},
        {2018, 3, "adojova=K kisdatum=2015.03.01", "szocadokdv=0", "Lejárt a kisgyermekes"},
        {2016, 6, "adojova=T tadatum=2016.06.30 heti_ora=1",
         "szocadokdv=675 szakadokdv=37.5 szakkepzes=2962.5"},
        {2016, 6, "adojova=T tadatum=2016.07.01", "szocadokdv=0"},
        {2016, 6, "adojova=T tadatum=2014.01.01", "szocadokdv=14500"},
        {2016, 6, "adojova=T tadatum=2013.01.01", "szocadokdv=0", "Lejárt a tartós"},
        {2018, 6, "adojova=M kisdatum=2018.01.01", "szocadokdv=0"},
        {2021, 6, "adojova=M kisdatum=2021.07.01", "szocadokdv=0 szakadokdv=0"},
        {2021, 6, "adojova=M kisdatum=2019.07.01", "szocadokdv=30000 szakadokdv=2250"},
        {2021, 6, "adojova=M kisdatum=2019.06.30", "szocadokdv=15000 szakadokdv=0"},
        {2021, 6, "adojova=M kisdatum=2018.07.01", "szocadokdv=15000"},
        {2021, 6, "adojova=M kisdatum=2018.06.30", "szocadokdv=0", "Lejárt a munkapiacra"},
        {2021, 6, "adojova=3 kisdatum=2018.07.01", "szocadokdv=30000"},
        {2021, 6, "adojova=3 kisdatum=2018.06.30", "szocadokdv=15000"},
        {2021, 6, "adojova=3 kisdatum=2016.07.01", "szocadokdv=15000"},
        {2021, 6, "adojova=3 kisdatum=2016.06.30", "szocadokdv=0", "Lejárt a 3 vagy több"},
    });
}

} // namespace
} // namespace talvoro::test
