/*
 * Checks the monthly time sheet at three levels: the rules alone, the pay run that reads what they
 * stored, and the form worked by keyboard and mouse. betolt shows a month, prefilled if nothing is
 * stored, mark changes a day, and store writes the sheet with its dependent lines; a month must be
 * stored before it can be calculated. In the form F6 opens the full table, Esc leaves it for the
 * boxes of the days, Rendben takes those over and Mégse drops them.
 */
#include "pay_office.h"

#include "class/grid_view.h"

#include <QApplication>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct TimeSheetRules : PayOffice {
    TimeSheet sheet{tables};
};

TEST_F(TimeSheetRules, PrefillsTheDaysOfTheEmployment)
{
    sheet.betolt("002", 3);
    // 11 to 31 March has 15 weekdays, and 20 hours a week make 4 a day, so 60 hours.
    EXPECT_EQ(sheet.record.ledolg, 15 * 4);
    EXPECT_EQ(sheet.sickLeave().text(), "+ 0/12");
    EXPECT_FALSE(sheet.mayCalculate());
    sheet.mark(time_row::worked, 10);
    EXPECT_FALSE(sheet.grid().at(time_row::worked, 10).isMarked());

    sheet.betolt("002", 5);
    sheet.mark(11, 2);
    ASSERT_TRUE(sheet.store());
    // A day takes three characters: "B 8" for 1 May, "K8 " for the 2nd, two blank slots for the
    // weekend, then "A 4" for Monday the 5th. The 84 hours below are 21 days of 4.
    EXPECT_TRUE(sheet.record.orak.startsWith("B 8K8       A 4"));
    EXPECT_THAT(rows<Ledolgoz>("szkod ho ledolg n1 n2 n11"), ElementsAre("002|05|84|21|1|1"));

    editFirst(tables.szem_ev, [](SzemEv& settings) { settings.fogl_visz = "60"; });
    sheet.betolt("001", 5);
    EXPECT_EQ(sheet.record.ledolg, 0);
}

TEST_F(TimeSheetRules, ADaySlotThatTheMonthLacksIsNeitherReadNorStored)
{
    // Leave on "31 April", as the table kept it before its month was known to it.
    given<Ledolgoz>({{.szkod = "001", .ho = "04", .orak = QString(28 * 3, u' ') + "C 8A 8C 8", .n3 = 2}});
    // The slots hold leave on the 29th, work on the 30th and leave on the 31st. April ends at 30,
    // so May counts one day taken although n3 says 2.
    sheet.betolt("001", 5);
    EXPECT_EQ(sheet.leave().text(), "+ 1/ 3");
    sheet.betolt("001", 4);
    EXPECT_EQ(sheet.grid().markedDays(time_row::leave), 1);
    sheet.mark(time_row::leave, 31);
    ASSERT_TRUE(sheet.store());
    EXPECT_THAT(rows<Ledolgoz>("orak n1 n3"), ElementsAre(QString(28 * 3, u' ') + "C 8A 8|1|1"));
}

TEST_F(TimeSheetRules, LeaveAndSickLeaveEndAtTheirYearlyLimits)
{
    sheet.betolt("001", 1);
    for (int day = 1; day <= 16; ++day)
        sheet.mark(day <= 2 ? time_row::leave : time_row::sickLeave, day);
    ASSERT_TRUE(sheet.store());

    // January used 2 days of leave and 14 of sick leave. Of each pair marked here the first
    // reaches the limit, 3 and 15, and the second is refused with a message.
    sheet.betolt("001", 2);
    for (int day = 3; day <= 6; ++day)
        sheet.mark(day <= 4 ? time_row::leave : time_row::sickLeave, day);
    EXPECT_THAT(said(),
                ElementsAre("Szabadság maximálisan kihasználva!", "Betegszabadság maximálisan kihasználva!"));
    // February has 20 weekdays; one went to leave and one to sick leave, so the refused days are
    // still worked. The 2 in the leave text counts January and not the day just marked.
    EXPECT_EQ(sheet.grid().markedDays(time_row::worked), 18);
    EXPECT_EQ(sheet.leave().text(), "+ 2/ 3");
}

TEST_F(TimeSheetRules, StoringKeepsTheItemsInStep)
{
    given<Berpot>({{"001", "03", "04", 6}});
    given<CafetSzem>({{"001", "01", 100}, {"001", "02", 200}});
    given<CafetSzeh>({{"001", "03", "01", 55}});
    sheet.betolt("001", 3);
    ASSERT_TRUE(sheet.store());
    EXPECT_THAT(rows<Berpot>("jogkod ertek"), ElementsAre("04|6"));
    // Item 01 keeps the 55 already stored for March and does not return to the 100 of the
    // employee's settings; item 02 had no line and is added with its 200.
    EXPECT_THAT(rows<CafetSzeh>("cafet_kod osszeg"), ElementsAre("01|55", "02|200"));

    // A click on a worked day adds an hour; 8 + 20 would be 28, so the count stops at the 24 hours
    // of a day.
    for (int click = 0; click < 20; ++click)
        sheet.mark(time_row::worked, 3);
    EXPECT_EQ(sheet.grid().at(time_row::worked, 3).hours(), 24);
    sheet.record.t1 = 1.5_m;
    {
        // The lock is on a supplement line, yet the time sheet's own row keeps its 168 hours too:
        // the tables are written together or not at all.
        const LockedElsewhere lock(tables.berpot, 1);
        EXPECT_FALSE(sheet.store());
        EXPECT_FALSE(sheet.mayCalculate());
        EXPECT_THAT(rows<Ledolgoz>("ledolg"), ElementsAre("168"));
    }
    ASSERT_TRUE(sheet.store());
    EXPECT_THAT(rows<Berpot>("jogkod ertek"), ElementsAre("02|1.5", "03|4"));

    sheet.mark(8, 3);
    ASSERT_TRUE(sheet.store());
    EXPECT_THAT(rows<Berpot>("jogkod"), IsEmpty());
}

TEST_F(TimeSheetRules, AMonthStoredElsewhereSinceItWasShownIsShownAgainAndNotStoredOver)
{
    // Another workstation begins the same month meanwhile, and then changes it.
    sheet.betolt("001", 3);
    sheet.record.t1 = 1.5_m;
    // No row existed when the sheet was shown, so this one counts as a change made elsewhere, just
    // as an altered row does further down.
    given<Ledolgoz>({{.szkod = "001", .ho = "03", .ledolg = 7}});
    EXPECT_FALSE(sheet.store());
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_THAT(rows<Ledolgoz>("ledolg t1"), ElementsAre("7|0"));
    // The refusal loads the stored month in place of the typed values, so t1 has to be entered
    // again before the next attempt.
    EXPECT_EQ(sheet.record.ledolg, 7);

    sheet.record.t1 = 1.5_m;
    changeElsewhere(tables.ledolgoz, 1, [](Record& month) { month.set("ledolg", 8); });
    EXPECT_FALSE(sheet.store());
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_THAT(rows<Ledolgoz>("ledolg t1"), ElementsAre("8|0"));
    EXPECT_EQ(sheet.record.t1, Money());

    // Stored over what it shows, and again over what it has stored.
    sheet.record.t1 = 1.5_m;
    ASSERT_TRUE(sheet.store());
    sheet.record.t1 = 2;
    ASSERT_TRUE(sheet.store());
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rows<Ledolgoz>("ledolg t1"), ElementsAre("8|2"));
}

struct Run : TimeSheetRules {
    Run()
    {
        sheet.betolt("001", 3);
        EXPECT_TRUE(sheet.store());
        // The last value, 7, goes into szamfejt; expectNoChange looks for it to see that a failed
        // run has not touched the line.
        given<Berpot>({{"001", "03", "05", 1'000, 7}});
        given<Berlev>({{"001", "03", "01", 500}});
    }

    void expectNoChange(PayRun outcome, const QString& message, const EmployeeMonth& of = {"001", "03"})
    {
        const std::vector<Ber> before = stored<Ber>();
        EXPECT_EQ(szamfejt(tables, of), outcome);
        EXPECT_THAT(said().join(u'|').toStdString(), testing::HasSubstr(message.toStdString()));
        EXPECT_TRUE(stored<Ber>() == before);
        EXPECT_THAT(rows<Berpot>("szamfejt"), ElementsAre("7"));
    }
};

TEST_F(Run, ThatIsRefusedOrLockedOutChangesNothing)
{
    expectNoChange(PayRun::Refused, "Nincs ledolgozás!", {"001", "04"});
    given<Ledolgoz>({{"009", "03"}});
    expectNoChange(PayRun::Refused, "Nem számfejthető:", {"009", "03"});
    {
        const LockedElsewhere lock(tables.berlev, 1);
        expectNoChange(PayRun::Locked, "zárolás");
    }
    given<Ber>({{.szekod = "001", .ho = "03", .zart = true}});
    expectNoChange(PayRun::Refused, "Zárt a számfejtett hónap!");
    // The record is now closed as well as locked, and the outcome is Locked: a failed lock is
    // reported ahead of the closed mark.
    const LockedElsewhere lock(tables.ber, 1);
    expectNoChange(PayRun::Locked, "Nem sikerült a rekordzárolás!");
}

TEST_F(Run, KeepsWhatItDoesNotCalculate)
{
    given<Ber>({{.szekod = "001", .ho = "03", .kisosz = 5, .utal = 9, .alkalmi = 6, .kezi = true}});
    given<Bernyp>({{.szekod = "001", .ho = "03", .tagdij = 99, .mtagdijki = 3}});
    editFirst(tables.szem_ev, [](SzemEv& settings) { settings.bertip = "M", settings.adojova = "T"; });
    EXPECT_EQ(szamfejt(tables, {"001", "03"}), PayRun::Stored);
    EXPECT_THAT(said(), ElementsAre("Nincs megadva a kedvezmény kezdeti dátuma!"));
    // The gross is 420,000 and the supplement of 1,000. kisosz, alkalmi and kezi keep what was
    // given, while utal falls from 9 to 0. The missing date is reported but does not stop the run.
    EXPECT_THAT(rows<Ber>("brutto munkeret kisosz utal alkalmi kezi"), ElementsAre("421000|-336|5|0|6|I"));
    EXPECT_THAT(rows<Bernyp>("tagdij mtagdijki jar_alap forgalom"), ElementsAre("0|3|421000|00"));
}

using TimeSheetForm = PayOffice;

TEST_F(TimeSheetForm, AFirstMonthIsPaidByKeyboardAlone)
{
    ui.open("cafet_szem", {"cafet_szem", "001"});
    ui.keys("<Ins>01<Enter>20000<PgDown><Esc>");
    ui.open("ido", {"001"});
    EXPECT_EQ(ui.value("Hónap"), "Március");
    EXPECT_FALSE(ui.isShown("Számfejt"));

    // Two hours more on the 6th, leave on the 3rd and 4th, sick on the 5th.
    ui.keys("<Enter><Enter><Right><Right><Right><Right><Right><Space><Space><Space><Del>");
    // From the 6th in the first row, two rows down is leave, marked on the 4th and the 3rd; seven
    // further down, on the 5th, is sick leave.
    ui.keys("<Down><Down><Left><Left><Space><Left><Space><Right><Right>");
    ui.keys("<Down><Down><Down><Down><Down><Down><Down><Space><Alt+T>");
    // 21 weekdays of 8 are 168 hours; three days away take 24 and the overtime gives back 2.
    EXPECT_EQ(ui.value("Ledolgozva"), "146,00");
    EXPECT_THAT(ui.clipped(), IsEmpty());

    ui.keys("<Alt+P>05<Enter>50000<Enter>");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.keys("<Enter><Alt+L>01<Enter>10<Enter><Enter><Enter><Space>");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.keys("<Alt+T><Alt+S>");
    EXPECT_THAT(said(), IsEmpty());

    // 18 days of 20,000; sick pay and overtime by 420,000 / 174 an hour.
    EXPECT_THAT(
        rows<Ber>("alap tavolleti beteg potlek brutto szja tbjar netto egyebl kifizet nyug_biz_a szja_caf"),
        ElementsAre("400000|40000|13517|57241|470758|70614|87090|313054|31305|281749|63799|3000"));
    // Net pay is 470,758 less 70,614 and 87,090. The deduction of 10 is a percentage, 31,305 of
    // 313,054, and leaves 281,749 to pay.
    EXPECT_THAT(rows<Berlev>("ho szamfejt"), ElementsAre("03|31305"));
    EXPECT_EQ(ui.value("Nettó"), "313 054");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Cafetéria");
    EXPECT_THAT(ui.gridRows(), ElementsAre("SZÉP-kártya|20 000|3 000|2 600"));
}

TEST_F(TimeSheetForm, TheDaysTableShowsTheNameOfEveryRowWhole)
{
    ui.open("ido", {"001"});
    ui.focus("orak");
    ui.keys("<F6>");
    const auto& view = *ui.grid().findChild<GridView*>();
    ASSERT_EQ(view.content().heads.front().text, "Jogcím");
    for (int line = 0; line < std::ssize(view.content().lines); ++line)
        EXPECT_FALSE(view.isCutShort(line, 0)) << view.content().lines[line].cells.front().toStdString();
    ui.keys("<Esc><Esc>");
}

TEST_F(TimeSheetForm, TheFullTableHoldsOnlyTheDaysOfTheMonth)
{
    ui.open("ido", {"001"});
    ui.fill("Hónap", "Április");
    const QString prefilled = ui.value("Ledolgozva");
    ui.focus("orak");
    ui.keys("<F6>");
    QStringList heads;
    for (const auto& head : ui.grid().findChild<GridView*>()->content().heads)
        heads << head.text;
    EXPECT_FALSE(heads.contains("31.")) << heads.join(u' ').toStdString();
    EXPECT_TRUE(heads.contains("30."));

    // The last day's cell: 8 hours typed there.
    ui.keys(QString("<Tab>").repeated(heads.size() - 2) + "8<Enter><Esc>");
    ui.press("Rendben");
    EXPECT_EQ(ui.value("Ledolgozva"), prefilled);
    ui.press("Tárol");
    const QStringList stored = rows<Ledolgoz>("ho orak ledolg n1");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].section(u'|', 1, 1).mid(30 * 3), "");
    // April has 22 weekdays; without Good Friday and Easter Monday they are 20 days, 160 hours.
    EXPECT_EQ(stored[0].section(u'|', 2), "160|20");
}

TEST_F(TimeSheetForm, NoWayOfTypingMarksADayOutsideTheEmployment)
{
    // Nagy Ádám enters on 11 March.
    ui.open("ido", {"002"});
    ui.fill("Hónap", "Március");
    ui.focus("orak");
    user.statuses.clear();
    ui.keys("<F6><Tab><Tab><Tab><Tab><Tab><Tab>8<Enter><Esc>");
    EXPECT_THAT(std::exchange(user.statuses, {}),
                ElementsAre("A munkaviszonyon kívüli nap nem jelölhető, nem vettem fel: 3."));
    EXPECT_EQ(ui.value("3"), "0,00");
    EXPECT_FALSE(ui.isEnabled("10"));
    EXPECT_TRUE(ui.isEnabled("11"));
    ui.focus("11");
    ui.keys("10<Tab>");
    ui.press("Rendben");
    // The prefilled 60 hours lose the 4 of the 11th and gain 10.
    EXPECT_EQ(ui.value("Ledolgozva"), "66,00");
    ui.press("Tárol");
    EXPECT_THAT(rows<Ledolgoz>("orak ledolg n1"),
                ElementsAre(QString(10 * 3, u' ')
                            + "A10A 4A 4A 4      A 4A 4A 4A 4A 4      A 4A 4A 4A 4A 4      A 4|66|15"));
}

TEST_F(TimeSheetForm, HalfHoursShowAsTheWholeHoursThatAreStored)
{
    ui.open("ido", {"001"});
    const int prefilled = ui.value("Ledolgozva").section(u',', 0, 0).toInt();
    ui.focus("orak");
    ui.keys("<F6><Esc>");
    user.statuses.clear();
    // Monday to Wednesday, 3 to 5 March, each left its own way.
    ui.focus("3");
    // Comma and point are both accepted as the decimal sign, and Tab, Enter and a click elsewhere
    // each round the hours: 7.5 goes up to 8, 7.49 down to 7.
    ui.keys("7,5<Tab>");
    ui.keys("7.5<Enter>");
    ui.keys("7,49");
    ui.click("6");
    EXPECT_EQ(ui.value("3") + " " + ui.value("4") + " " + ui.value("5"), "8,00 8,00 7,00");
    EXPECT_THAT(std::exchange(user.statuses, {}),
                ElementsAre("3. nap: 7,50 óra helyett 8, a napi óra egész órára kerekítve.",
                            "4. nap: 7,50 óra helyett 8, a napi óra egész órára kerekítve.",
                            "5. nap: 7,49 óra helyett 7, a napi óra egész órára kerekítve."));
    ui.press("Rendben");
    EXPECT_EQ(ui.value("Ledolgozva"), QString::number(prefilled - 1) + ",00");
    ui.press("Tárol");
    EXPECT_THAT(rows<Ledolgoz>("ledolg"), ElementsAre(QString::number(prefilled - 1)));
    // Slots start at (day - 1) * 3: position 6 is the 3rd, and 9 characters reach to the end of
    // the 5th.
    EXPECT_EQ(stored<Ledolgoz>().at(0).orak.mid(6, 9), "A 8A 8A 7");

    // Hours typed into the full table come to the boxes as they will be stored.
    ui.focus("orak");
    ui.keys("<F6><Tab><Tab>7,5<Enter><Esc>");
    EXPECT_EQ(ui.value("1"), "8,00");
    EXPECT_THAT(std::exchange(user.statuses, {}),
                ElementsAre("1. nap: 7,50 óra helyett 8, a napi óra egész órára kerekítve."));
    ui.press("Mégse");
}

TEST_F(TimeSheetForm, TheMouseButtonsMarkAndUnmark)
{
    ui.open("ido", {"001"});
    const auto click = [&](Qt::MouseButton button) {
        // The point lies on 3 March in the row of worked hours: a left click makes 8 hours 9, the
        // ninth as overtime, and a right click takes it back.
        const QPointF thirdOnFirstRow(170, 33);
        QMouseEvent press(QEvent::MouseButtonPress, thirdOnFirstRow, {}, button, button, {});
        ui.run([&] { QApplication::sendEvent(&ui.box("orak"), &press); });
        return ui.value("orak") + u'|' + ui.value("Túlóra 150%");
    };
    EXPECT_EQ(click(Qt::LeftButton), "9|1,00");
    EXPECT_EQ(click(Qt::RightButton), "8|0,00");
}

TEST_F(TimeSheetForm, TypedHoursReplaceOtherMarksAndAreCounted)
{
    ui.open("ido", {"001"});
    ui.fill("Személy", "Ábel Ödön"); // who leaves only next year
    EXPECT_EQ(ui.value("Ledolgozva"), "60,00");
    ui.fill("Személy", "Kiss Éva");
    ui.focus("orak");
    ui.keys("<Right><Right><Down><Down><Space><F6><Down><Esc>");
    EXPECT_EQ(ui.value("4"), "8,00");
    ui.fill("3", "9.5");
    ui.fill("4", "7.49");
    ui.fill("5", "0");
    ui.fill("6", "99.99");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Rendben");
    ui.press("Tárol");
    // 168 hours become 252: 10 on the 3rd adds 2, 7 on the 4th takes 1, 0 on the 5th takes 8, and
    // 99.99, held to 99, adds 91. n1 is 20 since the 5th no longer counts, and n3 is 0 because
    // typed hours replaced the leave on the 3rd.
    EXPECT_THAT(rows<Ledolgoz>("ledolg t2 n1 n3"), ElementsAre("252|6|20|0"));

    ui.keys("<F6><Esc>");
    ui.fill("7", "1");
    ui.press("Mégse");
    EXPECT_EQ(ui.value("Ledolgozva"), "252,00");
    EXPECT_TRUE(ui.isShown("Számfejt"));
}

} // namespace
} // namespace talvoro::test
