/*
 * Registers the audit, chart, journal, ledger and list dialogs in one catalogue.
 */
#include "closing/lists/forms/entries.h"

namespace talvoro {

void addListEntries(Catalogue& catalogue)
{
    addAuditForm(catalogue);
    addChartForm(catalogue);
    addJournalLister(catalogue);
    addLedgerListForm(catalogue);
    addListDialog(catalogue);
}

} // namespace talvoro
