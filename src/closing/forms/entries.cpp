/*
 * Registers the closing forms and then the statement forms in one catalogue.
 */
#include "closing/forms/entries.h"

#include "framework/catalogue.h"

namespace talvoro {

void addClosingEntries(Catalogue& catalogue)
{
    addClosingForms(catalogue);
    addStatementForms(catalogue);
}

} // namespace talvoro
