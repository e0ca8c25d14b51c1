#pragma once

#include "framework/printing.h"

namespace talvoro {

/// "Szemle": shows the report's pages until the user closes the window. It can be printed or saved as PDF from
/// there.
void preview(Context& context, const SharedReport& report);

} // namespace talvoro
