/*
 * Scales a month's pay records down to the part of each liability that was paid and stores the
 * result in `berfizve`. liabilityGroups gives the groups with their percentages, limitedPercentage
 * keeps a typed one in range, and fillPayments runs paidPart over the month's records inside a
 * single transaction.
 */
#include "payroll/rules/liability_payments.h"

#include "framework/tables.h"

namespace talvoro {

namespace {

struct Group {
    const char* name;
    std::vector<const char*> fields;
};

// clang-format off
const Group groups[] = {
    {"SZJA",          {"szja", "szja25"}},
    {"EHO",           {"eho", "ehos11", "ehos14"}},
    {"Nyugdíj",       {"nyugdij2", "nyugdij8", "nyug_biz_a"}},
    {"Eg.bizt. alap", {"eba", "egbizt", "egbiztp", "ebap"}},
    {"Munkaadói",     {"munka_ado"}},
    {"Munkavállalói", {"munka_val"}},
    {"Startkártya",   {"start", "start25"}},
    {"Magánnyugdíj",  {"nyugdijt"}},
};
// clang-format on

constexpr int hundred = 100;

} // namespace

Scratch<Mertek> liabilityGroups()
{
    Scratch<Mertek> rows;
    for (const Group& group : groups) {
        Mertek row{.nev = group.name, .ertek = hundred};
        QString* names[] = {&row.mez1, &row.mez2, &row.mez3, &row.mez4};
        // The row has four field slots, so a group may list at most four names; slots left over
        // stay empty and paidPart passes over them.
        for (std::size_t i = 0; i < group.fields.size(); ++i)
            *names[i] = group.fields[i];
        rows.append(row);
    }
    return rows;
}

Percentage limitedPercentage(Money typed)
{
    if (typed > hundred)
        return {hundred, "Max 100% lehet!"};
    if (typed < 0)
        return {0, "Min 0% lehet!"};
    return {typed, {}};
}

Berfizve paidPart(const Ber& record, const TableOf<Mertek>& groups)
{
    Record paid = toRecord(record);
    for (const Row<Mertek>& group : groups.rows()) {
        // At 100 percent the amounts stay exactly as the pay record has them, without being
        // rounded.
        if (group->ertek == hundred)
            continue;
        // An `szja` of 20,000 in a group at 75 percent becomes 15,000; fields outside the groups
        // are copied unchanged.
        for (const QString& field : {group->mez1, group->mez2, group->mez3, group->mez4})
            if (!field.isEmpty())
                paid.set(field, roundToCurrency(percentOf(paid[field].number(), group->ertek)));
    }
    return fromRecord<Berfizve>(paid);
}

bool hasPayments(const PaymentTables& tables, const QString& month)
{
    return tables.berfizve.findIf([&](const Berfizve& row) { return row.ho == month; }).has_value();
}

bool fillPayments(const PaymentTables& tables, const QString& month, const TableOf<Mertek>& groups)
{
    return tables.context.transact([&](Change& change) {
        // A record that is added must not be added by another workstation meanwhile.
        change.flc(tables.berfizve);
        for (const Row<Ber>& record : tables.ber.rows()) {
            if (record->ho != month)
                continue;
            const Berfizve paid = paidPart(*record, groups);
            // A second run for the month starts from the pay records again and overwrites the
            // stored row, so percentages don't compound.
            if (const auto stored = tables.berfizve.find({record->szekod, month}))
                change.update(*stored, [&](Berfizve& row) { row = paid; });
            else
                change.add(tables.berfizve, paid);
        }
    });
}

} // namespace talvoro
