#include "shell/client_with_data.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/forms/widgets.h"
#include "support/office/office.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// Every bar of the main menu and every entry of the catalogue, opened as a bookkeeper would and closed again.
/// Each opens and closes, or refuses with a message; none throws a program fault at the user.
struct EveryEntry : testing::Test, Office {
    EveryEntry() : Office({addAllEntries})
    {
        ui.desk().setMenu(mainMenuPads(context));
        for (const QAction* pad : ui.desk().menuBar()->actions())
            mainPads << pad->text();
    }

    /// Closes what the entry left open, answering yes to what it asks on the way. The form that it opened must
    /// fit the smallest screen, each of its buttons must answer to a key, and each of its access keys, and of
    /// the menu bar with its pad, must reach one thing.
    QStringList closeAll()
    {
        QStringList cut;
        if (ui.desk().activeForm() && !QApplication::activePopupWidget()) {
            for (const QString& box : ui.clipped())
                cut << "clipped " + box;
            for (const QString& clash : ui.accessKeyClashes())
                cut << "access key " + clash;
            for (const QString& button : ui.buttonsWithoutAKey())
                cut << "no key " + button;
            for (const QString& box : walkTheStops())
                cut << "selected without the focus " + box;
            for (const QString& box : walkByEnter())
                cut << "Enter opens a file dialog from " + box;
            keepFormPads();
        }
        ui.closeAll();
        EXPECT_EQ(ui.desk().activeForm(), nullptr);
        return cut;
    }

    /// Goes through the form's stops by Tab, and then back by Shift+Tab, as long as the form stays the same.
    QStringList walkTheStops()
    {
        QStringList selected;
        const a_form* form = &ui.form();
        for (const char* key : {"<Tab>", "<Shift+Tab>"})
            for (std::size_t step = 0; step < form->boxes().size() && ui.desk().activeForm() == form; ++step) {
                ui.keys(key);
                if (ui.desk().activeForm() == form)
                    selected << ui.selectedWithoutFocus();
            }
        selected.removeDuplicates();
        return selected;
    }

    /// Goes through the form's boxes by Enter, typing nothing, until it reaches a button, which Enter would
    /// press. A file or folder dialog is opened by its "..." button, not on the way; only the cafeteria
    /// import's box asks for its workbook as it is left, which is how the workbook is chosen there.
    QStringList walkByEnter()
    {
        static const std::set<std::pair<QString, QString>> choosingBoxes{{"caf_imp", "Munkafüzet"}};
        QStringList opening;
        const a_form* form = &ui.form();
        ui.run([&] { ui.form().focusFirst(); });
        for (std::size_t step = 0; step < form->boxes().size() && ui.desk().activeForm() == form; ++step) {
            if (qobject_cast<QAbstractButton*>(ui.desk().focusWidget()))
                break;
            const QString from = ui.focused();
            const int choosers = ui.choosersOpened();
            ui.keys("<Enter>");
            if (ui.choosersOpened() != choosers && !choosingBoxes.contains({form->name(), from}))
                opening << from;
        }
        return opening;
    }

    /// Any forms may stand open together, each with its pad on the menu bar.
    void keepFormPads()
    {
        const QMenuBar& bar = *ui.desk().menuBar();
        for (const QAction* pad : bar.actions())
            if (!mainPads.contains(pad->text()) && !formPads.contains(pad->text()))
                formPads << pad->text();
    }

    /// Each access key that two of the pads that may stand on the menu bar together share.
    QStringList padClashes() const
    {
        std::map<QString, QStringList> byKey;
        for (const QString& pad : mainPads + formPads)
            byKey[QKeySequence::mnemonic(pad).toString()] << plainCaption(pad);
        QStringList clashes;
        for (const auto& [key, pads] : byKey)
            if (pads.size() > 1)
                clashes << key + ": " + pads.join(", ");
        return clashes;
    }

    /// What was wrong with the form, and the faults among the messages said since the last call, with what was
    /// opened.
    QStringList faults(const QString& opened, const QStringList& wrong)
    {
        QStringList found;
        for (const QString& fault : wrong)
            found << opened + ": " + fault;
        for (const QString& text : said())
            if (text.startsWith("Programhiba") || text.startsWith("Nincs ilyen ablak"))
                found << opened + ": " + text;
        return found;
    }

    /// Opens every bar that can be used now, and then every entry by its name alone.
    QStringList openEverything()
    {
        QStringList found;
        const std::function<void(const std::vector<MenuItem>&, QStringList, bool)> walk =
            [&](const std::vector<MenuItem>& items, const QStringList& path, bool usable) {
                for (const MenuItem& item : items) {
                    if (item.caption.isEmpty() || (item.visibility && !item.visibility(context)))
                        continue;
                    const bool open = item.condition ? item.condition(context) : usable;
                    const QStringList here = path + QStringList{plainCaption(item.caption)};
                    if (!item.items.empty()) {
                        walk(item.items, here, open);
                    } else if (open && !isLeaving(item.entry)) {
                        ui.menu(here);
                        found += faults(here.join(" / "), closeAll());
                    }
                }
            };
        walk(mainMenu(), {}, !context.datapath.isEmpty());
        for (const QString& name : context.catalogue.names()) {
            if (isLeaving(name))
                continue;
            ui.open(name);
            found += faults(name, closeAll());
        }
        return found;
    }

    /// Closing the desk ends the session, which the walk must not do halfway.
    static bool isLeaving(const QString& entry) { return entry.toLower() == "quit"; }

    Driver ui{*this};
    QStringList mainPads;
    QStringList formPads;
};

TEST_F(EveryEntry, OpensOnANewClient)
{
    EXPECT_THAT(openEverything(), ElementsAre());
    EXPECT_THAT(padClashes(), ElementsAre());
}

TEST_F(EveryEntry, OpensOnAClientWithData)
{
    giveClientData(*this);
    EXPECT_THAT(openEverything(), ElementsAre());
    EXPECT_THAT(padClashes(), ElementsAre());
}

/// The windows that a bookkeeper works through by keyboard alone: Enter goes on through what is typed to the
/// button that does the work, Tab also reaches the buttons and choosers beside the boxes, and the letters
/// press them.
TEST_F(EveryEntry, TheWindowsAreWalkedByTabEnterAndTheirLetters)
{
    giveClientData(*this);
    const struct {
        const char* entry;
        QStringList arguments;
        const char* keys;
        QString focused;
    } walks[] = {
        {"javit", {}, "<Tab>", "Javító ablak ..."},
        {"javit", {}, "<Tab><Tab>", "Adattábla"},
        {"javit", {}, "<Tab><Tab><Tab>", "Adattábla ..."},
        {"javit", {}, "<Tab><Tab><Tab><Tab><Shift+Tab>", "Adattábla ..."},
        {"audit", {}, "<Enter><Enter>", "Export helye"},
        {"audit", {}, "<Enter><Enter><Enter>", "Rendben"},
        {"audit", {}, "<Tab><Tab><Tab>", "Export helye ..."},
        {"nlista", {"A", "afa_t1"}, "<Enter><Enter>", "Csak nem 0 ÁFA-t"},
        {"nlista", {"A", "afa_t1"}, "<Enter><Enter><Enter>", "Mehet"},
        {"nlista", {"A", "afa_t1"}, "<Tab><Tab>", "XML"},
        {"nlista", {"A", "afa_t1"}, "<Tab><Tab><Tab><Tab><Tab>", "Kilép"},
    };
    for (const auto& [entry, arguments, keys, focused] : walks) {
        ui.willChooseFile(folder.path());
        ui.open(entry, Arguments(arguments));
        ui.keys(keys);
        EXPECT_EQ(ui.focused(), focused) << entry << ' ' << keys;
        // Enter into a box does not open its chooser on the way.
        if (QString(entry) == "audit") {
            EXPECT_EQ(ui.value("Export helye"), "") << keys;
        }
        ui.closeAll();
    }
    EXPECT_THAT(said(), ElementsAre());
}

} // namespace
} // namespace talvoro::test
