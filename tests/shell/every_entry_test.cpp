#include "shell/client_with_data.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/forms/widgets.h"
#include "support/office/office.h"

#include <QApplication>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// Every bar of the main menu and every entry of the catalogue, opened as a bookkeeper would and closed again.
/// Each opens and closes, or refuses with a message; none throws a program fault at the user.
struct EveryEntry : testing::Test, Office {
    EveryEntry() : Office({addAllEntries}) { ui.desk().setMenu(mainMenuPads(context)); }

    /// Closes what the entry left open, answering yes to what it asks on the way. The form that it opened must
    /// fit the smallest screen.
    QStringList closeAll()
    {
        QStringList cut;
        if (ui.desk().activeForm() && !QApplication::activePopupWidget())
            cut = ui.clipped();
        constexpr int mostWindows = 100;
        for (int closed = 0;
             closed < mostWindows && (ui.desk().activeForm() || QApplication::activePopupWidget()); ++closed)
            ui.run([this] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                else
                    ui.desk().activeForm()->release();
            });
        EXPECT_EQ(ui.desk().activeForm(), nullptr);
        return cut;
    }

    /// What was clipped, and the faults among the messages said since the last call, with what was opened.
    QStringList faults(const QString& opened, const QStringList& clipped)
    {
        QStringList found;
        for (const QString& box : clipped)
            found << opened + ": clipped " + box;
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
};

TEST_F(EveryEntry, OpensOnANewClient)
{
    EXPECT_THAT(openEverything(), ElementsAre());
}

TEST_F(EveryEntry, OpensOnAClientWithData)
{
    giveClientData(*this);
    EXPECT_THAT(openEverything(), ElementsAre());
}

} // namespace
} // namespace talvoro::test
