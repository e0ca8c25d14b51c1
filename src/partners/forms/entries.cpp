#include "partners/forms/entries.h"

#include "framework/catalogue.h"

namespace talvoro {

void addPartnersEntries(Catalogue& catalogue)
{
    addBalanceForms(catalogue);
}

} // namespace talvoro
