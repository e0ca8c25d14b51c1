#include "ledger/rules/current_account.h"

#include <QScopeGuard>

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

/// A voucher's open items while it is posted again, those that the posting has not written again yet.
struct EarlierItems {
    std::vector<Row<Folyo>> items;

    /// Writes the posted item over the earlier one of the same partner, invoice reference and account, by which
    /// the invoice's payments find each other.
    bool writeOver(Change& change, const Folyo& posted)
    {
        const auto same = std::ranges::find_if(items, [&](const Row<Folyo>& earlier) {
            return earlier->bbizszam == posted.bbizszam && earlier->ceg == posted.ceg
                   && earlier->szlahiv == posted.szlahiv && earlier->fszsz == posted.fszsz;
        });
        if (same == items.end())
            return false;
        change.update(*same, [&](Folyo& stored) { stored = posted; });
        items.erase(same);
        return true;
    }

    bool holds(RecordNumber number) const
    {
        return std::ranges::any_of(items, [&](const Row<Folyo>& item) { return item.number() == number; });
    }
};

void postAgain(Books& books, Change& change, const QString& bbizszam, const std::function<void()>& post)
{
    change.remove(books.tetel.rows(Tetel::by::belső, bbizszam));
    EarlierItems earlier;
    for (const Row<Folyo>& item : books.folyo.rows(Folyo::by::bizonylat, bbizszam))
        earlier.items.push_back(change.rlc(item));
    {
        EarlierItems* const outer = std::exchange(books.earlierItems, &earlier);
        const auto restore = qScopeGuard([&] { books.earlierItems = outer; });
        post();
    }
    for (const Row<Folyo>& item : earlier.items)
        change.remove(item);
    // What the voucher paid through them is no longer paid.
    for (const Row<Folyo>& item : earlier.items)
        markInvoiceOf(change, books.folyo, *item);
}

void writeItem(Books& books, Change& change, const Folyo& item)
{
    if (!books.earlierItems || !books.earlierItems->writeOver(change, item))
        change.add(books.folyo, item);
    // An invoice shows what has been paid on it, also when its payment was posted first.
    markInvoiceOf(change, books.folyo, item);
}

bool isEarlierItem(const Books& books, RecordNumber number)
{
    return books.earlierItems && books.earlierItems->holds(number);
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
