#pragma once

namespace talvoro {

class Catalogue;

/// `outputbox2` and `report_out`, which take an `OutputRequest`; `outputdos` and `lista_out`, which take a
/// list's path and a `Destination`.
void addOutputEntries(Catalogue& catalogue);

} // namespace talvoro
