#pragma once

namespace talvoro {

class Catalogue;

void addPartnersEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addBalanceForms(Catalogue& catalogue);

void addCompensationForm(Catalogue& catalogue);
void addItemForm(Catalogue& catalogue);
void addJournalForms(Catalogue& catalogue);
void addPartnerMasters(Catalogue& catalogue);

} // namespace talvoro
