/*
 * Asks for a file, a save name or a folder through the desk's fileChooser when one is set, and
 * through Qt's own dialogs otherwise. The desk is the dialogs' parent, so context.desk must be set
 * before any of the three is called.
 */
#include "class/desk.h"
#include "class/dialogs.h"
#include "framework/tables.h"

#include <QFileDialog>

namespace talvoro {

QString chooseFile(Context& context, const QString& title, const QString& filter, const QString& folder)
{
    Desk& desk = *context.desk;
    const QString chosen =
        desk.fileChooser ? desk.fileChooser() : QFileDialog::getOpenFileName(&desk, title, folder, filter);
    // Whatever reads the chosen file, an import or a layout, would read a guarded table past its own window.
    if (const Structure* guarded = chosen.isEmpty() ? nullptr : guardedTableAt(context, chosen)) {
        // The refusal comes back as an empty text, so a caller treats it like a cancelled dialog
        // and needs no message of its own.
        context.messagebox2(guardedTableRefusal(*guarded), Icon::Stop);
        return {};
    }
    return chosen;
}

QString chooseFileToSave(Context& context, const QString& title, const QString& filter, const QString& proposed)
{
    Desk& desk = *context.desk;
    return desk.fileChooser ? desk.fileChooser() : QFileDialog::getSaveFileName(&desk, title, proposed, filter);
}

QString chooseFolder(Context& context, const QString& title, const QString& folder)
{
    Desk& desk = *context.desk;
    return desk.fileChooser ? desk.fileChooser() : QFileDialog::getExistingDirectory(&desk, title, folder);
}

} // namespace talvoro
