#pragma once

#include "platform/table/change.h"
#include "rows/folyo.h"
#include "rows/open_invoice.h"

// Invoices in the current accounts, as the bank and cash vouchers that pay them see them.

namespace talvoro {

/// A customer and a supplier may share a code, so the first digit of the account tells their items apart.
enum class PartnerSide : char16_t { Customer = u'3', Supplier = u'4' };

struct InvoiceKey {
    PartnerSide side;
    QString ceg;
    QString szlahiv;

    friend bool operator==(const InvoiceKey&, const InvoiceKey&) = default;
};

/// The partner's invoices that are not paid in full; every partner's for an empty code.
std::vector<OpenInvoice> openInvoices(const TableOf<Folyo>& folyo, PartnerSide side, const QString& partner);

inline Money remainingOf(const OpenInvoice& invoice)
{
    return invoice.brutto - invoice.reszlet;
}

/// The invoice's payments in the foreign currency.
Money paidInCurrency(const TableOf<Folyo>& folyo, const InvoiceKey& key);

/// Writes what has been paid on the invoice, as the open items have it now, onto its item's opposite side.
void markPaid(Change& change, const TableOf<Folyo>& folyo, const InvoiceKey& key);

/// Whether any voucher but the paying one has an open item of the invoice.
bool isKnownInvoice(const TableOf<Folyo>& folyo, const InvoiceKey& key, const QString& payingVoucher);

/// The invoices among which the user marks those that a payment settles. An unmarked one has no amount.
class InvoiceSelection {
public:
    explicit InvoiceSelection(const std::vector<OpenInvoice>& invoices);

    /// In the order of their references.
    Scratch<OpenInvoice> q0;

    /// A marked invoice is paid in full, until `pay` lowers the amount.
    void mark(RecordNumber number, bool marked);
    void markAll(const std::function<bool(bool wasMarked)>& marked);
    /// False when the amount is more than what remains, which is then taken instead.
    [[nodiscard]] bool pay(RecordNumber number, Money amount);

    Money outstanding() const { return m_outstanding; }
    Money total() const { return m_total; }
    std::vector<OpenInvoice> marked() const;

private:
    void set(const Row<OpenInvoice>& row, bool marked, Money amount);

    Money m_outstanding;
    Money m_total;
};

} // namespace talvoro
