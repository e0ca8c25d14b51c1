#pragma once

namespace talvoro {

class Catalogue;

/// Every form, program and hook of the whole system.
void addAllEntries(Catalogue& catalogue);

} // namespace talvoro
