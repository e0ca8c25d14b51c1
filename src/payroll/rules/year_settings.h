#pragma once

#include "framework/tables.h"
#include "rows/berjogv.h"
#include "rows/szem_ev.h"

namespace talvoro {

/// Gives the employee the relationship's contribution flags, as far as the single contribution allows.
void fogbeall(SzemEv& settings, const Berjogv& relationship);
/// The single contribution replaces the employee's four separate ones. Without it nothing changes.
void dropReplacedContributions(SzemEv& settings);

/// Writes the business year's leave by age, for everybody or only for this employee, as the user answers.
/// Whoever has no date of birth or no year row, or is locked, is passed over.
void computeAnnualLeave(Context& context, const QString& szekod);

} // namespace talvoro
