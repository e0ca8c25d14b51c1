/*
 * Times saving a cash voucher and reading it back, in a book of 200,000 lines and in one of 2,000.
 * One transaction makes the tables and codes, a second fills the book. Each run then opens the
 * book anew, enters a voucher of two lines, saves it and sums what it reads back. The first run is
 * printed apart and kept out of the ratio.
 */
#include "books_in_one_folder.h"

#include "cashbook/rules/cash_voucher.h"

#include <cstdio>

namespace talvoro::bench {
namespace {

void createTables(Context& context, Change& change)
{
    // These need only the dictionary's schema, as no code or VAT rows go into them here.
    for (const char* name : {"setup", "naplo", "vevo", "szallito", "anal", "ceg"})
        change.create(tablePath(context, context.dictionary[name]), context.dictionary[name].schema);
    const TableOf<Kkod> codes = change.create<Kkod>(tablePath<Kkod>(context));
    change.add(codes, {.mnem = "00", .jelentes = "Pénztári kifizetés", .afakod = "0", .partner = "N"});
    change.add(codes, {.mnem = "20", .jelentes = "Anyagbeszerzés", .afakod = "L", .partner = "N"});
    const TableOf<Afak> vat = change.create<Afak>(tablePath<Afak>(context));
    change.add(vat, {.kod = "L", .afanev = "27 % levonható", .szaz = 27, .irany = "L", .sor = "66"});
}

/// Vouchers of two lines each, spread over the year.
void fillCashBook(Context& context, Change& change, int lines)
{
    const TableOf<Naplo> naplo = nuse<Naplo>(context);
    change.flc(naplo);
    for (int line = 0; line < lines; ++line) {
        const int voucher = line / 2;
        change.add(naplo, {.bizszam = "P" + zeroPadded(voucher, 7),
                           .kelt = Date(2026, 1, 1) + voucher % 365,
                           .szoveg = "Anyag",
                           .mnem1 = "00",
                           .mnem2 = "20",
                           .alap = 1000,
                           .afa = 270,
                           .afajel = "L",
                           .sorszam = voucher + 1,
                           .al_biz = line % 2 + 1});
    }
}

/// What "Tárol" does, and what the browser reads when it shows the new voucher's line.
void saveAndShow(Context& context, int number)
{
    CashBook book{context};
    // The "U" keeps new numbers apart from the "P" numbers already filled in.
    const QString bizszam = "U" + QString::number(number);
    {
        CashVoucher voucher(book, Date(2026, 6, 15));
        voucher.bizszam = bizszam;
        voucher.osszeg = 2'540;
        voucher.takeGross();
        // The code is dereferenced at once, so "00" and "20" must be among the rows that
        // createTables adds.
        voucher.takeFirstCode(**voucher.codeOf("00"));
        voucher.takeSecondCode(**voucher.codeOf("20"), {});
        voucher.line().szoveg = "Anyag";
        voucher.line().alap = 1'270;
        voucher.takeBase(true);
        voucher.addLine();
        // No amount is set for this second line here; the check at the end still wants both lines
        // to come to 2,540.
        voucher.takeSecondCode(**voucher.codeOf("20"), {});
        voucher.takeBase(false);
        require(voucher.takeNumber() && voucher.save(), "the voucher is saved");
    }
    const std::vector<Row<Naplo>> shown = book.voucher(bizszam);
    // A code without a meaning adds 1, so a failed lookup gives 2,541 and the check fails.
    Money gross;
    for (const Row<Naplo>& line : shown)
        gross += line->alap + line->afa + Money(book.kkod.findOrBlank(line->mnem2).jelentes.isEmpty() ? 1 : 0);
    require(shown.size() == 2 && gross == 2'540, "the browser shows the voucher");
}

double secondsToSaveAndShow(int lines)
{
    BooksInOneFolder books;
    Context& context = books.context;
    require(context.transact([&](Change& change) { createTables(context, change); }), "the tables are made");
    require(context.transact([&](Change& change) { fillCashBook(context, change, lines); }),
            "the cash book is filled");

    // Shared by all runs, so that no number repeats: the printed run takes U0, the thirty timed
    // ones U1 to U30.
    int number = 0;
    const auto once = [&] { saveAndShow(context, number++); };
    std::printf("  the first voucher among %d lines, which builds the tags: %.3f s\n", lines, secondsOf(once));
    return bestSecondsOf(30, once);
}

const Comparison cashVoucher("cash-book voucher saved and shown: 200,000 lines over 2,000", 2, [] {
    return ratioOf(secondsToSaveAndShow(200'000), secondsToSaveAndShow(2'000));
});

} // namespace
} // namespace talvoro::bench
