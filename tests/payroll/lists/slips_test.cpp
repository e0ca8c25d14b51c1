/*
 * Prints pay slips, the register, the transfer list and a cover sheet, and looks for the expected
 * wording and amounts in the text of the pages. Two helpers that form day lists and rates are
 * tested alone first. One fixture calculates a whole month through the time sheet, the payroll run
 * and the casual work form, so that pages can be compared with the stored pay records; the other
 * tests write pay records straight into the tables. Print jobs gather in printed, and said() hands
 * over the messages gathered since its last call, so the order of calls matters.
 */
#include "payroll/month/pay_office.h"
#include "payroll/rules/pay_lists.h"
#include "platform/desktop/path.h"
#include "rows/berjov.h"
#include "shell/main_menu.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

TEST(SlipTexts, DayListsAndRates)
{
    // Builds the day text that dayList reads: three characters a day, blanks for a dot and
    // otherwise the letter followed by " 8". "..C" becomes six blanks and "C 8", so the C stands
    // for the 3rd.
    const auto slots = [](const QString& letters) {
        QString orak;
        for (const QChar letter : letters)
            orak += letter == u'.' ? QString("   ") : QString(letter) + " 8";
        return orak;
    };
    // A run is joined by a hyphen even when it is only two days long, and a letter outside "CDE"
    // does not count: "..CCC.D" marks 3, 4, 5 and 7 and gives "3-5,7", while "JJJ" gives an empty
    // list.
    const std::tuple<QString, int, QString> lists[] = {
        {"..CCC.D", 31, "3-5,7"},
        {"...........E", 31, "12"},
        {"........CC", 31, "9-10"},
        {"C.C.C.C.C.C.C.C.C.C.C.C.C.C.C.C", 31, "1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31"},
        // A slot beyond the month's last day is no day of the month.
        {"............................CCC", 30, "29-30"},
        {"..........................CCCCC", 28, "27-28"},
        {"JJJ", 31, ""},
        {"", 31, ""},
    };
    for (const auto& [days, inMonth, expected] : lists)
        EXPECT_EQ(dayList(slots(days), inMonth, "CDE"), expected) << days.toStdString();

    // The width is a number of characters, filled from the left with blanks. One decimal is shown
    // where it fits: 4 in three characters is "4,0", but "10,0" would need four, so 10 becomes "
    // 10". Where the decimal is dropped the rate is rounded, 18.5 to " 19".
    const std::tuple<Money, int, const char*> rates[] = {{10, 3, " 10"},     {8.5_m, 4, " 8,5"},
                                                         {4, 3, "4,0"},      {18.5_m, 4, "18,5"},
                                                         {18.5_m, 3, " 19"}, {0, 4, " 0,0"}};
    for (const auto& [rate, width, expected] : rates)
        EXPECT_EQ(rateText(rate, width), expected) << rate.text().toStdString();
}

/// March 2025 of a small firm: two employees on the time sheet and a casual worker.
struct CalculatedMonth : PayOffice {
    // The order matters: the employee and the items are given first, each sheet is then stored,
    // and only then does szamfejt run for the month the sheet holds. Failures are reported with
    // EXPECT because an ASSERT macro returns from the function, which does not compile in a
    // constructor.
    CalculatedMonth()
    {
        given<Szemely>(
            {{.szekod = "003", .szeneve = "Csonka Cecil", .adoszam = "8333333333", .taj = "333333333"}});
        given<SzemEv>({{.szekod = "003", .fogl_visz = "60"}});
        given<Berpot>({{"001", "03", "05", 1'000}});
        given<Berlev>({{"001", "03", "05", 150'000}});

        TimeSheet sheet(tables);
        sheet.betolt("001", 3);
        // The gap on the 5th makes the slip show both a run and a single day, "3-4,6". The
        // overtime test also relies on the 5th being unmarked.
        for (int day : {3, 4, 6})
            sheet.mark(time_row::leave, day);
        sheet.mark(time_row::sickLeave, 12);
        EXPECT_TRUE(sheet.store());
        EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);
        sheet.betolt("002", 3);
        EXPECT_TRUE(sheet.store());
        EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);

        ui.open("alkalmi", {"003", "03"});
        ui.keys("<Ins><Enter><Enter>10<Enter>12<Enter>15000<Enter>A<PgDown><Esc>");
        // Drops whatever the setup reported, since print() expects to find no message.
        said();
    }

    Ber pay(const QString& szekod) { return tables.ber.findOrBlank({szekod, "03"}); }

    // Opens the list form, lets boxes change it before printing, and returns the text of the
    // newest print job. At least one argument is needed, as the first also names the picture.
    // Messages the caller has left unread would fail the check in here.
    QString print(const Arguments& arguments, const std::function<void()>& boxes = {})
    {
        ui.open("blista", arguments);
        if (boxes)
            boxes();
        ui.press("Rendben");
        ui.keys("<Esc>");
        EXPECT_THAT(said(), IsEmpty());
        look(arguments[0].text());
        return printedText(context, printed.back());
    }

    /// With TALVORO_SHOTS set, the printed pages are left there as pictures.
    void look(const QString& name)
    {
        if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
            savePictures(context, printed.back(), shots + "/" + name);
    }

    // Keeps as many decimals as the number itself has, so a whole amount is looked for without
    // ",00".
    static QString amount(Money number) { return number.grouped(number.decimals()); }
};

TEST_F(CalculatedMonth, TheSlipCountsAnHourOfOvertimeOnceAsTheTimeSheetDoes)
{
    ui.open("ido", {"001"});
    ui.focus("orak");
    // Two hours more on Wednesday the 5th.
    ui.keys("<Right><Right><Right><Right><Space><Space><Alt+T>");
    // Read while the time sheet is still open, to be compared with the pay record fetched after
    // <Alt+S>.
    const QString worked = ui.value("Ledolgozva");
    EXPECT_EQ(ui.value("Túlóra 150%"), "2,00");
    ui.keys("<Alt+S>");
    EXPECT_THAT(said(), IsEmpty());
    const Ber kiss = pay("001");
    // The form shows two decimals and amount() none for a whole number, hence the ",00"; this
    // works for whole hours only. Overtime counted twice would put the record two hours above the
    // form.
    EXPECT_EQ(amount(kiss.ledolgora) + ",00", worked);
    EXPECT_EQ(kiss.tulora, 2);

    const QString slips = print({"T", "001"});
    EXPECT_THAT(slips, Prints("Ledolgozott óra " + amount(kiss.ledolgora) + " ebből rendkívűli 2"));
}

TEST_F(CalculatedMonth, SlipsRegisterAndTransferListAgreeWithThePayRecords)
{
    const Ber kiss = pay("001");
    const Ber abel = pay("002");
    const Ber casual = pay("003");
    // The pages are compared with these records further down. Positive amounts ensure that
    // calculated figures are looked for there and not zeros.
    ASSERT_GT(kiss.netto, 0);
    ASSERT_GT(kiss.utal, 0);
    ASSERT_GT(casual.alkalmi, 0);

    // From the menu, as the bookkeeper does it.
    ui.desk().setMenu(mainMenuPads(context));
    ui.menu("Bér", "Listák", "Tikettt");
    EXPECT_EQ(ui.caption(), "Tikett nyomtatás");
    ui.keys("<Esc>");
    const QString slips = print({"T"});
    EXPECT_THAT(slips, Prints("Név: Kiss Éva Személykód: 001 Adóazonosító jel: 8123456789"));
    EXPECT_THAT(slips, Prints("Szabadságon ( 3/3 felh.) 3  Napok:3-4,6"));
    EXPECT_THAT(slips, Prints("Betegszabadság (15/1 felh.) 1  Napok:12"));
    EXPECT_THAT(slips, Prints("Nettó összeg " + amount(kiss.netto)));
    EXPECT_THAT(slips, Prints("Banki utalás " + amount(kiss.utal)));
    EXPECT_THAT(slips, Prints("SZJA előleg " + amount(kiss.szja)));
    EXPECT_THAT(slips, Prints("Nettó összeg " + amount(abel.netto)));
    EXPECT_THAT(slips, Prints("Ledolgozott nap (10-12) 3 Kifizetett összeg 15 000 Járandóságok összesen: "
                              + amount(casual.alkalmi)));
    EXPECT_THAT(slips, Prints("Összes közteher " + amount(casual.kozteher)));
    // The casual worker gets only the casual slip.
    EXPECT_EQ(slips.count("Besorolási bér"), 2);

    const QString register_ = print({"H1"});
    EXPECT_THAT(register_, Prints("Ábel Ödön 002"));
    // indexOf gives -1 for a name that is not found. A missing Csonka or Kiss fails one of these
    // comparisons, but a missing Ábel would pass the first, which is why his line is checked
    // before them.
    EXPECT_LT(register_.indexOf("Ábel Ödön"), register_.indexOf("Csonka Cecil"));
    EXPECT_LT(register_.indexOf("Csonka Cecil"), register_.indexOf("Kiss Éva"));
    EXPECT_THAT(register_, Prints("Kifizetés Alkalmi"));
    // The grand total takes in the casual worker, whereas the income tax and contribution sums on
    // the transfer list below add up the two employees only.
    EXPECT_THAT(register_, Prints("Mindösszesen " + amount(kiss.brutto + abel.brutto + casual.brutto) + " "
                                  + amount(kiss.szja + abel.szja + casual.szja)));

    const QString transfers = print({"U"});
    // Employment (return code 20) is neither 21 nor 26, nor 21 or 41.
    EXPECT_THAT(transfers,
                Prints("NAV Személyi jövedelemadó (egyéb jogviszony) " + amount(kiss.szja + abel.szja)));
    EXPECT_THAT(transfers,
                Prints("NAV Társadalombiztosítási járulék (egyéb) " + amount(kiss.tbjar + abel.tbjar)));
    EXPECT_THAT(transfers, Prints("Kiss Éva 8123456789 " + amount(kiss.utal)));
    EXPECT_THAT(transfers, Prints("NAV Egyszerűsített foglalkoztatás közterhe " + amount(casual.kozteher)));
    // His tax is part of the sums above, yet he must have no transfer line of his own.
    EXPECT_THAT(transfers, Not(Prints("Ábel Ödön")));
}

} // namespace
} // namespace talvoro::test

namespace talvoro::test {
namespace {

/// January 2020, whose cover sheet is December 2019, when the social contribution stood at its second rate.
struct JanuaryCoverSheet : testing::Test, Office {
    // The records go to the year opened last by changeYear(): January's to 2020, the others to
    // 2019. The year has to be 2020 again before a test starts, since the tests print January 2020
    // and expect that year to be open afterwards.
    JanuaryCoverSheet() : Office({addPayrollEntries}, 2020)
    {
        // A fixed date keeps the results the same on whichever day the tests run.
        context.clock = [] { return Timestamp{{2020, 2, 3}}; };
        given<Szemely>({{.szekod = "001", .szeneve = "Kiss Éva", .adoszam = "8123456789"},
                        {.szekod = "002", .szeneve = "Ábel Ödön", .adoszam = "8222222222"}});
        given<Ber>({{.szekod = "001", .ho = "01", .szja = 50'000, .egbizt = 16'000, .nyug_biz_a = 70'000}});
        changeYear(2019);
        // November's tax of 1 is there to be noticed: added to December's by mistake, it would
        // turn 40 000 into 40 001.
        given<Ber>({{.szekod = "001", .ho = "11", .szja = 1},
                    {.szekod = "001",
                     .ho = "12",
                     .szja = 40'000,
                     .nyugdij8 = 40'000,
                     .egbizt = 16'000,
                     .nyug_biz_a = 70'000.5_m},
                    {.szekod = "002", .ho = "12", .szja = 30'000, .egbizt = 12'000}});
        // The same record type, but stored in the table berfizve, which holds the paid parts. Only
        // 001 gets a record there, so the paid parts of 002 have to print as 0.
        given<Ber>({{.szekod = "001",
                     .ho = "12",
                     .szja = 20'000,
                     .nyugdij8 = 10'000,
                     .egbizt = 16'000,
                     .nyug_biz_a = 35'000.25_m}},
                   "berfizve");
        changeYear(2020);
    }

    // Bases are built before members, so the Office part is complete when the driver receives the
    // fixture, and the driver is ready before the constructor's body runs.
    Driver ui{*this};
};

TEST_F(JanuaryCoverSheet, SetsDecembersLiabilitiesBesideTheirPaidPartsAtDecembersRates)
{
    ui.open("blista", {"T", "", "1"});
    ui.fill("Előző havi kísérőlap", "I");
    ui.press("Rendben");
    // The slips are the first print job and the cover sheet the second. ASSERT stops the test
    // here, before printed[1] could be read past the end.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(printed[1].layout, "tikett2");
    const QString sheet = printedText(context, printed[1]);
    EXPECT_THAT(sheet, Prints("Minta Kft. 2019. 12. hó Kísérőlap Név: Kiss Éva"));
    // The first amount is the liability from the pay record, the second the paid part from
    // berfizve.
    EXPECT_THAT(sheet, Prints("SZJA előleg 40 000 20 000"));
    EXPECT_THAT(sheet, Prints("Nyugdíj jár. ( 10%) 40 000 10 000"));
    EXPECT_THAT(sheet, Prints("TB járulék   (17,5%) 70 000,5 35 000,25"));
    // Nothing of Ábel's December has been paid yet.
    EXPECT_THAT(sheet, Prints("SZJA előleg 30 000 0 Eg.bizt.jár.(4,0%) 12 000 0"));
    // No record gives this contribution an amount, and a line of two zeros is not to appear before
    // the TB line.
    EXPECT_THAT(sheet, Not(Prints("Eg.bizt.pénzbeli ( 3,0%) 0 0 TB")));

    // The year is the current one again, and so are its rates.
    EXPECT_EQ(context.cegevm, "2020");
    // The form is still open, so only this box has to change. Without the cover sheet a run adds
    // one print job, taking the count from 2 to 3.
    ui.fill("Előző havi kísérőlap", "N");
    ui.press("Rendben");
    EXPECT_EQ(printed.size(), 3);
    EXPECT_THAT(printedText(context, printed[2]), Prints("Szoc.hozzájárulási adó (17,5%) 70 000"));
    if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
        savePictures(context, printed[1], shots + "/tikett2");
}

TEST_F(JanuaryCoverSheet, IsLeftOutWhenTheYearBeforeCannotBeOpened)
{
    // With 2019's table of paid parts gone, the slip must still be printed, the message must name
    // the file, and the year must return to 2020 in spite of the failure.
    removeFile(joinPath(joinPath(context.cegpath, "2019"), "berfizve.dbf"));
    ui.open("blista", {"T", "001", "01"});
    ui.fill("Előző havi kísérőlap", "I");
    ui.press("Rendben");
    EXPECT_EQ(printed.size(), 1);
    EXPECT_THAT(said().join(u' ').toStdString(), testing::HasSubstr("berfizve.dbf"));
    EXPECT_EQ(context.cegevm, "2020");

    // The opening month has no cover sheet and no working days.
    given<Ber>({{.szekod = "001", .ho = "00", .ledolg = 3}});
    // The cover sheet box still holds "I" from above, so a count that rises from 1 to 2 shows that
    // the slip alone was printed.
    ui.fill("Hónap", "0");
    ui.press("Rendben");
    ASSERT_EQ(printed.size(), 2);
    EXPECT_THAT(printedText(context, printed[1]), Prints("Ledolgozott nap ( 0-ből) 3"));
}

} // namespace
} // namespace talvoro::test

namespace talvoro::test {
namespace {

using Allowances = PayOffice;

TEST_F(Allowances, StandByKindWithOneHeadingEachAndAnUnknownCodeLast)
{
    given<Berjov>({{.jov_kod = "K1", .jov_nev = "Étkezés", .jov_tip = "K", .jov_me = "óra"},
                   {.jov_kod = "K2", .jov_nev = "Szállás", .jov_tip = "K"}});
    given<Ber>({{.szekod = "001", .ho = "03", .alap = 100'000, .beteg = 2'000}});
    // The unknown Z9 is given first to show that it is moved to the end, where its code stands in
    // for a name. K2 comes before K1 to show that items under one heading keep this order and are
    // sorted neither by code nor by name.
    given<Berpot>({{"001", "03", "Z9", 0, 700},
                   {"001", "03", "K2", 0, 300},
                   {"001", "03", "06", 0, 50},
                   {"001", "03", "K1", 12.5_m, 20},
                   {"001", "03", "01", 0, 4'000}});
    const OutputRequest slips = paySlips(context, {.hom1 = "03", .hom2 = "03"});
    EXPECT_THAT(printedText(context, slips),
                Prints("Beteg szab.bér 2 000 Rendszeres pótlék 4 000 Adómentes nem pénzb. kif. Szállás 300 "
                       "Étkezés 12,50 óra 20 Adómentes pénzkifizetés Munkába járás térítése 50 Z9 700"));
    // 100 000 basic pay + 2 000 sick pay + 4 000 + 300 + 20 + 50 + 700 = 107 070, so the item with
    // the unknown code counts too.
    EXPECT_THAT(printedText(context, slips), Prints("Járandóságok összesen: 107 070"));
}

TEST_F(Allowances, AMonthWithoutPayRecordsSaysSoOnItsPage)
{
    given<Ber>({{.szekod = "001", .ho = "03", .alap = 100'000}});
    EXPECT_THAT(printedText(context, paySlips(context, {.hom1 = "04", .hom2 = "04"})),
                Prints("Nincs bérjegyzék a kért hónapban és személykódokkal."));
    // The counterpart with a record: it shows that the notice is not simply printed on every page.
    EXPECT_THAT(printedText(context, paySlips(context, {.hom1 = "03", .hom2 = "03"})), Not(Prints("Nincs")));
}

TEST_F(Allowances, ALongDayListIsPrintedWhole)
{
    QString orak;
    // Every odd day from 1 to 31 is a C, which makes 16 days and agrees with the szabin given
    // below. No two of them are adjacent, so nothing can be shortened to a run and the list is as
    // long as it gets.
    for (int day = 1; day <= 31; ++day)
        orak += day % 2 ? "C 8" : "A 8";
    given<Ledolgoz>({{.szkod = "001", .ho = "03", .orak = orak}});
    given<Ber>({{.szekod = "001", .ho = "03", .szabin = 16}});
    const QString slip = printedText(context, paySlips(context, {.hom1 = "03", .hom2 = "03"}));
    // The list may be broken over several printed lines. Removing all white space lets it be found
    // wherever the breaks fall.
    EXPECT_THAT(slip.simplified().remove(u' ').toStdString(),
                testing::HasSubstr("Napok:1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31"));
}

} // namespace
} // namespace talvoro::test
