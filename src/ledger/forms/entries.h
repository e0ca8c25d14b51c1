#pragma once

namespace talvoro {

class Catalogue;

void addLedgerEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.

void addImportedMasters(Catalogue& catalogue);
void addJournalChooser(Catalogue& catalogue);
void addJournalHeadForm(Catalogue& catalogue);
void addSmallMasters(Catalogue& catalogue);
void addSpecialVatForm(Catalogue& catalogue);

} // namespace talvoro
