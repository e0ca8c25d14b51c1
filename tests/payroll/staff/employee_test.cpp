/*
 * Works through the employee's card (szemely), the settings of the year (szem_ev) and the history
 * tables by keystrokes, then compares the stored rows. given() puts rows in place before a form
 * opens; <Ins> and <F2> begin an entry or a change, and <PgDown> stores it. said() hands over the
 * messages gathered since its last call, so a bare call serves to throw them away. The lines in
 * user.statuses stay until a test empties them itself.
 */
#include "staff_office.h"

#include "rows/berhisbr.h"
#include "rows/berhisfr.h"
#include "rows/berhisjg.h"
#include "rows/eltart.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "rows/vegzett.h"

#include <QApplication>
#include <QMenuBar>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Employees = StaffOffice;

TEST_F(Employees, AFirstEmployeeIsReadyToBePaid)
{
    ui.open("szemely");
    // With no card stored there is nobody a dependant could belong to, so the menu item must be
    // refused first.
    ui.menu("Karton", "Eltartottak");
    EXPECT_THAT(said(), ElementsAre("Előbb rögzítse a személy kartonját!"));
    ui.keys("<Ins>001<Enter>Kiss Éva<Enter>N<Enter><Enter><Enter>1990.05.06<Enter><Enter><Enter><PgDown>");
    EXPECT_THAT(ui.clipped(), IsEmpty());

    // <Alt+A> opens the pad "Karton" of the card, and the next letter picks an item from it: b the
    // settings of the year, e the dependants, z the schools.
    ui.keys("<Alt+A>b");
    ASSERT_TRUE(ui.isOpen("szem_ev"));
    ui.keys("<Enter><Enter>20<Enter>400000<Enter><PgDown><Alt+Y>s");
    // No answer is queued for the question, and the calculation still runs to its end. Born in
    // 1990, the employee is 35 in the business year 2025, for which 25 days are expected below.
    EXPECT_THAT(said(), ElementsAre("Mindenki szabadságát újraszámoljam?", "Szabadság számítás kész!"));
    EXPECT_THAT(rows<SzemEv>("szekod torzsber bertip heti_ora szjasav adojova nyug_kod ekhotip gyeroszt szabi"),
                ElementsAre("001|400000|H|40|A|N|0|-|-|25"));
    EXPECT_THAT(rows<SzemEv>("szja nyba nyj egbj egbjp mvj"), ElementsAre("1|1|0|0|0|0"));
    EXPECT_TRUE(stored<SzemEv>().at(0).tbjarulek);

    ui.keys("<Esc><Alt+A>e<Ins>Kiss Bence<Enter><Enter><Enter><Enter><PgDown>");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // The mother's name is not typed here; it must come from the employee's card.
    EXPECT_THAT(rows<Eltart>("szekod gyneve anyja"), ElementsAre("001|Kiss Bence|Kiss Éva"));
    ui.keys("<Esc><Alt+A>z<Ins>Technikum<PgDown>");
    EXPECT_THAT(rows<Vegzett>("szekod intezmeny"), ElementsAre("001|Technikum"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Employees, DatesInTheWrongOrderAreRefusedInWordsAndNotStored)
{
    // The boxes are named by their captions, which is how focus() finds them and how focused()
    // reports them.
    struct Pair {
        const char *earlier, *earlierDate, *later, *laterDate, *message;
    };
    const Pair pairs[] = {
        {"Belépett", "2026.02.01", "Kilépett", "2026.01.20",
         "A kilépés napja nem lehet korábbi a belépésénél!"},
        {"Bizt.kezdete", "2026.02.01", "Bizt.vége", "2026.01.31",
         "A biztosítás vége nem lehet korábbi a kezdeténél!"},
        {"Született", "2026.02.02", "Belépett", "2026.02.01",
         "A belépés napja nem lehet korábbi a születésénél!"},
    };
    ui.open("szemely");
    for (const auto& [earlier, earlierDate, later, laterDate, message] : pairs) {
        SCOPED_TRACE(later);
        ui.keys("<Ins>001<Enter>Kovács Péter<Enter>");
        ui.focus(earlier);
        ui.keys(QString(earlierDate) + "<Enter>");
        ui.focus(later);
        ui.keys(QString(laterDate) + "<Enter>");
        // The box is left in three ways, by <Enter>, by a click elsewhere and by storing. Each
        // must repeat the message once, and the focus must stay on the later date.
        EXPECT_THAT(said(), ElementsAre(message));
        EXPECT_EQ(ui.focused(), later);
        ui.click("Személy neve");
        EXPECT_THAT(said(), ElementsAre(message));
        ui.keys("<PgDown>");
        EXPECT_THAT(said(), ElementsAre(message));
        EXPECT_THAT(rows<Szemely>("szekod"), IsEmpty());
        ui.keys("<Esc>");
        // Discards whatever <Esc> brought up, so that the next pair finds nothing but its own
        // message.
        said();
    }

    // The earlier date moved past the later one on a stored card.
    given<Szemely>(
        {{.szekod = "001", .szeneve = "Kovács Péter", .belepett = {2025, 2, 1}, .kilepett = {2025, 3, 20}}});
    given<SzemEv>({{.szekod = "001", .nytag_kezd = {2025, 1, 1}}});
    ui.open("szemely");
    ui.keys("<F2>");
    ui.focus("Belépett");
    // <PgDown> follows the date at once, so the check must also run when the earlier box is the
    // one changed: 2025.04.01 is past the stored leaving date, 2025.03.20.
    ui.keys("2025.04.01<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A kilépés napja nem lehet korábbi a belépésénél!"));
    ui.keys("<Esc>");
    said();
    ui.open("szem_ev", {"szem_ev", "001"});
    ui.keys("<F2>");
    ui.focus("Nyugd.pénz.vége");
    // One day before the stored nytag_kezd, 2025.01.01, the nearest date that must be refused.
    ui.keys("2024.12.31<Enter>");
    EXPECT_THAT(said(), ElementsAre("A pénztártagság vége nem lehet korábbi a kezdeténél!"));
    EXPECT_THAT(rows<Szemely>("belepett kilepett"), ElementsAre("2025.02.01|2025.03.20"));
}

TEST_F(Employees, ALetterThatNoItemHoldsIsToldAndNotStored)
{
    ui.open("szemely");
    ui.keys("<Ins>001<Enter>Kovács Péter<Enter>1");
    // std::exchange takes the lines and leaves the list empty; otherwise the check of "2" would
    // find the line about "1" as well.
    EXPECT_THAT(std::exchange(user.statuses, {}), ElementsAre("„1” nem választható: Férfi, Nő"));
    ui.keys("2");
    EXPECT_THAT(std::exchange(user.statuses, {}), ElementsAre("„2” nem választható: Férfi, Nő"));
    ui.keys("f<Enter><PgDown>");
    EXPECT_THAT(rows<Szemely>("szeneve neme"), ElementsAre("Kovács Péter|F"));

    // The wage kinds of a working-time frame and of an hourly wage without overtime are typed, not listed.
    ui.keys("<Alt+A>b");
    // Drops what was shown up to here, so that the next check sees the answer to "X" alone.
    user.statuses.clear();
    ui.focus("Bér típus");
    ui.keys("X");
    EXPECT_THAT(std::exchange(user.statuses, {}),
                ElementsAre("„X” nem választható: Havidíjas, Óradíja; begépelhető még: M, I"));
    ui.focus("Bér típus");
    ui.keys("M");
    EXPECT_THAT(user.statuses, IsEmpty());
    ui.keys("<Enter><PgDown>");
    EXPECT_THAT(rows<SzemEv>("szekod bertip"), ElementsAre("001|M"));
}

TEST_F(Employees, ChangesAreOfferedToTheHistoryOfTheirOwnEmployee)
{
    given<Szemely>(
        {{.szekod = "001", .szeneve = "Kiss Éva"}, {.szekod = "002", .szeneve = "Ő", .feor = "4111"}});
    given<SzemEv>({{.szekod = "001", .torzsber = 300'000, .fogl_visz = "20"}, {.szekod = "002"}});
    ui.open("szemely");
    ui.keys("<F2>");
    // The card stands on 002, as the history row 002|4111 shows further down: what is kept is the
    // value before the change, not the 4121 typed here.
    ui.fill("FEOR", "4121");
    ui.keys("<PgDown>2025.02.28<PgDown><Esc>");
    EXPECT_THAT(said(), ElementsAre("A módosítást megelőző FEOR-t  tároljam?"));

    ui.open("szem_ev", {"szem_ev", "001"});
    ui.keys("<F2>");
    ui.fill("fogl_visz", "30");
    ui.fill("torzsber", "350000");
    // The first <PgDown> stores the settings and brings up the history entry; the second tries to
    // store that entry without its date and is refused with "Kötelező kitölteni: Ig". The entry
    // stays open and takes its date from the next line.
    ui.keys("<PgDown><PgDown>");
    // Two fields were changed in one go, so two entries follow in turn, each with a date of its
    // own: 2025.03.31 for fogl_visz 20, 2025.04.30 for the wage of 300000.
    ui.keys("2025.03.31<PgDown><Esc>2025.04.30<PgDown><Esc>");
    EXPECT_THAT(said(), ElementsAre("A módosítást megelőző jogviszonyt  tároljam?", "Kötelező kitölteni: Ig",
                                    "A módosítást megelőző törzsbért  tároljam?"));
    ui.menu("Egyebek", "FEOR változás");
    ui.keys("<Ins>2024.12.31<Enter>5113<PgDown>");
    // The history opened from the settings must belong to 001, although the card was last changed
    // for 002.
    EXPECT_EQ(ui.value("Személy"), "001");

    EXPECT_THAT(rows<Berhisjg>("szekod kelt fogl_visz"), ElementsAre("001|2025.03.31|20"));
    EXPECT_THAT(rows<Berhisbr>("szekod kelt brutto"), ElementsAre("001|2025.04.30|300000"));
    EXPECT_THAT(rows<Berhisfr>("szekod feorszam"), ElementsAre("002|4111", "001|5113"));
    EXPECT_THAT(rows<SzemEv>("fogl_visz nyj"), ElementsAre("30|1", "|0"));
}

TEST_F(Employees, AnEarlierLeaverIsHiddenButKeepsTheCode)
{
    // The two dates lie on either side of the turn of the year: leaving on the first day of 2025
    // keeps the card in view, leaving a day earlier hides it.
    given<Szemely>({{.szekod = "001", .szeneve = "Idén", .kilepett = {2025, 1, 1}},
                    {.szekod = "002", .szeneve = "Tavaly", .kilepett = {2024, 12, 31}}});
    ui.open("szemely");
    EXPECT_EQ(ui.value("Személy neve"), "Idén");
    ui.keys("<Ins>002<Enter><Esc>");
    EXPECT_THAT(said(), ElementsAre("Van már ilyen tétel! Személykód: 002"));
    EXPECT_EQ(stored<Szemely>().size(), 2);
}

/// "Kilépés" keeps Alt+K, which leaves a window everywhere; the card's pad takes the next letter of its
/// caption.
TEST_F(Employees, ThePadStandsBeforeTheWayOutOnAKeyOfItsOwn)
{
    bool left = false;
    // The desk's own menu already takes Alt+K for "Kilépés". The pad goes between the two items,
    // at index 1, and its key moves on to the a of "Karton".
    ui.desk().setMenu({{"Bé&r", [] {}}, {"&Kilépés", [&] { left = true; }}});
    ui.open("szemely");
    EXPECT_EQ(ui.desk().menuBar()->actions().at(1)->text(), "K&arton");
    ui.keys("<Alt+A>");
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    ui.keys("<Esc>");
    EXPECT_FALSE(left);
}

TEST_F(Employees, YearSettingsNeverShowSomebodyElsesRow)
{
    given<Szemely>({{.szekod = "001", .szeneve = "A"}, {.szekod = "002", .szeneve = "B"}});
    // 002 has no settings yet. The form must come up with that code ready for a new row, and show
    // an empty box after <Esc> rather than the row of 001.
    given<SzemEv>({{.szekod = "001"}});
    ui.open("szem_ev", {"szem_ev", "002"});
    EXPECT_EQ(ui.value("Személykód"), "002");
    ui.keys("<Esc>");
    EXPECT_EQ(ui.value("Személykód"), "");
    // The code is not typed: it must still be the 002 that the form was opened with.
    ui.keys("<Ins><PgDown>");
    EXPECT_THAT(rows<SzemEv>("szekod"), ElementsAre("001", "002"));
}

TEST_F(Employees, LeaveGoesByTheBusinessYearAndPassesOverALockedRow)
{
    // Ages count in 2025, not by the clock: 001 is 24 and gets 20 days, 002 is 25 by one day and
    // gets 21, 003 is 75 and gets 30. 004 has no date of birth and stays at 0.
    given<Szemely>({{.szekod = "001", .szuletett = {2001, 1, 1}},
                    {.szekod = "002", .szuletett = {2000, 12, 31}},
                    {.szekod = "003", .szuletett = {1950, 1, 1}},
                    {.szekod = "004"}});
    const auto settings =
        given<SzemEv>({{.szekod = "001"}, {.szekod = "002"}, {.szekod = "003"}, {.szekod = "004"}});
    ui.open("szem_ev", {"szem_ev", "001"});
    // "No" to the question about everybody limits the calculation to the employee on the screen,
    // so 001 alone gets its days.
    user.willAnswer({Answer::No});
    ui.menu("Egyebek", "Szabadság számítás");
    EXPECT_THAT(rows<SzemEv>("szabi"), ElementsAre("20", "0", "0", "0"));
    {
        // Row 2 is the one of 002. The lock lasts to the closing brace: this run must skip the row
        // yet go on to 003, and the run after the braces fills in the 21 days.
        const LockedElsewhere lock(settings, 2);
        ui.menu("Egyebek", "Szabadság számítás");
    }
    EXPECT_THAT(said(), testing::Contains("Nem sikerült a rekordzárolás!"));
    EXPECT_THAT(rows<SzemEv>("szabi"), ElementsAre("20", "0", "30", "0"));
    ui.menu("Egyebek", "Szabadság számítás");
    EXPECT_THAT(rows<SzemEv>("szabi"), ElementsAre("20", "21", "30", "0"));
}

TEST_F(Employees, YearSettingsChangeWithTheYear)
{
    const std::pair<int, QString> years[] = {{2011, "Adójóváírást kap"},
                                             {2012, "Szoc.adókedv.jog"},
                                             {2013, "Foglalkozt.kedvezmény"},
                                             {2025, "Foglalkozt.kedvezmény"}};
    given<Szemely>({{.szekod = "001", .szeneve = "Kiss Éva"}});
    for (const auto& [year, allowance] : years) {
        SCOPED_TRACE(year);
        changeYear(year);
        ui.open("szem_ev", {"szem_ev", "001"});
        // A new row gets tbjarulek set from 2021 on; the years in the list reach both sides of
        // that limit.
        EXPECT_EQ(ui.box("tbjarulek").value().logical(), year >= 2021);
        ui.press("Adó, kedvezmények, szabadság");
        EXPECT_FALSE(ui.isShown("kisdatum"));
        ui.fill(allowance, "K");
        // The box comes into view through the "K" just filled in, and from 2013 on; a line earlier
        // it was still hidden in all four years.
        EXPECT_EQ(ui.isShown("kisdatum"), year >= 2013);
        EXPECT_EQ(ui.isShown("szjasav"), year < 2013);
        EXPECT_EQ(ui.isShown("supbruttal"), year == 2012);
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Esc><Esc>");
    }
}

TEST_F(Employees, TheSocialSecurityAndTaxNumbersAreTypedOrPastedAsTheyAreWrittenAndStoredAsTheirDigits)
{
    // The blanks and hyphens that group a TAJ or a tax number as it is written are no digits of it, and none
    // of the digits after them is lost.
    ui.open("szemely");
    ui.keys("<Ins>001<Enter>Kiss Éva<Enter>");
    for (const auto& [box, typed, digits] :
         std::vector<std::tuple<QString, QString, QString>>{{"TAJ száma", "123 456 789", "123456789"},
                                                            {"TAJ száma", "123-456-789", "123456789"},
                                                            {"Adószáma", "8123 456 789", "8123456789"},
                                                            {"Adószáma", "8123-456-789", "8123456789"}}) {
        for (const bool pasted : {false, true}) {
            const std::string what = (box + " / " + typed + (pasted ? " pasted" : "")).toStdString();
            ui.focus(box);
            // Empties the box first, as the digits of the round before would otherwise still stand
            // in it.
            ui.keys("<Ctrl+A><Del>");
            if (pasted)
                ui.paste(typed);
            else
                ui.keys(typed);
            // "123 456 789" is eleven characters for nine digits. A box that cut the input at nine
            // characters before dropping the blanks would keep 1234567 and lose 89.
            EXPECT_EQ(ui.value(box), digits) << what;
        }
    }
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rows<Szemely>("szekod taj adoszam"), ElementsAre("001|123456789|8123456789"));
}

} // namespace
} // namespace talvoro::test
