/*
 * Tests ready-made boxes and forms by typing into them as a user would: the account box, the
 * one-letter choice, the date and town boxes, the ticked list of files and the navigation bar.
 * Most tests show a small form whose boxes are bound to variables of the test, send keys, then
 * check the variable, the focus and the messages. The last two register a form of their own in the
 * catalogue, open it by name and read the result that it accepts. Cases in a loop share one form,
 * so a case starts from the value that the case before it left.
 */
#include "class/club.h"
#include "lib/dvk_boxes.h"
#include "lib/dvk_form.h"
#include "lib/fileval.h"
#include "lib/menulib.h"
#include "lib/wizard_form.h"
#include "platform/desktop/path.h"

#include <QApplication>
#include <QComboBox>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Lib : public Club {
protected:
    void givenChart()
    {
        // The dictionary is handed the address of this entry, and static storage keeps that
        // address valid after the function returns.
        static const entry::Entry least{
            .name = "sztukor",
            .place = Place::Year,
            .files = {"sztukor"},
            .fields = {{"szszam", 'C', 8}, {"neve", 'C', 30}, {"gyujto_jel", 'C', 1}},
            .tags = {{"számlaszám", "szszam"}}};
        context.dictionary.add({&least});
        const Structure& structure = context.dictionary["sztukor"];
        // The table and its accounts are made in one change, which is committed once at the end.
        Change change(context.workstation);
        const Table chart = change.create(tablePath(context, structure), structure.schema);
        for (const char* number : {"31", "311", "454", "911"}) {
            Record account(chart.layout());
            account.set("szszam", number);
            // A number of two digits gets "G" and a longer one "K", so 31 is the one account here
            // that the box must not take without asking.
            account.set("gyujto_jel", QString(number).size() == 2 ? "G" : "K");
            change.add(chart, account);
        }
        change.commit();
    }

    QString account;
    Date day;
};

TEST_F(Lib, AccountBoxAsksUnlessTheAccountIsPostable)
{
    givenChart();
    show([&](a_form& form) {
        // The condition limits what the list offers, not what may be typed: <End> in the list
        // stops at 454, yet 911 is taken when typed.
        return Form{dvk_foksz(form, account).offering("szszam < '9'").caption("Számla:"),
                    dvkdate(form, day).caption("Kelt:")};
    });
    for (const auto& [keys, expected] :
         std::vector<std::pair<QString, QString>>{{"<Enter><End><Enter>", "454"},
                                                  {"911<Enter>", "911"},
                                                  {"4<Enter><Enter>", "454"},
                                                  {"31<Enter><Down><Enter>", "311"},
                                                  {"3<Enter><Enter>", "3"},
                                                  {"31<Enter><Esc>", "31"},
                                                  {"<Del><Tab>", ""}}) {
        ui.focus("Számla");
        ui.keys(keys);
        EXPECT_EQ(account, expected) << keys.toStdString();
        EXPECT_EQ(ui.focused(), "Kelt") << keys.toStdString();
    }
}

TEST_F(Lib, OneLetterChoiceFindsTheTypedLetterAndGivesTheListWhatNoItemHolds)
{
    QString partner = "V";
    QString side = "N";
    QString note;
    show([&](a_form& form) {
        return Form{form.a_comker(partner, "Vevők,Szállítók,Alkalmazottak,Egyiksem").caption("Partnertörzs"),
                    br, form.a_comker(side, "Nem ÁFA,Levonható ÁFA,Felszámított ÁFA").caption("ÁFA irány"), br,
                    form.a_textbox(note).caption("Megjegyzés")};
    });
    // Null unless the focus is in a list, so it tells whether the box kept the focus or handed it
    // to its list.
    const auto list = [&] { return qobject_cast<QComboBox*>(QApplication::focusWidget()); };
    const auto item = [&](int box) { return ui.form().findChildren<QComboBox*>().at(box)->currentText(); };
    // The box types capitals; the list shows the item in which the capital stands earliest.
    for (const auto& [box, letter, stored, shown] : {std::tuple{1, "f", "F", "Felszámított ÁFA"},
                                                     {1, "a", "A", "Nem ÁFA"},
                                                     {1, "l", "L", "Levonható ÁFA"},
                                                     {0, "e", "E", "Egyiksem"},
                                                     {0, "s", "S", "Szállítók"}}) {
        ui.focus(box == 0 ? "Partnertörzs" : "ÁFA irány");
        ui.keys(letter);
        EXPECT_EQ(box == 0 ? partner : side, stored) << letter;
        EXPECT_EQ(item(box), shown) << letter;
        EXPECT_FALSE(list()) << letter;
    }
    // The last case above typed into the partner box, so <Enter> goes on from there. Reordering
    // the cases would break this step.
    ui.keys("<Enter>");
    EXPECT_EQ(ui.focused(), "ÁFA irány");

    // "z" and "k" stand in the items only in small letters, so no item holds them.
    for (const char* letter : {"q", "z", "k"}) {
        ui.focus("Partnertörzs");
        ui.keys(letter);
        EXPECT_EQ(partner, "S") << letter;
        EXPECT_TRUE(list()) << letter;
        // Taking the messages out leaves the list empty for the next letter, which is then checked
        // for its own message alone.
        EXPECT_THAT(
            std::exchange(user.statuses, {}),
            ElementsAre(
                QString("„%1” nem választható: Vevők, Szállítók, Alkalmazottak, Egyiksem").arg(letter)));
    }
    // The focus is already in the list here; a letter that no item holds is refused there in the
    // same way and changes nothing.
    ui.keys("w");
    EXPECT_EQ(partner, "S");
    EXPECT_THAT(std::exchange(user.statuses, {}),
                ElementsAre("„w” nem választható: Vevők, Szállítók, Alkalmazottak, Egyiksem"));
    // The list still stands on "Szállítók", so one step down is "Alkalmazottak", and its letter is
    // stored at once, before <Enter>.
    ui.keys("<Down>");
    EXPECT_EQ(partner, "A");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.focused(), "ÁFA irány");

    // A letter typed in the list that an item holds, in either case, chooses it and goes back to the code box.
    ui.focus("Partnertörzs");
    ui.keys("x");
    ui.keys("v");
    EXPECT_EQ(partner, "V");
    EXPECT_FALSE(list());
    ui.keys("<Tab>");
    EXPECT_EQ(ui.focused(), "ÁFA irány");
}

TEST_F(Lib, OneLetterChoiceTakesAnItemWhoseCodeIsASmallLetterInEitherCase)
{
    QString side = "T";
    show([&](a_form& form) {
        // The blank before "nincs" is no part of what the list shows. The code of this item is the
        // small "n", and a typed "N" must be stored as that.
        return Form{form.a_comker(side, "Tartozik,Követel, nincs").caption("ÁFA alap oldal"), br,
                    form.a_textbox(side).caption("Megjegyzés")};
    });
    const auto item = [&] { return ui.form().findChildren<QComboBox*>().at(0)->currentText(); };
    for (const char* letter : {"n", "N"}) {
        ui.focus("ÁFA alap oldal");
        ui.keys(letter);
        EXPECT_EQ(side, "n") << letter;
        EXPECT_EQ(item(), "nincs") << letter;
        EXPECT_FALSE(qobject_cast<QComboBox*>(QApplication::focusWidget())) << letter;
        ui.keys("<Enter>");
        EXPECT_EQ(ui.focused(), "Megjegyzés") << letter;
    }
}

/// A choice that also takes letters of its own keeps to those that the tables hold, in its list as in its box.
TEST_F(Lib, OneLetterChoiceThatTakesAnyLetterTakesOnlyWhatTheTablesHold)
{
    QString kind = "R";
    show([&](a_form& form) {
        return Form{form.a_comker(kind, "Rendszeres,Nem rendszeres").alsoTaking("*").caption("Típus"), br,
                    form.a_textbox(kind).caption("Megjegyzés")};
    });
    const QString refused = "Ezt a karaktert nem lehet tárolni: „ж” (U+0436). A mező szövege nem változott.";
    // Puts the focus in the code box, or from there in the list as by a click, so that both ways
    // of typing go through the same checks.
    const auto focus = [&](bool inList) {
        ui.focus("Típus");
        if (inList)
            ui.run([&] { ui.form().findChild<QComboBox*>()->setFocus(Qt::MouseFocusReason); });
    };
    for (const bool inList : {false, true}) {
        focus(inList);
        ui.keys("ж");
        EXPECT_EQ(kind, "R") << inList;
        EXPECT_THAT(said(), ElementsAre(refused)) << inList;
        focus(inList);
        // A letter outside the items is taken, but in the form that the table can hold and as a
        // capital.
        ui.keys("ș");
        EXPECT_EQ(kind, "Ş") << inList;
        // The variable is changed behind the form's back, so the form is refreshed to show "R"
        // again before the second pass.
        kind = "R";
        ui.run([&] { ui.form().refresh(); });
    }
}

TEST_F(Lib, DateBoxStartsTodayAndRefusesOldDays)
{
    show([&](a_form& form) {
        return Form{dvkdate(form, day).caption("Kelt:"), dvkcombo2(form, towns, "neve").caption("Város:")};
    });
    // The date was empty before the form was shown; showing the box is what filled it.
    EXPECT_EQ(day, context.today());
    ui.keys("18991231<Enter>");
    EXPECT_THAT(said(), ElementsAre("Túl régi dátumot adott meg:1899.12.31"));
    EXPECT_EQ(ui.focused(), "Kelt");
    ui.fill("Kelt", "20260613");
    ui.fill("Város", "Eger");
    // The choice is read from the table: picking a name in the box moves the table to that town.
    EXPECT_EQ(towns.current().value()->kod, "EGR");
}

TEST_F(Lib, FilesAreTickedOneByOneOrByMask)
{
    struct Receiver : dvk_form {
        explicit Receiver(Context& context) : dvk_form(context, "Fogadás") { files.item().attachTo(this); }
        void start_cmd() override { accept(files.chosen().join(u' ')); }
        // Built after the base class and before the constructor's body, so the form it is given
        // already exists and its item is ready to be attached.
        fileval files{*this, "*.ffa"};
    };
    addForm<Receiver>(context.catalogue, "fogad");
    writeFile(joinPath(context.datapath, "VF260101.FFA"), "");
    ui.open("fogad");
    // Nothing is ticked by hand: a file that is alone in the list is already chosen. Its capital
    // extension matches the mask as well.
    ui.press("Mehet");
    EXPECT_EQ(ui.result().text(), "VF260101.FFA");

    for (const char* name : {"BF260101.ffa", "SF260202.ffa", "VF260303.zzz"})
        writeFile(joinPath(context.datapath, name), "");
    ui.open("fogad");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // <Space> ticks the first file, the tabs lead to the mask, and the mask "s" then adds SF260202
    // to the ticks, which makes two.
    ui.keys("<Space><Tab><Tab><Tab>s");
    ui.press("Maszk");
    EXPECT_EQ(ui.value("Kijelölt"), "2");
    // Turning the ticks over leaves just the third file ticked. The .zzz file is not in the list
    // at all.
    ui.press("Fordítva");
    EXPECT_THAT(ui.gridRows(), ElementsAre("BF260101.ffa|N", "SF260202.ffa|N", "VF260101.FFA|I"));
}

TEST_F(Lib, NavigationBarMovesFiltersAndTakesOtherActions)
{
    struct Pager : WizardForm {
        explicit Pager(Context& context) : WizardForm(context, "Tagok", "Lapozás")
        {
            addNavigationBar(table, "proba_tag");
            // The constructor's parameter hides the member of the same name and is not captured,
            // so the member is reached through this.
            nav(Nav::Print).does([this] { accept(menulib(this->context, {"&Egy", "&Mind"})); });
            Form{shown([this] { return table.record()["neve"].text(); }).caption("Név:")}.attachTo(this);
        }
        Table table = nuse<ProbaTag>(context);
    };
    addForm<Pager>(context.catalogue, "lapoz");
    // Stands in for a filter form: it gets the table as its first argument and gives back a filter
    // over that table's layout without asking anything.
    context.catalogue.add("szur_form", [](Context&, const Arguments& arguments) {
        return Filter::parse("aktiv", arguments.required<Table>(0).layout());
    });
    ui.open("lapoz");
    EXPECT_FALSE(ui.isEnabled("Előző"));
    EXPECT_FALSE(ui.isShown("Törlés"));
    ui.press("Szűrés");
    // Ábel Ödön comes next in the table but is not active, so the filter makes the bar step over
    // him.
    ui.press("Következő");
    EXPECT_EQ(ui.value("Név"), "Zöld Ürsula");
    ui.press("Keresés");
    ui.fill("Sorrend", "Név");
    ui.keys("k<Enter>");
    EXPECT_EQ(ui.value("Név"), "Kiss Éva");
    // The shortcut runs the action set for Print above. "Mind" is the second item of its menu,
    // hence the result 2.
    ui.keys("<Ctrl+P>");
    ui.press("Mind");
    EXPECT_EQ(ui.result().integer(), 2);
}

} // namespace
} // namespace talvoro::test
