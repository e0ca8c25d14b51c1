/*
 * Tests the monthly pension fund return as it is built from three sources: the member records, the
 * pay records and the tables of a DOS payroll. A fixture stores a small May and the tests work the
 * forms through keys, buttons and menus. They then compare the messages shown, the stored records
 * and the printed outputs. Outputs pile up in order within a test, so index 0 is the member sheets
 * and index 1 the summary per fund. The later tests cover how the return's table is taken from the
 * year's template, which layout a year uses and how months are matched.
 */
#include "support/main/dos_table.h"

#include <QDir>

#include "framework/tables.h"
#include "framework/templates.h"
#include "ledger/forms/entries.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/pension_fund_returns.h"
#include "platform/desktop/path.h"
#include "rows/ber.h"
#include "rows/bernyp.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "support/forms/driver.h"
#include "support/main/damaged_files.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// May 2025: five members of one fund and one of another, whose funds and fees the bookkeeper has entered.
struct PensionFunds : testing::Test, Office {
    PensionFunds() : Office({addLedgerEntries, addPayrollEntries}, 2025)
    {
        // A fixed clock keeps the results independent of the day the tests are run.
        context.clock = [] { return Timestamp{{2025, 6, 10}}; };
        given<Mpenztar>({{.pkod = "0101", .pnev = "Első Magánnyugdíjpénztár"},
                         {.pkod = "0202", .pnev = "Második Pénztár"}});
        std::vector<Szemely> employees;
        std::vector<SzemEv> years;
        std::vector<Bernyp> members;
        std::vector<Ber> pay;
        for (int i = 1; i <= 6; ++i) {
            const QString code = zeroPadded(i, 3);
            // Employees 1 to 5 share fund 0101 and the sixth stands alone in 0202, so one fund
            // runs over several sheets and the other fills less than one. With amounts growing by
            // i, fund 0101 sums to 15 times the unit: a base of 1,500,000 and fees of 150,000.
            const QString fund = i == 6 ? "0202" : "0101";
            employees.push_back({.szekod = code,
                                 .szeneve = "Tag " + code,
                                 .adoszam = "81234567" + zeroPadded(i, 2),
                                 .taj = "1234567" + zeroPadded(i, 2),
                                 .biztkezd = {2020, 1, 1}});
            // The membership starts on the first of month i, while the insurance of everyone
            // starts on 1 January 2020. The sheets are expected to show the membership date, such
            // as 20200601 for the sixth, so the two dates must stay different for the check to
            // mean anything.
            years.push_back({.szekod = code, .nytag = fund, .nytag_kezd = {2020, i, 1}, .fogl_visz = "20"});
            members.push_back({.szekod = code,
                               .ho = "05",
                               .pekod = fund,
                               .jar_alap = 100'000 * i,
                               .tagdij = 10'000 * i,
                               .forgalom = "00",
                               .jogcim = "20"});
            pay.push_back({.szekod = code, .ho = "05", .brutto = 100'000 * i, .nyugdijt = 10'000 * i});
        }
        members[1].tagdij = 20'000;
        // The form opens on the last record, so the return is May's.
        members.insert(members.begin(), {.szekod = "001", .ho = "04", .pekod = "0101", .tagdij = 99});
        given(employees);
        given(years);
        given(members);
        given(pay);
    }

    // Gives one string per row with the fields joined by "|", in the order listed here. The
    // expected lines of the tests below depend on that order.
    QStringList sheetLines(const OutputRequest& request)
    {
        return lines(request.data.rows, {"lap", "neve", "pkod", "bizkezd", "b19", "b24", "ho", "tip"});
    }

    // The Office base is built before this member, so the driver gets a finished office. The
    // records are given later, in the constructor's body, so a form must not be opened before
    // that.
    Driver ui{*this};
};

TEST_F(PensionFunds, TheMemberRecordsGiveTwoMembersToASheetAndASummaryPerFund)
{
    // No shipped year calculates a fee's supplements: the bookkeeper types them on the last member's record.
    ui.open("bernyp");
    // The form stands on employee 006 of fund 0202, so both supplements go to that fund. On the
    // sheet they are added to the fee: 60,000 + 1,000 + 500 = 61,500.
    ui.keys("<F2>");
    ui.fill("Munkáltatói tki", "1000");
    ui.fill("Munkaváll. kieg", "500");
    ui.keys("<Ctrl+S>");
    EXPECT_EQ(stored<Bernyp>().back().vtagdijki, 500);

    ui.keys("<Ctrl+P>");
    // The review grid: a corrected name is printed, and not stored.
    EXPECT_EQ(ui.gridRows().size(), 6);
    ui.keys("Javított Név<Enter>");
    ui.press("Kilép");
    ui.press("Kilép");
    ASSERT_EQ(printed.size(), 2u);

    EXPECT_EQ(printed[0].layout, "bev_mg11");
    // Two members fit on a sheet and a new fund starts a new one. A place left over is filled with
    // a blank row that still carries the sheet number and the fund, as on sheet 3 after the fifth
    // member.
    EXPECT_THAT(
        sheetLines(printed[0]),
        ElementsAre("1|Javított Név|0101|20200101|10000|10000|05|T", "1|Tag 002|0101|20200201|20000|20000|05|T",
                    "2|Tag 003|0101|20200301|30000|30000|05|T", "2|Tag 004|0101|20200401|40000|40000|05|T",
                    "3|Tag 005|0101|20200501|50000|50000|05|T", "3||0101||0|0||",
                    "4|Tag 006|0202|20200601|60000|61500|05|T", "4||0202||0|0||"));

    EXPECT_EQ(nuse<Szemely>(context).findOrBlank("001").szeneve, "Tag 001");

    EXPECT_EQ(printed[1].layout, "bev_mg10");
    // April's fee of 99 must stay out of the sums, or fund 0101 would show 150,099. Its five
    // members at two to a sheet give 3 in betetlap, and the single member of 0202 gives 1.
    EXPECT_THAT(
        lines(printed[1].data.rows,
              {"pkod", "pneve", "b17", "b18", "b19", "b20", "b21", "b24", "betetlap", "szolg", "szolgt"}),
        ElementsAre("0101|Első Magánnyugdíjpénztár|5|1500000|150000|0|0|150000|3|Könyvelő Iroda Bt.|1/234-5678",
                    "0202|Második Pénztár|1|600000|60000|1000|500|60000|1|Könyvelő Iroda Bt.|1/234-5678"));
    const QString summary = printedText(context, printed[1]);
    EXPECT_THAT(summary, Prints("Neve: Második Pénztár"));
    EXPECT_THAT(summary, Prints("Befizetendő 150 000"));
    // The first sheet holds employees 001 and 002: bases of 100,000 + 200,000 and fees of 10,000 +
    // 20,000.
    EXPECT_THAT(printedText(context, printed[0]), Prints("Lap összesen 300 000 30 000 30 000"));
    savePictures(context, printed[0], "/tmp/pp-bev_mg11");
    savePictures(context, printed[1], "/tmp/pp-bev_mg10");
}

TEST_F(PensionFunds, TheReturnFormPrintsThreeMembersToASheetFromThePayRecords)
{
    // The month is written "5" here and "05" in the pay records, so the sheets come out filled
    // only if the two are matched as numbers.
    given<BevMg10>({{.ho = "5", .pkod = "0101", .tip = "P", .b17 = 5, .b19 = 150'000, .kelt = {2025, 6, 12}}});
    ui.open("mnyp");

    // Changing a part of the amount payable recomputes it.
    ui.keys("<F2>");
    ui.fill("Munkáltatói kiegészí", "2000");
    ui.fill("Késedelmi pótlék", "300");
    // 150,000 + 2,000 + 300 = 152,300. The form shows it with a space between the thousands, while
    // the stored field checked below holds the plain amount.
    EXPECT_EQ(ui.value("Befizetendő"), "152 300");
    ui.keys("<Ctrl+S>");
    EXPECT_EQ(stored<BevMg10>().front().b24, 152'300);

    ui.menu("Listák", "Betétlap");
    ui.press("Kilép");
    ASSERT_EQ(printed.size(), 1u);
    // This sheet takes three members, so the five of fund 0101 leave one blank row and the single
    // one of 0202 leaves two. The last column is the type of the stored return, "P".
    EXPECT_THAT(
        sheetLines(printed[0]),
        ElementsAre("1|Tag 001|0101|20200101|10000|10000|05|P", "1|Tag 002|0101|20200201|20000|20000|05|P",
                    "1|Tag 003|0101|20200301|30000|30000|05|P", "2|Tag 004|0101|20200401|40000|40000|05|P",
                    "2|Tag 005|0101|20200501|50000|50000|05|P", "2||0101||0|0||",
                    "3|Tag 006|0202|20200601|60000|60000|05|P", "3||0202||0|0||", "3||0202||0|0||"));
    // The date comes from the return record and is carried into the rows of the sheet.
    EXPECT_EQ(printed[0].data.rows.recordAt(1)->operator[]("kelt").date(), Date(2025, 6, 12));

    ui.menu("Listák", "Összesítö lap");
    ASSERT_EQ(printed.size(), 2u);
    // Here the summary is made from the stored return, so it shows the supplement and the total
    // saved above.
    EXPECT_THAT(lines(printed[1].data.rows, {"pkod", "pneve", "tip", "b19", "b20", "b24", "ev", "szolg"}),
                ElementsAre("0101|Első Magánnyugdíjpénztár|P|150000|2000|152300|2025|Könyvelő Iroda Bt."));
    EXPECT_THAT(printedText(context, printed[1]), Prints("Telefon: 1/234-5678"));
    EXPECT_THAT(printedText(context, printed[0]), Prints("Adóazonosító"));
    savePictures(context, printed[0], "/tmp/pp-mnyp-betet");
}

// Pads a value with spaces to exactly the width of a fixed-length DOS field, and cuts a longer
// one. It counts bytes, which suits code page 852, where a letter takes one byte. A wrong width
// would shift the fields after it in the record.
QByteArray text(const QByteArray& value, int width)
{
    return value.leftJustified(width, ' ', true);
}

// The records are laid out by hand: a space marking a record that is not deleted, then the fields
// at their full width without separators. The name literal with "\x99" is split in two because a
// hex escape takes in all hex digits that follow, and the "d" after it is one.
TEST_F(PensionFunds, TheDosReturnReadsTheDosProgramsTables)
{
    const QString dos = joinPath(folder.path(), "dosber");
    makeFolder(dos);
    // "Ősz Ödön" and "Kertész Éva" in code page 852.
    writeFile(
        joinPath(dos, "szemely.dbf"),
        dosTable(
            {{"SZKOD", 'C', 3},
             {"NEVE", 'C', 20},
             {"TAJ", 'C', 9},
             {"BIZTKEZD", 'D', 8},
             {"BIZTVEG", 'D', 8},
             {"NYTAG__", 'C', 3},
             {"NYTAG_KEZD", 'D', 8}},
            {" 001"
                 + text("\x8asz \x99"
                        "d\x94n",
                        20)
                 + "111111111" + "20010301" + "        " + "12 " + "20040101",
             " 002" + text("Kert\x82sz \x90va", 20) + "222222222" + "20030101" + "        " + "12 "
                 + "20020101",
             " 003" + text("Nem tag", 20) + "333333333" + "20030101" + "        " + "   " + "        ",
             " 004" + text("Vass Vilma", 20) + "444444444" + "20050101" + "        " + "7  " + "20050101"}));
    // A record begins with the deletion mark, the code and the month, so " 00105" is employee 001
    // in May. The April record of 001 must not reach the sheet.
    writeFile(
        joinPath(dos, "ber.dbf"),
        dosTable(
            {{"SZKOD", 'C', 3},
             {"HO", 'C', 2},
             {"BRUTTO", 'N', 10},
             {"NYUGDIJT", 'N', 8},
             {"JOGVISZ__", 'C', 2}},
            {" 00105" + QByteArray("150000").rightJustified(10) + QByteArray("12000").rightJustified(8) + "30",
             " 00205" + QByteArray("90000").rightJustified(10) + QByteArray("7200").rightJustified(8) + "11",
             " 00305" + QByteArray("90000").rightJustified(10) + QByteArray("0").rightJustified(8) + "20",
             " 00405" + QByteArray("80000").rightJustified(10) + QByteArray("6400").rightJustified(8) + "20",
             " 00104" + QByteArray("1").rightJustified(10) + QByteArray("1").rightJustified(8) + "20"}));
    // The lists find the DOS tables through this parameter, so it has to be set before the menu is
    // used.
    setParameter("BERUT", dos);

    given<BevMg10>({{.ho = "05", .pkod = "012", .tip = "T", .kelt = {2025, 6, 12}}});
    ui.open("bev_mg10");
    ui.menu("Listák", "Betétlap");
    ui.press("Kilép");
    ASSERT_EQ(printed.size(), 1u);
    // Employee 003 has no fund and is left out. The fund codes "12" and "7" come out as "012" and
    // "07". The start shown is the later of insurance and membership: 20040101 for the first,
    // whose membership came later, and 20030101 for the second, whose insurance did. Legal
    // relationship 11 is declared as 20, while 30 stays.
    EXPECT_THAT(lines(printed[0].data.rows,
                      {"lap", "neve", "pkod", "bizkezd", "nytag_kezd", "b18", "b19", "b24", "jogvisz__"}),
                ElementsAre("1|Ősz Ödön|012|20040101|20040101|150000|12000|12000|30",
                            "1|Kertész Éva|012|20030101|20020101|90000|7200|7200|20",
                            "2|Vass Vilma|07|20050101|20050101|80000|6400|6400|20", "2||07|||0|0|0|"));
    savePictures(context, printed[0], "/tmp/pp-bev_mg10-betet");
    // The DOS tables are read without tax numbers, so the sheet has no column for them.
    EXPECT_FALSE(printedText(context, printed[0]).contains("Adóazonosító"));

    // The DOS payroll's summary names the firm that prepares it, and no telephone.
    ui.menu("Listák", "Összesítö lap");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_THAT(lines(printed[1].data.rows, {"pkod", "szolg", "szolgt"}),
                ElementsAre("012|Könyvelő Iroda Bt.|"));
    const QString summary = printedText(context, printed[1]);
    EXPECT_THAT(summary, Prints("A bevallást készítette: Könyvelő Iroda Bt."));
    EXPECT_FALSE(summary.contains("Telefon"));
    savePictures(context, printed[1], "/tmp/pp-bev_mg10-dos");

    // Damaged DOS tables are read as well as they go, or refused with a message.
    const BevMg10 taxReturn{.ho = "05", .tip = "T"};
    // One table is damaged at a time, in 150 copies. Requiring more than 5 refusals proves that
    // the damage really reaches the checks; if all copies were read without complaint, the loop
    // would show little.
    for (const char* name : {"szemely.dbf", "ber.dbf"}) {
        const QString path = joinPath(dos, name);
        const int refused = expectEachReadOrRefused(dos, path, damagedCopiesOf(readFile(path), 150),
                                                    [&] { dosLines(context, taxReturn); });
        EXPECT_GT(refused, 5) << name;
    }
    // A pay kept as text must read whole, or it would be declared as 0.
    writeFile(joinPath(dos, "ber.dbf"),
              dosTable({{"SZKOD", 'C', 3}, {"HO", 'C', 2}, {"BRUTTO", 'C', 10}, {"NYUGDIJT", 'N', 8}},
                       {" 00105" + QByteArray("150 ezer").leftJustified(10)
                        + QByteArray("12000").rightJustified(8)}));
    // "150 ezer" begins with a valid number, so a reader that stopped at the first letter would
    // take it as 150. The message has to name the file, the record and the field.
    EXPECT_THAT([&] { dosLines(context, taxReturn); }, testing::ThrowsMessage<Failure>(testing::HasSubstr(
                                                           "ber.dbf 1. sorában a(z) brutto mező értéke")));

    // Without the DOS folder nothing is read from wherever the program happens to stand.
    setParameter("BERUT", "");
    ui.menu("Listák", "Betétlap");
    EXPECT_THAT(said(), ElementsAre("Nincs megadva a DOS bérprogram mappája (BERUT évparaméter)!"));
    // The count is still 2, so the refused list printed nothing.
    EXPECT_EQ(printed.size(), 2u);
}

TEST_F(PensionFunds, TheDosReturnFormTakesItsTableFromTheYearTemplate)
{
    const QString year = context.folder(Place::Year);
    for (const QString& file : filesIn(year, "bev_mg10.*"))
        removeFile(joinPath(year, file));
    // Without this check the test could pass on a table that was there all along.
    ASSERT_FALSE(tableExists<BevMg10>(context));

    ui.open("bev_mg10");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_TRUE(ui.isOpen("bev_mg10"));
    EXPECT_TRUE(tableExists<BevMg10>(context));
    EXPECT_TRUE(stored<BevMg10>().empty());
}

// A folder bearing the name of a companion file blocks its writing, so the table can be taken only
// in part. The first opening must then report the failure and leave the form closed, and the next
// one, with the folder gone, must take everything. This is repeated for each file beside the .dbf.
TEST_F(PensionFunds, AReturnTableThatCouldNotBeTakenWholeIsTakenAgain)
{
    const QString year = context.folder(Place::Year);
    for (const QString& file : filesIn(year, "bev_mg10.*"))
        removeFile(joinPath(year, file));
    const QStringList files = filesIn(templateFolder(context, Place::Year), "bev_mg10.*");
    // With the .dbf alone the loop below would skip its one file and check nothing.
    ASSERT_GT(files.size(), 1) << files.join(' ').toStdString();
    // Where the index beside the table cannot be written, the table is not there, so the next opening takes
    // both again.
    for (const QString& file : files) {
        if (file.endsWith(".dbf"))
            continue;
        makeFolder(joinPath(year, file));
        ui.open("bev_mg10");
        // Reading the messages also clears them, which is why the second opening can be expected
        // to show none.
        const QStringList told = said();
        ASSERT_EQ(told.size(), 1u) << told.join(" / ").toStdString();
        EXPECT_TRUE(told[0].startsWith("Nem sikerült az írás: " + joinPath(year, file)))
            << told[0].toStdString();
        EXPECT_FALSE(ui.isOpen("bev_mg10"));
        // The obstacle has to go before the second opening, or the same write would fail again.
        QDir(joinPath(year, file)).removeRecursively();
        ui.open("bev_mg10");
        EXPECT_THAT(said(), IsEmpty()) << file.toStdString();
        EXPECT_TRUE(ui.isOpen("bev_mg10")) << file.toStdString();
        ui.closeAll();
        // Comparing the bytes with the template shows that nothing remains of the failed attempt.
        for (const QString& written : filesIn(year, "bev_mg10.*"))
            EXPECT_EQ(readFile(joinPath(year, written)),
                      readFile(joinPath(templateFolder(context, Place::Year), written)));
        // The next round needs a year without the table, or opening the form would have nothing to
        // take. The forms are closed before this.
        for (const QString& written : filesIn(year, "bev_mg10.*"))
            removeFile(joinPath(year, written));
    }
}

TEST_F(PensionFunds, AYearsOwnLayoutComesFirst)
{
    // While the year has no folder of its own, the common layout's name is returned unchanged.
    EXPECT_EQ(yearlyLayout(context, "bev_mg11"), "bev_mg11");
    makeFolder(joinPath(context.riportpath, "2025"));
    writeFile(joinPath(context.riportpath, "2025/bev_mg11.toml"),
              "rows = \"nyp_betet\"\ncolumns = [\"neve\"]\n");
    EXPECT_EQ(yearlyLayout(context, "bev_mg11"), "2025/bev_mg11");
    // The choice is made for each layout by itself: the year's folder now exists, but it has no
    // bev_mg10.
    EXPECT_EQ(yearlyLayout(context, "bev_mg10"), "bev_mg10");
}

// Leading zeros and trailing spaces do not matter, so "05 " equals "5". An empty month matches
// nothing, not even another empty one, so two records without a month are not taken to belong
// together.
TEST(FundReturnMonths, MatchByNumber)
{
    EXPECT_TRUE(sameMonth("5", "05"));
    EXPECT_TRUE(sameMonth("05 ", "5"));
    EXPECT_FALSE(sameMonth("", "05"));
    EXPECT_FALSE(sameMonth("", ""));
    EXPECT_FALSE(sameMonth("06", "05"));
}

} // namespace
} // namespace talvoro::test
