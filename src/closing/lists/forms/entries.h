#pragma once

#include "framework/catalogue.h"

namespace talvoro {

void addListEntries(Catalogue& catalogue);

// Its parts, each in the file of its form.
void addAuditForm(Catalogue& catalogue);
void addChartForm(Catalogue& catalogue);
void addJournalLister(Catalogue& catalogue);
void addLedgerListForm(Catalogue& catalogue);
void addListDialog(Catalogue& catalogue);

} // namespace talvoro
