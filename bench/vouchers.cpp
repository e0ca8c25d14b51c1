/*
 * Measures whether saving a voucher slows down as the books grow, from a thousand posted items to
 * a million. secondsToSave makes the tables, opens the journal, fills the books and then saves one
 * payment after another. Each save pays an invoice of the next customer, so no save meets a
 * customer whose invoices an earlier one has changed.
 */
#include "books_in_one_folder.h"

#include "partners/rules/voucher_save.h"

#include <cstdio>

namespace talvoro::bench {
namespace {

constexpr int invoicesPerCustomer = 10;

void createTables(Context& context, Change& change)
{
    for (const char* name :
         {"setup", "sztukor", "tetel", "folyo", "vevo", "szallito", "afak", "idoszak", "kulafa"})
        change.create(tablePath(context, context.dictionary[name]), context.dictionary[name].schema);
    change.create<Folyo>(tablePath<Folyo>(context, "folyo_z"));
    change.create<PartnerRow>(tablePath<PartnerRow>(context, "nb0"));
    // These two rows fit the later steps: journal B with 0 belongs to the vouchers being saved,
    // and VB is the code that payAnInvoice takes. Its account 311 is the one on which fillBooks
    // opens the invoices.
    change.add(change.create<Fejek>(tablePath<Fejek>(context)), {.naplo = "B", .bkod = "0", .fszsz = "384"});
    change.add(change.create<Jogcim>(tablePath<Jogcim>(context)), {.jogcim = "VB",
                                                                   .szoveg = "Befizetés",
                                                                   .konyvelni = "K",
                                                                   .irany = "N",
                                                                   .szlahiv_k = "K",
                                                                   .folyo_jel = "V",
                                                                   .eszsz = "311"});
}

/// As many journal rows and open invoices as posted items.
void fillBooks(VoucherJournal& journal, Change& change, int items)
{
    Books& books = journal.books;
    for (const Table& table : std::initializer_list<Table>{books.tetel, books.folyo, journal.rows()})
        change.flc(table);
    // Ten consecutive items share a customer: items 0 to 9 belong to customer 0, item 10 starts
    // customer 1. A thousand items thus give 100 customers and a million give 100,000. The dates
    // start over after 365 items.
    for (int item = 0; item < items; ++item) {
        const QString number = "V" + zeroPadded(item, 9);
        const Date date = Date(2026, 1, 1) + item % 365;
        change.add(books.tetel,
                   {.bbizszam = number, .bizszam = number, .bizkelt = date, .tartozik = 1000, .kovetel = 1000});
        change.add(journal.rows(), {.bbizszam = number, .bizszam = number, .bizkelt = date, .konyvelt = "K"});
        change.add(books.folyo, {.ceg = QString::number(item / invoicesPerCustomer),
                                 .szlahiv = number,
                                 .bbizszam = number,
                                 .naplo = "V0",
                                 .fizhat = date,
                                 .fszsz = "311",
                                 .tjel = "T",
                                 .tartozik = 1000});
    }
}

// The customer must be one that fillBooks made and must still have an open invoice, because at(0)
// takes the first one offered. The number K with the customer is new as long as no customer comes
// twice.
void payAnInvoice(VoucherJournal& journal, int customer)
{
    Voucher voucher(journal, Date(2026, 6, 15));
    voucher.bizszam = "K" + QString::number(customer);
    voucher.warnOfRepeatedNumber();
    voucher.takeCode(journal.codeOf("VB"));
    voucher.line().vevo = QString::number(customer);
    voucher.payInFull(voucher.offeredInvoices().invoices.at(0));
    // checkVoucher returns something true when it objects, and then saveVoucher is not called.
    require(!checkVoucher(voucher) && saveVoucher(voucher), "the voucher is saved");
}

double secondsToSave(int items)
{
    BooksInOneFolder books;
    Context& context = books.context;
    // The tables are committed first, because the journal is opened on them before the second
    // transaction fills them.
    require(context.transact([&](Change& change) { createTables(context, change); }), "the tables are made");
    VoucherJournal journal(context, "nb0");
    require(context.transact([&](Change& change) { fillBooks(journal, change, items); }),
            "the books are filled");

    // The counter runs on through the first save and the 30 timed ones, which use customers 0 to
    // 30, well within the 100 of the smaller books.
    int customer = 0;
    const auto save = [&] { payAnInvoice(journal, customer++); };
    // The first save is timed and printed apart, so that building the tags does not count in the
    // result.
    std::printf("  the first save among %d items, which builds the tags: %.3f s\n", items, secondsOf(save));
    return bestSecondsOf(30, save);
}

const Comparison voucherSave("voucher saved: a million posted items over a thousand", 2,
                             [] { return ratioOf(secondsToSave(1'000'000), secondsToSave(1'000)); });

} // namespace
} // namespace talvoro::bench
