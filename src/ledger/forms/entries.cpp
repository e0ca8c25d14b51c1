#include "ledger/forms/entries.h"

#include "framework/catalogue.h"

namespace talvoro {

void addLedgerEntries([[maybe_unused]] Catalogue& catalogue)
{
}

} // namespace talvoro
