/*
 * Declares the entry point that fills a catalogue with the ledger's forms, and the partial
 * registrations it calls; a forward declaration of Catalogue is enough, since it is passed by
 * reference.
 */
#pragma once

namespace talvoro {

class Catalogue;

void addLedgerEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.

void addAccountCardForm(Catalogue& catalogue);
void addDoubleEntryForm(Catalogue& catalogue);
void addFeedForm(Catalogue& catalogue);
void addInvoiceImportForm(Catalogue& catalogue);
void addImportedMasters(Catalogue& catalogue);
void addJournalChooser(Catalogue& catalogue);
void addJournalHeadForm(Catalogue& catalogue);
void addPostedItemForms(Catalogue& catalogue);
void addPostingFileForm(Catalogue& catalogue);
void addSmallMasters(Catalogue& catalogue);
void addSpecialVatForm(Catalogue& catalogue);

} // namespace talvoro
