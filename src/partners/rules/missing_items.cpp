/*
 * Walks through the partner journals that have a table and reports the vouchers that never reached
 * the current accounts, looking in both the open and the settled items. It only reads and gives
 * notice.
 */
#include "partners/rules/missing_items.h"

#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"

namespace talvoro {

namespace {

bool namesPartner(const PartnerRow& row, const Fejek& head)
{
    // An S journal's `vevo` and a V journal's `szallito` are ignored; in other journals either one
    // is enough.
    return (head.naplo != u"S" && !row.vevo.isEmpty()) || (head.naplo != u"V" && !row.szallito.isEmpty());
}

void listMissingItems(Books& books, const Fejek& head)
{
    for (const Row<PartnerRow>& row : openJournal<PartnerRow>(books.context, head).rows())
        if (namesPartner(*row, head) && !books.folyo.contains(Folyo::by::bizonylat, row->bbizszam)
            && !books.folyo_z.contains(Folyo::by::bizonylat, row->bbizszam))
            books.context.notice(row->bbizszam);
}

} // namespace

void folyo_c(Context& context)
{
    Books books{context};
    for (const Row<Fejek>& head : books.fejek.rows()) {
        const JournalKind* kind = findJournalKind(head->naplo);
        // Each journal gets its own attempt and its own read. An unknown journal letter yields a
        // null kind, hence the first test.
        if (kind && kind->isPartnerJournal() && tableExists<PartnerRow>(context, journalTable(*head)))
            context.attempt([&] { context.read([&] { listMissingItems(books, *head); }); });
    }
}

} // namespace talvoro
