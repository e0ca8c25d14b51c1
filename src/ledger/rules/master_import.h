#pragma once

#include "framework/context.h"
#include "platform/table/outside_texts.h"

namespace talvoro {

/// The rows of the master's namesake in another folder, in memory, with their fields matched by name. A table
/// that is missing, cannot be read, lacks the key field or repeats a key is a `Failure`. Its texts come as the
/// tables hold them, each that had to change noted in `texts`.
Table readForeignMaster(Context& context, const Structure& master, const QString& folder,
                        const QString& whenMissing, OutsideTexts& texts);

/// Replaces the year's master as a whole. Nobody else may have it open.
[[nodiscard]] bool replaceMaster(Context& context, const Structure& master, const Table& rows);

} // namespace talvoro
