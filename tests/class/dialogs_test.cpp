/*
 * Drives the program's ready-made dialogs by keys and buttons: the lookup list, the calculator,
 * questions, messages and the status window. A dialog is started inside `ui.run`, which comes back
 * while the dialog is still open, so a test types into it afterwards and reads the answer once a
 * key has closed it. The lookups run on the tables of the club, and the later tests on a screen of
 * their own.
 */
#include "class/club.h"
#include "class/dialogs.h"
#include "class/screen.h"
#include "class/status_window.h"
#include "support/forms/widgets.h"

#include <QApplication>

namespace talvoro::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Dialogs : public Club {
protected:
    void lookUp(const Table& table, const PickOptions& options = {})
    {
        // The table and the options are copied into the callback, because the list stays open
        // after this method has returned and the caller's temporaries are gone.
        ui.run([=, this] { rec_ker = ker_form(context, table, context.dictionary[table.name()], options); });
    }

    // The answer of the last lookup: a record number once a row is taken, 0 after Esc, and -1 as
    // long as no list has given an answer.
    RecordNumber rec_ker = -1;
};

TEST_F(Dialogs, LookupFindsAccentedNamesInAnyCase)
{
    // The towns' names are ordered in capitals, the members' as they are written.
    for (const auto& [table, typed, row] :
         std::vector<std::tuple<Table, QString, RecordNumber>>{{towns, "é", 2},
                                                               {towns, "eg", 3},
                                                               {towns, "őRI", 4},
                                                               {members, "áb", 2},
                                                               {members, "ZÖLD ü", 3},
                                                               {towns, "<F1>er", 2},
                                                               {towns, "<F6>o", 4},
                                                               {members, "<F3>2024", 1},
                                                               {towns, "<End><Up>", 2}}) {
        // The number expected is that of the record, not its place in the list: "<End><Up>" goes
        // to the last name, Őriszentpéter, and back to Érd, which is record 2.
        lookUp(table);
        ui.keys(typed + "<Enter>");
        EXPECT_EQ(rec_ker, row) << typed.toStdString();
    }
}

TEST_F(Dialogs, LookupKeepsATextThatFindsNothingInSightAndEnterTakesNothing)
{
    // The members are listed by name; their codes are T1 to T3 and stand in the first tag. Each case: where the
    // list opens, what is typed into it, what the search box shows then, and how the user goes on to a row.
    const std::tuple<PickOptions, QString, QString, QString, RecordNumber> cases[] = {
        {{}, "T3", "T3", "<F6>", 2},
        {{}, "kixss", "kixss", "<Backspace><Backspace><Backspace><Backspace>", 1},
        {{}, "zöld x", "zöld x", "<Up>", 1},
        // A code typed into the box before the list opened.
        {{.near = "T9"}, "", "T9", "<Down>", 1},
        {{.near = "t2"}, "", "", "", 1},
    };
    for (const auto& [options, typed, shown, onward, row] : cases) {
        const std::string name = (typed + shown).toStdString();
        lookUp(members, options);
        // Emptied for each case, so that the status found below cannot be one left by the case
        // before.
        user.statuses.clear();
        ui.keys(typed);
        EXPECT_EQ(ui.value("Keresett szöveg"), shown) << name;
        // A start that finds its row leaves the search box empty and has nothing to refuse: "t2"
        // finds the code T2 in spite of its small letter.
        if (!shown.isEmpty()) {
            ui.keys("<Enter>");
            EXPECT_EQ(ui.caption(), "Tagok -ből keresés") << name;
            EXPECT_EQ(rec_ker, -1) << name;
            ASSERT_FALSE(user.statuses.isEmpty());
            EXPECT_TRUE(user.statuses.back().startsWith("Nem találom: „" + shown + "” (sorrend: Név)"))
                << user.statuses.back().toStdString();
            // The button must refuse as Enter does, and the list stays open after both.
            ui.press("Kiválaszt");
            EXPECT_EQ(rec_ker, -1) << name;
        }
        // The refused text does not block the list. Four Backspaces cut "kixss" to "k", which
        // finds Kiss Éva, record 1; from Zöld Ürsula, one row up is Kiss Éva too.
        ui.keys(onward + "<Enter>");
        EXPECT_EQ(rec_ker, row) << name;
        // Without this the next case would find the row of this one where it expects that nothing
        // was taken yet.
        rec_ker = -1;
    }
    lookUp(members);
    // Leaving the list is an answer as well, and 0 tells it apart from the -1 of a list still
    // open.
    ui.keys("x<Esc>");
    EXPECT_EQ(rec_ker, 0);
}

TEST_F(Dialogs, LookupHeedsFilterStartAndOrder)
{
    towns.setFilter(Filter::parse("kod <> 'EGR'", towns.layout()));
    // The start heeds the filter: Eger, whose code EGR would come first under "E", is left out, so
    // the list opens on ERD.
    lookUp(towns, {.near = "E"});
    EXPECT_EQ(ui.currentRow(), "ERD|Érd");
    ui.keys("<F8><Up><Up><Enter>");
    EXPECT_THAT(ui.texts(), Contains("Rögzítés sorrendje"));
    EXPECT_THAT(ui.gridRows(), ElementsAre("BP|Budapest", "ERD|Érd", "ORI|Őriszentpéter"));
}

TEST_F(Dialogs, LookupOffersTheRowThatWasAddedFromIt)
{
    lookUp(towns);
    // The table holds four towns, so the new one becomes record 5. The last Enter takes it without
    // a search, as the list already stands on it when the town's form closes.
    ui.keys("<F5><Ins>vac<Enter>Vác<PgDown><Esc><Enter>");
    EXPECT_EQ(rec_ker, 5);
}

TEST_F(Dialogs, LookupRemembersDraggedWidths)
{
    lookUp(towns);
    ui.grid().setDraggedWidths({{0, 150}});
    // The list is left without a choice, and the width must be kept all the same.
    ui.keys("<Esc>");
    lookUp(towns);
    EXPECT_EQ(ui.grid().cellRect(0, 0).width(), 150);
}

TEST_F(Dialogs, CalculatorIsExact)
{
    std::optional<Money> result;
    for (const auto& [typed, expected] :
         std::vector<std::pair<QString, std::optional<Money>>>{{"100/3*3<Enter>", 100},
                                                               {"254/1,27=", 200},
                                                               {"(0.1+0.2)*1 000<Enter>", 300},
                                                               {"1.250+1<Enter>", 1251},
                                                               {"1.250.000/1 000<Enter>", 1250},
                                                               {"12.700*2=", 25'400},
                                                               {"5<Esc>", {}}}) {
        // The variable is written when the calculator closes, so the Esc of the last case must
        // replace the 25 400 of the case before with no value. The first case shows the exactness:
        // a third of 100 rounded to 33.33 would give 99.99.
        ui.run([&] { result = kalkulator(context); });
        ui.keys(typed);
        EXPECT_EQ(result, expected) << typed.toStdString();
    }
    // A figure that may be a thousand or a unit is not taken for either.
    ui.run([&] { result = kalkulator(context); });
    ui.keys("1,250*2<Enter>");
    EXPECT_THAT(said(), ElementsAre("Nem egyértelmű szám: „1,250”. Az ezreseket ponttal vagy szóközzel tagolja "
                                    "(„1.250”, „1 250”), a tizedesjel a vessző!"));
    EXPECT_EQ(ui.value("Eredmény"), "");
    ui.keys("<Esc>");
    ui.run([&] { result = kalkulator(context); });
    ui.keys("1/0<Enter>");
    EXPECT_EQ(said().size(), 1);
    // The failed sum stays to be corrected: "←" turns 1/0 into 1/, "8" makes it 1/8, and "+" works
    // out what stands there so far, 0,125.
    for (const char* key : {"←", "8", "+"})
        ui.press(key);
    EXPECT_EQ(ui.value("Eredmény"), "0,125");
    ui.keys("<Esc>");
}

TEST(ScreenTest, QuestionsTakeTheirKeys)
{
    Screen screen;
    Driver ui(screen.context);
    for (const auto& [icon, keys, expected] :
         std::vector<std::tuple<Icon, QString, bool>>{{Icon::Question, "<Enter>", true},
                                                      {Icon::Question, "n", false},
                                                      {Icon::Question, "<Esc>", false},
                                                      {Icon::QuestionDefaultNo, "<Enter>", false},
                                                      {Icon::QuestionDefaultNo, "i", true},
                                                      {Icon::QuestionDefaultNo, "<Left><Enter>", true}}) {
        // Starts without a value, so a question that a key failed to close does not pass for a
        // "no".
        std::optional<bool> answer;
        ui.run([&] { answer = screen.context.confirm("Biztosan törölhetem ezt a tételt?", icon); });
        // Looked at before the keys, which close the question.
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys(keys);
        EXPECT_EQ(answer, expected) << keys.toStdString();
    }
}

/// A file dialog that closes may leave no window with the keyboard; the message after it takes it back, with
/// the focus on its button, so that Enter answers it and no key reaches the form behind.
TEST(ScreenTest, AMessageAfterAClosedWindowHasTheKeyboard)
{
    Screen screen;
    Driver ui(screen.context);
    ui.run([&] {
        QWidget chooser;
        chooser.show();
        chooser.activateWindow();
        // The events are let through after the showing and again after the hiding, so that the
        // keyboard has really gone to the other window and been given up before the message opens.
        QCoreApplication::processEvents();
        chooser.hide();
        QCoreApplication::processEvents();
        screen.context.messagebox2("Kész", Icon::Information);
    });
    // Checked before Enter is sent, since the driver's key alone would not show which window has
    // the keyboard.
    EXPECT_EQ(QApplication::activeWindow(), &screen.desk);
    EXPECT_EQ(ui.focused(), "Rendben");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.desk().activeForm(), nullptr);
}

TEST(ScreenTest, ProgressOutlastsItsParts)
{
    Screen screen;
    Driver ui(screen.context);
    const StatusWindow& status = *allIn<StatusWindow>(screen.desk).front();
    ui.run([&] {
        // Lives to the end of the callback, while the one in the next line is a temporary that
        // ends with its own statement. The window must survive that inner end and vanish only with
        // this one.
        const Progress whole(screen.context, "Könyvelés", 10);
        Progress(screen.context, "Ellenőrzés").advance();
        EXPECT_TRUE(status.isVisible());
    });
    EXPECT_FALSE(status.isVisible());
    // A plain status text belongs to no progress, so it stays in sight while the window with the
    // longer text is open.
    ui.run([&] { screen.context.status("Rögzítve! "), screen.context.showText("első sor\nmásodik", "Hibák"); });
    EXPECT_TRUE(status.isVisible());
    EXPECT_THAT(ui.texts(), Contains("első sor\nmásodik"));
    ui.keys("<Down><Esc>");
    // No caption means that no form is open any more: a single Esc closed the text.
    EXPECT_EQ(ui.caption(), "");
}

} // namespace
} // namespace talvoro::test
