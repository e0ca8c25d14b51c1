#pragma once

#include "framework/context.h"

namespace talvoro {

/// "afa65_26": the system folder's table of the rows of the business year's "65" return.
QString vatReturnTable(const Context& context);
/// Gives a year that has no such table the shipped rows.
void provideVatReturnRows(Context& context);

/// Moves the posting codes of 2012 from the 25 % VAT codes to the 27 % ones, which it adds when they are
/// missing.
void afa27(Context& context);

} // namespace talvoro
