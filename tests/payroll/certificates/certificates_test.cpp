/*
 * Exercises the papers given to an employee from her card, pay records and time records: leaving
 * certificates, the data sheet and M30, and the letters merged by a word processor. The fixture
 * builds one firm with known amounts; tests then act through the card's menu, through the command
 * szemely_listak with a certificate number, or through the form m30. Results are read from the
 * last print request, the tables on disk, the messages shown, or the workbook written for the
 * letters. Several tests break a file, a lock or the disk first and check that nothing is left
 * half done.
 */
#include "payroll/forms/entries.h"
#include "payroll/rules/certificate_templates.h"
#include "payroll/rules/m30_certificate.h"
#include "platform/desktop/path.h"
#include "platform/sheet/workbook.h"
#include "rows/alkalmi.h"
#include "rows/berjov.h"
#include "rows/berpot.h"
#include "rows/ceg.h"
#include "support/forms/driver.h"
#include "support/main/full_disk.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QFile>
#include <QThread>

namespace talvoro::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The business year 2025 of a firm whose employee 001 entered on 10 October 2024 and leaves on 15 May 2025.
struct Certificates : testing::Test, Office {
    // The amounts are chosen for easy sums. Five months of 400,000 make the year's gross
    // 2,000,000, and the last quarter of 2024 adds 300,000 + 400,000 + 400,000 = 1,100,000. Tests
    // that expect totals rely on these, so a change here moves figures throughout.
    Certificates() : Office({addPayrollEntries}, 2025)
    {
        // The clock is fixed, so the date printed on the papers stays 2025.05.20.
        context.clock = [] { return Timestamp{{2025, 5, 20}}; };
        given<Szemely>({{.szekod = "001",
                         .szeneve = "Kovács Anna",
                         .anyja = "Szabó Mária",
                         .szuletett = {1990, 3, 4},
                         .szul_hely = "4000",
                         .lakhely = "6700",
                         .cime = "Tisza utca 5.",
                         .adoszam = "8412345678",
                         .taj = "123456789",
                         .feor = "4121",
                         .belepett = {2024, 10, 10},
                         .kilepett = {2025, 5, 15},
                         .kimod = "01",
                         .biztkezd = {2024, 10, 10},
                         .biztveg = {2025, 5, 15}}});
        given<SzemEv>({{.szekod = "001", .torzsber = 400'000, .fogl_visz = "20", .gyerkedv = 10'000}});
        // The opening row and four months of this year; the last quarter of the year before.
        std::vector<Ber> records{{.szekod = "001", .ho = "00", .brutto = 0}};
        for (const QString month : {"01", "02", "03", "04", "05"})
            records.push_back(payRecord(month, 400'000));
        given<Ber>(records);
        // The records of the year before lie in a folder of their own, which has to exist before
        // rows can be written there.
        makeFolder(folderOf(previousYearPayRecords(context)));
        given<Ber>({payRecord("10", 300'000), payRecord("11", 400'000), payRecord("12", 400'000)},
                   previousYearPayRecords(context));
        std::vector<Ledolgoz> times;
        // 20 days worked and one of n3 make 21 a month, so five months give the 105 days by which
        // the average is divided.
        for (const QString month : {"01", "02", "03", "04", "05"})
            times.push_back({.szkod = "001", .ho = month, .n1 = 20, .n3 = 1});
        given<Ledolgoz>(times);
    }

    // Derives the other amounts from the gross in whole numbers. For 400,000 that is 60,000 tax,
    // 74,000 single contribution and 52,000 employer's contribution. The multiplication comes
    // before the division so that no fraction is lost, and the products of the amounts used here
    // fit in an int.
    static Ber payRecord(const QString& month, int gross)
    {
        return {.szekod = "001",
                .ho = month,
                .beteg = 5'000,
                .rendjov = gross,
                .brutto = gross,
                .netto = gross * 665 / 1000,
                .szja = gross * 15 / 100,
                .adojova = 0,
                .gyerkedv = 1'500,
                .egbizt = 0,
                .tbjar = gross * 185 / 1000,
                .nyug_biz_a = gross * 13 / 100,
                .eba_alap = gross,
                .nyb_alap = gross};
    }

    // Renders the latest print request as text, so something must have been printed before. When
    // TALVORO_SHOTS names a folder, pictures of the pages are saved there too; the name given
    // serves for those alone and has no effect on the text.
    QString lastPrint(const QString& name = {})
    {
        const OutputRequest& request = printed.back();
        if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
            savePictures(context, request, folder + '/' + (name.isEmpty() ? request.layout : name));
        return printedText(context, request);
    }

    Value printedValue(const QString& name) { return printed.back().data.values.at(name); }

    Driver ui{*this};
};

TEST_F(Certificates, ALeaverGetsHerWholeSetOfPapers)
{
    ui.open("szemely");
    ui.menu("Karton", "Elbocsátás -munkáltatói");
    EXPECT_EQ(printed.back().layout, "ber_munig");
    EXPECT_THAT(lastPrint(), Prints("betegszabadság címén járó díjat"));
    // Sick pay of 5,000 in each of the five months.
    EXPECT_THAT(lastPrint(), Prints("25 000 Ft"));
    EXPECT_THAT(lastPrint(), Prints("Kovács Anna"));
    // The card holds only the postcode 4000; the town is looked up from it.
    EXPECT_THAT(lastPrint(), Prints("Születési helye, ideje: Debrecen, 1990.03.04"));
    EXPECT_THAT(lastPrint(), Prints("Lakcíme: 6700 Szeged, Tisza utca 5."));
    EXPECT_THAT(lastPrint(), Prints("Megszűnés módja: Közös megegyezés"));
    EXPECT_THAT(lastPrint(), Prints("Munkavégzés helye: 1052 Budapest, Petőfi utca 12."));

    ui.menu("Karton", "Elbocsátás - járulékok");
    EXPECT_EQ(printed.back().layout, "ber_jarig");
    // The amounts are sums of the five pay records: 5 × 52,000 = 260,000 and 5 × 74,000 = 370,000,
    // on a base of 5 × 400,000. Together they make the printed total of 630,000.
    EXPECT_THAT(lines(printed.back().data.rows, {"sz1", "ert", "alap", "csop"}),
                ElementsAre("Szociális hj. adó (13,0%)|260000|2000000|L",
                            "TB járulék            (18,5%)|370000|2000000|L"));
    EXPECT_THAT(lastPrint(), Prints("Összesen 630 000"));
    EXPECT_THAT(lastPrint(), Prints("Munkaviszony: 2024.10.10 – 2025.05.15"));

    ui.menu("Karton", "Elbocsátás - jár.igazolólap");
    EXPECT_EQ(printed.back().layout, "ber_munig_jar");
    // Printed without a check of its content: it shows that the layout can be rendered from this
    // data.
    lastPrint();

    ui.menu("Karton", "Elbocsátás - bírósági");
    EXPECT_EQ(printed.back().layout, "ber_munbir");
    EXPECT_THAT(lastPrint(), Prints("a bíróság megkeresésére"));

    ui.menu("Karton", "Nyilvántartásba vételi");
    EXPECT_EQ(printed.back().layout, "ber_munig_nyilv");
    // The same employee comes twice because the paper is printed in two copies.
    EXPECT_THAT(lines(printed.back().data.rows, {"szekod", "szeneve"}),
                ElementsAre("001|Kovács Anna", "001|Kovács Anna"));
    EXPECT_THAT(lastPrint(), Prints("2. példány"));

    ui.menu("Karton", "Igazolás egyszerűsített");
    EXPECT_EQ(printed.back().layout, "alkalmi_ig");
    // With no casual work recorded the certificate still has one row, of zeros.
    EXPECT_THAT(lines(printed.back().data.rows, {"nap3", "kozepdb", "kifosz"}), ElementsAre("0|0|0"));
    // April is stored before March on purpose: the period must run from the earliest day to the
    // latest, not from the first record to the last.
    given<Alkalmi>({{.szekod = "001",
                     .ho = "04",
                     .alkalom = 2,
                     .nap1 = 10,
                     .nap2 = 10,
                     .nap3 = 1,
                     .aosszeg = 12'000,
                     .kozteher = 1'500,
                     .kozep = "K"},
                    {.szekod = "001",
                     .ho = "03",
                     .alkalom = 1,
                     .nap1 = 3,
                     .nap2 = 5,
                     .nap3 = 3,
                     .aosszeg = 30'000,
                     .kozteher = 4'500}});
    ui.menu("Karton", "Igazolás egyszerűsített");
    // 1 + 3 days, 12,000 + 30,000 paid and 1,500 + 4,500 in public dues; one of the two records is
    // marked "K".
    EXPECT_THAT(lines(printed.back().data.rows, {"tol", "ig", "nap3", "kozepdb", "kifosz", "kozteh"}),
                ElementsAre("03.03|04.10|4|1|42000|6000"));
    EXPECT_THAT(lastPrint(), Prints("Első munkanap (hó.nap): 03.03"));

    ui.menu("Karton", "Távollét");
    ASSERT_TRUE(ui.isOpen("blista"));
    EXPECT_THAT(ui.caption().toStdString(), HasSubstr("Távollétek"));
    // The list has to be closed before the card's menu is used again.
    ui.keys("<Esc>");

    ui.menu("Karton", "Elbocsátás - adatlap");
    ASSERT_TRUE(ui.isOpen("m30"));
    EXPECT_EQ(ui.caption(), "Adatlap");
    ui.press("Rendben");
    EXPECT_EQ(printed.back().layout, "ber_adatlap");
    EXPECT_THAT(lastPrint(), Prints("A munkáltatói adómegállapítás elkészítését nem vállalom."));
    // Checked at the end, so that a message from the steps before it would fail the test as well.
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Certificates, AnAddressThatLacksAPartLeavesNoStrayComma)
{
    struct Case {
        const char* postcode;
        const char* town;
        const char* street;
        const char* workplace;
    };
    const TableOf<Ceg> firms = nuse<Ceg>(context);
    // The separators depend on which parts are filled: with neither town nor street the address is
    // empty, and with one of them no comma is printed. The town also opens the line with the date,
    // where its comma must go when it is missing.
    for (const Case& test : {Case{"", "", "", ""}, Case{"1052", "Budapest", "", "1052 Budapest"},
                             Case{"", "", "Petőfi utca 12.", "Petőfi utca 12."}}) {
        // The firm's single record is rewritten in a committed transaction, so the command reads
        // the new address from the table.
        ASSERT_TRUE(context.transact([&](Change& change) {
            change.update(*firms.rows().begin(), [&](Ceg& firm) {
                firm.irsz = test.postcode;
                firm.város = test.town;
                firm.utca = test.street;
            });
        }));
        context.run("szemely_listak", {1, "001"});
        EXPECT_THAT(lines(printed.back().data.rows, {"munkhcim"}), ElementsAre(test.workplace));
        const QString sheet = lastPrint();
        EXPECT_THAT(sheet, Not(Prints("Munkavégzés helye: ,")));
        EXPECT_THAT(sheet, Prints(QString("Kelt: ") + (*test.town ? "Budapest, " : "") + "2025.05.20"));
    }
    // A card without a home town but with a street.
    TableOf<Szemely> cards = nuse<Szemely>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*cards.find({"001"}), [](Szemely& card) { card.lakhely = ""; });
    }));
    context.run("szemely_listak", {1, "001"});
    EXPECT_THAT(lastPrint(), Prints("Lakcíme: Tisza utca 5."));
}

TEST_F(Certificates, TheContributionsCertificateHasALineForEachContributionPaid)
{
    // A dividend month: its social contribution tax is reckoned on the dividend alone.
    Ber dividend{
        .szekod = "001", .ho = "06", .egyeb = 100'000, .dszocho = 13'000, .ehos4 = 4'000, .ehos11 = 1'000};
    given<Ber>({dividend});
    context.run("szemely_listak", {2, "001"});
    // A base reckoned back from its rate keeps the currency's four decimals.
    EXPECT_THAT(lines(printed.back().data.rows, {"sz1", "ert", "alap"}),
                ElementsAre(" 4 %-s egészségügyi hozzájárulás|4000|100000",
                            "11 %-s egészségügyi hozzájárulás|1000|9090.9091",
                            "Szociális hj. adó (13,0%)|260000|2000000",
                            "Szociális hj. adó- dolgozói|13000|100000",
                            "TB járulék            (18,5%)|370000|2000000"));
}

// The window is the four full quarters before the quarter of leaving: 15 May 2025 lies in the
// second, so it runs from 1 April 2024 to 31 March 2025. Its gross is 1,100,000 from 2024 plus
// three months of 400,000, so 2,300,000. The checks after the loop read the print of the last
// case, so that case must stay last.
TEST_F(Certificates, TheAverageCountsTheFourQuartersBeforeLeaving)
{
    struct Case {
        Date entry;
        Date leaving;
        Date windowStart;
        const char* bruh;
        const char* bru;
    };
    // Entered in the window: its month counts for 21 of its 31 days. Entered long before: whole months.
    // Entered after the window: the entry month is not counted, so nothing is taken off.
    // Leaving in the first quarter: only the opening row of the year, and the whole year before.
    for (const Case& test : {Case{{2024, 10, 10}, {2025, 5, 15}, {2024, 4, 1}, "6.68", "2300000"},
                             Case{{2025, 4, 2}, {2025, 5, 15}, {2024, 4, 1}, "7", "2300000"},
                             Case{{2024, 10, 10}, {2025, 2, 10}, {2024, 1, 1}, "3.68", "1100000"},
                             Case{{2020, 1, 1}, {2025, 5, 15}, {2024, 4, 1}, "7", "2300000"}}) {
        // The card is changed in each pass, since the command takes both dates from the table.
        TableOf<Szemely> cards = nuse<Szemely>(context);
        ASSERT_TRUE(context.transact([&](Change& change) {
            change.update(*cards.find({"001"}), [&](Szemely& card) {
                card.belepett = test.entry;
                card.kilepett = test.leaving;
            });
        }));
        context.run("szemely_listak", {3, "001"});
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back().layout, "ber_munig_jar");
        // Leaving in February moves the window back to 1 January 2024, and the gross in it is then
        // the 1,100,000 of the last quarter alone.
        EXPECT_EQ(printedValue("negynap").date(), test.windowStart);
        EXPECT_EQ(printedValue("bruh").text(), test.bruh) << test.entry.text().toStdString();
        EXPECT_EQ(printedValue("bru").text(), test.bru);
    }
    // Five months of 20 working days; the earnings of those very months, 2,000,000, over 105 counted days.
    EXPECT_EQ(printedValue("ledx").text(), "105");
    EXPECT_EQ(printedValue("ber_x").text(), "2000000");
    EXPECT_EQ(printedValue("mnap_a").text(), "20.8");
    // 20.8 × 2 000 000 / 105 is kept to the currency's four decimals: no rounding is named for it.
    EXPECT_EQ(printedValue("atlagberx").text(), "396190.4762");
    const QString sheet = lastPrint("ber_munig_jar-average");
    EXPECT_THAT(sheet, Prints("Havi átlagkereset: 396 190,4762 Ft"));
    // Entered long before: the days are those of the month of leaving.
    EXPECT_THAT(sheet, Prints("A kilépés hónapjának napjai a kilépésig"));
    // Leaving on 15 May covers 15 of the month's 31 days.
    EXPECT_THAT(sheet, Prints("15 / 31"));
    EXPECT_THAT(sheet, Not(Prints("a belépés után")));
}

TEST_F(Certificates, WithoutALeavingDateTheAverageIsRefused)
{
    TableOf<Szemely> cards = nuse<Szemely>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*cards.find({"001"}), [](Szemely& card) { card.kilepett = {}; });
    }));
    context.run("szemely_listak", {3, "001"});
    EXPECT_THAT(said(), ElementsAre("Nincs kilépési dátum!"));
    // The refusal comes before any output: no empty or partial certificate is printed.
    EXPECT_THAT(printed, IsEmpty());

    // The year's contributions of one who stays: the employment has no end to print.
    context.run("szemely_listak", {2, "001"});
    EXPECT_THAT(lastPrint("ber_jarig-staying"), Prints("Munkaviszony: 2024.10.10"));
    // The dash stands between the two dates, so it must disappear together with the second one.
    EXPECT_THAT(lastPrint(), Not(Prints("–")));
}

TEST_F(Certificates, TheM30CertificateIsCorrectedStoredAndReopened)
{
    TableOf<SzemEv> settings = nuse<SzemEv>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        // The type of employment decides the row of the gross: with "30" it is row 5, while the
        // fixture's "20" puts it in row 1.
        change.update(*settings.find({"001"}), [](SzemEv& year) { year.fogl_visz = "30"; });
    }));
    ui.open("szemely");
    ui.menu("Karton", "M30 adatlap");
    ASSERT_TRUE(ui.isOpen("m30"));
    EXPECT_EQ(ui.caption(), "M30");
    // This note tells that the figures have just been computed and nothing is stored yet; it is
    // the sign by which the steps below tell the two states apart.
    EXPECT_THAT(ui.texts(), Contains("Új adatok !!!"));
    // No text on the form may be cut off by its field.
    EXPECT_THAT(ui.clipped(), IsEmpty());
    EXPECT_EQ(ui.value("A munkáltatói adómegállapítás elkészítését nem vállalom"), "I");

    // A member of a company has the year's gross in row 5; the months carry the single contribution too.
    const QStringList computed = ui.gridRows();
    EXPECT_THAT(computed, Contains("5|Társas vállalkozó jövedelme|0|0|0|2 000 000|0"));
    // January shows the gross and 18.5 % of it, 74,000.
    EXPECT_THAT(computed, Contains("71|Január|400 000|74 000|0|74 000|0"));
    // 5 × 60,000 of tax. The base of the family allowance in row 60 is 5 × 10,000, and the 1,500
    // in each pay record is 15 % of that.
    EXPECT_THAT(computed, Contains("20|Levont személyi jövedelemadó|0|0|0|300 000|0"));
    EXPECT_THAT(computed, Contains("60|Családi kedvezmény alapja|0|0|0|50 000|0"));

    // The filter only hides rows: June, which has no pay, goes and comes back, and the totals stay
    // the same.
    ui.press("Csak ahol nem nulla");
    EXPECT_THAT(ui.gridRows(), Not(Contains(Prints("Június"))));
    EXPECT_THAT(ui.gridRows(), Contains("83|Összesen|2 000 000|370 000|0|370 000|0"));
    ui.press("Csak ahol nem nulla");
    EXPECT_THAT(ui.gridRows(), Contains(Prints("Június")));

    // Corrects the tax, ticks the earlier workplace, and stores.
    ui.grid().focusOn("d");
    // The position is searched in the list taken before filtering. It still holds because the
    // filter has been switched off again; with the filter on, the click would land on another row.
    const int taxRow = static_cast<int>(
        std::ranges::find_if(computed, [](const QString& row) { return row.startsWith("20|"); })
        - computed.begin());
    // Columns count from zero, from the row number and the name on, so 5 is the column d.
    ui.clickCell(taxRow, 5);
    ui.keys("310000<Enter>");
    ui.press("Korábbi munkahely adatai is");
    ui.press("Rendben");
    EXPECT_FALSE(ui.isOpen("m30"));
    EXPECT_EQ(printed.back().layout, "ber_m30");
    const QString sheet = lastPrint("ber_m30-stored");
    EXPECT_THAT(sheet, Prints("Levont személyi jövedelemadó 310 000"));
    EXPECT_THAT(sheet, Prints("Az igazolás a korábbi munkahely adatait is tartalmazza."));
    // The tick is stored as a row but printed as a sentence; its raw row must not appear among the
    // amounts.
    EXPECT_THAT(sheet, Not(Prints("Korábbi munkahely adatai is (A: 1 = igen)")));

    // Opens the table anew at each call, so it shows what is on disk at that moment and not an
    // earlier state.
    const auto storedRows = [&] { return lines(nuse<Berm30>(context, "m30"), {"szekod", "sorid", "a", "d"}); };
    EXPECT_THAT(storedRows(), Contains("001|20|0|310000"));
    // The two ticks are stored as rows as well: KM holds its mark in column a, NV in column d.
    EXPECT_THAT(storedRows(), Contains("001|KM|1|0"));
    EXPECT_THAT(storedRows(), Contains("001|NV|0|1"));
    // A row with nothing in it is not stored.
    EXPECT_THAT(storedRows(), Not(Contains(Prints("|01|"))));

    // Reopened, it shows what was stored, however the pay records have changed since.
    TableOf<Ber> ber = nuse<Ber>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        // January's tax is cleared behind the stored certificate. Reopening must still show
        // 310,000; only after the deletion is the sum computed again, as 300,000 − 60,000 =
        // 240,000.
        change.update(*ber.find({"001", "01"}), [](Ber& record) { record.szja = 0; });
    }));
    ui.menu("Karton", "M30 adatlap");
    EXPECT_THAT(ui.texts(), Not(Contains("Új adatok !!!")));
    EXPECT_THAT(ui.gridRows(), Contains("20|Levont személyi jövedelemadó|0|0|0|310 000|0"));
    EXPECT_EQ(ui.value("Korábbi munkahely adatai is"), "I");

    // The first question is answered with no, and the form must stay open with its data. The
    // second press goes through, so the same question is expected twice.
    user.willAnswer({Answer::No});
    ui.press("Törlés");
    EXPECT_TRUE(ui.isOpen("m30"));
    ui.press("Törlés");
    EXPECT_THAT(said(), ElementsAre("Törölhetem a tárolt adatokat?", "Törölhetem a tárolt adatokat?"));
    EXPECT_FALSE(ui.isOpen("m30"));
    EXPECT_THAT(storedRows(), IsEmpty());
    ui.menu("Karton", "M30 adatlap");
    EXPECT_THAT(ui.texts(), Contains("Új adatok !!!"));
    // The corrected 310,000 is gone as well: with no stored rows the form goes back to the pay
    // records.
    EXPECT_THAT(ui.gridRows(), Contains("20|Levont személyi jövedelemadó|0|0|0|240 000|0"));
}

TEST_F(Certificates, TheRowsAreCorrectedFromTheKeyboard)
{
    ui.open("m30", {"adatlap", "001"});
    // Two steps of the Tab key lead from the opening focus to the grid; the check that follows
    // guards the order of the fields, on which the rest depends.
    ui.keys("<Tab><Tab>");
    ASSERT_EQ(ui.focused(), "grid");
    // A heading takes nothing; the next row takes the amount into its first column.
    ui.keys("<Down>99<Enter>");
    // Puts the focus back explicitly, so the next keys do not depend on where Enter left it.
    ui.grid().focus();
    ui.keys("<Down>12345<Enter>");
    EXPECT_THAT(ui.gridRows(), Contains("|Jövedelem és adó|0|0|0|0|0"));
    // The typed amount goes to the first column, and the computed 2,000,000 in the fourth stays.
    EXPECT_THAT(ui.gridRows(), Contains("1|Bérjövedelem|12 345|0|0|2 000 000|0"));
}

TEST_F(Certificates, AStoreThatFailsKeepsEverythingAndTheForm)
{
    // Stored rows exist from the start, so the form shows them and not the computed figures, and
    // storing means updating them.
    given<Berm30>({{.szekod = "001", .sorid = "20", .d = 1}, {.szekod = "001", .sorid = "83", .d = 2}});
    ui.open("m30", {"adatlap", "001"});
    EXPECT_THAT(ui.gridRows(), Contains("20|Levont személyi jövedelemadó|0|0|0|1|0"));
    ui.press("Korábbi munkahely adatai is");
    {
        // Only the second record is locked. The first could be written, yet it must stay unchanged
        // too, because the rows are stored together or not at all. The inner block ends the lock
        // before the second attempt.
        const LockedElsewhere lock(nuse<Berm30>(context), 2);
        ui.press("Rendben");
    }
    EXPECT_THAT(said(), Not(IsEmpty()));
    EXPECT_TRUE(ui.isOpen("m30"));
    EXPECT_THAT(printed, IsEmpty());
    // The new KM row is missing as well, so nothing of the failed attempt has remained.
    EXPECT_THAT(lines(nuse<Berm30>(context), {"sorid", "a", "d"}), ElementsAre("20|0|1", "83|0|2"));

    ui.press("Rendben");
    EXPECT_FALSE(ui.isOpen("m30"));
    // The form kept the tick through the failure, so pressing the button again is enough.
    EXPECT_THAT(lines(nuse<Berm30>(context), {"sorid", "a", "d"}), ElementsAre("20|0|1", "83|0|2", "KM|1|0"));
}

TEST_F(Certificates, AStoreOverRowsStoredElsewhereMeanwhileIsRefusedAndShowsThemAsTheyAreNow)
{
    given<Berm30>({{.szekod = "001", .sorid = "20", .d = 1}, {.szekod = "001", .sorid = "83", .d = 2}});
    ui.open("m30", {"adatlap", "001"});
    ui.press("Korábbi munkahely adatai is");
    // Has to come after the form was opened: the form then holds d = 1 while the table has 5, and
    // storing would overwrite the other user's value unseen.
    changeElsewhere(nuse<Berm30>(context), 1, [](Record& row) { row.set("d", 5); });
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    ASSERT_TRUE(ui.isOpen("m30"));
    EXPECT_THAT(printed, IsEmpty());
    EXPECT_THAT(lines(nuse<Berm30>(context), {"sorid", "a", "d"}), ElementsAre("20|0|5", "83|0|2"));
    // After the refusal the form loads the table again. The user's own tick is lost by this and
    // has to be made once more before the second attempt, which succeeds because the form now
    // starts from the current rows.
    EXPECT_THAT(ui.gridRows(), Contains("20|Levont személyi jövedelemadó|0|0|0|5|0"));
    EXPECT_EQ(ui.value("Korábbi munkahely adatai is"), "N");

    ui.press("Korábbi munkahely adatai is");
    ui.press("Rendben");
    EXPECT_FALSE(ui.isOpen("m30"));
    EXPECT_THAT(lines(nuse<Berm30>(context), {"sorid", "a", "d"}), ElementsAre("20|0|5", "83|0|2", "KM|1|0"));
}

TEST_F(Certificates, ARowSetToZeroWhileHiddenIsStoredAsZero)
{
    given<Berm30>({{.szekod = "001", .sorid = "20", .d = 1}, {.szekod = "001", .sorid = "83", .d = 2}});
    ui.open("m30", {"adatlap", "001"});
    ui.press("Csak ahol nem nulla");
    // The exact four rows are asserted because the click below goes by position: index 3 is the
    // total.
    ASSERT_THAT(ui.gridRows(), ElementsAre(Prints("Jövedelem és adó"), Prints("20|Levont"),
                                           Prints("70|Havi járulékok"), "83|Összesen|0|0|0|2|0"));
    ui.clickCell(3, 5);
    ui.keys("0<Enter>");
    // The row vanishes from the filtered grid as soon as it becomes zero, but the change must not
    // vanish with it.
    EXPECT_THAT(ui.gridRows(), Not(Contains(Prints("Összesen"))));
    ui.press("Rendben");
    // A row that is already stored is overwritten with zero, not skipped as an empty new one would
    // be; otherwise the old 2 would return on the next opening.
    EXPECT_THAT(lines(nuse<Berm30>(context), {"sorid", "d"}), ElementsAre("20|1", "83|0"));
    EXPECT_THAT(lastPrint("ber_adatlap-nonzero"), Not(Prints("Összesen")));
}

TEST_F(Certificates, ItemsReportedApartTakeTheirTaxFromTheRowOfTax)
{
    // Here the dividend is given row 611 of the definition; an item whose row is missing changes nothing.
    TableOf<Berjov> types = nuse<Berjov>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        // Row 611 collects 100,000 + 33,333 = 133,333 and its tax at 15 %, rounded to 20,000. That
        // tax leaves row 20, which falls from 300,000 to 280,000, so the two rows still add up to
        // the tax withheld.
        change.update(*types.find({"07"}), [](Berjov& type) { type.m30 = 611; });
        change.update(*types.find({"05"}), [](Berjov& type) {
            // No row 999 is defined, so the 7,500 of tax on these 50,000 stays in row 20: taking
            // it out would leave it reported nowhere.
            type.m30 = 999;
            type.szja_sz = 15;
        });
    }));
    given<Berpot>({{.szekod = "001", .ho = "03", .jogkod = "07", .ertek = 100'000, .szamfejt = 100'000},
                   {.szekod = "001", .ho = "04", .jogkod = "07", .ertek = 33'333, .szamfejt = 33'333},
                   {.szekod = "001", .ho = "04", .jogkod = "05", .ertek = 50'000, .szamfejt = 50'000}});
    ui.open("m30", {"m30", "001"});
    EXPECT_THAT(ui.gridRows(), Contains("611|Első házasok kedvezménye|133 333|133 333|20 000|20 000|0"));
    EXPECT_THAT(ui.gridRows(), Contains("20|Levont személyi jövedelemadó|0|0|0|280 000|0"));
}

TEST_F(Certificates, AMissingRowDefinitionOpensNothing)
{
    // The definition is named by the two digits of the year and the certificate.
    removeFile(tablePath<Adatlap>(context, "25m30"));
    ui.open("szemely");
    ui.menu("Karton", "M30 adatlap");
    EXPECT_FALSE(ui.isOpen("m30"));
    const QStringList message = said();
    ASSERT_FALSE(message.empty());
    EXPECT_THAT(message[0].toStdString(), HasSubstr("25m30.dbf adattáblát"));
    // The table for stored certificates is not created either, so a failed opening leaves no trace
    // on disk.
    EXPECT_FALSE(tableExists<Berm30>(context, "m30"));
    EXPECT_THAT(printed, IsEmpty());
}

TEST_F(Certificates, EveryYearWithParametersHasBothRowDefinitions)
{
    for (int year = 2016; year <= 2027; ++year)
        for (const YearCertificate certificate : {YearCertificate::DataSheet, YearCertificate::M30}) {
            // Reads the definitions as delivered, for both certificates of a year.
            const std::vector<Adatlap> rows = stored<Adatlap>(rowDefinitionName(certificate, year));
            ASSERT_FALSE(rows.empty()) << year;
            // The two ticks frame the list, KM first and NV last.
            EXPECT_EQ(rows.front().sorid, "KM");
            EXPECT_EQ(rows.back().sorid, "NV");
            std::set<QString> ids;
            for (const Adatlap& row : rows)
                EXPECT_TRUE(ids.insert(row.sorid).second) << row.sorid.toStdString();
            for (const char* id : {"01", "20", "22", "60", "SF", "EH", "71", "82", "83"})
                EXPECT_TRUE(ids.contains(id)) << id;
            // The two certificates differ here: M30 has a row "05", the data sheet a row "07".
            EXPECT_TRUE(ids.contains(certificate == YearCertificate::M30 ? "05" : "07"));
        }
}

TEST_F(Certificates, AYearsOwnLayoutComesBeforeTheCommonOne)
{
    EXPECT_EQ(certificateLayout(context, YearCertificate::M30), "ber_m30");
    // The shipped layout is copied under a name with the year in it. From then on M30 takes the
    // copy, while the data sheet, which has no such file, keeps the common name.
    writeFile(joinPath(context.riportpath, "ber25m30.toml"),
              readFile(sourcePath("data/reports/payroll/ber_m30.toml")));
    EXPECT_EQ(certificateLayout(context, YearCertificate::M30), "ber25m30");
    EXPECT_EQ(certificateLayout(context, YearCertificate::DataSheet), "ber_adatlap");
}

/// Stands in for the desktop's opener of documents, and writes down what it was given.
struct WordProcessor {
    // Writes a small shell script under the opener's name and puts its folder first in PATH, so
    // the program starts the script instead. The script adds the path it was given to the log.
    explicit WordProcessor(const QString& folder) : log(joinPath(folder, "opened.txt"))
    {
        const QString program = joinPath(folder, "xdg-open");
        writeFile(program, ("#!/bin/sh\necho \"$1\" >> '" + log + "'\n").toUtf8());
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        qputenv("PATH", (folder + ":" + path).toUtf8());
    }
    // Puts the old search path back, so that later tests are not affected.
    ~WordProcessor() { qputenv("PATH", path.toUtf8()); }

    QString opened() const
    {
        // The script runs as a process of its own and may finish later, so the log is awaited for
        // up to 50 × 20 ms, one second. An empty answer means that nothing was opened in that
        // time, so checking for "nothing" takes the whole second.
        for (int wait = 0; wait < 50 && !fileExists(log); ++wait)
            QThread::msleep(20);
        return fileExists(log) ? readTextFile(log).trimmed() : QString();
    }

    QString log;
    // Set before the constructor's body runs, so it holds the PATH as it was before the change.
    QString path = qEnvironmentVariable("PATH");
};

/// The workbook's data row by its head row.
std::map<QString, QString> workbookRow(const QString& path)
{
    const Workbook book(path);
    const Sheet& sheet = book.sheet(1);
    std::map<QString, QString> cells;
    // The first empty head cell ends the row; columns behind a gap would not be read.
    for (int column = 1; !sheet.cell(1, column).text().isEmpty(); ++column)
        cells[sheet.cell(1, column).text()] = sheet.cell(2, column).text();
    return cells;
}

QString documentPart(const QString& document, const QString& part)
{
    // A docx file is a zip archive, and Python's zipfile reads the named part from it.
    return outputOfPython("import sys, zipfile\nprint(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())",
                          {document, part});
}

TEST_F(Certificates, TheWordProcessorsCertificatesReadTheEmployeesWorkbook)
{
    for (const QString name : {"Foglalkoztatasi.docx", "Fizetesnelkuli.docx"}) {
        const QString document = documentPart(joinPath(context.riportpath, name), "word/document.xml");
        EXPECT_THAT(document.toStdString(), HasSubstr("MERGEFIELD szeneve"));
        EXPECT_THAT(document.toStdString(), HasSubstr("MERGEFIELD tbjar4n"));
        // The merge settings select the sheet Munka1 and the relations name foglalkoz.xls. Both
        // must agree with the workbook that the program writes, or the letters would find no data.
        EXPECT_THAT(documentPart(joinPath(context.riportpath, name), "word/settings.xml").toStdString(),
                    HasSubstr("SELECT * FROM `Munka1$`"));
        EXPECT_THAT(
            documentPart(joinPath(context.riportpath, name), "word/_rels/settings.xml.rels").toStdString(),
            HasSubstr("foglalkoz.xls"));
    }
    // A placeholder that is not among the given fields is refused when the document is made, not
    // when someone merges it.
    EXPECT_THROW(certificateDocument("{nincsilyen}", {"szeneve"}, "x.xls"), Failure);

    // An installation keeps the firm's own template, and makes one that is missing.
    const QString own = joinPath(context.riportpath, "Fizetesnelkuli.docx");
    // The shipped template is kept aside because the next lines overwrite it with plain text; it
    // is put back before the letters are produced.
    const QByteArray shipped = readFile(own);
    writeFile(own, "saját fejléccel");
    removeFile(joinPath(context.riportpath, "Foglalkoztatasi.docx"));
    installCertificateTemplates(context, sourcePath("data"));
    EXPECT_EQ(readFile(own), "saját fejléccel");
    EXPECT_TRUE(fileExists(joinPath(context.riportpath, "Foglalkoztatasi.docx")));
    writeFile(own, shipped);

    // Must exist before the command runs, or the desktop's real opener would be started.
    const WordProcessor word(folder.path());
    context.run("szemely_listak", {10, "001"});
    EXPECT_THAT(said(), IsEmpty());
    // To be merged and looked at.
    if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
        for (const QString name : {"foglalkoz.xls", "Foglalkoztatasi.docx", "Fizetesnelkuli.docx"})
            writeFile(joinPath(shots, name), readFile(joinPath(context.riportpath, name)));
    EXPECT_EQ(word.opened(), joinPath(resolvePath(context.riportpath), "Foglalkoztatasi.docx"));
    // The workbook is written to two folders, and both copies must carry the same data.
    for (const QString& where : {context.riportpath, context.programpath}) {
        std::map<QString, QString> cells = workbookRow(joinPath(where, "foglalkoz.xls"));
        EXPECT_EQ(cells["szeneve"], "Kovács Anna");
        EXPECT_EQ(cells["kilepett"], "2025.05.15");
        EXPECT_EQ(cells["belepett"], "2024.10.10");
        // The days between the two dates, the first not counted: 21 left in October, 181 from
        // November to April and 15 in May make 217.
        EXPECT_EQ(cells["idotart"], "217");
        EXPECT_EQ(cells["enegyed"], "2024.04.01");
        // 2025 up to March and the last quarter of 2024.
        // Without the padding that would leave a gap in the letter's sentence.
        EXPECT_EQ(cells["tbjar4n"], "425 500");
        EXPECT_EQ(cells["brutto"], "400 000");
        EXPECT_EQ(cells["kil_mod"], "Közös megegyezés");
        EXPECT_EQ(cells["cegnev"], "Minta Kft.");
        EXPECT_EQ(cells["ma"], "2025.05.20");
    }
}

TEST_F(Certificates, OnAFullDiskTheTemplatesAndTheWorkbookStayAsTheyWereAndAreNamed)
{
    FullDisk disk;
    // The earlier files are written while there is still room. One template is left out so that
    // the installation has something to create.
    for (const QString name : {"Foglalkoztatasi.docx", "foglalkoz.xls"})
        writeFile(disk / name, "a korábbi " + name.toUtf8());
    context.riportpath = disk.path();
    const WordProcessor word(folder.path());
    disk.fill();
    // A template that is missing is made whole or not at all, and the one that could not be made is named.
    EXPECT_THAT(
        [&] { installCertificateTemplates(context, sourcePath("data")); },
        testing::ThrowsMessage<Failure>(
            AllOf(testing::StartsWith("Nem sikerült az írás: " + (disk / "Fizetesnelkuli.docx").toStdString()),
                  testing::EndsWith(disk.refusal().toStdString()))));
    // The employee's workbook is not half written, and the word processor is not opened on the previous one.
    context.run("szemely_listak", {10, "001"});
    const QStringList told = said();
    // Exactly one message, which names the file and gives the system's own reason at its end.
    ASSERT_EQ(told.size(), 1u) << told.join(" / ").toStdString();
    EXPECT_TRUE(told[0].startsWith("Nem írható a(z) " + (disk / "foglalkoz.xls") + " munkafüzet"))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(disk.refusal())) << told[0].toStdString();
    EXPECT_EQ(word.opened(), "");
    disk.empty();
    // Listing the folder shows more than the unchanged contents do: no partial or temporary file
    // has been left beside the two.
    EXPECT_THAT(filesIn(disk.path()), testing::UnorderedElementsAre("Foglalkoztatasi.docx", "foglalkoz.xls"));
    for (const QString name : {"Foglalkoztatasi.docx", "foglalkoz.xls"})
        EXPECT_EQ(readFile(disk / name), "a korábbi " + name.toUtf8());

    // With room again the missing template is made; "PK" is how a zip archive begins.
    installCertificateTemplates(context, sourcePath("data"));
    EXPECT_TRUE(readFile(disk / "Fizetesnelkuli.docx").startsWith("PK"));
}

TEST_F(Certificates, TheFirstYearOfAClientCountsItsOwnRecordsAlone)
{
    // Removes the table of the year before, as for a firm that has no earlier year here.
    removeFile(tablePath<Ber>(context, previousYearPayRecords(context)));
    context.run("szemely_listak", {3, "001"});
    EXPECT_THAT(said(), IsEmpty());
    // Only January to March of 2025 are left in the window: 3 × 400,000.
    EXPECT_EQ(printedValue("bru").text(), "1200000");

    const WordProcessor word(folder.path());
    context.run("szemely_listak", {10, "001"});
    // The workbook's command does report the missing table, but goes on: the contributions are
    // then 3 × 74,000 = 222,000, and the letter is still opened.
    const QStringList message = said();
    ASSERT_FALSE(message.empty());
    EXPECT_THAT(message[0].toStdString(), HasSubstr("adattáblát"));
    EXPECT_EQ(workbookRow(joinPath(context.programpath, "foglalkoz.xls"))["tbjar4n"], "222 000");
    EXPECT_EQ(word.opened(), joinPath(resolvePath(context.riportpath), "Foglalkoztatasi.docx"));
}

TEST_F(Certificates, WithoutALeavingDateOrAWorkbookTheTemplateKnowsWhatToDo)
{
    TableOf<Szemely> cards = nuse<Szemely>(context);
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*cards.find({"001"}), [](Szemely& card) { card.kilepett = {}; });
    }));
    const WordProcessor word(folder.path());
    // Number 11 opens the other letter, for which a leaving date is not needed: the fields that
    // depend on it are empty and the length of employment is 0.
    context.run("szemely_listak", {11, "001"});
    std::map<QString, QString> cells = workbookRow(joinPath(context.programpath, "foglalkoz.xls"));
    EXPECT_EQ(cells["kilepett"], "");
    EXPECT_EQ(cells["enegyed"], "");
    EXPECT_EQ(cells["tbjar4n"], "");
    EXPECT_EQ(cells["idotart"], "0");
    EXPECT_EQ(word.opened(), joinPath(resolvePath(context.riportpath), "Fizetesnelkuli.docx"));

    // A workbook that cannot be written would leave the last employee's data in the document.
    removeFile(joinPath(context.programpath, "foglalkoz.xls"));
    // A folder under the workbook's name makes writing it fail.
    makeFolder(joinPath(context.programpath, "foglalkoz.xls"));
    // Clears the log of the first run, so that an entry found afterwards can only come from the
    // second.
    removeFile(word.log);
    context.run("szemely_listak", {10, "001"});
    const QStringList message = said();
    ASSERT_EQ(message.size(), 1);
    EXPECT_THAT(message[0].toStdString(), HasSubstr("a sablont nem nyitom meg"));
    EXPECT_EQ(word.opened(), "");
}

} // namespace
} // namespace talvoro::test
