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

void tetel_del(Books& books, Change& change, const QString& bbizszam)
{
    change.remove(books.tetel.rows(Tetel::by::belső, bbizszam));
    change.remove(books.folyo.rows(Folyo::by::bizonylat, bbizszam));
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
    }
}

} // namespace talvoro
