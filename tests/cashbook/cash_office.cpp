/*
 * Gives the cash-book tests an office with one customer and one supplier, and saves vouchers by
 * taking the steps of `CashVoucher` in order. All vouchers of a test share the one cash book that
 * `book` opens on first use and keeps until `closeBook`. The print helpers work on the last entry
 * of `printed`, so something must have been printed before they are called.
 */
#include "cash_office.h"

#include "cashbook/forms/entries.h"
#include "closing/lists/forms/entries.h"
#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "support/report/printed.h"

namespace talvoro::test {

CashOffice::CashOffice() : Office({addLedgerEntries, addPartnersEntries, addListEntries, addCashbookEntries})
{
    given<Vevo>({{.vkod = "VEVO1", .vneve = "Kovács és Társa Bt."}});
    given<Szallito>({{.szkod = "SZALL01", .szneve = "Anyagker Kft.", .adoszama = "11111111-2-41"}});
}

CashBook& CashOffice::book()
{
    if (!m_book)
        m_book.emplace(context);
    return *m_book;
}

void CashOffice::enter(const QString& bizszam, Date kelt, const std::vector<Line>& lines)
{
    CashVoucher voucher(book(), kelt);
    voucher.bizszam = bizszam;
    for (const Line& line : lines)
        voucher.osszeg += line.gross;
    // The total has to be complete before the lines are filled in, because saving refuses lines
    // that do not add up to it.
    voucher.takeGross();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            voucher.addLine();
        // Both codes must exist in the table, as the result is dereferenced at once. They come
        // before the partner because they settle `folyo_jel`, which decides between supplier and
        // customer.
        voucher.takeFirstCode(**voucher.codeOf(lines[index].mnem1));
        voucher.takeSecondCode(**voucher.codeOf(lines[index].mnem2), {});
        voucher.line().szoveg = lines[index].szoveg;
        if (voucher.line().folyo_jel == u"S")
            voucher.line().szkod = lines[index].partner;
        else if (voucher.line().folyo_jel == u"V")
            voucher.line().vkod = lines[index].partner;
        voucher.line().alap = lines[index].gross;
        // True marks the amount as typed, so it is taken as gross and split.
        voucher.takeBase(true);
    }
    // A failed assertion leaves only this function; the test itself runs on.
    ASSERT_TRUE(voucher.takeNumber()) << said().join(u'\n').toStdString();
    ASSERT_TRUE(voucher.save()) << said().join(u'\n').toStdString();
}

QStringList CashOffice::cashLines(const QStringList& fields)
{
    return lines(nuse<Naplo>(context), fields);
}

QString CashOffice::lastPrint()
{
    if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
        savePictures(context, printed.back(), folder + '/' + printed.back().layout);
    return printedText(context, printed.back());
}

QStringList CashOffice::printedLines(const QStringList& fields)
{
    return lastPrint(), lines(printed.back().data.rows, fields);
}

} // namespace talvoro::test
