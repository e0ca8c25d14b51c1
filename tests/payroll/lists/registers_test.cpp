/*
 * Builds the payroll lists from a few rows and checks their figures, order and wording. Each test
 * adds its pay data to the fixture's employees, narrows range where needed, calls one or more list
 * functions and either compares the request's rows or prints the request through text(). Expected
 * sums are worked out from the rows given at the top of the test, so changing a row means
 * recalculating the totals below it.
 */
#include "payroll/forms/entries.h"
#include "payroll/rules/pay_lists.h"
#include "platform/desktop/path.h"
#include "rows/alkalmi.h"
#include "rows/ber.h"
#include "rows/berjov.h"
#include "rows/bernyp.h"
#include "rows/berpot.h"
#include "rows/ledolgoz.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "rows/utal.h"
#include "rows/varos.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Three employees shared by the tests, with gaps on purpose: 002 has no tax number and no ktghely,
// and 003 has left at the end of February. GoogleTest builds a new fixture for each test, so
// neither rows nor range carry over.
struct PayLists : testing::Test, Office {
    PayLists() : Office({addPayrollEntries}, 2025)
    {
        given<Szemely>(
            {{.szekod = "001", .szeneve = "Zöld Zoltán", .adoszam = "8111111111", .taj = "111111111"},
             {.szekod = "002", .szeneve = "Csabai Csaba", .taj = "222222222"},
             {.szekod = "003", .szeneve = "Cukor Cili", .kilepett = {2025, 2, 28}}});
        given<SzemEv>({{.szekod = "001", .ktghely = "010", .nytag = "P1"},
                       {.szekod = "002", .nytag = "P2"},
                       {.szekod = "003", .ktghely = "020"}});
    }

    QString text(const OutputRequest& request)
    {
        // Setting TALVORO_SHOTS to a folder also saves pictures of each printed list, named after
        // its layout. The returned text does not depend on it.
        if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
            savePictures(context, request, shots + "/" + request.layout);
        return printedText(context, request);
    }

    PayListRange range;
};

TEST_F(PayLists, RegistersCardsAndTheSummaryTakeTheirRangesAndOrders)
{
    // Two rows must stay out of the register: May of 002 lies past the last month, and 004 has no
    // employee card. The rest give 100 000 + 200 000 + 300 000 + 500 000 = 1 100 000.
    given<Ber>({{.szekod = "001", .ho = "03", .brutto = 100'000, .netto = 66'500.5_m, .ledolgora = 7.5_m},
                {.szekod = "001", .ho = "04", .brutto = 200'000},
                {.szekod = "002", .ho = "03", .brutto = 300'000},
                {.szekod = "002", .ho = "05", .brutto = 400'000},
                {.szekod = "003", .ho = "04", .brutto = 500'000},
                {.szekod = "004", .ho = "04", .brutto = 600'000}});
    range.hom1 = "03";
    range.hom2 = "04";

    // In Hungarian order "Cs" follows "Cu"; the employee without a card is left out.
    const QString register_ = text(payRegister(context, range, "bhavi"));
    EXPECT_LT(register_.indexOf("Cukor"), register_.indexOf("Csabai"));
    EXPECT_LT(register_.indexOf("Csabai"), register_.indexOf("Zöld"));
    EXPECT_THAT(register_, Prints("Zöld Zoltán 001 8111111111 111111111 03 100 000"));
    EXPECT_THAT(register_, Prints("66 500,5"));
    EXPECT_THAT(register_, Prints("Mindösszesen 1 100 000"));
    // Without casual work in the months there is no column for it.
    EXPECT_THAT(register_, Not(Prints("Alkalmi")));

    // Of the three employees only 001, with "010", falls between these limits; 002 has no ktghely
    // and 003 has "020". The months set above still apply.
    range.ktgh1 = "010";
    range.ktgh2 = "015";
    const QString signed_ = text(payRegister(context, range, "beralair"));
    EXPECT_THAT(signed_, Prints("Zöld Zoltán 001 8111111111 03 66 500,5"));
    EXPECT_THAT(signed_, Not(Prints("Csabai")));

    // Assigning a whole new range also drops the ktghely limits, so 002 is listed again.
    range = {.hom1 = "01", .hom2 = "12", .szkodm1 = "001", .szkodm2 = "002"};
    const QString cards = text(payCards(context, range));
    EXPECT_THAT(cards, Prints("Zöld Zoltán Személykód: 001 Adóazonosító jel: 8111111111 TAJ szám: 111111111"));
    // The months now run to December, so the card of 002 includes May: 300 000 + 400 000 = 700
    // 000.
    EXPECT_THAT(cards, Prints("Összesen 0 7,5 0 0 0 0 0 300 000 0 0 0 66 500,5"));
    EXPECT_THAT(cards, Prints("Összesen 0 0 0 0 0 0 0 700 000 0 0 0 0"));
    // Each card has its own employee's totals alone.
    EXPECT_THAT(cards, Not(Prints("Mindösszesen")));

    const QString summary = text(paySummary(context, range));
    // March adds up both employees, 100 000 + 300 000. The grand total is 300 000 + 700 000,
    // without the 500 000 of 003, who is outside the code range.
    EXPECT_THAT(summary, Prints("03. hó összesen 0 7,5 0 0 0 0 0 400 000"));
    EXPECT_THAT(summary, Prints("Mindösszesen 0 7,5 0 0 0 0 0 1 000 000"));
}

TEST_F(PayLists, TheDetailedPayCardSetsTheMonthsSideBySide)
{
    // The row of month "00" must not count: the gross total below is 250 000,5, without its 7.
    given<Ber>({{.szekod = "001", .ho = "00", .brutto = 7},
                {.szekod = "001", .ho = "01", .beteg = 5'000, .brutto = 100'000, .betegnap = 2},
                {.szekod = "001", .ho = "02", .brutto = 150'000.5_m, .szja_caf = 900}});
    given<Ledolgoz>({{.szkod = "001", .ho = "02", .t2 = 4, .t3 = 1.5_m}});
    const QString card = text(detailedPayCards(context, range));
    EXPECT_THAT(card, Prints("Zöld Zoltán"));
    // The label is followed by the month's figure and then the total, so a value present in one
    // month appears twice. The overtime hours come from t2 and t3 of Ledolgoz, not from the pay
    // record.
    EXPECT_THAT(card, Prints("Túlóra 150% 4 4"));
    EXPECT_THAT(card, Prints("Túlóra 200% 1,5 1,5"));
    EXPECT_THAT(card, Prints("Betegszabadság 2 2"));
    EXPECT_THAT(card, Prints("Betegszabadságra 5 000 5 000"));
    EXPECT_THAT(card, Prints("Bruttó 100 000 150 000,5 250 000,5"));
    EXPECT_THAT(card, Prints("SZJA (munkaadói) 900 900"));
    // The label occurs once per card, and 001 is the only employee with pay records here.
    EXPECT_EQ(card.count("Ledolgozott napok"), 1);
}

TEST_F(PayLists, TheTransferListPaysAuthoritiesFundsAndEmployees)
{
    given<Mpenztar>({{.pkod = "P1", .pnev = "Első Pénztár", .bankszama = "11111111-22222222"}});
    // P1 collects 1 000 + 2 000 = 3 000. P2 has no row among the funds, so its 500 prints without
    // a name, and the May row is outside the months.
    given<Bernyp>({{.szekod = "001", .ho = "03", .tagdij = 1'000},
                   {.szekod = "001", .ho = "04", .tagdij = 2'000},
                   {.szekod = "002", .ho = "03", .tagdij = 500},
                   {.szekod = "002", .ho = "05", .tagdij = 9}});
    given<Ber>({{.szekod = "001", .ho = "03", .jogv_kod = "21", .utal = 80'000, .szja = 10'000, .tbjar = 100},
                {.szekod = "001", .ho = "04", .jogv_kod = "26", .utal = 70'000, .szja = 20'000, .tbjar = 200},
                {.szekod = "002", .ho = "03", .jogv_kod = "41", .szja = 4'000, .tbjar = 400},
                {.szekod = "003", .ho = "03", .szja = 8, .tbjar = 800, .eho = 3}});
    // The rows of EKE and SZK must already be in the table, since the result of find is
    // dereferenced. If the change is not stored, the test stops here.
    ASSERT_TRUE(context.transact([&](Change& change) {
        const TableOf<Utal> utal = nuse<Utal>(context);
        change.update(*utal.find("EKE"), [](Utal& payee) { payee.osszeg = 1'234; });
        change.update(*utal.find("SZK"), [](Utal& payee) { payee.osszeg = 99; });
        // A standing transfer that the pay records do not compute, such as the local business tax.
        change.add(utal, Utal{.utalkod = "HIP",
                              .nev = "Önkormányzat helyi iparűzési adó",
                              .bankszama = "12345678-87654321",
                              .osszeg = 5'000});
    }));
    range.hom1 = "03";
    range.hom2 = "04";
    const QString list = text(transferList(context, range));
    // The two deductions group jogv_kod differently. Tax joins 21 and 26, 10 000 + 20 000 = 30
    // 000, while the contribution joins 21 and 41, 100 + 400 = 500, and leaves 200 + 800 = 1 000
    // for the others.
    EXPECT_THAT(
        list,
        Prints("NAV Személyi jövedelemadó (21, 26) 30 000 NAV Személyi jövedelemadó (egyéb jogviszony) 4 000"));
    EXPECT_THAT(list, Prints("NAV Társadalombiztosítási járulék (egyéb) 1 000"));
    EXPECT_THAT(list, Prints("NAV Társadalombiztosítási járulék (21, 41) 500"));
    // A standing sum stays where the month has nothing of its own; a computed zero is not listed.
    EXPECT_THAT(list, Prints("NAV EKHO (személyi jövedelemadó) 1 234"));
    EXPECT_THAT(list, Not(Prints("Szakképzési")));
    EXPECT_THAT(list, Not(Prints("Egészségügyi hozzájárulás")));
    EXPECT_THAT(list, Prints("Első Pénztár 11111111-22222222 3 000"));
    EXPECT_THAT(list, Prints("500 Zöld Zoltán 8111111111 80 000 Zöld Zoltán 8111111111 70 000"));
    EXPECT_THAT(list, Prints("Önkormányzat helyi iparűzési adó 12345678-87654321 5 000"));
    // 34 000 tax, 1 500 contribution, 1 234 EKHO, 3 500 for funds, 150 000 for employees and 5 000
    // local tax make 195 234. The szja of 8 and eho of 3 on 003 are not part of it.
    EXPECT_THAT(list, Prints("Összesen 195 234"));

    // The table itself prints on the same layout, as from its browser.
    const QString table = text({"utal", {nuse<Utal>(context)}});
    // Unlike the transfer list, the plain table shows payees with a zero sum.
    EXPECT_THAT(table, Prints("NAV Egészségügyi szolgáltatási járulék 0"));
    EXPECT_THAT(table, Not(Prints("hó")));
    EXPECT_THAT(table, Not(Prints("Adóazonosító")));
}

TEST_F(PayLists, TheAbsenceListHasABlockForEachRunOfSickDays)
{
    // Turns one letter per day into the stored form of three characters per day: "J" becomes "J 8"
    // and a dot three blanks. The position of the letter is the day of the month.
    const auto slots = [](const QString& letters) {
        QString orak;
        for (const QChar letter : letters)
            orak += letter == u'.' ? QString("   ") : QString(letter) + " 8";
        return orak;
    };
    // The J runs fall on days 3-4, 14-16 and 25-31, and the K run on 5-8. The last J run goes on
    // in February but gives a second block, because blocks end with the month.
    given<Ledolgoz>({{.szkod = "001", .ho = "01", .orak = slots("AAJJKKKKACCC.JJJ........JJJJJJJ")},
                     {.szkod = "001", .ho = "02", .orak = slots("JJJJJJJJJJAA")},
                     // April has no 31st, whatever the slot holds.
                     {.szkod = "001", .ho = "04", .orak = slots(QString(28, u'.') + "JJJ")},
                     {.szkod = "002", .ho = "01", .orak = slots("CCDE")}});
    const OutputRequest list = absenceList(context, range);
    // Employees come in order of name, so 003 is first. Those without sick days keep one empty
    // row. Within 001 the kind of absence goes before the date, which puts the K block of 5
    // January last.
    EXPECT_THAT(lines(list.data.rows, {"szkod", "jogc", "bkezd", "bveg", "beteg"}),
                ElementsAre("003||||0", "002||||0", "001|Beteg szabadság|2025.01.03|2025.01.04|2",
                            "001|Beteg szabadság|2025.01.14|2025.01.16|3",
                            "001|Beteg szabadság|2025.01.25|2025.01.31|7",
                            "001|Beteg szabadság|2025.02.01|2025.02.10|10",
                            "001|Beteg szabadság|2025.04.29|2025.04.30|2",
                            "001|Táppénz|2025.01.05|2025.01.08|4"));
    EXPECT_THAT(text(list),
                Prints("Zöld Zoltán Személykód: 001 TAJ szám: 111111111 Adóazonosító jel: 8111111111"));

    range.szkodm1 = range.szkodm2 = "002";
    EXPECT_THAT(lines(absenceList(context, range).data.rows, {"szkod", "jogc"}), ElementsAre("002|"));
}

TEST_F(PayLists, TheNy29ListHasTheEmployeesWhoStay)
{
    // Both szul_hely and lakhely refer to a town by var_kod, so this one row supplies the
    // birthplace, the home town and the postcode.
    given<Varos>({{.ir_szam = "6720", .varos = "Szeged", .var_kod = "0001"}});
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Szemely>(context).find("001"), [](Szemely& employee) {
            employee.szul_hely = "0001";
            employee.lakhely = "0001";
            employee.cime = "Kárász utca 1.";
        });
    }));
    const OutputRequest list = ny29List(context, range);
    EXPECT_EQ(list.layout, "ber_ny29");
    // 003 is missing because of the leaving date in February. 002 has no town codes and still gets
    // a row, with empty fields.
    EXPECT_THAT(lines(list.data.rows, {"szekod", "varos", "avaros", "irsz"}),
                ElementsAre("001|Szeged|Szeged|6720", "002|||"));
    const QString sheets = text(list);
    EXPECT_THAT(sheets, Prints("Lakcím: 6720 Szeged, Kárász utca 1."));
    // Without an address the line stays empty.
    EXPECT_THAT(sheets, Prints("TAJ szám: 222222222 Lakcím: Bankszámla:"));

    // A layout with the year's two digits in its name takes precedence once it exists. The file is
    // written only after the first checks, which need the general layout, and the next call
    // already finds it.
    writeFile(joinPath(context.riportpath, "ber25ny29.toml"),
              readFile(joinPath(context.riportpath, "ber_ny29.toml")));
    EXPECT_EQ(ny29List(context, range).layout, "ber25ny29");
}

} // namespace
} // namespace talvoro::test
