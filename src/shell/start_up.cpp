/*
 * Runs the start in a fixed order: installation, splash, folders, guard, main window, screen size,
 * workstation tables, user and at last the clients. Each step relies on those before it, and the
 * answers of the table check and the login decide whether the program goes on. The guard is handed
 * from the innermost step out to the caller, who keeps it.
 */
#include "shell/start_up.h"

#include "class/desk.h"
#include "class/look.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "rows/ugyfel.h"
#include "shell/company_header.h"
#include "shell/main_menu.h"
#include "shell/open_forms.h"
#include "shell/rules/installation.h"
#include "shell/rules/structure_check.h"
#include "shell/rules/users.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace talvoro {

namespace {

constexpr QSize leastScreen{800, 600};

class Splash : public QLabel {
public:
    explicit Splash(const QString& version) : QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
    {
        setText("<div style='font-size:32pt'>Talvoro</div><div style='font-size:13pt'>ügyviteli rendszer</div>"
                "<p>Verzió: "
                + version + "</p>");
        setStyleSheet("color: white; background: " + look::accent.name());
        setAlignment(Qt::AlignCenter);
        setFixedSize(400, 220);
        move(screen()->geometry().center() - rect().center());
        show();
    }

    // The main window is shown after the splash, hence the `raise`. The local event loop lets
    // windows paint while it waits; input is held back until the loop ends.
    void stay(std::chrono::seconds time)
    {
        raise();
        QEventLoop waiting;
        QTimer::singleShot(time, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

std::unique_ptr<SingleCopyGuard> guardAgainstSecondCopy(const Context& context)
{
    auto guard = std::make_unique<SingleCopyGuard>(joinPath(context.programpath, "talvoro.lck"));
    if (!guard->isOnlyCopy())
        throw Failure("Egyszer már belépett ebbe a rendszerbe!");
    return guard;
}

void showMainWindow(Context& context)
{
    Desk& desk = *context.desk;
    if (const QString picture = iniValue(context, "BackGround"); !picture.isEmpty())
        desk.setWallpaper(joinPath(context.programpath, picture));
    desk.setMenu(mainMenuPads(context));
    askBeforeQuitting(context);
    cegjel(context);
    desk.showAsLeft();
    // Not every desktop hands the keyboard to a new window.
    desk.activateWindow();
}

// The splash is a local, so it is gone before any login dialog opens. The guard comes before the
// saved filters are deleted, so a second copy stops without touching those of the first.
std::unique_ptr<SingleCopyGuard> openDeskUnderSplash(Context& context)
{
    Splash splash(context.verz);
    requireFolders(context);
    auto guard = guardAgainstSecondCopy(context);
    showMainWindow(context);
    deleteSavedFilters(context);
    // A missing or unreadable number counts as 0, and 90 is cut to 60.
    splash.stay(std::chrono::seconds(std::clamp(iniValue(context, "Splash").toInt(), 0, 60)));
    return guard;
}

void checkScreenSize(Context& context)
{
    const QSize screen = context.desk->screen()->size();
    // `expandedTo` takes the larger of each dimension, so the sizes differ if either falls short:
    // 1024x560 becomes 1024x600 and brings the message. The start goes on all the same.
    if (screen.expandedTo(leastScreen) != screen)
        context.messagebox2("Állítsa legalább 600*800 felbontásra a képernyőt!");
}

bool identifyUser(Context& context)
{
    if (!hasUsers(context))
        return context.run("first_start").isGiven();
    QString userName = iniValue(context, "UserId");
    QString password = iniValue(context, "Password");
    if (const QString code = iniValue(context, "Code"); !code.isEmpty()) {
        // The workstation's own user starts without the dialog only by the password, as anybody else would: an
        // ini file is easily written or copied.
        const std::optional<Login> user = userOfCode(context, code);
        if (user && isPasswordOf(*user, password)) {
            becomeUser(context, *user);
            return true;
        }
        // A known code with a wrong password opens the dialog with that user's name and an empty
        // password. With an unknown code the dialog gets the ini file's `UserId` and `Password`.
        if (user) {
            userName = user->userid;
            password.clear();
        }
    }
    return context.run("log_in", {userName, password}).isGiven();
}

} // namespace

QString findProgramFolder()
{
    return fileExists(iniFileName) ? QDir::currentPath() : QApplication::applicationDirPath();
}

std::unique_ptr<SingleCopyGuard> startUp(Context& context, const QString& programFolder)
{
    // Declared outside the lambda so that it outlives it; when there is no user, returning lets it
    // go.
    std::unique_ptr<SingleCopyGuard> guard;
    const bool hasUser = context.attempt([&] {
        readInstallation(context, programFolder);
        guard = openDeskUnderSplash(context);
        checkScreenSize(context);
        return checkWorkstationStructures(context) && identifyUser(context);
    });
    if (!hasUser)
        return nullptr;

    cegjel(context);
    // The answer is not looked at: without a client chosen, the program still runs on.
    context.attempt([&] { context.run(nuse<Ugyfel>(context).rows().empty() ? "new_client" : "cegvalt"); });
    return guard;
}

} // namespace talvoro
