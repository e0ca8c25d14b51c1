/*
 * Plays whole sessions at the cash book's forms by keystrokes and checks the boxes, the messages
 * and the stored rows after each step. Most of the tests work on the voucher form, bizp, opened
 * from the browser naplo1 or directly, or on the journal form, naplo. Where another user
 * interferes, a row is changed behind the open form, or a second workstation with its own context
 * opens the same data. As said() returns what has come since its last call, an empty result shows
 * that the step just done went through without complaint.
 */
#include "cash_office.h"

#include "cashbook/forms/entries.h"
#include "cashbook/rules/cash_lists.h"
#include "closing/lists/forms/entries.h"
#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "platform/desktop/path.h"
#include "rows/folyo.h"
#include "rows/history.h"
#include "rows/xtetel.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "shell/rules/users.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CashForms : public CashOffice {
protected:
    Driver ui{*this};
};

TEST_F(CashForms, EscGoesBackToTheNumberAndClosesOnlyFromThere)
{
    ui.open("naplo1");
    // Three depths of entry: the number alone, number and date, and the offered values accepted
    // with Enter. From each the first Esc leads back to the number and the second closes the form,
    // so each round starts with a fresh one.
    for (const QString typed : {"P001<Enter>", "P001<Enter>2026.03.05<Enter>", "<Enter><Enter><Enter>"}) {
        ui.keys("<Ins>" + typed);
        ASSERT_NE(ui.focused(), "Bizonylatszám") << typed.toStdString();
        ui.keys("<Esc>");
        EXPECT_TRUE(ui.isOpen("bizp")) << typed.toStdString();
        EXPECT_EQ(ui.focused(), "Bizonylatszám") << typed.toStdString();
        ui.keys("<Esc>");
        EXPECT_FALSE(ui.isOpen("bizp")) << typed.toStdString();
    }
}

TEST_F(CashForms, VouchersAreTypedChangedAndDeletedByKeyboard)
{
    ui.open("naplo1");
    ui.keys("<Ins>");
    ASSERT_TRUE(ui.isOpen("bizp"));
    ui.keys("P001<Enter>2026.03.05<Enter>");
    EXPECT_EQ(ui.value("Nap"), "05");
    ui.keys("<Alt+A>");
    // A purchase at two rates: 12,700 at 27 % and the remaining 1,050 at 5 %.
    ui.keys("<Enter>anyagvásárlás<Enter>13750<Enter>20<Enter>12700<Enter><Enter>SZALL01<Enter>");
    // 12,700 of the 13,750 is used up, and storing stays barred until the remaining 1,050 has a
    // line of its own.
    EXPECT_EQ(ui.value("Maradék"), "1 050");
    EXPECT_FALSE(ui.isEnabled("Tárol"));
    ui.press("Új sor");
    ui.keys("23<Enter><Enter>");
    ui.screenshot("/tmp/cb_bizp_two_rates.png");
    EXPECT_EQ(ui.value("Maradék"), "0");
    ui.keys("<PgDown>");
    // After storing, the form stays open and offers the next number, which is why the following
    // vouchers type no number.
    EXPECT_EQ(ui.value("Bizonylatszám"), "P002");
    EXPECT_EQ(ui.focused(), "Kilép");

    // The day is enough for the next ones.
    ui.focus("Bizonylatszám");
    ui.keys("<Enter>07<Enter><Enter>Eladás<Enter>2540<Enter>10<Enter><Enter><Enter>VEVO1<Enter><PgDown>");
    ui.focus("Bizonylatszám");
    ui.keys("<Enter>09<Enter>01<Enter>Bérleti díj<Enter>500<Enter>19<Enter><Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    ui.keys("<Esc>");
    ASSERT_FALSE(ui.isOpen("bizp"));
    // The typed amounts are gross and are split by the rate of the second code: 12,700 at 27 %
    // into 10,000 and 2,700, 1,050 at 5 % into 1,000 and 50. sorszam counts the vouchers and
    // al_biz the lines within one, and the first letter of the text has become a capital.
    EXPECT_THAT(cashLines({"bizszam", "kelt", "mnem1", "mnem2", "alap", "afa", "afajel", "vkod", "szkod",
                           "szoveg", "sorszam", "al_biz"}),
                ElementsAre("P001|2026.03.05|00|20|10000|2700|L||SZALL01|Anyagvásárlás|1|1",
                            "P001|2026.03.05|00|23|1000|50|5||SZALL01|Anyagvásárlás|1|2",
                            "P002|2026.03.07|00|10|2000|540|H|VEVO1||Eladás|2|1",
                            "P003|2026.03.09|01|19|500|0||||Bérleti díj|3|1"));
    // The history has one row for a voucher, not for a line: P001 stands there with its full
    // 13,750.
    EXPECT_THAT(lines(nuse<History>(context), {"bizszam", "osszeg", "jel"}),
                ElementsAre("P001|13750|U", "P002|2540|U", "P003|500|U"));

    // The browser shows each line beside its voucher, and a changed voucher loses its second line.
    ui.keys("<Esc>");
    ui.open("naplo1");
    ui.keys("<Ctrl+Home>");
    EXPECT_EQ(ui.value("Bizonylat"), "P001");
    EXPECT_THAT(ui.gridRows(0),
                ElementsAre("1|00|20|10 000|2 700|Anyagbeszerzés 27%", "2|00|23|1 000|50|Áru beszerzés 5%"));
    EXPECT_EQ(ui.value("Bruttó"), "13 750");
    ui.clickCell(1, 0, 0);
    EXPECT_EQ(ui.value("Érték"), "1 000");
    ui.screenshot("/tmp/cb_naplo1.png");
    ui.keys("<F2>");
    ASSERT_TRUE(ui.isOpen("bizp"));
    ui.clickCell(1, 0, 0);
    ui.press("Töröl");
    // With the second line gone the total has to come down to 12,700 too, so that it equals the
    // line that is left.
    ui.focus("Összeg");
    ui.keys("12700<Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(ui.isOpen("bizp"));
    EXPECT_THAT(cashLines({"bizszam", "mnem2", "alap", "afa"}),
                ElementsAre("P001|20|10000|2700", "P002|10|2000|540", "P003|19|500|0"));

    // Duplicating is switched off, and a deletion takes the whole voucher.
    ui.keys("<Ctrl+End><Ctrl+D>");
    EXPECT_EQ(cashLines({"bizszam"}).size(), 3);
    user.willAnswer({Answer::Yes});
    ui.keys("<Del>");
    EXPECT_THAT(said(), ElementsAre("Biztosan törölhetem ezt a tételt?"));
    EXPECT_THAT(cashLines({"bizszam"}), ElementsAre("P001", "P002"));
}

TEST_F(CashForms, TheDayBoxTakesEveryDayOnNewAndChangedVouchers)
{
    const QString rest = "01<Enter>Bérleti díj<Enter>500<Enter>19<Enter><Enter><PgDown>";
    ui.open("naplo1");
    ui.keys("<Ins>P001<Enter>2026.03.05<Enter><Alt+A>" + rest);
    for (const QString day : {"10", "25", "31"}) {
        ui.focus("Bizonylatszám");
        ui.keys("<Enter>" + day + "<Enter>" + rest);
    }
    ui.keys("<Esc><Ctrl+End><F2>");
    ASSERT_TRUE(ui.isOpen("bizp"));
    ui.focus("Nap");
    // A single digit has to stay as typed, neither refused nor filled up, or 18 could not be
    // entered over the 31 that stood there.
    ui.keys("1");
    EXPECT_EQ(ui.value("Nap"), "1");
    ui.keys("8<Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    // Only the day of P004 moves, from 31 to 18; year and month stay as they were.
    EXPECT_THAT(cashLines({"bizszam", "kelt"}),
                ElementsAre("P001|2026.03.05", "P002|2026.03.10", "P003|2026.03.25", "P004|2026.03.18"));
}

TEST_F(CashForms, ACorrectionOverAVoucherStoredElsewhereMeanwhileIsRefusedWholeAndShowsItAsItIsNow)
{
    enter("P1", Date(2026, 3, 5), {{"00", "20", 12'700, "Anyag"}, {"00", "23", 1'050, "Áru"}});
    closeBook();
    ui.open("bizp", {"M", "P1"});
    ui.fill("szoveg", "Anyag, javítva");
    // The other change hits the second line while the form edits the first. The voucher is still
    // refused whole, because it is stored as one unit.
    changeElsewhere(nuse<Naplo>(context), 2, [](Record& line) { line.set("mnem1", "01"); });
    ui.keys("<PgDown>");

    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(cashLines({"mnem1", "szoveg"}), ElementsAre("00|Anyag", "01|Áru"));
    ASSERT_TRUE(ui.isOpen("bizp"));
    EXPECT_EQ(ui.value("szoveg"), "Anyag");
    QStringList codes;
    for (const QString& row : ui.gridRows(0))
        codes << row.section(u'|', 0, 1);
    // After the refusal the form shows the stored state: the other user's 01 has arrived, and the
    // text typed here is gone and must be typed again.
    EXPECT_THAT(codes, ElementsAre("00|20", "01|23"));
    EXPECT_EQ(ui.value("Maradék"), "0");

    ui.fill("szoveg", "Anyag, javítva");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(ui.isOpen("bizp"));
    EXPECT_THAT(cashLines({"mnem1", "szoveg"}), ElementsAre("00|Anyag, javítva", "01|Áru"));
    // The refused save left no history entry of its own.
    EXPECT_THAT(lines(nuse<History>(context), {"bizszam", "jel"}), ElementsAre("P1|U", "P1|M"));
}

TEST_F(CashForms, AVoucherRenumberedElsewhereMeanwhileIsShownUnderItsNewNumberAndCorrectedThere)
{
    enter("P1", Date(2026, 3, 5), {{"00", "20", 12'700, "Anyag"}, {"00", "23", 1'050, "Áru"}});
    closeBook();
    ui.open("bizp", {"M", "P1"});
    ui.fill("szoveg", "Anyag, javítva");
    // Both lines get the new number, so no row is left under P1. The form still finds the voucher
    // and shows it as P7, which means it does not look it up by the number it was opened with.
    for (const RecordNumber line : {1, 2})
        changeElsewhere(nuse<Naplo>(context), line, [](Record& row) { row.set("bizszam", "P7"); });
    ui.keys("<PgDown>");

    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(cashLines({"bizszam", "szoveg"}), ElementsAre("P7|Anyag", "P7|Áru"));
    ASSERT_TRUE(ui.isOpen("bizp"));
    EXPECT_EQ(ui.value("Bizonylatszám"), "P7");
    EXPECT_EQ(ui.value("szoveg"), "Anyag");

    ui.fill("szoveg", "Anyag, javítva");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(ui.isOpen("bizp"));
    EXPECT_THAT(cashLines({"bizszam", "szoveg"}), ElementsAre("P7|Anyag, javítva", "P7|Áru"));
}

/// Another workstation on the same installation, with the same client and year.
struct OtherWorkstation {
    // Repeats a login on the same installation: takes over the table catalogue, reads the
    // installation from the same program folder, signs in as user 01 and chooses the same client
    // and year. If no user gets signed in or the year cannot be chosen, it throws with the
    // messages collected, so a test never goes on with half a workstation.
    explicit OtherWorkstation(const Context& here)
    {
        for (const QString& name : here.catalogue.names())
            context.catalogue.add(name, *here.catalogue.find(name));
        readInstallation(context, here.programpath);
        if (const std::optional<Login> administrator = userOfCode(context, "01"))
            becomeUser(context, *administrator);
        if (context.fkod.isEmpty() || !chooseYear(context, fileNameOf(here.cegpath), here.cegevm))
            throw Failure(user.said().join(u'\n'));
    }

    // Must stay ahead of `context`, which is built from it.
    ScriptedUser user;
    Context context{user};
};

TEST_F(CashForms, ASecondWorkstationBrowsesAndListsButEntersNoVoucher)
{
    ui.open("bizp");
    // The form is left open after storing, and this is what keeps the other workstation from
    // entering a voucher.
    ui.keys("K1<Enter>2026.02.03<Enter><Enter>Készpénz<Enter>1000<Enter>60<Enter><Enter><PgDown>");
    ASSERT_THAT(cashLines({"bizszam"}), ElementsAre("K1"));

    OtherWorkstation there(context);
    Driver elsewhere(there.context);
    elsewhere.open("naplo1");
    EXPECT_EQ(elsewhere.value("Bizonylat"), "K1");
    // Listing needs no exclusive table, so it works while the voucher form is open elsewhere.
    EXPECT_TRUE(naplofok(there.context, {1, {2026, 1, 1}, {2026, 12, 31}}));
    elsewhere.keys("<Ins>");
    EXPECT_FALSE(elsewhere.isOpen("bizp"));
    const QString told = there.user.said().join(u'\n');
    // The refusal names the table that is held, history.dbf, so the user learns what is in the
    // way.
    EXPECT_TRUE(told.startsWith("Egy másik ablakban foglalt a(z) " + joinPath(context.datapath, "history.dbf")))
        << told.toStdString();
    // Leaving the voucher form gives the table free, and the same key on the other side now
    // succeeds.
    ui.keys("<Esc>");
    elsewhere.keys("<Ins>");
    EXPECT_TRUE(elsewhere.isOpen("bizp"));
}

TEST_F(CashForms, SharedCodesAreOfferedToEveryClientOfTheYear)
{
    setParameter("EGYKO", "Közös");
    // The year is entered again after the parameter is set; the shared code table is then found in
    // the year's folder under rendszerpath, with its 22 codes.
    changeYear(2026);
    const QString shared = joinPath(joinPath(context.rendszerpath, "2026"), "kkod");
    ASSERT_EQ(nuse<Kkod>(context, shared).recordCount(), 22);

    ui.open("kkod");
    ui.keys("<Ins>77<Enter>Reklámköltség<Enter>EK<Enter>L<Enter>S<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    ui.keys("<Esc>");
    // The new code goes to the shared table first. The client's own copy lacks it until the
    // browser is opened.
    EXPECT_TRUE(nuse<Kkod>(context, shared).contains("77"));
    EXPECT_FALSE(nuse<Kkod>(context).contains("77"));
    // The browser renews the year folder's copy.
    ui.open("naplo1");
    ui.keys("<Esc>");
    EXPECT_TRUE(nuse<Kkod>(context).contains("77"));

    ASSERT_TRUE(createClient(context, "Másik Kft.", 2026));
    // The parameter is set once more for the new client, before its year is entered again.
    setParameter("EGYKO", "Közös");
    changeYear(2026);
    CashBook other{context};
    CashVoucher voucher(other, {2026, 6, 1});
    voucher.line().mnem2 = "77";
    ASSERT_TRUE(voucher.codeOf("77"));
    voucher.takeSecondCode(**voucher.codeOf("77"), {});
    // The second client never typed code 77, yet its voucher takes over the S that the first one
    // gave it.
    EXPECT_EQ(voucher.line().folyo_jel, "S");
}

} // namespace
} // namespace talvoro::test

namespace talvoro::test {
namespace {

TEST_F(CashForms, TheJournalFormKeepsDoubleEntryVouchersOnMovementCodes)
{
    ui.open("naplo");
    // The debit is 1000 and the credit 999, and a difference of 1 is enough to keep the voucher
    // from being stored.
    ui.keys("X1<Enter><Enter>Tulajdonosi befizetés<Enter>01<Enter>1000<Enter>60<Enter>999<Enter>");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Nem egyezik a követel és a tartozik oldal !"));
    ui.focus("Összeg#2");
    // Three backspaces remove the 999.
    ui.keys("<Backspace><Backspace><Backspace>1000<Enter>");
    ui.screenshot("/tmp/cb_naplo_form.png");
    ui.keys("<PgDown>");
    // A movement code that is no account of the chart is not posted.
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen számlaszám:01"));
    // The row is kept even though its posting is turned down: the message concerns the ledger, the
    // status line the stored voucher.
    EXPECT_EQ(user.statuses.last(), "Bizonylat rögzítve!");
    EXPECT_THAT(
        lines(nuse<Xtetel>(context, "xtetel"), {"bizszam", "szoveg", "szsz", "tartozik", "eszsz", "kovetel"}),
        ElementsAre("X1|Tulajdonosi befizetés|01|1000|60|1000"));

    // While the credit side is ahead, Enter passes its amount by, but not its code.
    ui.keys("<Ctrl+N>X2<Enter><Enter>Bevét<Enter><Enter><Enter>60<Enter>1000<Enter><Ins>");
    ui.keys("Második<Enter>01<Enter>400<Enter>90<Enter>");
    // Debits stand at 400 against credits of 1,000, so the form asks for no further credit amount
    // and Enter after the code lands on the button for a new line.
    EXPECT_EQ(ui.value("Kód#2"), "90");
    EXPECT_EQ(ui.focused(), "Új sor");
}

/// A reversal's negative debit leaves the credit side the shorter one, so Enter goes on into its amount.
TEST_F(CashForms, TheJournalFormGoesOnToTheCreditOfANegativeDebit)
{
    ui.open("naplo");
    // The second -1000 is typed straight after the credit code, so it reaches the right box only
    // if Enter stopped at the amount. Otherwise the two sides would not agree and no row would be
    // stored.
    ui.keys("X1<Enter><Enter>Sztornó<Enter>01<Enter>-1000<Enter>60<Enter>-1000<Enter><PgDown>");
    EXPECT_THAT(lines(nuse<Xtetel>(context, "xtetel"), {"szsz", "tartozik", "eszsz", "kovetel"}),
                ElementsAre("01|-1000|60|-1000"));
}

TEST_F(CashForms, TheJournalFormShowsAVoucherStoredElsewhereMeanwhileAndStoresNothingOverIt)
{
    const TableOf<Xtetel> journal = given<Xtetel>({{.bbizszam = "X26-00001",
                                                    .bizszam = "X1",
                                                    .bizkelt = Date(2026, 3, 5),
                                                    .naplo = "X0",
                                                    .szsz = "60",
                                                    .tartozik = 1000,
                                                    .eszsz = "90",
                                                    .kovetel = 1000}},
                                                  "xtetel");
    ui.open("naplo");
    ui.keys("<Ctrl+M>");
    ui.fill("Összeg", "2000");
    ui.fill("Összeg#2", "2000");
    // The text is changed from outside while the form holds new amounts. Nothing is merged: the
    // refused save leaves 1000 in the table, and the form drops the typed 2000 for the stored row.
    changeElsewhere(journal, 1, [](Record& line) { line.set("szoveg", "Javított"); });
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(lines(journal, {"szoveg", "tartozik"}), ElementsAre("Javított|1000"));
    EXPECT_EQ(ui.value("szoveg"), "Javított");
    EXPECT_EQ(ui.value("Összeg"), "1 000");

    // After the reload the form works from the current row, so the same correction now passes and
    // keeps the other user's text.
    ui.fill("Összeg", "2000");
    ui.fill("Összeg#2", "2000");
    ui.keys("<PgDown>");
    EXPECT_THAT(lines(journal, {"szoveg", "tartozik", "kovetel"}), ElementsAre("Javított|2000|2000"));
}

TEST_F(CashForms, AMovementCodeThatIsNotThereIsNotKept)
{
    ui.open("naplo");
    ui.keys("X1<Enter><Enter>Próba<Enter>ZZ<Enter>");
    ui.keys("<Esc>");
    // The unknown code is cleared and the cursor stays on its box, so it cannot slip into the
    // voucher. A known code lets Enter go on to the amount.
    EXPECT_EQ(ui.value("Kód"), "");
    EXPECT_EQ(ui.focused(), "Kód");
    ui.keys("01<Enter>");
    EXPECT_EQ(ui.value("Kód"), "01");
    EXPECT_EQ(ui.focused(), "Összeg");
}

TEST_F(CashForms, OnThePostedItemsTheJournalFormWritesOnlyTheirRows)
{
    // The current account of the supplier, as the voucher's posting once left it.
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.add(nuse<Folyo>(context), Folyo{.ceg = "SZALL01",
                                               .szlahiv = "SZ-7",
                                               .bbizszam = "K26-1",
                                               .bizszam = "T1",
                                               .fszsz = "454",
                                               .kovetel = Money(1000)});
    }));
    const auto items = [&] {
        return lines(nuse<Xtetel>(context, "tetel"),
                     {"bbizszam", "bizszam", "szsz", "tartozik", "eszsz", "kovetel"});
    };
    // Given the table name, the form works on tetel, the items already posted, instead of xtetel,
    // the ones used by the tests above. Here the internal number has to be typed, and leaving it
    // empty stops the save.
    ui.open("naplo", {"tetel"});
    ui.keys("T1<Enter><Enter><Enter>Javítás<Enter>01<Enter>1000<Enter>60<Enter><Enter>");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Adja meg a belső bizonylatszámot!"));
    ui.focus("Belső szám");
    ui.keys("K26-1<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(user.statuses.last(), "Bizonylat rögzítve!");
    EXPECT_THAT(items(), ElementsAre("K26-1|T1|01|1000|60|1000"));
    // The row also records who stored it, by the code of the signed-in user.
    EXPECT_THAT(lines(nuse<Xtetel>(context, "tetel"), {"ki"}), ElementsAre(context.fkod));

    // Changed, the voucher keeps its rows; nothing is posted and its current-account item stays.
    ui.press("Módosít");
    ui.focus("Összeg");
    ui.keys("<Backspace><Backspace><Backspace><Backspace>1200<Enter>");
    ui.focus("Összeg#2");
    ui.keys("<Backspace><Backspace><Backspace><Backspace>1200<Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(items(), ElementsAre("K26-1|T1|01|1200|60|1200"));
    // The current-account item keeps its 1000 although the voucher now says 1200, and xtetel stays
    // empty: a correction here touches the rows of tetel and nothing else.
    EXPECT_THAT(lines(nuse<Folyo>(context), {"bbizszam", "kovetel"}), ElementsAre("K26-1|1000"));
    EXPECT_THAT(lines(nuse<Xtetel>(context, "xtetel"), {"bbizszam"}), IsEmpty());
    ui.keys("<Ctrl+P>s");
    EXPECT_THAT(lastPrint(), Prints("Könyvelt tételek"));
    EXPECT_THAT(lastPrint(), Prints("01 1 200 0 60 0 1 200"));

    // A typed number of another voucher would merge the two.
    ui.press("Új tétel");
    ui.keys("T2<Enter><Enter>K26-1<Enter>Másik<Enter>01<Enter>5<Enter>60<Enter><Enter>");
    // "Ugyanaz" is passed by Enter, and ticked by its key: the new line takes the text.
    ui.keys("<Alt+U><Ins>");
    EXPECT_EQ(ui.value("Gazdasági esemény"), "Másik");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Ez a belső bizonylatszám már foglalt: K26-1"));
    EXPECT_THAT(items(), ElementsAre("K26-1|T1|01|1200|60|1200"));

    // Esc goes back to the number first, and abandons the voucher only from there.
    ui.keys("<Esc>");
    EXPECT_EQ(ui.focused(), "Bizonylatszám");
    EXPECT_EQ(ui.value("Gazdasági esemény"), "Másik");

    // Deleted, the voucher's rows go once, and its current-account item with them.
    ui.keys("<Esc><Ctrl+End><Ctrl+Del>");
    EXPECT_THAT(said(),
                ElementsAre("Biztosan törölni akarja  a K26-1 bizonylatot?", "         1 tétel törlése kész!"));
    EXPECT_THAT(items(), IsEmpty());
    // Deleting goes further than correcting: the current-account item with the same internal
    // number is removed as well.
    EXPECT_THAT(lines(nuse<Folyo>(context), {"bbizszam"}), IsEmpty());
}

} // namespace
} // namespace talvoro::test

namespace talvoro::test {
namespace {

TEST_F(CashForms, EveryFormShowsAllItHolds)
{
    // Opens each form in turn and fails if some text does not fit its box, then makes sure that
    // Esc closes the form before the next one opens.
    for (const char* form : {"oszlop", "kkod", "naplo1", "bizp", "naplo"}) {
        ui.open(form);
        EXPECT_THAT(ui.clipped(), IsEmpty()) << form;
        // The journal form begins a voucher when its table is empty: the first Esc gives it up.
        ui.keys(QString(form) == "naplo" ? "<Esc><Esc>" : "<Esc>");
        EXPECT_FALSE(ui.isOpen(form)) << form;
    }
    ui.open("kkod");
    ui.keys("<Ctrl+P>");
    EXPECT_THAT(lastPrint(), Prints("00 Pénztári kifizetés PK 0 N"));
    ui.keys("<Esc>");
    ui.open("oszlop");
    ui.keys("<Ctrl+P>");
    EXPECT_THAT(lastPrint(), Prints("2 PK Pénzeszközök Pénztár kiadás Pénztár ki Pénztár ki 2"));
}

TEST_F(CashForms, TheAmountTakesThousandsWrittenWithPointsOrBlanksAndRefusesFillerAndWhatMayBeAThousand)
{
    // A point or a blank followed by three digits separates thousands, and a decimal part of zeros
    // is accepted because it loses nothing.
    const std::pair<QString, QString> taken[] = {
        {"1.250", "1250"},        {"1 250", "1250"},   {"12.700", "12700"},
        {"1.250.000", "1250000"}, {"1250,00", "1250"},
    };
    // 1250,50 is clear but has a fraction, which the box does not take. 1,250 could mean either
    // one and a quarter or a thousand, so it is refused with an explanation instead of being
    // guessed at.
    const std::pair<QString, QString> refused[] = {
        {"1250,50", "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „1250,50”!"},
        {"1,250",
         "Nem egyértelmű szám: „1,250”. Az ezreseket ponttal vagy szóközzel tagolja („1.250”, „1 250”), a "
         "tizedesjel a vessző!"},
    };
    ui.open("naplo1");
    ui.keys("<Ins>P001<Enter>2026.03.05<Enter><Alt+A>");
    QStringList stored;
    QString held;
    int number = 0;
    // Brings a voucher to its amount box and types the given text there. The first call finds
    // number and date already entered; later ones accept the offered number and give the day. What
    // the box held before is kept in `held`, and `number` counts the vouchers for the expected
    // list.
    const auto voucher = [&](const QString& typed) {
        if (number > 0)
            ui.focus("Bizonylatszám");
        ui.keys(number > 0 ? "<Enter>05<Enter>" : "");
        ui.keys("01<Enter>Bérleti díj<Enter>");
        held = ui.value("Összeg");
        ui.keys(typed);
        ++number;
    };
    for (const auto& [typed, amount] : taken) {
        voucher(typed);
        ui.keys("<Enter>19<Enter><Enter><PgDown>");
        // The count is padded to three digits, so the fifth voucher is expected as P005.
        stored << QString("P%1|%2").arg(number, 3, 10, QChar(u'0')).arg(amount);
    }
    EXPECT_THAT(said(), IsEmpty());
    for (const auto& [typed, message] : refused) {
        voucher(typed);
        // Leaving the box is what sets off the check; the cursor is then held there and the former
        // value put back.
        ui.keys("<Tab>");
        EXPECT_THAT(said(), ElementsAre(message)) << typed.toStdString();
        EXPECT_EQ(ui.focused(), "Összeg");
        EXPECT_EQ(ui.value("Összeg"), held) << "the box keeps what it held";
        // The refused voucher is finished with a valid amount, since the next round needs a stored
        // one before it. 3.000 has to arrive as 3000, which shows that the refusal left nothing
        // behind in the box.
        ui.keys("3.000<Enter>19<Enter><Enter><PgDown>");
        stored << QString("P%1|3000").arg(number, 3, 10, QChar(u'0'));
    }
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(cashLines({"bizszam", "alap"}), stored);
}

} // namespace
} // namespace talvoro::test
