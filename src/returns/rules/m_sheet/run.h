#pragma once

#include "returns/rules/m_sheet/form.h"
#include "returns/rules/return_month.h"

namespace talvoro {

/// One file for each employee who was paid in the month, then their list. `formCode` is "2508".
void writeMSheets(Context& context, const QString& formCode, const MSheetForm& form, const ReturnMonth& month);

} // namespace talvoro
