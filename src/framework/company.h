#pragma once

#include "framework/tables.h"
#include "rows/ceg.h"
#include "rows/kv.h"

namespace talvoro {

/// The current client's company record; blank while it has not been filled in.
inline Ceg company(Context& context)
{
    const std::vector<Ceg> rows = nuse<Ceg>(context).rows().values();
    return rows.empty() ? Ceg() : rows.front();
}

/// The bookkeeping office that keeps the client's books, which returns name as the one that prepared them;
/// blank while it has not been filled in.
inline Kv bookkeepingOffice(Context& context)
{
    const std::vector<Kv> rows = nuse<Kv>(context).rows().values();
    return rows.empty() ? Kv() : rows.front();
}

} // namespace talvoro
