#pragma once

namespace talvoro {

class Catalogue;

/// `exp2508m`, `exp2508a`, `exp2558` and their like for every year. Each takes the month, "01" to "12".
void addReturnsEntries(Catalogue& catalogue);

} // namespace talvoro
