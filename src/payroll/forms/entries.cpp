#include "payroll/forms/entries.h"

namespace talvoro {

void addPayrollEntries([[maybe_unused]] Catalogue& catalogue)
{
}

} // namespace talvoro
