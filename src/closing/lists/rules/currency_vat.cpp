/*
 * Posts the VAT of currency purchases that were booked without any. Journal rows with no VAT are
 * gathered into invoices by supplier and external number, and each invoice that the general
 * journal does not hold yet gets a voucher there. The accounts, rate and codes of that voucher
 * come from dev_afa.ini. The journal is read before the transaction; the test for treated
 * invoices, the numbering and the writing happen together inside it.
 */
#include "closing/lists/rules/currency_vat.h"

#include "ledger/rules/voucher_numbers.h"
#include "platform/desktop/ini_file.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

using Invoice = std::vector<JournalLine>;

QString settingsPath(const Context& context)
{
    const QString path = joinPath(context.torzspath, "dev_afa.ini");
    if (!fileExists(path))
        throw Failure("Nincs meg az dev_afa.ini");
    return path;
}

// Keeps the invoices in the order of their first row. The map holds positions, not pointers,
// because the vector may move its elements as it grows. An empty account lets through the rows of
// any account.
std::vector<Invoice> invoicesWithoutVat(const JournalLists& journal, const QString& account)
{
    std::vector<Invoice> invoices;
    std::map<std::pair<QString, QString>, std::size_t> places;
    for (const JournalLine& row : journal.lines()) {
        if (!row.fszsz.startsWith(account) || row.afa != 0)
            continue;
        // The current size is the position that a new invoice will take. With rows of invoices A,
        // B, A the places are 0, 1 and again 0, so the third row joins the first group.
        const auto [place, isNew] = places.try_emplace({row.szallito, row.bizszam}, invoices.size());
        if (isNew)
            invoices.emplace_back();
        invoices[place->second].push_back(row);
    }
    return invoices;
}

// A number of up to 16 characters is searched through the key; a longer one needs a pass over the
// whole table and a comparison with szlahiv. A stored row without a supplier matches any supplier.
bool isTreated(const TableOf<Xtetel>& xtetel, const JournalLine& invoice)
{
    constexpr int numberWidth = 16;
    const bool isLong = invoice.bizszam.size() > numberWidth;
    for (const Row<Xtetel>& row : isLong ? xtetel.rows() : xtetel.rows(Xtetel::by::bizonylat, invoice.bizszam))
        if ((row->szallito.isEmpty() || row->szallito == invoice.szallito)
            && (!isLong || row->szlahiv == invoice.bizszam))
            return true;
    return false;
}

// Gives two rows per account. With a base of 1000 and a rate of 10, the first debits the VAT
// account 100 and credits the account 1000; the second debits the account 1000 and credits the
// other VAT account 100. The account itself thus ends at zero, and debit and credit are both 1100.
std::vector<Xtetel> voucherOf(const Invoice& invoice, const QString& number, const QString& naplo,
                              const QString& settings)
{
    const auto setting = [&](const char* key) { return txt_sor_be(key, settings); };
    // Rows on the same account are summed first, so rounding happens once per account and not once
    // per row.
    std::map<QString, Money> bases;
    for (const JournalLine& row : invoice)
        bases[row.fszsz] += row.osszeg;

    const JournalLine& first = invoice.front();
    std::vector<Xtetel> rows;
    for (const auto& [account, base] : bases) {
        const Money vat = roundToWhole(percentOf(base, leadingNumber(setting("afa_S"))));
        rows.push_back({.szsz = setting("afaszamla_T"),
                        .tartozik = vat,
                        .eszsz = account,
                        .kovetel = base,
                        .afa = vat,
                        .afajel = setting("afajel_T"),
                        .afa_tvk = "K",
                        .afa_sor = setting("afa65_T")});
        rows.push_back({.szsz = account,
                        .tartozik = base,
                        .eszsz = setting("afaszamla_K"),
                        .kovetel = vat,
                        .afa = vat,
                        .afajel = setting("afajel_K"),
                        .afa_tvk = "T",
                        .afa_sor = setting("afa65_K")});
    }
    for (Xtetel& row : rows) {
        row.bbizszam = number;
        // Both fields take the external number, since isTreated finds the voucher by one or the
        // other on the next run.
        row.bizszam = row.szlahiv = first.bizszam;
        row.bizkelt = first.bizkelt;
        row.szoveg = "Devizás besz. ÁFA-ja";
        row.naplo = naplo;
        row.szallito = first.szallito;
    }
    return rows;
}

} // namespace

QString currencyPurchaseAccount(Context& context)
{
    QString account;
    // A Failure leaves the account as the empty string it started with.
    context.attempt([&] { account = txt_sor_be("szamla", settingsPath(context)); });
    return account;
}

bool postCurrencyVat(const JournalLists& journal, const QString& account)
{
    Context& context = journal.context;
    std::vector<Invoice> invoices = invoicesWithoutVat(journal, account);
    // Comes before the settings are read, so with nothing to post a missing dev_afa.ini is not
    // reported.
    if (invoices.empty())
        return context.refuse("Nincs ilyen tétel!");
    const QString settings = settingsPath(context);
    const Row<Fejek> head = listedHead(context, "X");
    const auto xtetel = openJournal<Xtetel>(context, *head);

    const bool stored = context.transact([&](Change& change) {
        change.flc(xtetel);
        // Treated invoices go before the numbering, so they use up no voucher number, and the size
        // left is the count in the closing message.
        std::erase_if(invoices, [&](const Invoice& invoice) { return isTreated(xtetel, invoice.front()); });
        for (const Invoice& invoice : invoices)
            for (const Xtetel& row :
                 voucherOf(invoice, issueVoucherNumber(context, change, head, Series::Short),
                           journalMark(*head), settings))
                change.add(xtetel, row);
        return !invoices.empty() || context.refuse("Nincs könyveletlen tétel!");
    });
    if (stored)
        context.messagebox2(QString("Kész %1 bizonylat a vegyes naplóban!").arg(invoices.size(), 2));
    return stored;
}

} // namespace talvoro
