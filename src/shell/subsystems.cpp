#include "shell/subsystems.h"

#include "shell/entries.h"

namespace talvoro {

// Hooks run in this order, so a subsystem follows those that it stands on.
void addAllEntries(Catalogue& catalogue)
{
    addShellEntries(catalogue);
}

} // namespace talvoro
