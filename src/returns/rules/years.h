#pragma once

#include "returns/rules/a_sheet.h"
#include "returns/rules/m_sheet/form.h"
#include "returns/rules/return_58.h"

namespace talvoro {

struct ReturnForms {
    MSheetForm m;
    ASheetForm a;
    Form58 selfEmployed;
};

/// The years whose forms are known, in order.
std::vector<int> returnYears();
/// The forms of one of those years, as they stood in the month (1 to 12).
ReturnForms formsOf(int year, int month);

} // namespace talvoro
