/*
 * Fills the catalogue by handing it to each subsystem's own function in turn. A new subsystem
 * joins the program here, with its header included and its call placed below those of the
 * subsystems whose hooks must run before its own.
 */
#include "shell/subsystems.h"

#include "assets/forms/entries.h"
#include "cashbook/forms/entries.h"
#include "closing/forms/entries.h"
#include "closing/lists/forms/entries.h"
#include "framework/forms/output_entries.h"
#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "payroll/forms/entries.h"
#include "query/forms/entries.h"
#include "returns/rules/entries.h"
#include "shell/entries.h"

namespace talvoro {

// Hooks run in this order, so a subsystem follows those that it stands on.
void addAllEntries(Catalogue& catalogue)
{
    addOutputEntries(catalogue);
    addShellEntries(catalogue);
    addQueryEntries(catalogue);
    addLedgerEntries(catalogue);
    addPartnersEntries(catalogue);
    addAssetsEntries(catalogue);
    addClosingEntries(catalogue);
    addListEntries(catalogue);
    addCashbookEntries(catalogue);
    addPayrollEntries(catalogue);
    addReturnsEntries(catalogue);
}

} // namespace talvoro
