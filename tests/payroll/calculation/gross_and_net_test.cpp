/*
 * Follows a month's pay from the gross to the amount paid out: base pay by wage type, absence and
 * sick pay, extra items, benefits, and deductions from what is left. Plain cases go through
 * expectCases; where items are needed, a test takes the inputs from inputsOf, fills in.items and
 * calls calculatePay itself. The result is read in two places, the sums in the pay record and the
 * amount written back to each item. The last test holds the preconditions without which
 * calculatePay throws.
 */
#include "pay_cases.h"

#include "platform/value/failure.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

TEST(GrossPay, FollowsTheWageType)
{
    // From August 2013 a day of absence on monthly pay is worth pay / working days, before that
    // pay / 21.75: two days are 18,391 in July and 20,000 in August. Wage type M settles its hours
    // at the end of a three-month frame. March with 170 hours closes at 490 against 480, and the
    // 10 extra hours are paid at 200,000 / 160 = 1,250 each; a shortage takes nothing off, and
    // April, inside the next frame, settles nothing.
    expectCases({
        {2025, 3, "",
         "brutto=200000 szja=30000 nyugdij8=20000 egbizt=8000 egbiztp=6000 munka_val=3000 netto=133000"},
        {2025, 3, "n1=18 n8=2", "alap=180000"},
        {2025, 3, "n1=22", "alap=200000"},
        {2025, 3, "n1=15 n2=1 n3=1 n4=1 n5=1 n6=1", "alap=200000 tavolleti=30000 szabin=3 unnep=1 ledolg=15"},
        {2013, 7, "n1=18 n3=2", "alap=198391 tavolleti=18391"},
        {2013, 8, "n1=18 n3=2", "alap=200000 tavolleti=20000"},
        {2025, 3, "bertip=Ó torzsber=1000 heti_ora=0 n1=18 ledolg=144.5 n3=2", "alap=160500 tavolleti=14713"},
        {2025, 3, "bertip=I torzsber=1000 heti_ora=20 n1=17 ledolg=68 n3=2 n10=1",
         "alap=76000 tavolleti=0 beteg=2800"},
        {2025, 3, "bertip=M ledolg=170", "alap=212500 munkeret=10"},
        {2025, 3, "bertip=M ledolg=150", "alap=200000 munkeret=-10"},
        {2025, 3, "bertip=M ledolg=144 n1=17 n3=3", "alap=210000 munkeret=8 tavolleti=30000"},
        {2025, 4, "bertip=M ledolg=170", "alap=200000 munkeret=0"},
    });
}

TEST(GrossPay, SickPayFollowsItsDate)
{
    // The rate falls from 80 % to 70 % in August 2009, so two days of 10,000 give 16,000 and then
    // 14,000. In January 2013 the divisor becomes 21.75: 200,000 × 2 / 21.75 × 0.7 = 12,874.
    expectCases({
        {2009, 7, "n1=18 n10=2", "beteg=16000 brutto=196000 betegnap=2"},
        {2009, 8, "n1=18 n10=2", "beteg=14000"},
        {2010, 7, "n1=18 n10=2", "beteg=14000"},
        {2012, 12, "n1=18 n10=2", "beteg=14000"},
        {2013, 1, "n1=18 n10=2", "beteg=12874"},
    });
}

TEST(GrossPay, ItemsInHoursAreValuedByTheWageType)
{
    // An hour of monthly pay is 1/174 of it, or 1/87 at 20 hours a week: 174,000 / 174 = 1,000,
    // and 5 hours at 150 % make 7,500. An hourly wage is used as it stands. Type M values the item
    // at zero, yet its five hours still count in tulora.
    for (const auto& [changes, value] : {std::pair{"torzsber=174000", 7'500},
                                         {"torzsber=174000 heti_ora=20", 15'000},
                                         {"torzsber=2000 bertip=Ó", 15'000},
                                         {"bertip=M", 0}}) {
        PayInputs in = inputsOf(2025, 4, changes);
        in.items.allowances = {
            {{.jogkod = "03", .ertek = 5}, {.jov_tip = "R", .jov_me = "óra", .jov_szaz = 150, .ber = "I"}}};
        const PayResult result = calculatePay(in);
        EXPECT_EQ(result.items.allowances[0].item.szamfejt, value) << changes;
        EXPECT_EQ(result.ber.tulora, 5);
    }
}

TEST(GrossPay, AnOvertimeHourIsPaidOnceAtItsRate)
{
    // 162 hours on 20 days, of them 2 at 150 % on a day of 10 hours: 160 hours of 2,000 and 2 of 3,000, as
    // for the monthly wage of 174 such hours, and 3 hours of a premium at 50 % beside. The hours that the
    // overtime items pay are not in the base pay again; the premium's are.
    for (const auto& [changes, expected] :
         {std::pair{"torzsber=348000 ledolg=162", "alap=348000 potlek=9000 tulora=2"},
          {"bertip=Ó torzsber=2000 ledolg=162", "alap=320000 potlek=9000 tulora=2 rendjov=329000"},
          {"bertip=Ó torzsber=2000 ledolg=154 n1=19 n3=1", "alap=320000 potlek=9000"},
          {"bertip=I torzsber=2000 ledolg=162", "alap=320000 potlek=9000 rendjov=329000"},
          {"bertip=Ó torzsber=2000 ledolg=1", "alap=0 potlek=9000"}}) {
        PayInputs in = inputsOf(2025, 4, changes);
        // The two items share their type and unit and differ in code, hours and rate. Only the two
        // hours at 150 % come off the hours of the base pay. With 154 hours and a day of absence
        // that is (154 − 2 + 8) × 2,000 = 320,000; with a single hour worked the difference would
        // be negative and the base stays at zero.
        const Berjov premium{.jov_tip = "R", .jov_me = "óra", .ber = "I"};
        Berjov overtime = premium, night = premium;
        overtime.jov_szaz = 150;
        night.jov_szaz = 50;
        in.items.allowances = {{{.jogkod = "03", .ertek = 2}, overtime}, {{.jogkod = "09", .ertek = 3}, night}};
        expectFields(calculatePay(in).ber, expected);
    }
}

TEST(GrossPay, ItemsJoinTheSumsOfTheirType)
{
    PayInputs in = inputsOf(2018, 3, "ehos=1 dszocho=700 egbj=0");
    // Each item reaches different sums. Two days at 10,000, the untaxed 3,000 and the 400 make
    // potlek 23,400; the last two items have no wage flag and go to egyeb. The first item is kept
    // out of the health base, hence 220,000 beside 200,000. The last would owe 14 % of 4,000,000,
    // or 560,000, but is held at 450,000.
    in.items.allowances = {
        {{.ertek = 2}, {.jov_tip = "R", .jov_me = "nap", .nyja = 1, .tb = 1, .ber = "I", .egbizt = 1}},
        {{.ertek = 3'000}, {.jov_tip = "A", .ber = "I"}},
        {{.ertek = 400}, {.jov_tip = "K", .ber = "I", .ehos = 1, .ehosz = 27}},
        {{.ertek = 1'001}, {.szja_sz = 25, .ehos = 1, .ehosz = 14, .szocho = true}},
        {{.ertek = 4'000'000}, {.ehos = 1, .ehosz = 14, .dolgozoi = true, .szocho = true}},
    };
    // 223,000 less 33,250.25 tax, 22,000 + 6,000 + 3,000 contributions, 450,000 and 700.
    expectFields(calculatePay(in).ber, "rendjov=220000 nemados=3000 potlek=23400 egyeb=4001001 szja=33250.25 "
                                       "szja25=250.25 nyb_alap=220000 egb_alap=200000 ehos27=108 ehos14=140.14 "
                                       "eho214=450000 dszocho=700 netto=-291950.25 kifizet=3709050.75");
}

TEST(NetPay, CafeteriaIsTaxedByTheYearsRates)
{
    for (const auto& [year, expected] :
         {std::pair{2018,
                    "cafetsum=16000 szja_caf=1920 eho_caf14=1652 eho_caf27=220 nyug_biz_a=40000 netto=134000"},
          {2019, "eho_caf14=0 eho_caf27=1872 nyug_biz_a=41872"}}) {
        PayInputs in = inputsOf(year, 3);
        // The first benefit is taxed on 10,000 × 1.18 = 11,800: 15 % is 1,770 and 14 % is 1,652.
        // The second, paid in cash, raises the net by 1,000. In 2019 the 14 % part joins the
        // other, 1,652 + 220 = 1,872, and is added to nyug_biz_a as well.
        in.items.cafeteria = {{{.osszeg = 10'000}, CafetEv{"01", 1.18_m, 15, 14}},
                              {{.osszeg = 1'000}, CafetEv{"02", 1, 15, 22}, true},
                              {{.osszeg = 5'000, .szja = 7}, CafetEv{"03", 0, 15, 14}},
                              {{.cafet_kod = "99", .osszeg = 9'999}}};
        const PayResult result = calculatePay(in);
        expectFields(result.ber, expected);
        EXPECT_EQ(result.items.cafeteria[0].item.szja, 1'770);
        // With a multiplier of zero nothing is calculated, so the amount already in the item
        // stays.
        EXPECT_EQ(result.items.cafeteria[2].item.szja, 7);
        EXPECT_EQ(result.warnings.at(0).text, "Ismeretlen cafetériakód:99");
    }
}

DeductionItem deduction(const char* kind, int priority, Money amount, Money percent = 0)
{
    // The item starts with a calculated amount of 1, so a deduction that should come to zero shows
    // whether the old amount was overwritten.
    return {{.ertek = amount, .szaz = percent, .szamfejt = 1}, Berlevt{.lev_sor = priority, .lev_tip = kind}};
}

/// From a net pay of 133,000 and 10,000 of benefits in cash.
std::vector<Money> taken(std::vector<DeductionItem> deductions, const QString& expected)
{
    PayInputs in = inputsOf(2025, 3);
    in.items.cafeteria = {{{.osszeg = 10'000}, CafetEv{}, true}};
    in.items.deductions = std::move(deductions);
    const PayResult result = calculatePay(in);
    expectFields(result.ber, expected);
    std::vector<Money> amounts;
    // The amounts come back in the order given, not in the order of priority.
    for (const DeductionItem& each : result.items.deductions)
        amounts.push_back(each.item.szamfejt);
    return amounts;
}

TEST(NetPay, DeductionsAreTakenByPriorityFromWhatIsLeft)
{
    // Traced from 133,000: 33,000 is taken first, then 50 % of the remaining 100,000, then 5,000.
    // The last gets 100 % of the 45,000 left plus the 10,000 in cash, 55,000. Deductions of equal
    // priority follow their order in the list, and a percentage applies to what is left at that
    // point. The item without a type is set to zero.
    EXPECT_THAT(taken({deduction("Á", 9, 0, 100),
                       deduction("E", 1, 33'000),
                       deduction("M", 1, 0, 50),
                       deduction("U", 2, 5'000),
                       {{.ertek = 77, .szamfejt = 77}}},
                      "egyebl=83000 hokoziut=5000 utal=55000 kifizet=0"),
                ElementsAre(55'000, 33'000, 50'000, 5'000, 0));
    // A deduction of type "E" stops at the net pay and cannot reach the benefits in cash.
    EXPECT_THAT(taken({deduction("E", 1, 999'999)}, "egyebl=133000 kifizet=10000"), ElementsAre(133'000));
    // The advance has eaten into the benefits, so less than nothing is left for the others.
    EXPECT_THAT(taken({deduction("H", 1, 140'000), deduction("E", 2, 500), deduction("E", 3, 0, 10)},
                      "hokozi=140000 egyebl=0 kifizet=3000"),
                ElementsAre(140'000, 0, 0));
}

TEST(PayCalculation, RefusesInputsFromWhichNoPayFollows)
{
    // Each copy gets one defect: an unknown wage type, no tax band yet valid in April, no working
    // days in April, and a frame parameter that is empty or zero.
    std::vector<PayInputs> cases(5, inputsOf(2025, 4, "bertip=M"));
    cases[0].szem_ev.bertip = "X";
    cases[1].szjatabl[0].ho = "05";
    cases[2].calendar[3].munkanap = 0;
    cases[3].frameParameter = "";
    cases[4].frameParameter = "0";
    for (const PayInputs& in : cases)
        EXPECT_THAT([&] { calculatePay(in); },
                    testing::ThrowsMessage<Failure>(testing::StartsWith("Nem számfejthető:")));
    // The frame parameter matters to type M alone: the same empty value is accepted for monthly
    // pay.
    cases[3].szem_ev.bertip = "H";
    EXPECT_NO_THROW(calculatePay(cases[3]));
}

} // namespace
} // namespace talvoro::test
