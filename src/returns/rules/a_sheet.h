#pragma once

#include "returns/rules/import_file.h"
#include "returns/rules/return_month.h"

namespace talvoro {

/// What a year's A sheet, the employer's own sheet of the 08 return, differs in.
struct ASheetForm {
    bool periodFollowsEmployees = false; ///< else it is the whole month
    bool repeatsAddress = false;
    std::vector<std::pair<FieldCode, QString>> declarations;
    bool trainingBaseLeads = false;   ///< 24274, before the training contribution
    bool trainingBaseFollows = false; ///< 24211, after it and with the contribution once more
};

/// `formCode` is "2508".
void writeASheet(Context& context, const QString& formCode, const ASheetForm& form, const ReturnMonth& month);

} // namespace talvoro
