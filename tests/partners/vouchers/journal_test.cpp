/*
 * Drives the voucher journals as a clerk would, by keys, mouse and menus, and checks what reaches
 * the journal tables, the ledger rows in tetel and the partner items in folyo. Most tests open a
 * journal form, type a voucher and save it with PgDown, then compare rows written as fields joined
 * by bars. Others enter vouchers through the fixture and test what is done with them afterwards:
 * copying, correcting, deleting, renumbering or taking them over. Key sequences rely on the box
 * that Enter moves to, so a change in the order of boxes breaks them.
 */
#include "partners/vouchers/voucher_office.h"

#include "partners/rules/journal_upkeep.h"
#include "rows/history.h"
#include "support/forms/driver.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

struct Journals : VoucherOffice {
    Driver ui{*this};

    // Focus is set with the mouse as its reason, so the box is entered as by a click and not as
    // the next one after Enter.
    void click(const QString& box)
    {
        ui.run([&] { ui.box(box).setFocus(Qt::MouseFocusReason); });
    }

    /// A new invoice of 50 800 Ft, its boxes reached by the mouse, up to its text.
    void enterAnInvoiceWithTheMouse()
    {
        ui.open("vevon1", {"NV0"});
        ui.keys("<Ins>SZ1");
        // The first pair is spelled out because it fixes the element type of the list; the rest
        // are converted to it.
        for (const auto& [box, text] : {std::pair{"jogcim", "VAM"}, {"Partner", "A"}, {"osszeg", "50800"}}) {
            click(box);
            ui.keys(text);
        }
        click("szoveg");
    }
};

TEST_F(Journals, AnInvoiceIsEnteredAndPaidInTwoPartsByKeyboard)
{
    ui.open("choice", {"V"});
    // The 12 700 typed includes 27% tax, so the base is 10 000 and the tax 2 700, which go to two
    // ledger rows.
    ui.keys("<Ins>SZ1<Enter>20260610<Enter>" + code::sale + "<Enter>A<Enter><Enter>12700<Enter><Enter>");
    EXPECT_EQ(ui.value("Alap"), "10 000");
    ui.keys("<Enter><Enter><Esc>");

    ui.open("choice", {"B"});
    ui.keys("<Ins>1<Enter><Enter>" + code::receipt + "<Enter>A<Enter><Enter>5000<PgDown>");
    // No amount is typed for the second payment: the form offers what is still owed, 12 700 - 5
    // 000 = 7 700. The 20 is the day box, which moves the voucher to the 20th.
    ui.keys("<Tab>2<Enter>20<Enter>" + code::receipt + "<Enter>A<Enter><Enter><PgDown>");

    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("tetel", "bbizszam szsz tartozik eszsz kovetel"),
                ElementsAre("V26-000001|311|12700|9113|10000", "V26-000001||0|4671|2700",
                            "B26-000001|384|5000|311|5000", "B26-000002|384|7700|311|7700"));
    // The invoice's own row gathers what was paid on it, 5 000 + 7 700, while each payment also
    // keeps a row of its own.
    EXPECT_THAT(rowsOf("folyo", "ceg szlahiv kelt fizhat tjel tartozik kovetel"),
                ElementsAre("A|SZ1|2026.06.10|2026.06.18|T|12700|12700", "A|SZ1|2026.06.15||K|0|5000",
                            "A|SZ1|2026.06.20||K|0|7700"));
    EXPECT_EQ(ui.value("Egyenleg"), "12 700");
}

TEST_F(Journals, AFractionTypedIntoAWholeForintAmountIsRefusedAndNeverMovesTheDigits)
{
    // A point before three digits groups thousands, so "1.250" is 1250, but "1250.49" is read as a
    // fraction and refused. Dropping the separator instead would turn 1250,50 into 125050.
    for (const auto& [number, typed, shown, retyped] :
         {std::tuple{"1", "1250,50", "1250,50", "1.250"}, {"2", "1250.49", "1250,49", "1 250"}}) {
        ui.open("bank1", {"NB0"});
        ui.keys("<Ins>" + QString(number) + "<Enter><Enter>" + code::receipt + "<Enter>A<Enter><Enter>"
                + typed);
        EXPECT_EQ(ui.value("Összeg"), shown);
        ui.keys("<PgDown>");
        // The voucher saved before is paid against an invoice that its journal does not hold.
        EXPECT_THAT(said(), testing::Contains("Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „"
                                              + QString(shown) + "”!"));
        EXPECT_EQ(ui.focused(), "Összeg");
        // The refused text is replaced as a whole by the new typing, so the box needs no clearing
        // first.
        ui.keys(QString(retyped) + "<PgDown><Esc>");
    }
    EXPECT_THAT(rowsOf("tetel", "bbizszam tartozik"), ElementsAre("B26-000001|1250", "B26-000002|1250"));
}

TEST_F(Journals, TheDayBoxShowsTheVouchersDayInTwoDigits)
{
    ui.open("bank1", {"NB0"});
    ui.keys("<Ins>1<Enter>20260605<Enter>");
    EXPECT_EQ(ui.value("Nap"), "05");
    for (const auto& [typed, shown] : {std::pair{"2", "02"}, {"30", "30"}}) {
        ui.focus("Nap");
        ui.keys(QString(typed) + "<Enter>");
        EXPECT_EQ(ui.value("Nap"), shown) << typed;
    }
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Journals, SeveralInvoicesAreMarkedAndOneIsPaidInPart)
{
    // Customer A owes 1 000 on each of three invoices; the fourth belongs to AB and must not add
    // to the 3 000 shown.
    for (const auto& [number, customer] : {std::pair{"SZ1", "A"}, {"SZ2", "A"}, {"X3", "A"}, {"SZ4", "AB"}})
        enter("nv0", number, {{code::sale, 1000, customer}});
    ui.open("bank1", {"NB0"});
    ui.keys("<Ins>1<Enter><Enter>" + code::receipt + "<Enter>A<Enter>");
    EXPECT_EQ(ui.value("Hátralék"), "3 000");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // A reference that no invoice begins with marks nothing, by Enter or by Space.
    ui.keys("SZ9<Enter><Space>");
    EXPECT_EQ(ui.value("Számlahivatkozás"), "SZ9");
    EXPECT_EQ(ui.value("Összesen"), "0");
    // The reference typed in vain has to be deleted first, or Space would still mark nothing. Then
    // Space marks SZ1 with its full 1 000, and "x" finds X3, which takes at most 1 000, so 1001 is
    // refused and 400 makes the sum 1 400.
    ui.keys("<Backspace><Backspace><Backspace>");
    ui.keys("<Space>x<Tab>1001<Enter>");
    EXPECT_THAT(said(), ElementsAre("Csak      1 000 lehet"));
    ui.keys("400<Enter>");
    EXPECT_EQ(ui.value("Összesen"), "1 400");
    ui.keys("<Ctrl+S><Ins>" + code::receipt + "<Enter>A<Enter>");
    // SZ1 and X3 are on the voucher already, so of A's three invoices one is left to choose.
    EXPECT_EQ(ui.gridRows().size(), 1);
    ui.keys("<Esc><Ctrl+Del><PgDown>");
    EXPECT_THAT(rowsOf("nb0", "szlahiv bevet"), ElementsAre("SZ1|1000", "X3|400"));
}

TEST_F(Journals, TheTotalGuidesAVoucherOfSeveralLines)
{
    ui.open("iktato1", {"NS0"});
    // "10000/6000" gives the voucher's total and the amount of this line. Until the lines reach
    // the total "Tárol" stays disabled, and the next line is offered the remaining 4 000.
    ui.keys("<Ins>B1<Enter><Enter><Enter>" + code::purchase
            + "<Enter>A<Enter>20260801<Enter>10000/6000<Enter>");
    EXPECT_FALSE(ui.isEnabled("Tárol"));
    ui.keys("<Enter><Enter>" + code::purchase + "<Enter><Enter>");
    EXPECT_EQ(ui.value("Összeg"), "4 000");

    ui.keys("<F6>5<Enter><Esc><PgDown>");
    EXPECT_THAT(said(), ElementsAre("Nincs kontírszám, csak összeg!"));
    ui.fill("Aut. növelés", "I");
    ui.keys("<F6>529<PgDown>");
    EXPECT_EQ(ui.value("Bizonylatszám"), "B2");
    // Several lines make one partner item, for the full total and with the due date typed.
    EXPECT_THAT(rowsOf("folyo", "fizhat kovetel"), ElementsAre("2026.08.01|10000"));
}

TEST_F(Journals, TheAmountBeingTypedCountsAgainstTheTotal)
{
    ui.open("vevon1", {"NV0"});
    ui.keys("<Ins>SZ1<Enter><Enter>" + code::sale + "<Enter>A<Enter><Enter>1000/1000<Enter><Up>");
    ui.focus("Összeg");
    // The line now holds 900 against a total of 1000. PgDown must judge by the text still in the
    // box, not by the 1000 entered earlier, or the voucher would be stored out of balance.
    ui.keys("900<PgDown>");
    EXPECT_THAT(rowsOf("nv0", "osszeg"), IsEmpty());
    ui.focus("Összeg");
    ui.keys("1000<PgDown>");
    EXPECT_THAT(rowsOf("nv0", "osszeg"), ElementsAre("1000"));
}

/// An invoice of 25 400 Ft typed into "Vevő napló" and saved on a share that refuses every write from a step of
/// the save on, until room is made, or only that one step. A save that leaves the invoice on the form has
/// stored nothing, and the next PgDown stores it; one that has stored it never offers it again. So the customer
/// owes for each invoice once, whatever step the share refused.
TEST_F(Journals, AnInvoiceToldAsNotSavedIsNotStoredAndOneThatIsStoredIsNotOfferedAgain)
{
    int invoices = 0, toldStored = 0, offeredAgain = 0;
    for (const bool untilRoomIsMade : {true, false}) {
        for (int refused = 1;; ++refused) {
            const QString number = "SZ" + QString::number(++invoices);
            SCOPED_TRACE(number.toStdString() + (untilRoomIsMade ? " refused from step " : " refused at step ")
                         + std::to_string(refused));
            ui.open("vevon1", {"NV0"});
            ui.keys("<Ins>" + number + "<Enter><Enter>" + code::sale + "<Enter>A<Enter><Enter>25400");
            int step = 0;
            // Steps are counted from the PgDown that follows, since the gate is set only after the
            // typing. Taking it off again gives the next PgDown its room.
            context.workstation.setWriteGate(
                [&] { return ++step < refused || (!untilRoomIsMade && step > refused); });
            ui.keys("<PgDown>");
            context.workstation.setWriteGate({});
            const QStringList told = said();

            // The form may stay open for the next voucher, so an open form alone does not show a
            // failed save; it must still carry this invoice's number.
            const bool isOfferedAgain = ui.isOpen("biz") && ui.value("Bizonylatszám") == number;
            EXPECT_EQ(rowsOf("folyo", "szlahiv").count(number), isOfferedAgain ? 0 : 1)
                << told.join("\n").toStdString();
            if (isOfferedAgain) {
                ++offeredAgain;
                EXPECT_FALSE(told.join("\n").contains("A mentés tárolva")) << told.join("\n").toStdString();
                ui.keys("<PgDown>");
                EXPECT_THAT(said(), IsEmpty());
            } else if (!told.isEmpty()) {
                ++toldStored;
                EXPECT_THAT(told.front().toStdString(), testing::StartsWith("A mentés tárolva van"));
            }
            // Whichever way the save went, one item exists by now. The count compares whole texts,
            // so SZ1 is not found in SZ10.
            EXPECT_EQ(rowsOf("folyo", "szlahiv").count(number), 1);
            ui.closeAll();
            said();
            if (step < refused)
                break;
        }
    }
    // Both outcomes must have come up often enough for the branches above to mean something.
    EXPECT_GT(toldStored, 10);
    EXPECT_GT(offeredAgain, 10);
    // An invoice makes two ledger rows, one for the base of 20 000 and one for the tax of 5 400,
    // so a half-stored or repeated posting changes the count.
    EXPECT_EQ(rowsOf("tetel", "bbizszam").size(), 2 * invoices);
    const QStringList owed = rowsOf("folyo", "ceg tartozik");
    EXPECT_EQ(owed.size(), invoices);
    EXPECT_THAT(owed, testing::Each(QString("A|25400")));
    expectSoundBooks();
}

TEST_F(Journals, AnInvoiceWithoutItsPartnerIsRefused)
{
    ui.open("vevon1", {"NV0"});
    ui.keys("<Ins>SZ1<Enter><Enter>" + code::sale + "<Enter>NINCS<Enter>");
    EXPECT_EQ(ui.caption(), "Vevőtörzs -ből keresés");
    // Esc leaves the search without a choice, and the typing goes on to the amount. The missing
    // partner is told only on saving, which must leave the journal, the ledger and the partner
    // items empty.
    ui.keys("<Esc><Enter>1000<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Nincs vevőkód!"));
    EXPECT_EQ(ui.focused(), "Partner");
    EXPECT_THAT(rowsOf("nv0", "osszeg"), IsEmpty());
    EXPECT_THAT(rowsOf("tetel", "szsz"), IsEmpty());
    EXPECT_THAT(rowsOf("folyo", "ceg"), IsEmpty());
}

TEST_F(Journals, AVoucherIsEnteredWithTheMouse)
{
    enterAnInvoiceWithTheMouse();
    // The base equals the full amount because this line bears no tax; the second line, 127 with
    // 27% in it, has a tax of 27.
    EXPECT_EQ(ui.value("Alap"), "50 800");

    ui.keys("<Ins>" + code::sale + "<Enter>127");
    ui.clickCell(0, 1);
    EXPECT_THAT(ui.texts(), testing::Contains("Adómentes értékesítés"));
    ui.press("Tárol");
    EXPECT_THAT(rowsOf("nv0", "jogcim vevo osszeg afa"), ElementsAre("VAM|A|50800|0", "V27|A|127|27"));
}

TEST_F(Journals, AVouchersTextHoldsOnlyWhatTheTablesCanAndGoesSoIntoTheBooksAndThePrint)
{
    enterAnInvoiceWithTheMouse();
    // The Romanian letter with a comma below is kept in its cedilla form, while the Cyrillic one
    // is refused and only that letter is lost. In the pasted text the tab and the line break each
    // become one space.
    ui.keys("<Ctrl+A>Ștefan Иbolt");
    ui.paste("\tés\r\nTársa\0");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „И” (U+0418). A mező szövege nem változott."));
    EXPECT_EQ(ui.value("szoveg"), "Ştefan bolt és Társa");
    ui.press("Tárol");
    EXPECT_THAT(rowsOf("nv0", "szoveg"), ElementsAre("Ştefan bolt és Társa"));
    EXPECT_THAT(rowsOf("tetel", "szoveg"), testing::Each(testing::Eq("Ştefan bolt és Társa")));
    ui.keys("<Esc><Ctrl+P><F9>");
    // Stops here if nothing was printed, as the next line reads the last print.
    ASSERT_FALSE(printed.empty());
    EXPECT_THAT(printedText(context, printed.back()), Prints("Ştefan bolt és Társa"));
}

TEST_F(Journals, TheSupplierJournalOpensOnAVoucherAndBooksVatOnlyInACurrency)
{
    enter("ns0", "B1", {{code::purchase, 127, "A"}, {code::purchase, 254}});
    enter("ns0", "B2", {{code::purchase, 381, "A"}});
    // The second argument names the voucher to open on; without it B2, entered later, could be the
    // one shown.
    ui.open("iktato1", {"NS0", "S26-000001"});
    EXPECT_EQ(ui.value("Összeg"), "127");

    ui.menu("Szállító", "Devizás beszerzés ÁFA könyvelése");
    EXPECT_THAT(said(), ElementsAre("Csak devizás naplóban futtatható!"));
    setCurrency("ns0", "EUR", 400);
    ui.menu("Szállító", "Devizás beszerzés ÁFA könyvelése");
    EXPECT_THAT(opened, ElementsAre("nlista1|S|DEV||0"));
}

TEST_F(Journals, EveryKindFitsAndPrints)
{
    // Set before any voucher is entered, so the supplier's amounts are converted at 400: 127
    // becomes 50 800, and two lines make 101 600, of which 80 000 is the base and 21 600 the tax.
    setCurrency("ns0", "EUR", 400);
    const std::tuple<const char*, const char*, TypedLine, const char*> kinds[] = {
        {"vevon1", "NV0", {code::sale, 1270, "A"}, "2 000 540 2 540"},
        {"iktato1", "NS0", {code::purchase, 127, "A"}, "80 000 21 600 101 600"},
        {"bank1", "NB0", {code::receipt, 700, "A", "1"}, "1 400"},
        {"penz1", "NP0", {code::payment, 300, "A", "1"}, "600"}};
    for (const auto& [form, table, line, totals] : kinds) {
        enter(table, "1", {line, line});
        ui.open(form, {table});
        ui.keys("<Ctrl+P><F9>");
        EXPECT_THAT(printedText(context, printed.back()), Prints(totals));
        EXPECT_THAT(ui.texts(), testing::Contains("Tételszám: 2/ 2"));
        EXPECT_THAT(ui.clipped(), IsEmpty()) << form;
        ui.keys("<F2>");
        EXPECT_THAT(ui.clipped(), IsEmpty()) << form;
        ui.keys("<Esc><Esc>");
    }
    ui.open("kulafa");
    ui.keys("<Ctrl+P>");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    EXPECT_THAT(printedText(context, printed.back()), Prints(code::reverseCharge));
}

TEST_F(Journals, ACopyIsAVoucherOfItsOwnAndASettledRowStays)
{
    enter("np0", "", {{code::cashSale, 1270}});
    ui.open("penz1", {"NP0"});
    // The copy gets the next number and starts unposted, although the voucher it was taken from is
    // posted.
    ui.keys("<Ctrl+D>");
    ui.fill("Bevétel", "2000");
    ui.keys("<PgDown>");
    EXPECT_THAT(rowsOf("np0", "bbizszam osszeg konyvelt"),
                ElementsAre("PB26-00001|1270|K", "PB26-00002|2000|"));
    ui.menu("Pénztár", "Feladás");
    ui.menu("Pénztár", "Nyomtatsd ezt a bizonylatot");
    EXPECT_THAT(said(), ElementsAre("Feladás kész!"));
    EXPECT_THAT(opened, ElementsAre("nlista1|P|bizony|PB26-00002|0"));

    // Only PB26-00001 has a row among the closed items, so the refusal to delete concerns that
    // voucher. Its ledger rows must survive.
    given<Folyo>({{.bbizszam = "PB26-00001"}}, "folyo_z");
    ui.keys("<Del><Del>");
    EXPECT_THAT(said(), ElementsAre("Biztosan törölhetem ezt a tételt?",
                                    "Nem törölhető, mert a zárt folyószámlában van a bizonylat egy sora!"));
    EXPECT_EQ(stored<Tetel>().size(), 2U);
    expectSoundBooks();
}

TEST_F(Journals, ACorrectionOverAVoucherStoredElsewhereMeanwhileIsRefusedWholeAndShowsItAsItIsNow)
{
    enter("nv0", "SZ1", {{code::sale, 12'700, "A"}});
    // Taken before the correction, to show later that the refused save touched neither the ledger
    // nor the partner items.
    const QStringList posted = rowsOf("tetel", "szsz tartozik eszsz kovetel");
    const QStringList items = rowsOf("folyo", "ceg szlahiv tartozik");
    ui.open("choice", {"V"});
    ui.keys("<Ctrl+M>");
    ui.fill("osszeg", "25400");
    // Changes the stored row while the form still holds its earlier state, which is what the save
    // must notice.
    changeElsewhere(nuse<PartnerRow>(context, "nv0"), 1,
                    [](Record& row) { row.set("szoveg", "Áru, javítva"); });
    ui.keys("<PgDown>");

    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(rowsOf("nv0", "osszeg szoveg"), ElementsAre("12700|Áru, javítva"));
    EXPECT_EQ(rowsOf("tetel", "szsz tartozik eszsz kovetel"), posted);
    EXPECT_EQ(rowsOf("folyo", "ceg szlahiv tartozik"), items);
    EXPECT_EQ(stored<History>().size(), 1U);
    EXPECT_TRUE(ui.isOpen("biz"));
    // The typed 25 400 is gone and the form shows the row as stored now. The next save starts from
    // that state and so keeps the text written elsewhere.
    EXPECT_EQ(ui.value("osszeg"), "12 700");
    EXPECT_EQ(ui.value("szoveg"), "Áru, javítva");

    ui.fill("osszeg", "25400");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(ui.isOpen("biz"));
    EXPECT_THAT(rowsOf("nv0", "osszeg szoveg"), ElementsAre("25400|Áru, javítva"));
    EXPECT_THAT(rowsOf("folyo", "ceg szlahiv tartozik"), ElementsAre("A|SZ1|25400"));
    expectSoundBooks();
}

TEST_F(Journals, DeletingARowLeavesAnUnconfirmedInvoiceUnposted)
{
    const PartnerRow row{
        .bbizszam = "S26-000001", .bizszam = "1", .osszeg = 10, .szallito = "A", .konyvelt = "N"};
    // Stored directly and not through enter(), so the rows carry the mark N and have no ledger
    // rows. Deleting one of them must not cause the other to be posted.
    given<PartnerRow>({row, row}, "ns0");
    remove("ns0", 1);
    EXPECT_THAT(rowsOf("ns0", "konyvelt"), ElementsAre("N"));
    EXPECT_THAT(stored<Tetel>(), IsEmpty());
}

TEST_F(Journals, CashInvoicesAreTakenOverOnceAndWhole)
{
    enter("nv0", "K1", {{code::sale, 1270, "AB"}, {code::sale, 127}});
    enter("nv0", "U1", {{code::sale, 500, "A"}});
    ui.open("penz1", {"NP0"});
    // The second run tells the same as the first but must add no row. The one row for K1 holds
    // both lines, 1270 + 127 = 1397, and U1 is not taken over.
    for (int run = 0; run < 2; ++run) {
        ui.menu("Pénztár", "Készpénzes számlák átvétele");
        ui.press("Mehet");
        ui.fill("Jogcím", code::receipt);
        ui.press("Mehet");
        EXPECT_THAT(said(), ElementsAre("Jogcímkódot kérek!", "Konvertálás kész!"));
    }
    EXPECT_THAT(rowsOf("np0", "bbizszam szlahiv fszsz bevet konyvelt"), ElementsAre("PB26-00001|K1|315|1397|"));
    expectSoundBooks();
}

TEST_F(Journals, UnpostedCashRowsAreRenumberedByRunsAndAveragedByDays)
{
    const Date day(2006, 1, 5);
    // The first two rows follow each other with the same A1 on the same day, so they form one
    // voucher and share a number. The PK row has A1 as well but is numbered in its own series.
    given<PartnerRow>({{.bbizszam = "PB26-00007", .bizszam = "A1", .bizkelt = day, .bevet = 60},
                       {.bbizszam = "PB26-00008", .bizszam = "A1", .bizkelt = day, .bevet = 40},
                       {.bbizszam = "PK26-00003", .bizszam = "A1", .bizkelt = day + 1, .kiad = 30},
                       {.bbizszam = "PB26-00009", .bizkelt = {2006, 9, 1}, .bevet = 5}},
                      "np0");
    ui.open("penz1", {"NP0"});
    ui.menu("Pénztár", "Egyenleg újraszámítása");
    ui.menu("Pénztár", "Átsorszámozás");
    EXPECT_THAT(rowsOf("np0", "bbizszam"), ElementsAre("PB26-00001", "PB26-00001", "PK26-00001", "PB26-00002"));
    ui.menu("Pénztár", "Kedvezményes adó");
    // The first day closes at 60 + 40 = 100 and the second at 100 - 30 = 70. Together that is 170,
    // or 85,00 on average over two days.
    EXPECT_THAT(printedText(context, printed.back()), Prints("2006.01.06 0 30 -30 70 170 85,00 65,00"));

    // This voucher is posted as it is entered, and renumbering is refused while a posted one is
    // there.
    enter("np0", "", {{code::cashSale, 127}});
    EXPECT_EQ(stored<PartnerRow>("np0").back().bbizszam, "PB26-00003");
    ui.menu("Pénztár", "Átsorszámozás");
    EXPECT_EQ(said().last(), "Könyvelj vissza!");
}

TEST_F(Journals, ALookupTakesOnlyTheRowThatWasTypedOrChosen)
{
    // S002 is the close neighbour of the S001 typed below, so a lookup that took the nearest code
    // would give itself away.
    given<Szallito>({{.szkod = "S002", .szneve = "Bodza Kft.", .fiznap = 8, .fizmod = "U"}});
    ui.open("iktato1", {"NS0"});
    ui.keys("<Ins>B1<Enter><Enter><Enter>");
    ASSERT_EQ(ui.focused(), "Jogcím");

    // Typed into the list, which is in the order of names, the code is found only in the order of codes.
    ui.keys("<Enter>");
    EXPECT_EQ(ui.caption(), "Kontírozó jogcím kódok -ből keresés");
    ui.keys(code::purchase + "<Enter>");
    EXPECT_EQ(ui.caption(), "Kontírozó jogcím kódok -ből keresés");
    EXPECT_EQ(ui.value("Keresett szöveg"), code::purchase);
    EXPECT_EQ(user.statuses.back(),
              "Nem találom: „S27” (sorrend: Név). Javítsa, váltson sorrendet, vagy lépjen a "
              "sorára!");
    // F6 changes the order of the list; the code still in the search box is then found, and Enter
    // takes its row.
    ui.keys("<F6><Enter>");
    EXPECT_EQ(ui.value("jogcim"), code::purchase);
    EXPECT_EQ(ui.focused(), "Partner");

    // Typed into the box, a code that no partner has stays in sight in the list, and Enter takes nothing.
    ui.keys("S001<Enter>");
    EXPECT_EQ(ui.value("Keresett szöveg"), "S001");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.value("Keresett szöveg"), "S001");
    ui.keys("<Esc>");
    EXPECT_EQ(ui.value("Partner"), "");
    EXPECT_THAT(user.statuses,
                testing::Contains("Nem találom: „S001” (sorrend: Név). Javítsa, váltson sorrendet, vagy "
                                  "lépjen a sorára!"));
    ui.focus("Partner");
    ui.keys("S002<Enter><Enter>12700<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("ns0", "jogcim szallito osszeg"), ElementsAre("S27|S002|12700"));
}

TEST_F(Journals, EscGoesBackToTheNumberAndClosesOnlyFromThere)
{
    // Each kind: its journal, what is typed before Esc, and the box that Enter has reached by then.
    const std::tuple<const char*, const char*, QString, const char*> steps[] = {
        {"iktato1", "NS0", "B1<Enter>", "Kelte"},
        {"iktato1", "NS0", "B1<Enter><Enter>", "ÁFA kelt"},
        {"iktato1", "NS0", "B1<Enter><Enter><Enter>", "Jogcím"},
        {"iktato1", "NS0", "B1<Enter><Enter><Enter>" + code::purchase + "<Enter>A<Enter><Enter>", "Összeg"},
        {"vevon1", "NV0", "SZ1<Enter>", "Kelte"},
        {"vevon1", "NV0", "SZ1<Enter><Enter>" + code::sale + "<Enter>", "Partner"},
        {"bank1", "NB0", "1<Enter><Enter>", "Jogcím"},
        {"penz1", "NP0", "<Enter><Enter>", "Jogcím"},
    };
    for (const auto& [form, journal, typed, box] : steps) {
        const std::string name = QString("%1 %2").arg(form, box).toStdString();
        ui.open(form, {journal});
        ui.keys("<Ins>" + typed);
        // The rest of the round makes sense only if the typing has reached this box, so a wrong
        // one ends the test.
        ASSERT_EQ(ui.focused(), box) << name;
        ui.keys("<Esc>");
        EXPECT_TRUE(ui.isOpen("biz")) << name;
        EXPECT_EQ(ui.focused(), "Bizonylatszám") << name;
        // The first Esc only went back to the number; this one, pressed there, closes the form.
        ui.keys("<Esc>");
        EXPECT_FALSE(ui.isOpen("biz")) << name;
        ui.closeAll();
    }
    // A stored voucher leaves the focus on "Kilép", whose key Esc is.
    ui.open("vevon1", {"NV0"});
    ui.keys("<Ins>SZ1<Enter><Enter>" + code::sale + "<Enter>A<Enter><Enter>12700<PgDown>");
    ASSERT_EQ(ui.focused(), "Kilép");
    ui.keys("<Esc>");
    EXPECT_FALSE(ui.isOpen("biz"));
    EXPECT_THAT(rowsOf("nv0", "osszeg"), ElementsAre("12700"));
}

} // namespace
} // namespace talvoro::test
