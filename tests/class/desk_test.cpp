/*
 * Checks where windows stand when they open again, by leaving a state behind and then looking at
 * what a new window or a fresh read makes of it. The state goes through formok.stp in the
 * program's folder, written by a closing desk or directly by `remember`. Besides the plain round
 * trip, the tests cover a screen too small for the old place, a disk without room and a link
 * standing where the file should be.
 */
#include "class/desk.h"
#include "class/window_state.h"
#include "platform/desktop/path.h"
#include "support/context/bare_context.h"
#include "support/main/full_disk.h"
#include "support/main/links.h"

#include <QFile>

#include <QGuiApplication>
#include <QScreen>

#include <gmock/gmock.h>

namespace talvoro::test {
namespace {

/// The main window as each start finds it.
struct MainWindow : testing::Test, BareContext {
    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MainWindow, OpensMaximisedFirstAndThenWhereTheUserLeftIt)
{
    {
        Desk desk(context);
        desk.showAsLeft();
        EXPECT_TRUE(desk.isMaximized());
        // As far as the screen lets its frame stand on it.
        const QSize frame = desk.frameGeometry().size() - desk.geometry().size();
        // With no frame and a screen of 1024 by 768 this is 800 by 600; on a screen of 800 by 600
        // whose frame takes 20 rows it is 800 by 580.
        EXPECT_EQ(desk.normalGeometry().size(), QSize(800, 600).boundedTo(screen().size() - frame));

        // The window is still maximised here, so it must become a normal one before it gets the
        // place that the second desk is to find.
        desk.showNormal();
        desk.setGeometry(30, 40, 500, 400);
        desk.close();
    }
    Desk desk(context);
    desk.showAsLeft();
    EXPECT_FALSE(desk.isMaximized());
    EXPECT_EQ(desk.geometry(), QRect(30, 40, 500, 400));
}

TEST_F(MainWindow, StaysOnASmallerScreenThanItWasLeftOn)
{
    for (const QRect& left :
         {QRect(900, 700, 1600, 1000), QRect(-300, -200, 640, 480), QRect(500, 400, 640, 480)}) {
        // The state is written directly, since a desk moved there by hand could already have been
        // held back by this screen.
        remember(context, "talvoro", [&](WindowState& state) {
            state.geometry = left;
            state.maximized = false;
        });
        Desk desk(context);
        desk.showAsLeft();
        EXPECT_TRUE(screen().contains(desk.frameGeometry())) << left.x() << ", " << left.y();
        // Neither side may have grown: 1600 by 1000 opened as 1000 by 700 passes, while a width of
        // 1700 would be cut to 1600 here and differ.
        EXPECT_EQ(desk.geometry().size(), left.size().boundedTo(desk.geometry().size()));
        // A window may be smaller than it was left only if it uses the room there is: its frame,
        // one pixel wider and higher, would no longer fit.
        EXPECT_TRUE(desk.geometry().size() == left.size()
                    || !screen().contains(desk.frameGeometry().adjusted(0, 0, 1, 1)));
    }
}

TEST_F(MainWindow, AFullDiskKeepsWhereEveryWindowWasLeft)
{
    FullDisk disk;
    context.programpath = disk.path();
    remember(context, "talvoro", [](WindowState& state) { state.geometry = QRect(30, 40, 500, 400); });
    const QByteArray left = readFile(disk / "formok.stp");
    disk.fill();
    // Nothing here catches a failure, so this call must also return quietly although the disk has
    // no room.
    remember(context, "a_forgalom", [](WindowState& state) { state.geometry = QRect(10, 20, 300, 200); });
    disk.empty();
    EXPECT_EQ(readFile(disk / "formok.stp"), left);
    EXPECT_EQ(rememberedState(context, "talvoro").geometry, QRect(30, 40, 500, 400));
}

TEST_F(MainWindow, WhereTheWindowsWereLeftIsWrittenThroughNoLink)
{
    // The state file is an ini file that the settings would write over the file that a link leads to.
    const QString state = joinPath(context.programpath, "formok.stp"),
                  users = joinPath(context.programpath, "login.dbf");
    writeFile(users, "a felhasználók táblája");
    for (const LinkKind kind : linkKinds) {
        SCOPED_TRACE(nameOf(kind));
        ASSERT_TRUE(makeLink(kind, users, state));
        EXPECT_THAT(
            [&] { remember(context, "talvoro", [](WindowState& left) { left.row = 7; }); },
            testing::ThrowsMessage<Failure>(testing::StrEq(linkRefusal(kind, state, users).toStdString())));
        EXPECT_EQ(readFile(users), "a felhasználók táblája");
        // The name must be free again before the next kind of link can be made under it.
        ASSERT_TRUE(QFile::remove(state));
    }
    // With the link gone the same call succeeds, which shows that the link alone was the reason
    // for the refusal.
    remember(context, "talvoro", [](WindowState& left) { left.row = 7; });
    EXPECT_EQ(rememberedState(context, "talvoro").row, 7);
}

} // namespace
} // namespace talvoro::test
