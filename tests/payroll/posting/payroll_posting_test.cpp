/*
 * Turns a month of pay records into one voucher of the journal J. The lines of the set-up table
 * each give a text, a formula over the pay record, two accounts and an optional condition;
 * payrollProposal sums the formula over the chosen employees, and "berkonyveles" prints the
 * proposal, asks, and writes it under the next number of the journal's head. The tests check sums,
 * dates and refusals, with the counter in the head showing whether a number was used, and finally
 * the import of another folder's set-up.
 */
#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_journal.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/payroll_posting.h"
#include "platform/desktop/path.h"
#include "rows/ber.h"
#include "rows/fejek.h"
#include "rows/xtetel.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// May 2025 of a small firm: two employees and a casual worker, on the starter set-up.
struct PayrollPosting : testing::Test, Office {
    PayrollPosting() : Office({addLedgerEntries, addPayrollEntries}, 2025)
    {
        // The 999,999 of April must not show in a sum of May. Employee 003 has just the casual
        // fields, so the lines on gross pay and on casual pay can be told apart.
        given<Ber>({{.szekod = "001",
                     .ho = "05",
                     .jogv_kod = "20",
                     .brutto = 420'000,
                     .netto = 279'300,
                     .egyebl = 5'000,
                     .szja = 63'000,
                     .nyugdij8 = 0,
                     .tbjar = 77'700,
                     .nyug_biz_a = 54'600,
                     .szocadokdv = 4'600},
                    {.szekod = "002",
                     .ho = "05",
                     .jogv_kod = "20",
                     .brutto = 210'000,
                     .netto = 139'650,
                     .szja = 31'500,
                     .tbjar = 38'850,
                     .nyug_biz_a = 27'300},
                    {.szekod = "003", .ho = "05", .alkalmi = 24'000, .kozteher = 4'400},
                    {.szekod = "001", .ho = "04", .brutto = 999'999}});
    }

    TableOf<Xtetel> journal() { return nuse<Xtetel>(context, "jtetel0"); }
    Fejek head()
    {
        return nuse<Fejek>(context).findIf([](const Fejek& h) { return h.naplo == "J"; })->fields;
    }

    void post(const QString& month, const QString& first = "001", const QString& last = "999")
    {
        context.run("berkonyveles", {month, first, last});
    }

    /// A set-up of a single line.
    void setUp(const Berkonyv& line)
    {
        ASSERT_TRUE(context.transact([&](Change& change) {
            const TableOf<Berkonyv> setup = nuse<Berkonyv>(context);
            change.remove(setup.rows());
            change.add(setup, line);
        }));
    }
};

TEST_F(PayrollPosting, WritesTheMonthAsOneVoucherOfTheIncomeJournal)
{
    post("5");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].layout, "xtetel");
    EXPECT_THAT(printedText(context, printed[0]), Prints("Bizonylatszám: BÉR05.hó"));
    // The internal number is drawn only when the voucher is written.
    EXPECT_FALSE(printedText(context, printed[0]).contains("Belső szám"));
    savePictures(context, printed[0], "/tmp/pp-xtetel");
    EXPECT_THAT(user.statuses, Contains("Feladás a jövedelem naplóban kész!"));

    // The month typed as 5 becomes 05 in the voucher. The sums cover both employees, such as
    // 420,000 + 210,000 = 630,000, and the social contribution is 54,600 + 27,300 - 4,600 =
    // 77,300. Of the eight starter lines one has no amount and is left out.
    EXPECT_THAT(lines(journal(), {"bbizszam", "bizszam", "bizkelt", "naplo", "szoveg", "szsz", "tartozik",
                                  "eszsz", "kovetel", "konyvelt"}),
                ElementsAre("J25-00001|BÉR05.hó|2025.05.31|J0|Bruttó bér|541|630000|471|630000|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Alkalmi munka bére|542|24000|471|24000|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Személyi jövedelemadó|471|94500|462|94500|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Munkavállalói járulékok|471|116550|473|116550|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Egyéb levonások|471|5000|474|5000|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Szociális hozzájár. adó|561|77300|4631|77300|",
                            "J25-00001|BÉR05.hó|2025.05.31|J0|Alkalmi munka közterhe|562|4400|4632|4400|"));
    EXPECT_EQ(head().bbizsor, 1);

    // The journal's own posting carries the voucher into the ledger.
    DoubleEntryJournal income(context, "jtetel0");
    income.postAll();
    for (const Row<Xtetel>& row : journal().rows())
        EXPECT_EQ(row->konyvelt, "K");
    EXPECT_EQ(nuse<Tetel>(context).rows().size(), 7u);

    // The month is posted: a second run, for other persons too, shows the proposal and is refused.
    said();
    post("05", "002", "999");
    EXPECT_EQ(printed.size(), 2u);
    // The proposal is printed and the question asked before the month is found to be posted. The
    // range 002 to 999 makes no difference: a month can be posted once, whoever it was for.
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?", "Már fel van adva!"));
    EXPECT_EQ(journal().rows().size(), 7u);
    EXPECT_EQ(head().bbizsor, 1);

    // Another month takes the next number.
    post("04");
    EXPECT_EQ(journal().rows().size(), 8u);
    EXPECT_EQ(journal().at(8)->fields.bbizszam, "J25-00002");
    EXPECT_EQ(journal().at(8)->fields.bizkelt, Date(2025, 4, 30));
}

TEST_F(PayrollPosting, SumsOnlyThePayRecordsThatTheLineAndTheRangeSelect)
{
    setUp({.sorrend = 1,
           .szoveg = "Rendes bér",
           .mezo = "BRUTTO * 2 - Netto",
           .szsz = "541",
           .eszsz = "471",
           .bfelt = "jogv_kod = '20' .AND. .NOT. (szja < 40000 .OR. szekod = '003')"});
    // Employee 001 gives 420,000 * 2 - 279,300 = 560,700. 002 is left out by the condition, as
    // 31,500 is below 40,000, and 003 lies outside the range. BRUTTO and Netto show that field
    // names are found in any case of letters.
    const Scratch<Tetel> proposal = payrollProposal(context, {"05", "001", "002"});
    EXPECT_THAT(lines(proposal, {"szoveg", "tartozik", "kovetel", "bizkelt"}),
                ElementsAre("Rendes bér|560700|560700|2025.05.31"));

    EXPECT_THAT(lines(payrollProposal(context, {"05", "002", "999"}), {"tartozik"}), IsEmpty());

    // The last day of each month.
    for (const auto& [month, day] : {std::pair{"02", 28}, {"04", 30}, {"12", 31}}) {
        // The formula 1 counts the records, so a single record in the month is enough to get a
        // line and its date. The empty bounds passed below leave the range open.
        setUp({.sorrend = 1, .szoveg = "x", .mezo = "1", .szsz = "541", .eszsz = "471"});
        given<Ber>({{.szekod = "009", .ho = month}});
        EXPECT_EQ(payrollProposal(context, {month, "", ""}).at(1)->fields.bizkelt,
                  Date(2025, QString(month).toInt(), day));
    }
}

TEST_F(PayrollPosting, AMonthWithoutAmountsWritesNothingButUsesUpANumber)
{
    post("07");
    EXPECT_THAT(printed, IsEmpty());
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?"));
    EXPECT_THAT(user.statuses, ElementsAre("Feladás a jövedelem naplóban kész!"));
    EXPECT_EQ(journal().rows().size(), 0u);
    // The number is drawn although no row is written, so the next voucher will be 00002.
    EXPECT_EQ(head().bbizsor, 1);
}

TEST_F(PayrollPosting, AFaultySetUpLineIsNamedAndNothingIsWritten)
{
    const std::pair<const char*, const char*> faults[] = {
        {"brutto +", ""},        // malformed
        {"nincsilyen", ""},      // an unknown field
        {"'szöveg'", ""},        // not a number
        {"", ""},                // empty
        {"brutto", "brutto"},    // a condition that is no logical value
        {"round(brutto)", ""},   // no functions in the set-up
        {"brutto / egyebl", ""}, // divides by zero on the second employee
    };
    for (const auto& [mezo, bfelt] : faults) {
        setUp(
            {.sorrend = 1, .szoveg = "Rossz sor", .mezo = mezo, .szsz = "541", .eszsz = "471", .bfelt = bfelt});
        post("05");
        // back() needs a message to be there, and said() hands the messages out and empties the
        // list, so the icon is read first.
        ASSERT_FALSE(user.messages.empty());
        EXPECT_EQ(user.messages.back().icon, Icon::Stop);
        const QStringList told = said();
        // One message and no question: the expression fails while the proposal is worked out,
        // before the user is asked.
        ASSERT_EQ(told.size(), 1) << mezo;
        EXPECT_TRUE(told[0].startsWith("Hibás kifejezés: Rossz sor")) << mezo << " " << told[0].toStdString();
    }
    // Also in a month without pay records.
    setUp({.sorrend = 1, .szoveg = "Rossz sor", .mezo = "nincsilyen", .szsz = "541", .eszsz = "471"});
    // September has no record to work the formula on, yet the unknown field is still found.
    post("09");
    EXPECT_TRUE(said().value(0).startsWith("Hibás kifejezés: Rossz sor"));
    EXPECT_THAT(printed, IsEmpty());
    EXPECT_EQ(journal().rows().size(), 0u);
    // Unlike the empty month above, a faulty line takes no number.
    EXPECT_EQ(head().bbizsor, 0);
}

TEST_F(PayrollPosting, RefusesAWrongMonthALockedHeadAndAMissingJournal)
{
    // "+5" would pass as 5 in an ordinary number conversion, so the check has to look at the
    // characters too. No question precedes the message: the month is judged first.
    for (const char* month : {"13", "00", "", "ab", "+5"}) {
        post(month);
        EXPECT_THAT(said(), ElementsAre("Hibás hónap!")) << month;
    }
    {
        const TableOf<Fejek> heads = nuse<Fejek>(context);
        const auto income = heads.findIf([](const Fejek& h) { return h.naplo == "J"; });
        // The head holds the counter, so the voucher cannot get its number while another
        // workstation has the row. The lock is met after the question, and neither rows nor
        // counter change.
        const LockedElsewhere lock(heads, income->number());
        post("05");
        EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?", "Nem sikerült a rekordzárolás!"));
    }
    EXPECT_EQ(journal().rows().size(), 0u);
    EXPECT_EQ(head().bbizsor, 0);

    ASSERT_TRUE(context.transact([&](Change& change) {
        const TableOf<Fejek> heads = nuse<Fejek>(context);
        change.remove(*heads.findIf([](const Fejek& h) { return h.naplo == "J"; }));
    }));
    post("05");
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?", "Nincs jövedelem napló!"));
    EXPECT_EQ(journal().rows().size(), 0u);
}

TEST_F(PayrollPosting, ImportingTheYearsOwnSetUpKeepsIt)
{
    const QStringList before = lines(nuse<Berkonyv>(context), {"sorrend", "szoveg", "mezo"});
    // Source and target are the same table here. Its lines have to be read before the old ones are
    // removed, or the import would leave nothing.
    EXPECT_TRUE(importPostingSetup(context, context.folder(Place::Year)));
    EXPECT_EQ(lines(nuse<Berkonyv>(context), {"sorrend", "szoveg", "mezo"}), before);
}

TEST_F(PayrollPosting, TheSetUpFormImportsAnotherFoldersSetUp)
{
    const QString other = joinPath(folder.path(), "masik");
    makeFolder(other);
    Driver ui(*this);
    ui.open("berkonyv");
    ui.willChooseFile(other);
    ui.press("Import");
    EXPECT_THAT(said(), ElementsAre("Nincs ebben a könyvtárban amit keresek!"));
    EXPECT_TRUE(ui.isOpen("berkonyv"));
    EXPECT_EQ(stored<Berkonyv>().size(), 8u);

    // A damaged table is named, and the set-up and the form stay.
    writeFile(joinPath(other, "BERKONYV.DBF"), "nem tabla");
    ui.willChooseFile(other);
    ui.press("Import");
    EXPECT_TRUE(said().value(0).startsWith("Sérült fájl"));
    EXPECT_TRUE(ui.isOpen("berkonyv"));
    EXPECT_EQ(stored<Berkonyv>().size(), 8u);
    removeFile(joinPath(other, "BERKONYV.DBF"));

    {
        // This change is opened by hand and needs its own commit; the block ends it before the
        // form reads the table.
        Change change(context.workstation);
        const TableOf<Berkonyv> theirs = change.create<Berkonyv>(joinPath(other, "BERKONYV.DBF"));
        change.add(theirs, {.sorrend = 5, .szoveg = "Bér", .mezo = "brutto", .szsz = "541", .eszsz = "471"});
        // Both lines carry sorrend 5: the number need not be unique, and they keep the order in
        // which they were added.
        change.add(theirs, {.sorrend = 5, .szoveg = "Adó", .mezo = "szja", .szsz = "471", .eszsz = "462"});
        change.commit();
    }
    // While another workstation holds a line, the set-up cannot be replaced.
    {
        // One held line out of eight is enough to stop the import, and the other seven stay too.
        const LockedElsewhere lock(nuse<Berkonyv>(context), 3);
        ui.willChooseFile(other);
        ui.press("Import");
        EXPECT_EQ(said().size(), 1);
        EXPECT_TRUE(ui.isOpen("berkonyv"));
        EXPECT_EQ(stored<Berkonyv>().size(), 8u);
    }
    // The button is out of the tab order, so its key reaches it.
    ui.willChooseFile(other);
    ui.keys("<Alt+I>");
    EXPECT_THAT(said(), ElementsAre("Kész! Kilépek"));
    EXPECT_FALSE(ui.isOpen("berkonyv"));
    EXPECT_THAT(lines(nuse<Berkonyv>(context), {"sorrend", "szoveg", "mezo"}),
                ElementsAre("5|Bér|brutto", "5|Adó|szja"));
}

} // namespace
} // namespace talvoro::test
