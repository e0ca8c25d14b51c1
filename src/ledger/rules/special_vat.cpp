/*
 * Books special-procedure VAT for the invoices behind changed journal rows. `kulafa` reduces the
 * rows to distinct invoices, totals each invoice's base per procedure from the journal, and turns
 * each total into a pair of rows. The pairs form a new A voucher or replace the rows of the
 * invoice's earlier one, all within the caller's `Change`. Reports gather in `m_reports` until
 * `announce` shows them. Both writing methods need the table and head that `openSpecialJournal`
 * sets.
 */
#include "ledger/rules/special_vat.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/voucher_numbers.h"

namespace talvoro {

namespace {

constexpr const char* specialJournal = "atetel0";

// A row without an external number goes by its internal one. The same value is stored in
// `szlahiv`, by which `kulafa` finds the voucher again.
const QString& invoiceNumber(const PartnerRow& row)
{
    return row.bizszam.isEmpty() ? row.bbizszam : row.bizszam;
}

bool isSameInvoice(const PartnerRow& one, const PartnerRow& other)
{
    return one.szallito == other.szallito && invoiceNumber(one) == invoiceNumber(other);
}

/// The transfer account carries the base on both rows and nets to zero; the VAT stands once on each side.
std::array<Xtetel, 2> pairOf(const Kulafa& procedure, Money base, const PartnerRow& invoice)
{
    Xtetel deductible;
    deductible.bizszam = deductible.szlahiv = invoiceNumber(invoice);
    deductible.bizkelt = invoice.bizkelt;
    deductible.szallito = invoice.szallito;
    deductible.szoveg = procedure.kafanev;
    deductible.naplo = "A0";
    deductible.afa = roundToWhole(percentOf(base, procedure.kafasz));
    Xtetel payable = deductible;

    // With a base of 100 000 and a `kafasz` of 27, this row debits `taszsz` with 27 000 and
    // credits `atszsz` with 100 000. The other debits `atszsz` with 100 000 and credits `kaszsz`
    // with 27 000, so the pair balances at 127 000 a side.
    deductible.szsz = procedure.taszsz;
    payable.eszsz = procedure.kaszsz;
    deductible.tartozik = payable.kovetel = deductible.afa;
    deductible.eszsz = payable.szsz = procedure.atszsz;
    deductible.kovetel = payable.tartozik = base;

    deductible.afa_tvk = "K";
    deductible.afajel = procedure.tafajel;
    deductible.afa_sor = procedure.tafa65;
    payable.afa_tvk = "T";
    payable.afajel = procedure.kafajel;
    payable.afa_sor = procedure.kafa65;
    return {deductible, payable};
}

} // namespace

void SpecialVat::kulafa(Change& change, const TableOf<PartnerRow>& journal,
                        const std::vector<PartnerRow>& changed)
{
    // Several changed rows of one invoice must lead to a single voucher, so only the first of them
    // is kept.
    std::vector<PartnerRow> invoices;
    for (const PartnerRow& row : changed)
        if (procedureOf(row) && std::ranges::none_of(invoices, std::bind_front(isSameInvoice, row)))
            invoices.push_back(row);

    for (const PartnerRow& invoice : invoices) {
        const std::vector<Xtetel> rows = pairsFor(journal, invoice);
        if (rows.empty())
            continue;
        if (!openSpecialJournal())
            return m_books.context.messagebox2("Nem tudtam lekönyvelni a fordított ÁFA-t!");
        const auto earlier = m_atetel.findIf([&](const Xtetel& row) {
            return row.szallito == invoice.szallito && row.szlahiv == invoiceNumber(invoice);
        });
        earlier ? rewrite(change, (*earlier)->bbizszam, rows) : writeNew(change, rows);
    }
}

void SpecialVat::announce() const
{
    for (const QString& report : m_reports)
        m_books.context.messagebox2(report);
    if (!m_reports.isEmpty())
        m_books.context.run("tetel", {specialJournal});
}

std::optional<Row<Kulafa>> SpecialVat::procedureOf(const PartnerRow& row) const
{
    // An empty posting code is ruled out first, or it would match a procedure whose own code is
    // empty.
    return m_procedures.findIf(
        [&](const Kulafa& procedure) { return !row.jogcim.isEmpty() && procedure.jogcimek == row.jogcim; });
}

std::vector<Xtetel> SpecialVat::pairsFor(const TableOf<PartnerRow>& journal, const PartnerRow& invoice) const
{
    // The index has to fit the number that `invoiceNumber` falls back on. Rows found by internal
    // number may still carry an external one; `isSameInvoice` drops those.
    const Order tag = invoice.bizszam.isEmpty() ? PartnerRow::by::belső : PartnerRow::by::bizonylat;
    // Rows of 60 000 and 40 000 under one procedure give one base of 100 000, so the VAT is
    // rounded once, on the sum. The map's order also fixes the order of the pairs, which `rewrite`
    // matches to the old rows by position.
    std::map<RecordNumber, Money> baseOfProcedure;
    for (const Row<PartnerRow>& row : journal.rows(tag, invoiceNumber(invoice)))
        if (const auto procedure = procedureOf(*row); procedure && isSameInvoice(*row, invoice))
            baseOfProcedure[procedure->number()] += row->osszeg;

    std::vector<Xtetel> rows;
    for (const auto& [procedure, base] : baseOfProcedure)
        std::ranges::copy(pairOf(**m_procedures.at(procedure), base, invoice), std::back_inserter(rows));
    return rows;
}

bool SpecialVat::openSpecialJournal()
{
    m_head = m_books.fejek.findIf([](const Fejek& head) { return head.naplo == "A"; });
    return m_books.context.attempt([this] { m_atetel = nuse<Xtetel>(m_books.context, specialJournal); })
           && m_head;
}

void SpecialVat::writeNew(Change& change, std::vector<Xtetel> rows)
{
    // Drawn once, in the same `Change` as the rows, so that all pairs of the invoice share one
    // voucher number.
    const QString number = issueVoucherNumber(m_books.context, change, *m_head);
    for (Xtetel& row : rows) {
        row.bbizszam = number;
        change.add(m_atetel, row);
    }
    m_reports << "Kész " + number + " bizonylat az ÁFA naplóban!\n"
                     + "Kérem az ÁFA levonás érvényességének dátumát állítsa be!";
}

void SpecialVat::rewrite(Change& change, const QString& bbizszam, std::vector<Xtetel> rows)
{
    // The old rows are collected before any is changed, because the updates below overwrite
    // `konyvelt`, which `wasPosted` reads.
    std::vector<Row<Xtetel>> old;
    for (const Row<Xtetel>& row : m_atetel.rows(Xtetel::by::belső, bbizszam))
        old.push_back(change.rlc(row));
    const bool wasPosted =
        std::ranges::any_of(old, [](const Row<Xtetel>& row) { return row->konyvelt == "K"; });

    // Old records are reused by position. Going from two rows to four updates two and adds two,
    // which take their dates from the last old row; going from four to two removes the last two.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        Xtetel& row = rows[index];
        // The dates of a posted voucher are the bookkeeper's choice of the deduction's period.
        const Xtetel& before = *old[std::min(index, old.size() - 1)];
        row.bbizszam = bbizszam;
        row.afakelt = before.afakelt;
        if (wasPosted)
            row.bizkelt = before.bizkelt;
        if (index < old.size())
            change.update(old[index], [&](Xtetel& stored) { stored = row; });
        else
            change.add(m_atetel, row);
    }
    for (std::size_t index = rows.size(); index < old.size(); ++index)
        change.remove(old[index]);

    // The rewritten rows no longer match what was posted, so the voucher is posted again. If that
    // fails, the exception leaves before the report is added.
    if (wasPosted)
        postAgain(m_books, change, bbizszam, [&] {
            if (!postDoubleEntryVoucher(m_books, change, m_atetel, bbizszam))
                throw Cancelled();
        });
    m_reports << "Javítva a " + bbizszam + " bizonylat az ÁFA naplóban!";
}

} // namespace talvoro
