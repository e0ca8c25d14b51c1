/*
 * Carries out the work on a whole journal that goes beyond entering a voucher: deleting and
 * copying rows, renumbering, turning cash invoices into receipts and computing daily balances.
 * Changes to rows, their numbers and the head's balance go through one `Change`, so that they
 * stand or fall together. `atsorszam` hands the numbering to `renumber`, and `convert` gathers
 * invoices with `cashInvoices` and shapes each receipt with `receiptFor`.
 */
#include "partners/rules/journal_upkeep.h"

#include "ledger/rules/current_account.h"
#include "ledger/rules/partner_posting.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

bool hasReceiptNumber(const PartnerRow& row)
{
    // The second character tells receipts from payments; a number too short to have one counts as
    // a payment.
    return row.bbizszam.mid(1, 1) == "B";
}

// The old serial is not compared, since the numbers are just being replaced. The receipt test
// still works on a row already renumbered, because `renumber` keeps the second character.
bool isSameVoucher(const PartnerRow& one, const PartnerRow& other)
{
    return hasReceiptNumber(one) == hasReceiptNumber(other) && one.bizkelt == other.bizkelt
           && one.vevo == other.vevo && one.szallito == other.szallito && one.bizszam == other.bizszam;
}

// Receipts and payments have separate counters in the head, which end at the last serials given.
// Two rows of one receipt, a payment and another receipt get 1, 1, 1 and 2. Only neighbouring rows
// are compared, so the order of the rows decides which ones share a number.
void renumber(Change& change, const std::vector<Row<PartnerRow>>& rows, Fejek& head, Progress& progress)
{
    head.bbizsor = head.kbizsor = 0;
    const PartnerRow* previous = nullptr;
    for (const Row<PartnerRow>& row : rows) {
        int& serial = hasReceiptNumber(*row) ? head.bbizsor : head.kbizsor;
        if (!previous || !isSameVoucher(*previous, *row))
            ++serial;
        // The serial has four places in the number; the throw abandons the renumbering begun in
        // the transaction.
        if (serial > 9999)
            throw Failure("Betelt a napló sorszáma!");
        change.update(row,
                      [&](PartnerRow& r) { r.bbizszam = "P" + r.bbizszam.mid(1, 5) + zeroPadded(serial, 4); });
        previous = &*row;
        progress.advance();
    }
}

using CustomerInvoice = std::pair<QString, QString>;

/// The first row of each, with the sum of all its rows in `osszeg`.
std::vector<PartnerRow> cashInvoices(const TableOf<PartnerRow>& invoices, Date from, Date to,
                                     std::set<CustomerInvoice> taken)
{
    std::vector<PartnerRow> found;
    for (const Row<PartnerRow>& row : invoices.rows()) {
        // The insertion into `taken` stands last, so that rows failing the other tests do not
        // enter the set. It fails both for an invoice that already has a receipt and for the
        // further rows of one already found.
        if (row->fizmod != "K" || !row->bizkelt.isBetween(from, to)
            || !taken.emplace(row->vevo, row->bizszam).second)
            continue;
        Money sum;
        // The index holds the document number alone, so rows of another customer with the same
        // number must be left out. Two rows of 1000 and 270 make one receipt of 1270.
        for (const Row<PartnerRow>& part : invoices.rows(PartnerRow::by::bizonylat, row->bizszam))
            if (part->vevo == row->vevo)
                sum += part->osszeg;
        found.emplace_back(*row).osszeg = sum;
    }
    return found;
}

PartnerRow receiptFor(const PartnerRow& invoice, const Jogcim& code, const Vevo& customer)
{
    PartnerRow receipt;
    receipt.jogcim = code.jogcim;
    receipt.bizkelt = invoice.bizkelt;
    receipt.vevo = invoice.vevo;
    // `convert` looks for this reference in the cash journal, which is how a second run passes
    // over the invoice.
    receipt.szlahiv = invoice.bizszam;
    receipt.bevet = receipt.osszeg = invoice.osszeg;
    receipt.szoveg = customer.rneve + " szla kifiz.";
    receipt.fszsz = invoice.eszsz.isEmpty() ? code.eszsz : invoice.eszsz;
    return receipt;
}

} // namespace

bool mayDelete(const VoucherJournal& journal, const PartnerRow& row)
{
    return !journal.books.folyo_z.contains(Folyo::by::bizonylat, row.bbizszam)
           || journal.context.refuse("Nem törölhető, mert a zárt folyószámlában van a bizonylat egy sora!");
}

void repostAfterDeletion(VoucherJournal& journal, Change& change, const PartnerRow& deleted)
{
    const Row<Fejek> head = change.rlc(journal.head());
    // The deleted row goes in first, because it may have paid an invoice that no remaining row
    // names, and that invoice's paid amount must be brought up to date too.
    std::vector<PartnerRow> voucher{deleted};
    for (const Row<PartnerRow>& row : journal.rows().rows(PartnerRow::by::belső, deleted.bbizszam)) {
        voucher.push_back(*row);
        // An online invoice that nobody has confirmed keeps its "N".
        if (row->konyvelt == "K")
            change.update(row, [](PartnerRow& r) { r.konyvelt.clear(); });
    }
    postAgain(journal.books, change, deleted.bbizszam,
              [&] { postPartnerVoucher(journal.books, change, *head, deleted.bbizszam); });
    // Comes after the reposting, so that the invoices are marked from the voucher's new items.
    journal.markInvoices(change, voucher);
    if (!journal.holdsInvoices())
        felsum(journal, change);
}

void registerCopy(const VoucherJournal& journal, Change& change, PartnerRow& copy, const PartnerRow& source)
{
    // A forint row holds its amount twice, and the form shows only one of the two.
    if (!journal.isInForeignCurrency()) {
        // An untouched `osszeg` beside a changed movement means that the user edited the other
        // field. If 1000 was copied and `bevet` became 1500, `osszeg` follows to 1500; if `osszeg`
        // itself was edited, it wins and is put on its side below.
        if (copy.osszeg == source.osszeg && movementOf(copy) != movementOf(source))
            copy.osszeg = copy.bevet + copy.kiad;
        journal.putOnItsSide(copy, copy.osszeg);
    }
    copy.konyvelt.clear();
    copy.bbizszam = journal.beginVoucher(change, copy.jogcim);
    // The balance takes the movement, so the amount must already be on its final side.
    journal.addToBalance(change, movementOf(copy));
}

void felsum(const VoucherJournal& journal, Change& change)
{
    change.update(journal.head(), [&](Fejek& head) {
        head.egyenleg = 0;
        for (const Row<PartnerRow>& row : journal.rows().rows().only(&PartnerRow::bevet, &PartnerRow::kiad))
            head.egyenleg += movementOf(*row);
    });
}

bool atsorszam(const VoucherJournal& journal)
{
    return journal.context.transact([&](Change& change) {
        change.flc(journal.rows());
        // All rows are gathered first, so that one posted row or one with the bare code stops the
        // work before any number changes.
        const std::vector<Row<PartnerRow>> rows = journal.rows().rows().toVector();
        if (std::ranges::any_of(rows,
                                [](auto& row) { return !row->konyvelt.isEmpty() || row->jogcim == bareCode; }))
            throw Failure("Könyvelj vissza!", Failure::Severity::Warning);
        Progress progress(journal.context, "Átsorszámozás", std::ssize(rows));
        change.update(journal.head(), [&](Fejek& head) { renumber(change, rows, head, progress); });
        journal.context.messagebox2("Átsorszámozás kész!\nNyomtassa ki újból a bizonylatokat!",
                                    Icon::Information);
    });
}

bool convert(const VoucherJournal& cash, Date from, Date to, const QString& jogcim)
{
    Context& context = cash.context;
    if (jogcim.isEmpty())
        return context.refuse("Jogcímkódot kérek!");
    const bool converted = context.transact([&](Change& change) {
        const TableOf<PartnerRow> invoices(nuse(context, context.dictionary["vtetel"], "nv0"));
        const TableOf<Vevo> customers = nuse<Vevo>(context);
        change.rlc(cash.head());
        // Holds the customer and reference of each row already in the cash journal.
        std::set<CustomerInvoice> taken;
        for (const Row<PartnerRow>& row : cash.rows().rows())
            taken.emplace(row->vevo, row->szlahiv);
        for (const PartnerRow& invoice : cashInvoices(invoices, from, to, std::move(taken))) {
            PartnerRow receipt = receiptFor(invoice, cash.codeOf(jogcim), customers.findOrBlank(invoice.vevo));
            receipt.bbizszam = issueVoucherNumber(context, change, cash.head());
            change.add(cash.rows(), receipt);
            // The head's balance grows with each receipt, so no recount with `felsum` is needed
            // afterwards.
            cash.addToBalance(change, receipt.bevet);
        }
    });
    if (converted)
        context.messagebox2("Konvertálás kész!", Icon::Information);
    return converted;
}

Scratch<CashDay> kado(const VoucherJournal& cash)
{
    // The map keeps the days in date order, which the running balances below depend on.
    std::map<Date, CashDay> days;
    cash.context.read([&] {
        for (const Row<PartnerRow>& row : cash.rows().rows()) {
            if (row->bizkelt < Date(2006, 9, 1)) {
                days[row->bizkelt].sbevet += row->bevet;
                days[row->bizkelt].skiad += row->kiad;
            }
        }
    });

    Scratch<CashDay> q2;
    Money balance, balances, movement;
    // The divisor counts days that have rows, not calendar days. Movements of +100 and then -40
    // give closing balances of 100 and 60, whose averages are 100 and 80, while the average
    // movement, taken without sign, is 100 and then 70.
    for (auto& [date, day] : days) {
        const int ordinal = q2.recordCount() + 1;
        day.bizkelt = date;
        day.napi = day.sbevet - day.skiad;
        day.hegyen = balance += day.napi;
        day.snapi = balances += day.hegyen;
        day.anze = roundToCurrency(Fraction(balances) / ordinal);
        day.ankf = roundToCurrency(Fraction(movement += abs(day.napi)) / ordinal);
        q2.append(day);
    }
    return q2;
}

} // namespace talvoro
