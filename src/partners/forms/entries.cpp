#include "partners/forms/entries.h"

#include "framework/catalogue.h"

namespace talvoro {

void addPartnersEntries([[maybe_unused]] Catalogue& catalogue)
{
}

} // namespace talvoro
