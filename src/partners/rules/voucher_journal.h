#pragma once

#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "partners/rules/invoice_payments.h"

namespace talvoro {

/// One bank, cash, customer or supplier journal, open with its head and the books that it posts into.
class VoucherJournal {
public:
    /// `table` as in "NB0".
    VoucherJournal(Context& context, const QString& table);

    Context& context;
    Books books{context};

    /// As it is stored now.
    Row<Fejek> head() const;
    const TableOf<PartnerRow>& rows() const { return m_rows; }

    /// "P", "B", "V" or "S".
    QChar kind() const { return m_kind; }
    QString kindName() const;
    bool holdsInvoices() const { return m_kind == u'V' || m_kind == u'S'; }
    bool isInForeignCurrency() const { return !isForintJournal(*head()); }

    // What a posting code means in this journal.

    Jogcim codeOf(const QString& jogcim) const { return books.jogcim.findOrBlank(jogcim); }
    Filter usableCodes() const;
    /// Whether its amount is a `bevet` rather than a `kiad`.
    bool receives(const Jogcim& code) const { return holdsInvoices() ? m_kind == u'V' : isReceipt(code); }
    QString partnerKindOf(const Jogcim& code) const { return holdsInvoices() ? m_kind : code.folyo_jel; }
    Series seriesOf(const Jogcim& code) const;

    /// For a voucher's line or a journal's row.
    void putOnItsSide(auto& line, Money amount) const
    {
        const bool isIncome = receives(codeOf(line.jogcim));
        line.bevet = isIncome ? amount : Money();
        line.kiad = isIncome ? Money() : amount;
    }

    /// The invoice that a bank or cash row pays.
    std::optional<InvoiceKey> invoicePaidBy(const PartnerRow& row) const;
    /// Marks afresh the invoices that these rows pay or used to pay.
    void markInvoices(Change& change, const std::vector<PartnerRow>& rows) const;

    /// Counts one more voucher, whose first row has this posting code, and gives its internal number.
    QString beginVoucher(Change& change, const QString& jogcim) const;
    void addToBalance(Change& change, Money amount) const;
    void keepRate(Money rate) const;

private:
    QChar m_kind;
    RecordNumber m_head = 0;
    TableOf<PartnerRow> m_rows;
};

/// What the row does to its journal's balance.
inline Money movementOf(const PartnerRow& row)
{
    return row.bevet - row.kiad;
}

} // namespace talvoro
