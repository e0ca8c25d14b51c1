#pragma once

#include "platform/table/change.h"
#include "rows/ber.h"

namespace talvoro {

/// One employee in one month of the business year: the key of the payroll's monthly tables.
struct EmployeeMonth {
    QString szekod;
    QString ho;

    Key key() const { return {szekod, ho}; }
    int month() const { return ho.toInt(); }
    bool operator==(const EmployeeMonth&) const = default;
};

/// Adds the row unless the table's unique key holds `key` already.
template <RowStruct R>
void addIfMissing(Change& change, const TableOf<R>& table, const Key& key, const std::type_identity_t<R>& row)
{
    if (table.contains(key))
        return;
    change.flc(table);
    if (!table.contains(key))
        change.add(table, row);
}

/// The row of that key, locked and as it is now. When there is none, `blank` is added.
template <RowStruct R>
Row<R> lockOrAdd(Change& change, const TableOf<R>& table, const Key& key, const std::type_identity_t<R>& blank)
{
    addIfMissing(change, table, key, blank);
    return change.rlc(table.find(key).value());
}

inline Row<Ber> lockPayRecord(Change& change, const TableOf<Ber>& ber, const EmployeeMonth& of)
{
    return lockOrAdd(change, ber, of.key(), {.szekod = of.szekod, .ho = of.ho});
}

} // namespace talvoro
