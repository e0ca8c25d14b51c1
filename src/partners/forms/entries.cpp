/*
 * Registers the partner forms and two commands in the catalogue, each group through its own
 * function, and has packCurrentAccounts run whenever the catalogue reindexes.
 */
#include "partners/forms/entries.h"

#include "partners/rules/item_archive.h"
#include "partners/rules/missing_items.h"

namespace talvoro {

void addPartnersEntries(Catalogue& catalogue)
{
    addBalanceForms(catalogue);
    addCompensationForm(catalogue);
    addItemForm(catalogue);
    addJournalForms(catalogue);
    addPartnerMasters(catalogue);
    catalogue.add("foly_arch", foly_arch);
    catalogue.add("folyo_c", folyo_c);
    catalogue.on(Catalogue::Event::Reindex, packCurrentAccounts);
}

} // namespace talvoro
