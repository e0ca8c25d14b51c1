/*
 * Finds a partner's unpaid invoices among the open items and lets a payment be divided among them.
 * The free functions query the item table directly, with the account's first digit separating
 * customers from suppliers. `InvoiceSelection` works on its own copy in `q0`, where `kell` is the
 * mark and `marad` the amount to pay; its methods change both through `set`, which keeps the total
 * in step.
 */
#include "partners/rules/invoice_payments.h"

#include "ledger/rules/current_account.h"

namespace talvoro {

namespace {

/// The first digit of the side's accounts.
QChar digitOf(PartnerSide side)
{
    return QChar(static_cast<char16_t>(side));
}

bool isOn(PartnerSide side, const Folyo& item)
{
    return item.fszsz.startsWith(digitOf(side));
}

std::vector<Row<Folyo>> itemsOf(const TableOf<Folyo>& folyo, const InvoiceKey& key)
{
    return itemsOfInvoice(folyo, digitOf(key.side), key.ceg, key.szlahiv);
}

} // namespace

// The invoice amount and the part already paid change columns with the side. A customer item with
// `tartozik` 1000 and `kovetel` 400 gives `brutto` 1000 and `reszlet` 400, so 600 remains; for a
// supplier the two columns are read the other way round.
std::vector<OpenInvoice> openInvoices(const TableOf<Folyo>& folyo, PartnerSide side, const QString& partner)
{
    const bool ofCustomer = side == PartnerSide::Customer;
    std::vector<OpenInvoice> invoices;
    for (const Row<Folyo>& item : folyo.rows(Folyo::by::cég, partner.isEmpty() ? Key() : Key(partner))) {
        // Equal sides mean that nothing remains to be paid, so later divisions by the remainder do
        // not meet a zero from here.
        if (item->tartozik == item->kovetel || item->fizhat.isEmpty() || !isOn(side, *item))
            continue;
        OpenInvoice& invoice = invoices.emplace_back(withFieldsOf<OpenInvoice>(*item));
        invoice.szszam = item->szlahiv;
        invoice.szkelt = item->kelt;
        invoice.brutto = ofCustomer ? item->tartozik : item->kovetel;
        invoice.reszlet = ofCustomer ? item->kovetel : item->tartozik;
    }
    return invoices;
}

Money paidInCurrency(const TableOf<Folyo>& folyo, const InvoiceKey& key)
{
    const std::vector<Row<Folyo>> items = itemsOf(folyo, key);
    const auto invoice =
        std::ranges::find_if(items, [](const Row<Folyo>& item) { return isInvoiceItem(*item); });
    // Without an invoice item among the open items there is nothing to measure payments against,
    // and the result is zero.
    return invoice == items.end() ? Money()
                                  : paidOn(**invoice, items, [](const Folyo& item) { return item.deviza_ert; });
}

void markPaid(Change& change, const TableOf<Folyo>& folyo, const InvoiceKey& key)
{
    markPaid(change, folyo, digitOf(key.side), key.ceg, key.szlahiv);
}

bool isKnownInvoice(const TableOf<Folyo>& folyo, const InvoiceKey& key, const QString& payingVoucher)
{
    // The paying voucher's own item carries the same reference; if it counted, a mistyped
    // reference would look known once the voucher had been posted.
    return std::ranges::any_of(itemsOf(folyo, key),
                               [&](const Row<Folyo>& item) { return item->bbizszam != payingVoucher; });
}

InvoiceSelection::InvoiceSelection(const std::vector<OpenInvoice>& invoices) : q0(invoices)
{
    q0.setOrder(OpenInvoice::by::számla);
    q0.first();
    for (const OpenInvoice& invoice : invoices)
        m_outstanding += remainingOf(invoice);
}

void InvoiceSelection::mark(RecordNumber number, bool marked)
{
    // A number that is no longer there is passed over. Marking a row again restores the full
    // remainder, even after `pay` has lowered it.
    if (const auto row = q0.at(number))
        set(*row, marked, marked ? remainingOf(**row) : Money());
}

void InvoiceSelection::markAll(const std::function<bool(bool)>& marked)
{
    // The callback receives each row's old mark, so one function can set, clear or invert them.
    for (const Row<OpenInvoice>& row : q0.rows())
        mark(row.number(), marked(row->kell != 0));
}

bool InvoiceSelection::pay(RecordNumber number, Money amount)
{
    const Row<OpenInvoice> row = q0.at(number).value();
    // A credit note's remainder is negative, and so is a part of it.
    const Money remaining = remainingOf(*row);
    // With 500 remaining, 600 does not fit and 500 is taken. With -500 remaining, -200 fits, but
    // -600 and 100 do not, and -500 is taken.
    const bool fits = remaining < 0 ? amount >= remaining && amount <= 0 : amount <= remaining;
    // An unmarked row keeps having no amount, whatever the result says.
    if (row->kell != 0)
        set(row, true, fits ? amount : remaining);
    return fits;
}

std::vector<OpenInvoice> InvoiceSelection::marked() const
{
    std::vector<OpenInvoice> invoices = q0.rows(OpenInvoice::by::számla).values();
    std::erase_if(invoices, [](const OpenInvoice& invoice) { return invoice.kell == 0; });
    return invoices;
}

void InvoiceSelection::set(const Row<OpenInvoice>& row, bool marked, Money amount)
{
    OpenInvoice invoice = *row;
    // The old amount must leave the total before it is overwritten below: going from 300 to 200
    // changes the total by -100.
    m_total += amount - invoice.marad;
    invoice.kell = marked ? 1 : 0;
    invoice.marad = amount;
    q0.replace(row.number(), invoice);
}

} // namespace talvoro
