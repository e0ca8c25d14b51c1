#pragma once

namespace talvoro {

class Catalogue;

void addLedgerEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.

} // namespace talvoro
