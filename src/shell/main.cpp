/*
 * Starts the program in one of two ways, chosen by the first argument: `--install` runs the
 * installer in the terminal, and without it the desk opens in a window. Both ways fill the
 * catalogue before the work that follows, and both hand their outcome back as the exit code.
 */
#include "class/look.h"
#include "class/screen.h"
#include "shell/rules/installer.h"
#include "shell/start_up.h"
#include "shell/subsystems.h"

#include <QApplication>
#include <QDir>

#include <iostream>

namespace talvoro {

namespace {

/// The installer has no window: its messages go to the terminal.
class Terminal : public UserInterface {
public:
    // Nobody is asked here, so a question counts as declined and work that needs a confirmation
    // does not get it.
    Answer show(const Message& message) override
    {
        showNotice(message.text);
        return message.isQuestion() ? Answer::No : Answer::Ok;
    }
    void showNotice(const QString& line) override { std::cerr << line.toStdString() << '\n'; }
    void showText(const QString& text, const QString&) override { showNotice(text); }
    void showStatus(const QString&) override {}
    void showProgress(const QString&, std::int64_t, std::int64_t) override {}
    void endProgress() override {}
    void showTable(const Table&, const QString&) override {}
};

int runInstaller(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as one of the five.
    if (arguments.size() != 5 || arguments[3] != "--from") {
        std::cerr << "usage: talvoro --install DIR --from SOURCE\n";
        return 2;
    }
    Terminal terminal;
    Context context(terminal);
    addAllEntries(context.catalogue);
    return install(context, QDir(arguments[2]).absolutePath(), QDir(arguments[4]).absolutePath()) ? 0 : 1;
}

int runProgram(int argc, char** argv)
{
    const QApplication application(argc, argv);
    look::apply();
    const QString programFolder = findProgramFolder();
    QDir::setCurrent(programFolder);

    // Declared after the application, so that its widgets are destroyed before it.
    Screen screen;
    screen.desk.setWindowTitle("Talvoro ügyviteli rendszer");
    addAllEntries(screen.context.catalogue);
    const auto guard = startUp(screen.context, programFolder);
    if (!guard)
        return 1;
    // Without a visible desk there is no window whose closing would end the event loop.
    return screen.desk.isVisible() ? QApplication::exec() : 0;
}

} // namespace

} // namespace talvoro

int main(int argc, char** argv)
{
    const bool installs = argc > 1 && std::string_view(argv[1]) == "--install";
    return installs ? talvoro::runInstaller(argc, argv) : talvoro::runProgram(argc, argv);
}
