#pragma once

namespace talvoro {

class Catalogue;

void addCashbookEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addCodeForms(Catalogue& catalogue);
void addVoucherForm(Catalogue& catalogue);
void addBrowser(Catalogue& catalogue);
void addJournalForm(Catalogue& catalogue);

} // namespace talvoro
