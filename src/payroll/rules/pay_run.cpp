/*
 * Calculates one employee's month in a single transaction. The pay record and its items are locked
 * first; the inputs are then gathered from those locked rows and from the lookup tables,
 * calculatePay works on the plain values, and its results go back into the same rows. Items and
 * results are matched by position, so their order must hold from locking to storing. A failure
 * travels up as an exception, and the caller gets only a PayRun value.
 */
#include "payroll/rules/pay_run.h"

namespace talvoro {

namespace {

/// The rows that a run writes. They are read under their locks, so nothing changes between reading and storing.
struct LockedRows {
    Row<Ber> ber;
    std::vector<Row<Berpot>> allowances;
    std::vector<Row<CafetSzeh>> cafeteria;
    std::vector<Row<Berlev>> deductions;
};

template <RowStruct R>
std::vector<Row<R>> lockItems(Change& change, const TableOf<R>& table, const EmployeeMonth& of)
{
    std::vector<Row<R>> locked;
    for (const Row<R>& row : table.rows(R::by::kód, of.key()))
        locked.push_back(change.rlc(row));
    return locked;
}

// The pay record is locked before its closed mark is read, so the mark tested is that of the
// locked row. The items follow in a fixed order, since the braced list is evaluated from left to
// right.
LockedRows lockMonth(Change& change, const PayTables& tables, const EmployeeMonth& of)
{
    Row<Ber> ber = lockPayRecord(change, tables.ber, of);
    if (ber->zart)
        throw Failure("Zárt a számfejtett hónap!");
    return {std::move(ber), lockItems(change, tables.berpot, of), lockItems(change, tables.cafet_szeh, of),
            lockItems(change, tables.berlev, of)};
}

// Gathering.

template <RowStruct R>
std::optional<R> lookUp(const TableOf<R>& table, const QString& code)
{
    const std::optional<Row<R>> row = table.find(code);
    return row ? std::optional(row->fields) : std::nullopt;
}

// Adds one entry for each locked row, in the same order, because storeItems later pairs them by
// index. A missing allowance type becomes a blank record, while a missing rate or deduction type
// stays empty, so the calculation can tell it apart.
PayItems itemsWithTypes(const PayTables& tables, const LockedRows& rows)
{
    PayItems items;
    for (const Row<Berpot>& row : rows.allowances)
        items.allowances.push_back({*row, tables.berjov.findOrBlank(row->jogkod)});
    for (const Row<CafetSzeh>& row : rows.cafeteria)
        items.cafeteria.push_back({*row, lookUp(tables.cafet_ev, row->cafet_kod),
                                   tables.cafet.findOrBlank(row->cafet_kod).tipus == "P"});
    for (const Row<Berlev>& row : rows.deductions)
        items.deductions.push_back({*row, lookUp(tables.berlevt, row->levkod)});
    return items;
}

PayInputs gather(const PayTables& tables, const EmployeeMonth& of, const LockedRows& rows)
{
    const std::optional<SzemEv> settings = lookUp(tables.szem_ev, of.szekod);
    if (!settings)
        refusePay("a dolgozónak nincsenek bérszámfejtési paraméterei!");

    PayInputs in{.year = tables.context.year(),
                 .month = of.month(),
                 .szemely = tables.szemely.findOrBlank(of.szekod),
                 .szem_ev = *settings,
                 .berjogv = tables.berjogv.findOrBlank(settings->fogl_visz),
                 .evpar = effectiveParameters(tables.evpar, of.ho),
                 .szjatabl = tables.szjatabl.rows().values(),
                 .frameParameter = setup(tables.context, "MUNKE").text(),
                 .ber = *rows.ber,
                 .items = itemsWithTypes(tables, rows)};
    for (const Row<Eltart>& dependant : tables.eltart.rows(Eltart::by::kód, of.szekod))
        in.claimsYoungMothersExemption |= dependant->kedvtip == "4";
    // Months count from 1 and the arrays from 0: March goes to index 2, with the time record keyed
    // "03". Months after the calculated one are not filled.
    for (int month = 1; month <= in.month; ++month) {
        in.calendar[month - 1] = calendarMonth(tables.ev, month);
        in.timeRecords[month - 1] = tables.ledolgoz.findOrBlank({of.szekod, zeroPadded(month, 2)});
    }
    // Months are two-digit text, so comparing them as text gives calendar order, "09" before "10".
    // The month being calculated is left out, as it is already in ber.
    for (const Row<Ber>& record : tables.ber.rows(Ber::by::kód, of.szekod))
        if (record->ho < of.ho)
            in.earlierPay.push_back(*record);
    return in;
}

// Storing.

template <RowStruct R, typename Calculated>
void storeItems(Change& change, const std::vector<Row<R>>& rows, const std::vector<Calculated>& calculated)
{
    // The results need at least as many entries as there are rows, or the index runs past their
    // end.
    for (std::size_t index = 0; index < rows.size(); ++index)
        change.update(rows[index], [&](R& row) { row = calculated[index].item; });
}

/// A member's record stays, with a fee of 0, when the fee falls away.
void storeFundMember(Change& change, const TableOf<Bernyp>& bernyp, const PayInputs& in, const Ber& ber)
{
    const Key key{ber.szekod, ber.ho};
    if (ber.nyugdijt.isZero() && !bernyp.contains(key))
        return;
    change.update(lockOrAdd(change, bernyp, key, {.szekod = ber.szekod, .ho = ber.ho}), [&](Bernyp& member) {
        member.tagdij = ber.nyugdijt;
        member.jar_alap = ber.nyb_alap;
        member.pekod = in.szem_ev.nytag;
        member.forgalom = "00";
        member.jogcim = in.berjogv.mnyp_kod;
    });
}

void store(Change& change, const LockedRows& rows, const PayResult& result)
{
    // The whole record is replaced, so the result must also carry the fields that the calculation
    // left alone.
    change.update(rows.ber, [&](Ber& ber) { ber = result.ber; });
    storeItems(change, rows.allowances, result.items.allowances);
    storeItems(change, rows.cafeteria, result.items.cafeteria);
    storeItems(change, rows.deductions, result.items.deductions);
}

/// Gives the warnings.
std::vector<Message> calculateAndStore(Change& change, const PayTables& tables, const EmployeeMonth& of)
{
    if (!tables.ledolgoz.contains(of.key()))
        throw Failure("Nincs ledolgozás!");
    const LockedRows rows = lockMonth(change, tables, of);
    const PayInputs in = gather(tables, of, rows);
    const PayResult result = calculatePay(in);
    store(change, rows, result);
    storeFundMember(change, tables.bernyp, in, result.ber);
    return result.warnings;
}

} // namespace

PayRun szamfejt(PayTables& tables, const EmployeeMonth& of)
{
    PayRun failure = PayRun::Refused;
    std::vector<Message> warnings;
    const bool stored = tables.context.transact([&](Change& change) {
        try {
            warnings = calculateAndStore(change, tables, of);
        } catch (const LockFailure&) {
            // Rethrowing matters: were the exception swallowed here, the lambda would return
            // normally and the run would go on as a success.
            failure = PayRun::Locked;
            throw;
        }
    });
    if (!stored)
        return failure;
    // Shown once the transaction has ended, so no message waits for an answer while it is open.
    for (const Message& warning : warnings)
        tables.context.messagebox2(warning);
    return PayRun::Stored;
}

} // namespace talvoro
