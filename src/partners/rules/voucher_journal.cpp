/*
 * Binds one partner journal's table to its head record and answers what a posting code means
 * there. The constructor finds the head by the table name and keeps only its record number, so
 * each later use reads the head again through head(). Numbering, balance and invoice marks are
 * written into the caller's Change, while keepRate runs a transaction of its own.
 */
#include "partners/rules/voucher_journal.h"

namespace talvoro {

namespace {

struct KindTraits {
    char16_t letter;
    const char* name;
    QString Jogcim::*usable;
};

// One row for each kind of partner journal; `usable` points to the Jogcim field that must hold "I"
// for a code to be offered there.
constexpr KindTraits kinds[] = {
    {u'P', "Pénztár", &Jogcim::penztar},
    {u'B', "Bank", &Jogcim::bank},
    {u'V', "Vevő", &Jogcim::vevo},
    {u'S', "Szállító", &Jogcim::szallito},
};

// The kind must be one of the letters in the table, because the result of the search is
// dereferenced directly.
const KindTraits& traitsOf(QChar kind)
{
    return *std::ranges::find(kinds, kind.unicode(), &KindTraits::letter);
}

} // namespace

VoucherJournal::VoucherJournal(Context& context, const QString& table) : context(context)
{
    const auto head = books.fejek.findIf([&](const Fejek& head) {
        const JournalKind* kind = findJournalKind(head.naplo);
        return kind && kind->isPartnerJournal() && journalTable(head).compare(table, Qt::CaseInsensitive) == 0;
    });
    if (!head)
        throw Failure("Nincs ilyen napló: " + table);
    m_kind = kindOf(**head).letter;
    m_head = head->number();
    m_rows = openJournal<PartnerRow>(context, **head);
}

Row<Fejek> VoucherJournal::head() const
{
    // The record is fetched on each call, so a caller sees the counter and the balance as they
    // stand now, and a deleted head ends in a Failure.
    if (const auto head = books.fejek.at(m_head))
        return *head;
    throw Failure("A napló fejét közben törölték!");
}

QString VoucherJournal::kindName() const
{
    return traitsOf(m_kind).name;
}

Filter VoucherJournal::usableCodes() const
{
    return Filter::of<Jogcim>(
        [usable = traitsOf(m_kind).usable](const Jogcim& code) { return code.*usable == "I"; });
}

Series VoucherJournal::seriesOf(const Jogcim& code) const
{
    // Only a cash journal has a second series: its payments are numbered apart from its receipts.
    return m_kind == u'P' && !isReceipt(code) ? Series::CashPayment : Series::Main;
}

std::optional<InvoiceKey> VoucherJournal::invoicePaidBy(const PartnerRow& row) const
{
    // Nothing is paid by a row of a customer or supplier journal, nor by a code that requires no
    // invoice reference. For the rest, "V" leads to the customer's invoice and any other mark to
    // the supplier's.
    const Jogcim code = codeOf(row.jogcim);
    if (holdsInvoices() || !requiresInvoiceReference(code))
        return std::nullopt;
    return code.folyo_jel == "V" ? InvoiceKey{PartnerSide::Customer, row.vevo, row.szlahiv}
                                 : InvoiceKey{PartnerSide::Supplier, row.szallito, row.szlahiv};
}

void VoucherJournal::markInvoices(Change& change, const std::vector<PartnerRow>& rows) const
{
    for (const PartnerRow& row : rows)
        if (const std::optional<InvoiceKey> invoice = invoicePaidBy(row))
            markPaid(change, books.folyo, *invoice);
}

QString VoucherJournal::beginVoucher(Change& change, const QString& jogcim) const
{
    // The counter is raised first, and the updated head is what the number is issued from, within
    // the same Change.
    const Row<Fejek> counted = change.update(head(), [](Fejek& head) { ++head.sorszam; });
    return issueVoucherNumber(context, change, counted, seriesOf(codeOf(jogcim)));
}

void VoucherJournal::addToBalance(Change& change, Money amount) const
{
    change.update(head(), [&](Fejek& head) { head.egyenleg += amount; });
}

void VoucherJournal::keepRate(Money rate) const
{
    const auto keep = [&](Change& change) {
        change.update(head(), [&](Fejek& head) { head.arfolyam = rate; });
    };
    if (!context.transact(keep))
        throw Cancelled();
}

} // namespace talvoro
