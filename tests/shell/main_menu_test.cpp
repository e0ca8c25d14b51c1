/*
 * Checks the main menu both as the tree of items that mainMenu() returns and as the bars that
 * mainMenuPads() builds for a context. The fixture hands those bars to the desk before a test
 * begins. Recursive helpers walk the trees and collect captions, so that a failure names the bars
 * concerned, while the Driver opens forms, presses keys and picks bars. The tests of size take 800
 * by 600 as the smallest screen.
 */
#include "rows/sajmenu.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/forms/widgets.h"
#include "support/office/office.h"

#include <QMenu>
#include <QMenuBar>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

struct MainMenu : testing::Test, Office {
    // The Office base comes first, with the entries added, and then the member ui, so both the
    // context and the desk exist when the body sets the menu.
    MainMenu() : Office({addAllEntries}) { ui.desk().setMenu(mainMenuPads(context)); }

    Driver ui{*this};
};

// Visits an item before those below it; an item without items ends the descent.
void forEachMenu(const std::vector<MenuItem>& items, const std::function<void(const MenuItem&)>& visit)
{
    for (const MenuItem& item : items) {
        visit(item);
        forEachMenu(item.items, visit);
    }
}

/// The captions of the bars that cannot be used, but not of those below them.
QStringList disabledIn(const std::vector<Bar>& bars)
{
    QStringList captions;
    // A bar without an enabled function counts as usable. One that is disabled adds its own
    // caption and its subtree is not entered.
    for (const Bar& bar : bars)
        captions +=
            bar.enabled && !bar.enabled() ? QStringList{plainCaption(bar.caption)} : disabledIn(bar.bars);
    return captions;
}

/// The captions of the bars left off their menus.
QStringList hiddenIn(const std::vector<Bar>& bars)
{
    QStringList captions;
    for (const Bar& bar : bars)
        captions += bar.shown && !bar.shown() ? QStringList{plainCaption(bar.caption)} : hiddenIn(bar.bars);
    return captions;
}

TEST_F(MainMenu, EveryBarReachesItsEntry)
{
    forEachMenu(mainMenu(), [&](const MenuItem& bar) {
        // A bar with no entry passes; any other must name one that the catalogue finds.
        EXPECT_TRUE(bar.entry.isEmpty() || context.catalogue.find(bar.entry)) << bar.entry.toStdString();
    });
}

TEST_F(MainMenu, NoTwoNeighboursShareAnAccessKey)
{
    // The wrapper item with an empty caption makes the pads of the bar neighbours too, so they are
    // compared like the bars of one menu.
    forEachMenu({{"", mainMenu()}}, [](const MenuItem& menu) {
        // The set is new for each menu: the same letter may serve in two different menus, but not
        // twice in one.
        std::set<QKeySequence> keys;
        for (const MenuItem& item : menu.items) {
            const QKeySequence key = QKeySequence::mnemonic(item.caption);
            // A caption without a marked letter gives an empty key and is passed over. For the
            // others insert() reports false if the key is already in the set.
            EXPECT_TRUE(key.isEmpty() || keys.insert(key).second) << item.caption.toStdString();
        }
    });
}

/// Saved queries have no letter of their own, so each takes the first of its caption that none above it has.
TEST_F(MainMenu, EachSavedQueryOfTheOwnListsHasALetterOfItsOwn)
{
    given<Sajmenu>({{.cim = "Vevők", .sorrend = 1},
                    {.cim = "Vevők forgalma", .sorrend = 2},
                    {.cim = "Ár & díj", .sorrend = 3},
                    {.cim = "vevő", .sorrend = 4},
                    {.cim = "VVV", .sorrend = 5}});
    QStringList captions;
    for (const Bar& pad : mainMenuPads(context))
        for (const Bar& bar : pad.bars)
            if (plainCaption(bar.caption) == "Saját listák")
                for (const Bar& query : bar.bars)
                    captions << query.caption;
    // "Vevők" takes V, so "Vevők forgalma" goes on to e. In "vevő" the letters v, e and v are
    // taken whatever their case, which leaves ő, and "VVV" finds none and stays unmarked. The "&"
    // that belongs to a caption is doubled, or Qt would read it as the mark of an access key.
    EXPECT_THAT(captions, ElementsAre("&Vevők", "V&evők forgalma", "&Ár && díj", "vev&ő", "VVV"));
}

/// "Kilépés" ends the program at once, so a form's own "Kilép" must take the same access key first.
TEST_F(MainMenu, AFormsKilepLeavesTheFormAndNotTheProgram)
{
    ui.open("help");
    ui.keys("<Alt+K>");
    EXPECT_FALSE(ui.isOpen("help"));
    // The closed form alone would not tell the two apart, since the end of the program could take
    // the form away as well.
    EXPECT_TRUE(ui.desk().isVisible());
}

TEST_F(MainMenu, BarsFollowTheClientAndTheYear)
{
    QString given;
    // The handler keeps the first argument, which shows below what the menu passed for the chosen
    // year.
    context.catalogue.add("afa65", [&](Context&, const Arguments& arguments) { given = arguments[0].text(); });
    // Built once and asked again after the year and the client change, so the enabled and shown
    // functions must look at the context when they are called, not when the bars are made.
    const std::vector<Bar> pads = mainMenuPads(context);
    EXPECT_THAT(disabledIn(pads), ElementsAre());
    EXPECT_THAT(hiddenIn(pads), ElementsAre("2MFt ÁFA-s"));
    EXPECT_THROW(ui.menu("Listák", "2MFt ÁFA-s", "Szállító összesen"), std::runtime_error);
    QMenu* lists = nullptr;
    for (QAction* pad : ui.desk().menuBar()->actions())
        if (plainCaption(pad->text()) == "Listák")
            lists = pad->menu();
    ASSERT_TRUE(lists);
    // The signal is sent by hand, without opening the menu, and the visibility of its actions is
    // read afterwards.
    ui.run([&] { Q_EMIT lists->aboutToShow(); });
    for (QAction* bar : lists->actions()) {
        if (bar->text().contains("MFt")) {
            EXPECT_EQ(bar->isVisible(), plainCaption(bar->text()) == "1MFt ÁFA-s") << bar->text().toStdString();
        }
    }

    // For 2014 the two "MFt" bars change places: the one that was hidden is shown and the other is
    // hidden.
    changeYear(2014);
    ui.menu("Törzsek", "65-ös bevallás sorai");
    EXPECT_EQ(given, "afa65_14");
    EXPECT_THAT(hiddenIn(pads), ElementsAre("1MFt ÁFA-s"));

    // With neither client nor year nothing is hidden, but bars that need a client are disabled.
    // The choice of client and year must stay usable, or there would be no way back.
    context.enter({}, {});
    EXPECT_THAT(hiddenIn(pads), ElementsAre());
    EXPECT_TRUE(disabledIn(pads).contains("Számlatükör"));
    EXPECT_TRUE(disabledIn(pads).contains("Szállító egy összeg"));
    EXPECT_FALSE(disabledIn(pads).contains("Ügyfél és év választás"));
}

/// The pads that the user can reach at the smallest screen: those the bar shows whole, not behind "››".
QStringList padsInSight(const QMenuBar& bar)
{
    QStringList pads;
    // QRect::right() is the last pixel inside the rectangle, so in a bar 800 wide a pad that ends
    // at 799 still counts as whole.
    for (QAction* pad : bar.actions())
        if (const QRect place = bar.actionGeometry(pad);
            pad->isVisible() && place.width() > 0 && place.right() < bar.width())
            pads << plainCaption(pad->text());
    return pads;
}

/// Each form that is opened adds its pad; while there is room the pads of the forms behind stay too.
TEST_F(MainMenu, EveryPadStaysInSightWhileFormsAddTheirs)
{
    const QMenuBar& bar = *ui.desk().menuBar();
    QStringList mainPads;
    for (const MenuItem& pad : mainMenu())
        mainPads << plainCaption(pad.caption);
    QStringList opened;
    for (const auto& [form, pad] : {std::pair{"iktato1", "Szállító"},
                                    {"bank1", "Bank"},
                                    {"tetel2", "Lekérdezések"},
                                    {"eszkoz", "Speciális"},
                                    {"szemely", "Karton"}}) {
        ui.open(form);
        opened << pad;
        const QStringList inSight = padsInSight(bar);
        // The main pads and the pad of the newest form are required every time; those of earlier
        // forms only while two forms are open.
        for (const QString& wanted : mainPads + QStringList{pad})
            EXPECT_TRUE(inSight.contains(wanted)) << wanted.toStdString() << " with " << form;
        if (opened.size() == 2) {
            EXPECT_THAT(inSight, testing::IsSupersetOf(opened));
        }
    }
    // After Esc the pad of "eszkoz", the form opened before "szemely", must be in sight again.
    ui.keys("<Esc>");
    EXPECT_TRUE(padsInSight(bar).contains("Speciális"));
    EXPECT_THAT(padsInSight(bar), testing::IsSupersetOf(mainPads));
}

// Uses the size hint, so the menus need not be shown, and goes down into submenus even where the
// menu above already fits.
void addMenusTooLarge(const QMenu& menu, const QSize& screen, QStringList& found)
{
    if (const QSize size = menu.sizeHint(); size.width() > screen.width() || size.height() > screen.height())
        found << plainCaption(menu.title());
    for (const QAction* bar : menu.actions())
        if (bar->menu())
            addMenusTooLarge(*bar->menu(), screen, found);
}

TEST_F(MainMenu, EveryMenuFitsTheSmallestScreenBelowTheBar)
{
    ui.open("szemely");
    const QMenuBar& bar = *ui.desk().menuBar();
    QStringList found;
    // The bar's own height is taken off first: if it were 25 high, a menu could be 575 high at
    // most.
    for (const QAction* pad : bar.actions())
        if (pad->menu())
            addMenusTooLarge(*pad->menu(), QSize(800, 600 - bar.sizeHint().height()), found);
    EXPECT_THAT(found, ElementsAre());
}

TEST_F(MainMenu, FitsTheSmallestScreenWithAFormsPad)
{
    QMenuBar& bar = *ui.desk().menuBar();
    // An empty menu is enough here, because only its caption adds to the width of the bar.
    bar.addMenu("Lekérdezések");
    EXPECT_LE(bar.sizeHint().width(), 800);
}

} // namespace
} // namespace talvoro::test
