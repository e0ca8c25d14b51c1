#pragma once

#include "framework/context.h"

namespace talvoro {

/// A table that an installation begins with.
struct StarterTable {
    const Structure* structure = nullptr;
    std::vector<Record> rows;
};

/// By the path at which each is installed.
using StarterTables = std::map<QString, StarterTable>;

/// Reads and merges every subsystem's files below `folder`; docs/starter-data.md has their format. A mistake is
/// a `Failure` that names its file and line.
StarterTables readStarterTables(const Context& context, const QString& folder);

} // namespace talvoro
