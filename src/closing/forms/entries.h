#pragma once

namespace talvoro {

class Catalogue;

void addClosingEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.

} // namespace talvoro
