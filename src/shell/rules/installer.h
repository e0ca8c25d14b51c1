#pragma once

#include "framework/context.h"

namespace talvoro {

/// Makes or renews the installation in `folder` from the source tree's data/ and guide, and overwrites nobody's
/// data; docs/starter-data.md says what goes where. The context has its folders afterwards.
[[nodiscard]] bool install(Context& context, const QString& folder, const QString& sourceTree);

} // namespace talvoro
