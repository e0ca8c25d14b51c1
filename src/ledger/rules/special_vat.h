#pragma once

#include "ledger/rules/books.h"
#include "ledger/rules/journals.h"
#include "rows/kulafa.h"

namespace talvoro {

/// The special VAT procedures, chiefly the reverse charge: the invoice holds no VAT, and the buyer books it as
/// payable and as deductible at once, in a voucher of the A journal.
class SpecialVat {
public:
    explicit SpecialVat(Books& books) : m_books(books) {}

    /// Gives each invoice that `changed` rows belong or belonged to one A voucher, with a pair of rows for each
    /// procedure that its rows in `journal` now call for. Rows of other posting codes are passed over.
    void kulafa(Change& change, const TableOf<PartnerRow>& journal, const std::vector<PartnerRow>& changed);

    /// After the commit: tells the user what was written, and opens the A journal for the deduction's date.
    void announce() const;

private:
    std::optional<Row<Kulafa>> procedureOf(const PartnerRow& row) const;
    std::vector<Xtetel> pairsFor(const TableOf<PartnerRow>& journal, const PartnerRow& invoice) const;
    bool openSpecialJournal();
    void writeNew(Change& change, std::vector<Xtetel> rows);
    void rewrite(Change& change, const QString& bbizszam, std::vector<Xtetel> rows);

    Books& m_books;
    const TableOf<Kulafa> m_procedures = nuse<Kulafa>(m_books.context);
    TableOf<Xtetel> m_atetel;
    std::optional<Row<Fejek>> m_head;
    QStringList m_reports;
};

} // namespace talvoro
