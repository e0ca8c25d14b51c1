/*
 * Creates the history table when it is missing and cuts it down to its newest records, each in a
 * transaction that throws Cancelled when it does not go through.
 */
#include "partners/rules/voucher_history.h"

#include "framework/tables.h"

namespace talvoro {

TableOf<History> openHistory(Context& context, Access access)
{
    const auto create = [&](Change& change) { change.create<History>(tablePath<History>(context)); };
    if (!tableExists<History>(context) && !context.transact(create))
        throw Cancelled();
    return nuse<History>(context, access);
}

void trimHistory(Context& context, const TableOf<History>& history)
{
    // With 1500 records this is 500, so rows 1 to 499 go; with 1001 it is 1 and there is nothing
    // to trim.
    const RecordNumber oldestKept = history.recordCount() - 1000;
    const auto trim = [&](Change& change) {
        change.flc(history);
        for (const Row<History>& row : history.rows())
            if (row.number() < oldestKept)
                change.remove(row);
        change.pack(history);
    };
    if (oldestKept > 1 && !context.transact(trim))
        throw Cancelled();
}

} // namespace talvoro
