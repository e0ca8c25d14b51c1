/*
 * Carries rows of a double-entry journal into the posted items and, where a row concerns a
 * partner, into the current accounts. Posting one voucher and posting a whole journal both send
 * their rows one by one through `xkonyv`, which writes into the caller's `Change` and leaves the
 * commit to the caller. The `konyvelt` flag is set in that same `Change`, and a row that carries
 * it is passed over, so posting can be repeated.
 */
#include "ledger/rules/double_entry_posting.h"

#include "ledger/rules/current_account.h"

namespace talvoro {

namespace {

bool accountsExist(Books& books, const Xtetel& row)
{
    // An empty account passes, so a row may fill one side only.
    for (const QString& account : {row.szsz, row.eszsz}) {
        if (!account.isEmpty() && !books.sztukor.contains(account)) {
            books.context.messagebox2({"Nincs ilyen számlaszám:" + account, Icon::Plain, "Talvoro"});
            return false;
        }
    }
    return true;
}

Tetel postedItem(const Xtetel& row, const Context& context)
{
    auto item = withFieldsOf<Tetel>(row);
    // What the row already carries is kept; the context fills only blanks.
    if (item.ki.isEmpty())
        item.ki = context.fkod;
    if (item.mikor.isEmpty())
        item.mikor = context.now();
    return item;
}

struct PartnerSide {
    QString partner;
    Side side;
};

/// Where both accounts are the partner's, the side that an invoice would take counts.
std::optional<PartnerSide> partnerSideOf(const Xtetel& row)
{
    // Customers are tested first, so they win in a row that fits both kinds.
    if (!row.vevo.isEmpty() && (isCustomerAccount(row.szsz) || isCustomerAccount(row.eszsz)))
        return PartnerSide{row.vevo, isCustomerAccount(row.szsz) ? Side::Debit : Side::Credit};
    // Supplier accounts on both sides give Credit, where customer accounts on both give Debit.
    if (!row.szallito.isEmpty() && (isSupplierAccount(row.szsz) || isSupplierAccount(row.eszsz)))
        return PartnerSide{row.szallito, isSupplierAccount(row.eszsz) ? Side::Credit : Side::Debit};
    return std::nullopt;
}

Folyo currentAccountItem(const Xtetel& row, const PartnerSide& concerned, const QString& naplo)
{
    const bool isDebit = concerned.side == Side::Debit;
    Folyo item{.ceg = concerned.partner,
               .szlahiv = row.szlahiv,
               .bbizszam = row.bbizszam,
               .bizszam = row.bizszam,
               .naplo = naplo,
               .kelt = row.bizkelt,
               .fizhat = naplo.startsWith(u'N') ? row.bizkelt : Date(),
               .fizmod = "X",
               .fszsz = isDebit ? row.szsz : row.eszsz};
    setOwnAmount(item, concerned.side, isDebit ? row.tartozik : row.kovetel);
    return item;
}

/// Rows that were taken over into the opening journal may not name it.
QString journalOf(const Xtetel& row, const Table& journal)
{
    // In "ntetel" a row marked "X1" counts as "N0", while "N2" keeps its mark.
    return !row.naplo.startsWith(u'N') && journal.name() == u"ntetel" ? "N0" : row.naplo;
}

bool postEach(Books& books, Change& change, const TableOf<Xtetel>& journal, const Rows<Xtetel>& rows)
{
    bool allPosted = true;
    // `&=` does not short-circuit, so the rows after a refused one are still posted.
    for (const Row<Xtetel>& row : rows)
        allPosted &= xkonyv(books, change, journal, row);
    return allPosted;
}

} // namespace

bool xkonyv(Books& books, Change& change, const TableOf<Xtetel>& journal, const Row<Xtetel>& row)
{
    const Row<Xtetel> locked = change.rlc(row);
    if (!locked->konyvelt.isEmpty())
        return true;
    // Must precede the writes: the caller may still commit, and a refused row must leave nothing
    // behind.
    if (!accountsExist(books, *locked))
        return false;

    // An "F1" row in "ntetel" becomes "N0" here and therefore does reach the posted items.
    const QString naplo = journalOf(*locked, journal);
    // A correction only rearranges the current accounts.
    if (!naplo.startsWith(u'F'))
        change.add(books.tetel, postedItem(*locked, books.context));
    change.update(locked, [](Xtetel& posted) { posted.konyvelt = "K"; });
    if (const auto concerned = partnerSideOf(*locked)) {
        writeItem(books, change, currentAccountItem(*locked, *concerned, naplo));
    }
    return true;
}

bool postDoubleEntryVoucher(Books& books, Change& change, const TableOf<Xtetel>& journal,
                            const QString& bbizszam)
{
    return postEach(books, change, journal, journal.rows(Xtetel::by::belső, bbizszam));
}

bool postDoubleEntryJournal(Books& books, Change& change, const TableOf<Xtetel>& journal)
{
    lockForPosting(books, change, journal);
    return postEach(books, change, journal, journal.rows(Xtetel::by::belső));
}

} // namespace talvoro
