#pragma once

#include "platform/table/rows.h"
#include "rows/folyo.h"

namespace talvoro {

class Context;

/// The open items of a partner, offered by invoice number with what is still owed on them; the one chosen, or
/// nothing when there is none or the user closes the list. A customer's invoice is owed on its debit side, a
/// supplier's on its credit side.
std::optional<Folyo> chooseOpenItem(Context& context, const Scratch<Folyo>& open, bool ofCustomer);

} // namespace talvoro
