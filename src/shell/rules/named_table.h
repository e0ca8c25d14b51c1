#pragma once

#include "framework/context.h"

namespace talvoro {

/// The table that a user names for the plain table view: by its structure ("kv"), or by its file in the folders
/// that the current client works with ("nb0"). The users' table is refused, because it holds the rights.
Table openNamedTable(Context& context, const QString& name);

} // namespace talvoro
