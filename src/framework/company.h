#pragma once

#include "framework/tables.h"
#include "rows/ceg.h"

namespace talvoro {

/// The current client's company record; blank while it has not been filled in.
inline Ceg company(Context& context)
{
    const std::vector<Ceg> rows = nuse<Ceg>(context).rows().values();
    return rows.empty() ? Ceg() : rows.front();
}

} // namespace talvoro
