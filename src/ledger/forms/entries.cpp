/*
 * Registers the ledger's forms and commands in the catalogue, one call for each group.
 */
#include "ledger/forms/entries.h"

#include "ledger/rules/periods.h"
#include "ledger/rules/vat_codes.h"

namespace talvoro {

void addLedgerEntries(Catalogue& catalogue)
{
    addAccountCardForm(catalogue);
    addDoubleEntryForm(catalogue);
    addFeedForm(catalogue);
    addInvoiceImportForm(catalogue);
    addImportedMasters(catalogue);
    addJournalChooser(catalogue);
    addJournalHeadForm(catalogue);
    addPostedItemForms(catalogue);
    addPostingFileForm(catalogue);
    addSmallMasters(catalogue);
    addSpecialVatForm(catalogue);
    catalogue.add("afa27", afa27);
    // Both handlers hang on the same event, so choosing a year provides the periods and the VAT
    // return rows.
    catalogue.on(Catalogue::Event::YearChosen, providePeriods);
    catalogue.on(Catalogue::Event::YearChosen, provideVatReturnRows);
}

} // namespace talvoro
