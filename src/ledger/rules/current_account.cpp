#include "ledger/rules/current_account.h"

namespace talvoro {

void setOwnAmount(Folyo& item, Side side, Money amount)
{
    item.tjel = side == Side::Debit ? QStringLiteral("T") : QStringLiteral("K");
    (side == Side::Debit ? item.tartozik : item.kovetel) = amount;
}

Money ownAmount(const Folyo& item)
{
    return item.tjel == u"T" ? item.tartozik : item.kovetel;
}

bool isInvoiceItem(const Folyo& item)
{
    return item.naplo.startsWith(u'V') || item.naplo.startsWith(u'S') || item.naplo.startsWith(u'N');
}

std::vector<Row<Folyo>> itemsOfInvoice(const TableOf<Folyo>& folyo, QChar side, const QString& ceg,
                                       const QString& szlahiv)
{
    std::vector<Row<Folyo>> items = folyo.rows(Folyo::by::cég, {ceg, szlahiv}).toVector();
    std::erase_if(items, [&](const Row<Folyo>& item) { return !item->fszsz.startsWith(side); });
    return items;
}

Money paidOn(const Folyo& invoice, const std::vector<Row<Folyo>>& items, Money (*amountOf)(const Folyo&))
{
    Money paid;
    for (const Row<Folyo>& item : items)
        if (!isInvoiceItem(*item))
            paid += (item->tjel == u"T") == (invoice.tjel == u"T") ? -amountOf(*item) : amountOf(*item);
    return paid;
}

void markPaid(Change& change, const TableOf<Folyo>& folyo, QChar side, const QString& ceg,
              const QString& szlahiv)
{
    const std::vector<Row<Folyo>> items = itemsOfInvoice(folyo, side, ceg, szlahiv);
    const auto invoice =
        std::ranges::find_if(items, [](const Row<Folyo>& item) { return isInvoiceItem(*item); });
    if (invoice == items.end())
        return;
    // The payments are read again under the invoice's lock: another journal may have paid it meanwhile.
    change.update(*invoice, [&](Folyo& marked) {
        (marked.tjel == u"T" ? marked.kovetel : marked.tartozik) =
            paidOn(marked, itemsOfInvoice(folyo, side, ceg, szlahiv), &ownAmount);
    });
}

void markInvoiceOf(Change& change, const TableOf<Folyo>& folyo, const Folyo& item)
{
    if (!item.fszsz.isEmpty())
        markPaid(change, folyo, item.fszsz.front(), item.ceg, item.szlahiv);
}

void tetel_del(Books& books, Change& change, const QString& bbizszam)
{
    change.remove(books.tetel.rows(Tetel::by::belső, bbizszam));
    const std::vector<Folyo> removed = books.folyo.rows(Folyo::by::bizonylat, bbizszam).values();
    change.remove(books.folyo.rows(Folyo::by::bizonylat, bbizszam));
    // What the voucher paid is no longer paid, until it is posted again.
    for (const Folyo& item : removed)
        markInvoiceOf(change, books.folyo, item);
}

void folyo_vissza(Books& books, Change& change, const QString& bbizszam)
{
    for (const Row<Folyo>& own : books.folyo_z.rows(Folyo::by::bizonylat, bbizszam)) {
        for (const Row<Folyo>& item : books.folyo_z.rows(Folyo::by::cég, {own->ceg, own->szlahiv})) {
            if (item->fszsz != own->fszsz)
                continue;
            change.add(books.folyo, *change.rlc(item));
            change.remove(item);
        }
        // A settled group was put away without its marks: its invoice is paid in full again.
        markInvoiceOf(change, books.folyo, *own);
    }
}

} // namespace talvoro
