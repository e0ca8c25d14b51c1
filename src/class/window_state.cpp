#include "class/window_state.h"

#include "framework/context.h"
#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "platform/value/failure.h"

#include <QSettings>
#include <QTemporaryFile>

namespace talvoro {

namespace {

QString statePath(const Context& context)
{
    return joinPath(context.programpath, "formok.stp");
}

// Earlier versions wrote "order" for every form that was closed, and it was mostly the entry order that the
// form had opened in, not one that its user chose; so it is not read, and the key is a new one.
const QString orderKey = "tagOrder";
const QString formerOrderKey = "order";

} // namespace

WindowState rememberedState(const Context& context, const QString& form)
{
    QSettings stored(statePath(context), QSettings::IniFormat);
    stored.beginGroup(form.toUpper());
    WindowState state{.geometry = stored.value("geometry").toRect(), .row = stored.value("row").toInt()};
    if (stored.contains(orderKey))
        state.order = stored.value(orderKey).toInt();
    if (stored.contains("grid"))
        state.showsGrid = stored.value("grid").toBool();
    if (stored.contains("maximized"))
        state.maximized = stored.value("maximized").toBool();
    return state;
}

void remember(const Context& context, const QString& form, const std::function<void(WindowState&)>& update)
{
    if (context.programpath.isEmpty())
        return;
    const QString path = statePath(context);
    requireOwnFile(path);
    WindowState state = rememberedState(context, form);
    update(state);
    // The settings write through a link into the file that it leads to, so they change a copy of the file,
    // which is then put in its place as every other file is.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(fileExists(path) ? readFile(path) : QByteArray()) < 0 || !copy.flush())
        return;
    {
        QSettings stored(copy.fileName(), QSettings::IniFormat);
        stored.beginGroup(form.toUpper());
        stored.setValue("geometry", state.geometry);
        stored.setValue("row", state.row);
        stored.remove(formerOrderKey);
        if (state.order)
            stored.setValue(orderKey, *state.order);
        if (state.showsGrid)
            stored.setValue("grid", *state.showsGrid);
        if (state.maximized)
            stored.setValue("maximized", *state.maximized);
        stored.sync();
        if (stored.status() != QSettings::NoError)
            return;
    }
    try {
        writeFile(path, readFile(copy.fileName()));
    } catch (const Failure&) {
        // A full disk only means that nothing is remembered this time; a link put in the file's place is told.
        if (linkAt(path))
            throw;
    }
}

} // namespace talvoro
