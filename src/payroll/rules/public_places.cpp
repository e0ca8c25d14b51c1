/*
 * Copies the list of public-place types into their table while that is empty, and does nothing
 * when either table is missing.
 */
#include "payroll/rules/public_places.h"

#include "framework/tables.h"
#include "platform/value/text.h"
#include "rows/kozter.h"
#include "rows/kozter_o.h"

namespace talvoro {

void providePublicPlaceTypes(Context& context)
{
    if (!tableExists<Kozter>(context) || !tableExists<KozterO>(context))
        return;
    std::ignore = context.transact([&](Change& change) {
        const auto kozter = nuse<Kozter>(context);
        // Tested before locking too, so a filled table costs no lock.
        if (!kozter.rows().empty())
            return;
        change.flc(kozter);
        // Another workstation may have been quicker.
        if (!kozter.rows().empty())
            return;
        // Number 7 is stored as 007.
        for (const Row<KozterO>& type : nuse<KozterO>(context).rows())
            change.add(kozter, {.kozterkod = zeroPadded(type->koztertpid, 3), .kozternev = type->koztertpnv});
    });
}

} // namespace talvoro
