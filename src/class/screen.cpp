/*
 * Passes messages, status texts, progress, notices, tables and texts on to the windows that show
 * them, all on one desk.
 */
#include "class/screen.h"

#include "class/dialogs.h"
#include "class/message_form.h"
#include "class/status_window.h"

namespace talvoro {

// The status window is built on the desk's surface, so the desk must exist before `m_status` is
// initialised.
Screen::Screen() : m_status(new StatusWindow(desk.surface())) {}

Screen::~Screen() = default;

// Returns only when the message has been answered, since `showMessage` waits.
Answer Screen::show(const Message& message)
{
    // A failure at start-up comes before the main window has appeared.
    if (!desk.isVisible()) {
        desk.show();
        desk.activateWindow();
    }
    return showMessage(context, message);
}

void Screen::showStatus(const QString& text)
{
    m_status->flash(text);
}

void Screen::showProgress(const QString& text, std::int64_t done, std::int64_t total)
{
    m_status->showProgress(text, done, total);
}

void Screen::endProgress()
{
    m_status->endProgress();
}

void Screen::showNotice(const QString& line)
{
    desk.addNotice(line);
}

void Screen::showTable(const Table& table, const QString& title)
{
    browse(context, table, title);
}

void Screen::showText(const QString& text, const QString& title)
{
    viewText(context, text, title);
}

} // namespace talvoro
