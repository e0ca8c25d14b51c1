/*
 * Works out which part of a month's payroll taxes was paid, first as plain calculation and then
 * through the forms. liabilityGroups lists groups of fields with a percentage each, paidPart
 * copies a pay record with the fields of each group scaled by it, and the filling form stores such
 * copies in the table "berfizve". The form tests carry that table on from step to step, so the
 * order within a test matters.
 */
#include "ledger/forms/entries.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/liability_payments.h"
#include "rows/szemely.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

Money money(const char* text)
{
    // The text must be a valid amount, since the parse result is dereferenced at once.
    return *Money::parse(QString(text));
}

// Starts from 100 percent in each group and replaces the matching row by its number. A name that
// matches no group returns the list unchanged, so a misspelt one would test full payment.
Scratch<Mertek> withPercentage(const QString& group, Money percentage)
{
    Scratch<Mertek> groups = liabilityGroups();
    for (const Row<Mertek>& row : groups.rows())
        if (row->nev == group) {
            Mertek changed = *row;
            changed.ertek = percentage;
            groups.replace(row.number(), changed);
        }
    return groups;
}

const Ber april{.szekod = "001",
                .ho = "04",
                .brutto = 420'000,
                .szja = 10'000,
                .szja25 = 300,
                .nyugdijt = 1'000,
                .egbizt = 2'000,
                .eho = 1'000,
                .ehos11 = 2'000,
                .ehos14 = 3'001,
                .nyug_biz_a = 54'600,
                .munka_ado = 700};

TEST(LiabilityPayments, ScaleOnlyTheGroupsThatWereNotPaidInFull)
{
    EXPECT_THAT(lines(liabilityGroups(), {"nev", "ertek", "mez1", "mez4"}),
                ElementsAre("SZJA|100|szja|", "EHO|100|eho|", "Nyugdíj|100|nyugdij2|",
                            "Eg.bizt. alap|100|eba|ebap", "Munkaadói|100|munka_ado|",
                            "Munkavállalói|100|munka_val|", "Startkártya|100|start|",
                            "Magánnyugdíj|100|nyugdijt|"));

    // All three eho fields follow the group, and 3,001 halves to 1,500.5 without rounding;
    // everything else, the gross included, has to stay as in the pay record.
    const Berfizve halfOfEho = paidPart(april, withPercentage("EHO", 50));
    Berfizve expected = april;
    expected.eho = 500;
    expected.ehos11 = 1'000;
    expected.ehos14 = money("1500.5");
    EXPECT_EQ(halfOfEho, expected);

    // 33.3 percent of 10,000 is 3,330 and of 300 is 99.9, so szja25 belongs to the same group.
    const Berfizve third = paidPart(april, withPercentage("SZJA", money("33.3")));
    EXPECT_EQ(third.szja, 3'330);
    EXPECT_EQ(third.szja25, money("99.9"));
    EXPECT_EQ(third.brutto, 420'000);

    EXPECT_EQ(paidPart(april, withPercentage("Magánnyugdíj", 0)).nyugdijt, 0);

    for (const auto& [typed, kept, complaint] :
         {std::tuple{120, 100, "Max 100% lehet!"}, {-5, 0, "Min 0% lehet!"}, {40, 40, ""}}) {
        EXPECT_EQ(limitedPercentage(typed).value, kept);
        EXPECT_EQ(limitedPercentage(typed).complaint, complaint);
    }
}

struct PaymentForms : testing::Test, Office {
    PaymentForms() : Office({addLedgerEntries, addPayrollEntries}, 2025)
    {
        context.clock = [] { return Timestamp{{2025, 6, 5}}; };
        Ber other = april;
        other.szekod = "002";
        other.szja = 20'000;
        // Two April records and one of May, so that filling April has a record it must leave out.
        given<Ber>({april, other, {.szekod = "001", .ho = "05", .szja = 7'000}});
    }

    QStringList payments()
    {
        return lines(nuse<Berfizve>(context, "berfizve"), {"szekod", "ho", "szja", "eho"});
    }

    Driver ui{*this};
};

TEST_F(PaymentForms, FillAMonthFromItsPayRecordsAndAskBeforeOverwriting)
{
    ui.open("berfiz0");
    EXPECT_EQ(ui.value("Hónap"), "04");
    ui.fill("Befizetés %:", "120");
    EXPECT_THAT(said(), ElementsAre("Max 100% lehet!"));
    EXPECT_EQ(ui.value("Befizetés %:"), "100,0");
    EXPECT_EQ(ui.focused(), "Befizetés %");

    // A cell keeps to the limits too.
    ui.clickCell(1, 1);
    ui.keys("-3<Enter>");
    EXPECT_THAT(said(), ElementsAre("Min 0% lehet!"));
    EXPECT_EQ(ui.gridRows().value(1), "EHO|0,0");

    // Filling the field sets every group again, including the EHO that was just brought to 0.
    ui.fill("Befizetés %:", "50");
    for (const QString& row : ui.gridRows())
        EXPECT_TRUE(row.endsWith("|50,0")) << row.toStdString();
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Kész!"));
    EXPECT_THAT(payments(), ElementsAre("001|04|5000|500", "002|04|10000|500"));

    // Filling it again asks first; "Nem" leaves the month as it was.
    ui.fill("Befizetés %:", "100");
    user.willAnswer({Answer::No});
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Van már adat erre a hónapra, felülírjam?"));
    EXPECT_THAT(payments(), ElementsAre("001|04|5000|500", "002|04|10000|500"));
    // No answer is prepared this time, and the question then counts as agreed to.
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Van már adat erre a hónapra, felülírjam?", "Kész!"));
    EXPECT_THAT(payments(), ElementsAre("001|04|10000|1000", "002|04|20000|1000"));

    // A record that another workstation holds stops the whole month.
    {
        // The lock is on the row of 002; the row of 001, free and first, must keep its 100 percent
        // as well.
        const LockedElsewhere lock(nuse<Berfizve>(context, "berfizve"), 2);
        ui.fill("Befizetés %:", "10");
        ui.press("Rendben");
        const QStringList told = said();
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[0], "Van már adat erre a hónapra, felülírjam?");
        EXPECT_NE(told[1], "Kész!");
        EXPECT_THAT(payments(), ElementsAre("001|04|10000|1000", "002|04|20000|1000"));
    }

    // A month without pay records changes nothing.
    ui.fill("Hónap", "7");
    EXPECT_EQ(ui.value("Hónap"), "07");
    // July has no pay records: there is nothing to overwrite, so no question comes, and the two
    // April rows stay.
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Kész!"));
    EXPECT_EQ(payments().size(), 2);
    EXPECT_TRUE(ui.isOpen("berfiz0"));
}

TEST_F(PaymentForms, TheEmployeesRowsKeepWhatTheMaskCannotShow)
{
    Ber paid = april;
    paid.eho = money("12345.5");
    given<Berfizve>({paid, {.szekod = "002", .ho = "04", .szja = 1}}, "berfizve");
    given<Szemely>({{.szekod = "001", .szeneve = "Kiss Éva"}});
    ui.open("szemely");
    ui.menu("Karton", "Kötelezettségek megfizetés");
    EXPECT_TRUE(ui.caption().startsWith("Kötelezettség befizetések"));
    EXPECT_EQ(ui.value("EHO"), "12 345,5");
    ui.keys("<F2>");
    // Only the edited field may change: the fraction in eho survives the saving, and the row of
    // 002 is not touched.
    ui.fill("SZJA", "9000");
    ui.keys("<Ctrl+S>");
    EXPECT_THAT(payments(), ElementsAre("001|04|9000|12345.5", "002|04|1|0"));

    // A new month is the employee's.
    ui.keys("<Ins>");
    ui.fill("Hónap", "5");
    ui.fill("SZJA", "100");
    ui.keys("<Ctrl+S>");
    EXPECT_THAT(payments(), ElementsAre("001|04|9000|12345.5", "002|04|1|0", "001|05|100|0"));
}

} // namespace
} // namespace talvoro::test
