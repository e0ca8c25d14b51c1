/*
 * Moves current-account items that cancel out to `folyo_z`, and later from there to the year's
 * copy. `pairItems` reads the items in partner order, lets `groupsOf` cut them into groups, and
 * writes those that stay open back with fresh marks. An item has its own amount on the side that
 * `tjel` names, and the column of the other side tells how much of it is used up.
 */
#include "closing/rules/settled_items.h"

#include "ledger/rules/current_account.h"

namespace talvoro {

namespace {

using Group = std::vector<Folyo*>;

bool isDebit(const Folyo& item)
{
    return item.tjel == u"T";
}

Money debitLessCredit(const Folyo& item)
{
    // Reads the item's own side only, so the used-up amounts do not enter a balance.
    return isDebit(item) ? item.tartozik : -item.kovetel;
}

bool isInvoiceItem(const Folyo* item)
{
    return !item->naplo.isEmpty() && QStringView(u"VSN").contains(item->naplo.front());
}

void setUsedUp(Folyo& item, Money amount)
{
    if (item.tjel == u"T")
        item.kovetel = amount;
    else if (item.tjel == u"K")
        item.tartozik = amount;
}

/// The first invoice item carries all that has been paid, so the open rest stands on the invoices.
void markPayments(const Group& group)
{
    const auto invoice = std::ranges::find_if(group, isInvoiceItem);
    // Without an invoice to carry the balance, the items stay open as they are.
    if (invoice == group.end())
        return;
    Money paid;
    for (Folyo* item : group) {
        if (isInvoiceItem(item))
            continue;
        // What works against the invoice counts as positive. For a debit invoice of 1000, a credit
        // of 400 gives -(-400), so 400 is paid and 600 stays open; a further debit of 50 lowers
        // the paid amount to 350.
        paid += isDebit(**invoice) ? -debitLessCredit(*item) : debitLessCredit(*item);
        // Used up in full, because the invoice now carries this amount.
        setUsedUp(*item, ownAmount(*item));
    }
    setUsedUp(**invoice, paid);
}

bool isSettled(const Group& group)
{
    Money balance;
    for (const Folyo* item : group)
        balance += debitLessCredit(*item);
    return balance.isZero();
}

/// Of each run of one partner and invoice reference, the items on the account of the run's first.
std::vector<Group> groupsOf(std::vector<Row<Folyo>>& ordered)
{
    // The groups point into `ordered`, which must not be resized or reordered while they are in
    // use.
    std::vector<Group> groups;
    const Folyo* first = nullptr;
    for (Row<Folyo>& item : ordered) {
        // Only neighbours are compared, so the rows must come sorted by partner and invoice
        // reference.
        if (!first || item->ceg != first->ceg || item->szlahiv != first->szlahiv) {
            first = &item.fields;
            groups.emplace_back();
        }
        // An item on another account joins no group, so it stays open with nothing used up.
        if (item->fszsz == first->fszsz)
            groups.back().push_back(&item.fields);
    }
    return groups;
}

void putSettledItemsAway(Context& context, Change& change, const TableOf<Folyo>& settled)
{
    const QString copy = tablePath<Folyo>(context, "foly" + context.cegevm);
    // The copy is created the first time and added to later. Since `folyo_z` is emptied
    // afterwards, a second run does not add the same items again.
    change.addAll(context.workstation.exists(copy) ? nuse<Folyo>(context, copy) : change.create<Folyo>(copy),
                  settled);
    change.empty(settled);
    change.copy(nuse<Folyo>(context), tablePath<Folyo>(context, "folyo_n"));
}

} // namespace

void pairItems(Context& context, Change& change, const TableOf<Folyo>& folyo, const TableOf<Folyo>& folyo_z)
{
    Progress progress(context, "Folyószámla párosítás");
    std::vector<Row<Folyo>> items = folyo.rows(Folyo::by::cég).toVector();
    // Marks of an earlier run must go first, because items without a group or without an invoice
    // are not marked again below.
    for (Row<Folyo>& item : items)
        setUsedUp(item.fields, 0);

    // Goes by address, as two items can have the same contents.
    std::set<const Folyo*> settled;
    for (const Group& group : groupsOf(items)) {
        if (isSettled(group))
            settled.insert(group.begin(), group.end());
        else
            markPayments(group);
    }

    // Writing the open items afresh, in their stored order, also packs the table.
    std::vector<const Row<Folyo>*> open;
    for (const Row<Folyo>& item : items) {
        if (settled.contains(&item.fields))
            change.add(folyo_z, *item);
        else
            open.push_back(&item);
        progress.advance();
    }
    std::ranges::sort(open, {}, &Row<Folyo>::number);
    change.empty(folyo);
    for (const Row<Folyo>* item : open)
        change.add(folyo, **item);
}

void folyo_close(Context& context)
{
    const auto settled = nuse<Folyo>(context, "folyo_z", Access::Exclusive);
    // One item dated after the business year is enough to stop, before the user is asked.
    if (settled.findIf([&](const Folyo& item) { return item.kelt.year() > context.year(); }))
        throw Failure("Következő évi folyószámla tételeket találtam!\n"
                      "A következő évben hajtson végre visszakönyvelést!");
    if (context.confirm("Zárt folyószámla archiválás indulhat?")
        && context.transact([&](Change& change) { putSettledItemsAway(context, change, settled); }))
        context.status("Kész!");
}

} // namespace talvoro
