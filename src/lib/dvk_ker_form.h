#pragma once

#include "class/dialogs.h"

namespace talvoro {

struct Found {
    Record row;
    /// The one that the list was in when the row was chosen.
    Order order;
};

/// The search dialog "Keresés" over the rows that pass the handle's filter; the caller's handle stays as it is.
/// It starts in the first tag unless the options name another order. Columns and maintenance are by default
/// those of the table's structure, where it has one.
std::optional<Found> dvk_ker_form(Context& context, Table table, const PickOptions& options = {});

} // namespace talvoro
