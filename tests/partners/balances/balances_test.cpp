/*
 * Checks open partner items from the stored rows to what is collected, shown, printed and booked.
 * The fixture stores a small set of customer and supplier items around a fixed day, and the tests
 * read it through the balance query, its window, the ageing window, the ageing text lists and the
 * correction form. Expected figures are sums of those few items, so changing one item shifts
 * numbers in several tests. said() hands over the messages since its last call, so the order of
 * those calls matters.
 */
#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_posting.h"
#include "partners/forms/entries.h"
#include "partners/rules/ageing.h"
#include "partners/rules/balance_query.h"
#include "platform/desktop/path.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QToolButton>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Date today(2026, 6, 15);

// The sign of the amount picks the side: 1000 gives T with 1000 and 7, -400 gives K with 7 and
// 400. Partner codes beginning with S go to account 454, others to 311, and this is what separates
// suppliers from customers later.
Folyo item(const QString& partner, const QString& reference, const QString& journal, Date date, Money debit,
           Date due = {}, Money foreign = 0)
{
    // The side that is not the item's own carries a mark, which no balance may count.
    return {.ceg = partner,
            .szlahiv = reference,
            .bbizszam = journal.left(1) + "26-000001",
            .naplo = journal,
            .kelt = date,
            .fizhat = due,
            .fszsz = partner.startsWith(u'S') ? "454" : "311",
            .tjel = debit > 0 ? "T" : "K",
            .tartozik = debit > 0 ? debit : 7,
            .kovetel = debit > 0 ? 7 : -debit,
            .deviza_ert = foreign};
}

class Balances : public testing::Test, public Office {
protected:
    Balances() : Office({addLedgerEntries, addPartnersEntries})
    {
        given<Vevo>({{"A1", "Alma Kft."}, {"B123456", "Őszi Bt."}});
        given<Szallito>({{"S1", "Szén Zrt."}});
        // A1 is left owing 600, 520 and 300, together 1420. The due dates 30 and 31 days back lie
        // on either side of the first ageing limit, and reference 3 occurs at both customers, so
        // grouping by reference alone would show. The payment of invoice 1 is stored ahead of the
        // invoice, so a list in order of storing would show too.
        given<Folyo>(
            {item("A1", "1", "B0", {2026, 3, 1}, -400), item("A1", "1", "V0", {2026, 2, 1}, 1000, today - 30),
             item("A1", "2", "V0", {2026, 2, 2}, 500, today - 31), item("A1", "2", "X0", {2026, 2, 3}, 20),
             item("A1", "3", "V0", {2026, 6, 1}, 300, today + 1),
             item("B123456", "3", "B0", {2026, 6, 5}, -300),
             item("B123456", "4", "V0", {2026, 1, 5}, 900, today),
             item("B123456", "4", "B0", {2026, 1, 9}, -900),
             item("S1", "K-1", "S0", {2026, 1, 5}, -12'700, {2026, 1, 20})});
    }

    // Needs a print made beforehand, as it reads the last element of printed. Pictures are an
    // extra for looking at; the text returned does not depend on them.
    QString lastPrint()
    {
        if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
            savePictures(context, printed.back(), folder + '/' + printed.back().layout);
        return printedText(context, printed.back());
    }

    PartnerAccounts accounts{context};
    Driver ui{*this};
};

TEST_F(Balances, QueryListsEachInvoiceWithItsPayments)
{
    // Each call starts from a fresh query, so one narrowing does not carry over to the next. The
    // last column is the balance of the whole invoice and repeats on its rows: 1000 - 400 gives
    // 600 twice.
    const auto found = [&](const std::function<void(BalanceQuery&)>& narrow) {
        BalanceQuery query(today);
        narrow(query);
        return lines(Scratch<FolyoGyujto>(collectBalances(accounts, query)),
                     {"ceg", "szlahiv", "naplo", "egyen"})
            .join(u' ');
    };
    EXPECT_EQ(found([](auto&) {}),
              "A1|1|V0|600 A1|1|B0|600 A1|2|V0|520 A1|2|X0|520 A1|3|V0|300 B123456|3|B0|-300");
    EXPECT_EQ(found([](auto& query) { query.reference = "3"; }), "A1|3|V0|300 B123456|3|B0|-300");
    EXPECT_EQ(found([](auto& query) { query.reference = "4", query.unsettledOnly = false; }),
              "B123456|4|V0|0 B123456|4|B0|0");
    EXPECT_EQ(found([](auto& query) { query.filtersDueDates = true, query.dueDates.first = today + 1; }),
              "A1|3|V0|300");
    EXPECT_EQ(found([](auto& query) {
                  query.partner = "A1", query.invoiceDates.first = {2026, 4, 1};
              }),
              "A1|3|V0|300");
    EXPECT_THAT(said(), IsEmpty());
    // A partner is matched by its full code: "A" does not find A1, and the empty result is told to
    // the user.
    EXPECT_EQ(found([](auto& query) { query.partner = "A"; }), "");
    EXPECT_THAT(said(), ElementsAre("Nincs tétel!"));
}

TEST_F(Balances, QueryWindowStepsThroughPartnersAndPrints)
{
    ui.open("folyleker");
    ui.press("Leválogat");
    EXPECT_EQ(ui.value("Egyenleg"), "1 120");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Nyomtat");
    EXPECT_THAT(lastPrint(), Prints("A1 összesen 1 820 400 1 420"));
    ui.fill("Egyösszegű", "I");
    // Asking for debts above 1 drops B123456, whose balance is -300, and leaves A1's three
    // invoices in one row.
    ui.fill("Tartozás >", "1");
    ui.press("Nyomtat");
    EXPECT_THAT(lines(printed.back().data.rows, {"ceg", "db", "osszeg"}), ElementsAre("A1|3|1420"));
    EXPECT_THAT(lastPrint(), Prints("Vevők rendezetlen számlái"));

    ui.fill("Partner", "B1");
    EXPECT_EQ(ui.value("Partner"), "B123456");
    ui.keys("<Ctrl+Up><Ctrl+Up>");
    EXPECT_THAT(said(), ElementsAre("Állomány eleje!"));
    EXPECT_EQ(ui.value("Egyenleg"), "1 420");
    ui.run([this] { ui.box("Partner").findChild<QToolButton*>()->customContextMenuRequested({}); });
    EXPECT_EQ(ui.value("Partner"), "");

    ui.focus("Számlahiv.");
    ui.keys("<Enter>K<Enter>");
    ui.fill("Egyösszegű", "N");
    ui.press("Leválogat");
    ui.press("Nyomtat");
    EXPECT_EQ(printed.back().layout, "folyo_kims");
    EXPECT_THAT(lastPrint(), Prints("S1 Szén Zrt."));
}

TEST_F(Balances, AgeingBucketsByTheInvoicesOwnDueDate)
{
    ui.open("lejart2");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Leválogat");
    // Payments and corrections carry no due date, so those of an invoice follow the invoice's: the
    // 20 on invoice 2 lands with its 500, 31 days late. The 300 not yet due is in the total of
    // 1420 but in neither bucket.
    EXPECT_THAT(lines(printed.back().data.rows, {"ceg", "tart", "kov", "tart1", "tart2", "tart6", "kov1"}),
                ElementsAre("A1|1420|0|600|520|0|0", "B123456|0|-300|0|0|0|-300"));
    EXPECT_THAT(lastPrint(), Prints("Alma Kft. 1 420 1 420 300 1 120 600 520"));

    // Printing again keeps the limits of the collection.
    ui.fill("Kategóriák", "10");
    ui.press("Összesítő");
    ui.press("Nyomtat");
    EXPECT_EQ(printed.back().data.chart->labels.front(), "30");
    ui.press("Leválogat");
    EXPECT_EQ(printed.back().data.chart->labels.front(), "10");
    // With a first limit of 10 days the debts 30 and 31 days late share one bucket: 600 + 520 = 1
    // 120.
    EXPECT_THAT(lastPrint(), Prints("11–60 nap 1 120 0"));

    ui.press("Szállítók");
    ui.press("Tételes");
    ui.press("Leválogat");
    EXPECT_THAT(lines(printed.back().data.rows, {"neve", "tart4"}), ElementsAre("Szén Zrt.|12700"));
    EXPECT_THAT(lastPrint(), Prints("Szállítók: A1 – S1"));
}

TEST_F(Balances, AgeingTextLists)
{
    const AgeingRequest request{.firstPartner = "A1", .lastPartner = "C9", .referenceDate = today};
    const auto listed = [&](AgeingListOptions options) {
        return decode(readFile(writeAgeingList(context, collectAgeing(accounts, request), options)),
                      CodePage::Dos852);
    };
    const QString rule78(78, u'-');
    EXPECT_EQ(listed({.withPartners = false}),
              QStringList({"   1.oldal",
                           "Cég    Kelt       Bizonylat  Számla hiv.Tjel  összeg RGZ file   pozíció", rule78,
                           "B123456 2026.06.05" + QString(27, u' ') + "3" + QString(25, u' ')
                               + "K        300 B0             6     -300",
                           rule78, QString(50, u' ') + "Összesen:  30-ig        -300", "", rule78,
                           "Összesen:      -300", "\f\r"})
                  .join("\r\n"));
    // The two figures of 1 120 agree by chance: the balance is 1420 - 300 overpaid, the overdue
    // debt is 600 + 520.
    EXPECT_TRUE(listed({.totalsOnly = true, .withOverpayments = false})
                    .contains("  Egyenlege           :       1 120 Ft\r\n\r\n"
                              "  Le nem járt tartozás:         300 Ft\r\n"
                              "  Lejárt tartozás     :       1 120 Ft\r\n\r\n"
                              "            0-  30 nap:         600 Ft          -300 Ft\r\n"
                              "           30-  60 nap:         520 Ft             0 Ft  \r\n"));

    // Adds 56 partners owing 1 each, enough for a second page. C10 to C65 sort as text before C9,
    // so they lie within the requested range. Being due today they count as overdue by 0 days,
    // which turns 600 into 656.
    for (int partner = 10; partner < 66; ++partner)
        given<Folyo>({item("C" + QString::number(partner), "1", "V0", today, 1, today)});
    const QStringList pages = listed({.withOverpayments = false}).split("\f\r");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].startsWith("   2.oldal\r\nMinta Kft."));
    EXPECT_TRUE(
        pages[1].contains(" Összesen:      1 476        -300       1 176         300       1 176         656"));
}

TEST_F(Balances, CorrectionsSettleTheirGroupsOnce)
{
    const QString longReference = "EUR-2026-000000000001";
    // The supplier's invoice and payment agree in currency, 100 each, but differ by 500 Ft, which
    // becomes an exchange difference. Reference 5 is off by 4 and is rounded away, while reference
    // 6 is off by 5 and must stay as it is. The long reference has to reach the journal uncut.
    given<Folyo>({item("S1", longReference, "S0", today, -40'000, today, 100),
                  item("S1", longReference, "B0", today, 40'500, {}, 100),
                  item("A1", "5", "V0", today, 1000, today), item("A1", "5", "P0", today, -1004),
                  item("A1", "6", "V0", today, 1000, today), item("A1", "6", "P0", today, -995)});
    ui.open("foly_korr");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Rendben");
    ui.fill("Árfolyam korrekciók", "I");
    ui.fill("Kerekítések", "I");
    {
        const TableOf<Fejek> heads = nuse<Fejek>(context);
        // Holds the number of journal X only within this block, so the next press of "Rendben" can
        // succeed.
        const LockedElsewhere lock(
            heads, heads.findIf([](const Fejek& head) { return head.naplo == u"X"; })->number());
        ui.press("Rendben");
    }
    EXPECT_THAT(said(), ElementsAre("Jelölje ki, hogy mit korrigáljak!", "Nem sikerült a rekordzárolás!"));
    ui.press("Rendben");
    const TableOf<Xtetel> journal = nuse<Xtetel>(context);
    EXPECT_THAT(lines(journal, {"bbizszam", "szsz", "eszsz", "tartozik", "szallito", "vevo", "szlahiv"}),
                ElementsAre("X26-00001|" + setup(context, "ARFVE").text() + "|454|500|S1||" + longReference,
                            "X26-00002|311|" + setup(context, "KERNY").text() + "|4||A1|5"));

    Books books{context};
    // Once the two corrections are posted their groups are level, so a second run has nothing to
    // add and the journal keeps its two rows.
    ASSERT_TRUE(
        context.transact([&](Change& change) { return postDoubleEntryJournal(books, change, journal); }));
    said();
    ui.press("Rendben");
    EXPECT_EQ(said().value(0), "  0 árfolyamkülönbözet készült!  Ellenőrzés után könyvelje le a vegyesnaplót!");
    EXPECT_EQ(journal.recordCount(), 2);

    ui.fill("Bizonylat kelt", "20251231");
    EXPECT_THAT(said(), ElementsAre("A dátum 2026. évi legyen!"));
}

} // namespace
} // namespace talvoro::test
