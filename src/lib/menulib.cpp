#include "lib/menulib.h"

#include "class/desk.h"

#include <QMenu>

namespace talvoro {

int menulib(Context& context, const QStringList& items)
{
    QMenu menu(context.desk);
    for (const QString& item : items)
        menu.addAction(item.trimmed());
    menu.setActiveAction(menu.actions().value(0));
    // When a key has opened it, the mouse may be anywhere.
    const QRect window = context.desk->geometry();
    QAction* chosen = menu.exec(window.contains(QCursor::pos()) ? QCursor::pos() : window.center());
    return static_cast<int>(menu.actions().indexOf(chosen)) + 1;
}

} // namespace talvoro
