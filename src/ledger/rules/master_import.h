#pragma once

#include "framework/context.h"

namespace talvoro {

/// The rows of the master's namesake in another folder, in memory, with their fields matched by name. A table
/// that is missing, cannot be read, lacks the key field or repeats a key is a `Failure`.
Table readForeignMaster(Context& context, const Structure& master, const QString& folder,
                        const QString& whenMissing);

/// Replaces the year's master as a whole. Nobody else may have it open.
[[nodiscard]] bool replaceMaster(Context& context, const Structure& master, const Table& rows);

} // namespace talvoro
