/*
 * Drives a table grid by keys, clicks, pasted text and a dragged scroll bar, and compares what it
 * shows with what the table holds. The tests of moving, reading and layout show a form with a grid
 * in it; those of editing open browse over the members or towns, type into cells and read the
 * records back. Some of them lock or change a record elsewhere while its cell is being typed.
 * Messages are read through said() right after the keys that cause them, and a reading is expected
 * to hold just those that came since the one before.
 */
#include "class/club.h"
#include "class/dialogs.h"
#include "class/grid_view.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GridTest : public Club {
protected:
    // The record number, the code and the thousands of the amount are the same figure, so row 3
    // reads "3|3 000" and recordNumber() can be checked against what is shown. With 0 rows the
    // loop adds nothing and the table is empty.
    static Table numbered(int rows)
    {
        Scratch<ProbaBefiz> table;
        for (int row = 1; row <= rows; ++row)
            table.append({QString::number(row), row * 1000});
        return table;
    }

    Table table = numbered(500);
};

TEST_F(GridTest, MovesItsHandleAndScrollsOnlyAtTheEdges)
{
    int moves = 0;
    show([&](a_form& form) -> Item { return form.a_kgrid(table).rowsShown(5).onMove([&] { ++moves; }); });
    // The page is measured, not taken to be 5, and the figures below are reckoned from it.
    const qsizetype page = ui.gridRows().size();

    // On the first row <Up> has nowhere to go and does not count as a move: the two <Down> keys
    // lead from 1 to 3 and make the two moves.
    ui.keys("<Up><Down><Down>");
    EXPECT_EQ(ui.currentRow(), "3|3 000");
    EXPECT_EQ(ui.gridRows().front(), "1|1 000");
    EXPECT_EQ(moves, 2);
    ui.keys("<PgDown>");
    EXPECT_EQ(table.recordNumber(), 3 + page);
    // After <End> the further keys must neither leave row 500 nor shorten the page.
    ui.keys("<End><Down><PgDown>");
    EXPECT_EQ(ui.currentRow(), "500|500 000");
    EXPECT_EQ(ui.gridRows().size(), page);
    // With row 500 at the bottom, the top row is 500 - page + 1, for instance 496 on a page of 5.
    // A click on it moves the handle without scrolling, so 500 stays last.
    ui.clickCell(0, 1);
    EXPECT_EQ(table.recordNumber(), 501 - page);
    EXPECT_EQ(ui.gridRows().back(), "500|500 000");

    QScrollBar* bar = ui.grid().findChild<QAbstractScrollArea*>()->verticalScrollBar();
    // The slider is held down while it is moved, as in a drag by the mouse. A slider position need
    // not match a record number exactly, hence the tolerance of 1.
    ui.run([&] { bar->setSliderDown(true), bar->setSliderPosition(250), bar->setSliderDown(false); });
    EXPECT_NEAR(table.recordNumber(), 250, 1);
}

TEST_F(GridTest, ReadsOnlyTheRowsOnTheScreen)
{
    int read = 0;
    // Lets every record through, since the count is above 0 as soon as it is raised, and so tells
    // how many records were tested.
    table.setFilter({[&](const Record&) { return ++read > 0; }});
    show([&](a_form& form) -> Item { return form.a_kgrid(table).rowsShown(5); });
    // Opening the grid reads records too; the count starts again so that it covers <End> alone.
    read = 0;
    ui.keys("<End>");
    EXPECT_LT(read, 50);
}

TEST_F(GridTest, FollowsDeletionsFiltersAndOtherTables)
{
    // The second column is an expression with its own heading: row 2 shows 2000 / 8 = 250, and row
    // 500 shows 500000 / 8 = 62 500.
    show([&](a_form& form) -> Item { return form.a_kgrid(table, {"kod", {"osszeg / 8", "Nyolcad"}}); });
    const auto after = [&](Action change) {
        ui.run([&] { ui.form().perform(change); });
        return ui.currentRow();
    };
    EXPECT_EQ(after([&] { table.erase(1); }), "2|250");
    // The filter drops the row that the grid stands on; 500 is the one amount above 499 000 and so
    // becomes the current row.
    EXPECT_EQ(after([&] { table.setFilter(Filter::parse("osszeg > 499000", table.layout())); }), "500|62 500");
    // The variable itself gets another table, and the grid must show that one, not the table it
    // was opened with.
    EXPECT_EQ(after([&] { table = numbered(0); }), "");
    ui.keys("<Down><End><Enter>");
    EXPECT_THAT(ui.gridRows(), IsEmpty());
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(GridTest, ANameGetsTheRoomToSpareAndGivesItUpOnlyToSpareTheSidewaysScroll)
{
    const QString name = "Mezőgazdasági Műszaki Szövetkezet";
    Scratch<ProbaTag> wide;
    wide.append({.kod = "T9", .neve = name, .varos = "BP", .tagdij = 1'000});
    // Takes the columns by value, so the amounts are added to a copy.
    const auto withAmounts = [](Columns columns, int amounts) {
        columns.insert(columns.end(), amounts, Column("tagdij"));
        return columns;
    };
    struct Case {
        Columns columns;
        bool scrolls;
        // Whether the name is shown uncut; empty where a case checks the scrolling alone.
        std::optional<bool> whole;
    };
    const Case cases[] = {
        // Cut short, so that the amounts fit.
        {withAmounts({{"neve", "Név", 40}}, 5), false, std::nullopt},
        // Shown whole when the grid scrolls anyway.
        {withAmounts({{"neve", "Név", 40}}, 60), true, true},
        // The room to spare goes to the name rather than to a wide column of short codes, and the room that is
        // short is taken from the codes before the name.
        {{{"neve", "Név", 12}, {"varos", "Város", 30}, "tagdij"}, false, true},
        {withAmounts({{"neve", "Név", 30}, {"varos", "Város", 30}}, 4), false, true},
    };
    QString filler;
    for (const Case& given : cases) {
        show([&](a_form& form) -> Item {
            return Down{form.a_kgrid(wide, given.columns), form.a_textbox(filler).width(90)};
        });
        const auto& view = *ui.grid().findChild<GridView*>();
        EXPECT_EQ(view.horizontalScrollBar()->maximum() > 0, given.scrolls);
        if (given.whole) {
            EXPECT_EQ(view.isCutShort(0, 0), !*given.whole);
        }
        ui.keys("<Esc>");
    }
}

TEST_F(GridTest, BrowseEditsCellsAndKeepsWhatIsRefused)
{
    ui.run([&] { browse(context, members, "Tagok", Editing::Editable); });
    // The code is stored by <Enter>, while <Esc> drops what was typed in the name, which is still
    // "Kiss Éva" at the end.
    ui.keys("x9<Enter><Right>Elvetve<Esc>");
    // A name longer than its field says so rather than being cut without a word.
    ui.keys(QString(40, u'N') + "X");
    EXPECT_THAT(user.statuses, ElementsAre("Ez a mező legfeljebb 40 karaktert tart!"));
    ui.keys("<Esc><Right><Right>2024.02.30<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2024.02.30”! Ilyen nap nincs a naptárban."));
    // A column of whole forints takes no fillér, and reads thousands written with points or blanks.
    // A date as a Hungarian writes it.
    ui.keys("2024. 02. 29.<Down><Right>1 500,5<Enter>");
    EXPECT_THAT(said(), ElementsAre("Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „1 500,5”!"));
    ui.keys("1,500<Enter>");
    EXPECT_THAT(said(), ElementsAre("Nem egyértelmű szám: „1,500”. Az ezreseket ponttal vagy szóközzel tagolja "
                                    "(„1.250”, „1 250”), a tizedesjel a vessző!"));
    // What is no figure is refused as it was typed, with its fault.
    ui.keys("12Ft<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás szám: „12Ft”! Számban csak számjegy, előjel, tizedesvessző és az "
                                    "ezreseket tagoló pont vagy szóköz állhat."));
    ui.keys("1.25.000<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás szám: „1.25.000”! Az ezreseket pont vagy szóköz tagolja, háromjegyű "
                                    "csoportokban („1.250.000”, „1 250 000”)."));
    // The point groups thousands, so 1500 is stored. Two steps to the right is the yes or no
    // column, which <Space> turns over.
    ui.keys("1.500<Enter><Right><Right><Space>");
    // Deletes the last row and adds a blank one, which is why three rows are still expected.
    ui.keys("<End><Ctrl+Del><Ins>");
    EXPECT_THAT(lines(members, {"kod", "neve", "belepett", "tagdij", "aktiv"}),
                ElementsAre("X9|Kiss Éva|2024.02.29|12000|I", "T3|Ábel Ödön|2021.11.30|1500|I", "|||0|N"));
}

TEST_F(GridTest, ACellTakesWhatItsFieldCanHoldTypedOrPastedAndSaysWhatItRefusedOrCut)
{
    ui.run([&] { browse(context, members, "Tagok", Editing::Editable); });
    const auto name = [&] { return lines(members, {"neve"}).front(); };
    ui.keys("<Right>Ștefan Țurcanu<Enter>");
    EXPECT_EQ(name(), "Ştefan Ţurcanu");
    // The refused letter is left out and the typing goes on, so the rest of the word is stored.
    ui.keys("Kiss Иbolya<Enter>");
    EXPECT_EQ(name(), "Kiss bolya");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „И” (U+0418). A mező szövege nem változott."));
    ui.keys("<F2><End>");
    // The tab and the line end each become one blank. The cell holds 10 characters and the text
    // before the x's adds 10 more, so 20 of the 60 x's fit into the 40 and 40 are dropped.
    ui.paste(" és\tTársa\r\n" + QString(60, u'x'));
    ui.keys("<Enter>");
    EXPECT_EQ(name(), "Kiss bolya és Társa " + QString(20, u'x'));
    EXPECT_THAT(
        said(),
        ElementsAre("A mezőbe legfeljebb 40 karakter fér: a beillesztett szövegből 40 karakter lemaradt."));
}

/// The first key on a cell begins its typing, whatever plane of the character set its letter is from.
TEST_F(GridTest, ALetterThatBeginsTheTypingOfACellIsTakenOrRefusedAsInTheCell)
{
    ui.run([&] { browse(context, members, "Tagok", Editing::Editable); });
    const auto name = [&] { return lines(members, {"neve"}).front(); };
    // This character takes two UTF-16 units, yet must be refused once and named whole.
    ui.keys("<Right>😀");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „😀” (U+1F600). A mező szövege nem változott."));
    ui.keys("Șipos<Enter>");
    EXPECT_EQ(name(), "Şipos");
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(GridTest, ALockedRowKeepsTheTypedCell)
{
    ui.run([&] { browse(context, towns, "Városok", Editing::Editable); });
    {
        // The lock lasts until the end of the block; the <Enter> after it stores the text that the
        // refused <Down> left in the cell.
        const LockedElsewhere lock(towns, 1);
        ui.keys("<Right>Pest<Down>");
        EXPECT_EQ(said().size(), 1);
    }
    ui.keys("<Enter>");
    EXPECT_EQ(ui.currentRow(), "BP|Pest");
}

TEST_F(GridTest, ACellStoredElsewhereWhileItWasTypedIsRefusedAndShownAsItIsNow)
{
    const auto first = [&] { return lines(members, {"neve", "tagdij"}).front(); };
    ui.run([&] { browse(context, members, "Tagok", Editing::Editable); });
    // Another field of the row, changed meanwhile, stays as it was stored.
    ui.keys("<Right>Kék Éva");
    // The row changes between the typing and the storing. The fee is not the field being typed, so
    // both changes must survive.
    changeElsewhere(members, 1, [](Record& row) { row.set("tagdij", 13'000); });
    ui.keys("<Enter>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(first(), "Kék Éva|13000");

    ui.keys("Kiss Anna");
    // This time the typed field itself has changed, so the typed name is given up and the stored
    // one shown.
    changeElsewhere(members, 1, [](Record& row) { row.set("neve", "Kiss Éva Mária"); });
    ui.keys("<Enter>");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_EQ(first(), "Kiss Éva Mária|13000");
    EXPECT_TRUE(ui.currentRow().startsWith("T2|Kiss Éva Mária|")) << ui.currentRow().toStdString();

    // The refusal also brought the cell up to date: the same name typed again is now accepted.
    ui.keys("Kiss Anna<Enter>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(first(), "Kiss Anna|13000");
}

TEST_F(GridTest, AButtonStoresTheCellThatIsBeingTyped)
{
    ui.run([&] { browse(context, towns, "Városok", Editing::Editable); });
    ui.keys("<Right>Pest");
    // No <Enter> ends the typing here; leaving by the button has to store the cell first.
    ui.press("Kilép");
    EXPECT_EQ(towns.findOrBlank("BP").neve, "Pest");
}

} // namespace
} // namespace talvoro::test
