#pragma once

#include "platform/table/record.h"

#include <QRect>

namespace talvoro {

class Context;

/// What a form remembers from one opening to the next, in the workstation's `formok.stp`.
struct WindowState {
    QRect geometry;
    std::optional<int> order;
    RecordNumber row = 0;
    std::optional<bool> showsGrid;
    /// Of the main window; its geometry is then the one that it returns to.
    std::optional<bool> maximized;
};

/// A file that is missing or damaged only means that nothing is remembered.
WindowState rememberedState(const Context& context, const QString& form);
void remember(const Context& context, const QString& form, const std::function<void(WindowState&)>& update);

} // namespace talvoro
