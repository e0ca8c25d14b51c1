#include "class/desk.h"
#include "class/dialogs.h"

#include <QFileDialog>

namespace talvoro {

QString chooseFile(Context& context, const QString& title, const QString& filter, const QString& folder)
{
    Desk& desk = *context.desk;
    return desk.fileChooser ? desk.fileChooser() : QFileDialog::getOpenFileName(&desk, title, folder, filter);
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
