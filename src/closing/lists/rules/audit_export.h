#pragma once

#include "framework/context.h"

namespace talvoro {

/// Writes the ledger of the range for the auditor, into the current folder when `folder` is empty. Gives the
/// path of the findings file, when there are findings.
std::optional<QString> exportAudit(Context& context, Date tol, Date ig, const QString& folder);

} // namespace talvoro
