#pragma once

#include "framework/dictionary/structure.h"

namespace talvoro {

/// The text of the layout that lists the structure's grid: what a record form prints when nobody has written a
/// layout of its name.
QString plainListLayout(const Structure& structure);

} // namespace talvoro
