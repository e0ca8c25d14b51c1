/*
 * Registers the query generator, the filter dialog and the query installer with the catalogue.
 */
#include "query/forms/entries.h"

#include "framework/catalogue.h"
#include "query/rules/shipped_queries.h"

namespace talvoro {

void addQueryEntries(Catalogue& catalogue)
{
    addQueryGenerator(catalogue);
    addFilterDialog(catalogue);
    catalogue.onInstall(installQueries);
}

} // namespace talvoro
