#include "class/window_state.h"

#include "framework/context.h"
#include "platform/desktop/path.h"

#include <QSettings>

namespace talvoro {

namespace {

QString statePath(const Context& context)
{
    return joinPath(context.programpath, "formok.stp");
}

} // namespace

WindowState rememberedState(const Context& context, const QString& form)
{
    QSettings stored(statePath(context), QSettings::IniFormat);
    stored.beginGroup(form.toUpper());
    WindowState state{.geometry = stored.value("geometry").toRect(), .row = stored.value("row").toInt()};
    if (stored.contains("order"))
        state.order = stored.value("order").toInt();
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
    WindowState state = rememberedState(context, form);
    update(state);
    QSettings stored(statePath(context), QSettings::IniFormat);
    stored.beginGroup(form.toUpper());
    stored.setValue("geometry", state.geometry);
    stored.setValue("row", state.row);
    if (state.order)
        stored.setValue("order", *state.order);
    if (state.showsGrid)
        stored.setValue("grid", *state.showsGrid);
    if (state.maximized)
        stored.setValue("maximized", *state.maximized);
}

} // namespace talvoro
