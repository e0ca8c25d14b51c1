#pragma once

#include "framework/context.h"

// The structure check creates missing tables and rebuilds those whose fields differ from the dictionary's. Each
// table is a `Change` of its own, so a check that is cut short has lost nothing and simply runs again. A table
// that cannot be mended is reported and left as it is; the others are still done, and the answer is false.

namespace talvoro {

/// The system folder, its templates and the registry folder.
[[nodiscard]] bool checkSharedStructures(Context& context);
/// The workstation's own folder.
[[nodiscard]] bool checkWorkstationStructures(Context& context);
/// All that the current client and year work with. When it goes through, the year gets the program's version.
[[nodiscard]] bool checkStructures(Context& context);

/// Whether another version of the program checked the current year last.
bool needsStructureCheck(const Context& context);

/// Rebuilds one table if it differs, and keeps its old files. Throws a `Failure` when it cannot.
void upgradeTable(Context& context, const QString& path, const Structure& structure);

} // namespace talvoro
