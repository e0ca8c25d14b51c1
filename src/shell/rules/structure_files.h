#pragma once

#include "framework/context.h"

namespace talvoro {

/// Writes the dictionary into the structure folder, where other programs can read it: each structure's fields
/// (.str), head (.std) and grid (.grd).
void writeStructureFiles(Context& context);

} // namespace talvoro
