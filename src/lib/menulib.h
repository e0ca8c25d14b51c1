#pragma once

#include "framework/context.h"

namespace talvoro {

/// Shows a shortcut menu at the mouse; "&" marks an item's access key. Gives the chosen item's number from 1,
/// or 0 when the menu was closed without a choice.
int menulib(Context& context, const QStringList& items);

} // namespace talvoro
