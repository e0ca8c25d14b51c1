/*
 * Types vouchers into a journal as a form would, saves them by the partners' rules and checks the
 * books after each voucher it saves, changes or deletes. The methods that store open a journal of
 * their own from the shared context, so an earlier step reaches a later one through the stored
 * tables. A failed ASSERT leaves just the helper it stands in, and the test that called it goes
 * on.
 */
#include "partners/vouchers/voucher_office.h"

#include "partners/rules/journal_upkeep.h"

namespace talvoro::test {

VoucherOffice::VoucherOffice() : Office({addLedgerEntries, addPartnersEntries})
{
    given<Vevo>({{.vkod = "A", .vneve = "Alma Kft.", .rneve = "Alma", .fiznap = 8, .fizmod = "U"},
                 {.vkod = "AB", .vneve = "Ablak Bt.", .szszam = "315", .fizmod = "K"}});
    given<Szallito>({{.szkod = "A", .szneve = "Acél Zrt.", .rszneve = "Acél", .fiznap = 30, .fizmod = "U"}});
    // Each call is kept as one string, the form's name and then its arguments, as "tetel|atetel0".
    // The name is captured by copy because the loop variable is gone by the time the form is
    // opened.
    for (const QString form : {"tetel", "kisertek", "eszkoz", "nlista1", "leker"}) {
        context.catalogue.add(form, [this, form](Context&, const Arguments& arguments) {
            QStringList words{form};
            for (int index = 0; index < arguments.size(); ++index)
                words << arguments[index].text();
            opened << words.join(u'|');
        });
    }
}

void VoucherOffice::type(Voucher& voucher, const TypedLine& line)
{
    // The code comes first, since the line's folyo_jel, read next, tells a customer from a
    // supplier. An empty partner leaves the one the line already has.
    voucher.takeCode(voucher.journal.codeOf(line.code));
    if (!line.partner.isEmpty() && voucher.line().folyo_jel == "V")
        voucher.takeCustomer(voucher.vevo.findOrBlank(line.partner));
    else if (!line.partner.isEmpty())
        voucher.takeSupplier(voucher.szallito.findOrBlank(line.partner));
    voucher.line().szlahiv = line.reference;
    voucher.line().osszeg = line.amount;
    voucher.takeAmount();
}

Voucher VoucherOffice::typed(VoucherJournal& journal, const QString& number,
                             const std::vector<TypedLine>& lines)
{
    Voucher voucher(journal, journal.context.today());
    voucher.bizszam = number;
    for (const TypedLine& line : lines) {
        // A new voucher already has its first line.
        if (&line != &lines.front())
            voucher.addLine();
        type(voucher, line);
    }
    return voucher;
}

void VoucherOffice::enter(const QString& table, const QString& number, const std::vector<TypedLine>& lines)
{
    VoucherJournal journal(context, table);
    const Voucher voucher = typed(journal, number, lines);
    ASSERT_EQ(checkVoucher(voucher).value_or(Refusal()).message, "");
    // said() runs here only when the save fails, so the messages of a successful save are left for
    // the test to check.
    ASSERT_TRUE(saveVoucher(voucher)) << said().join(u'\n').toStdString();
    expectSoundBooks();
}

void VoucherOffice::modify(const QString& table, RecordNumber row, const TypedLine& line)
{
    VoucherJournal journal(context, table);
    Voucher voucher(journal, *journal.rows().at(row));
    type(voucher, line);
    ASSERT_TRUE(saveVoucher(voucher));
    expectSoundBooks();
}

void VoucherOffice::remove(const QString& table, RecordNumber number)
{
    VoucherJournal journal(context, table);
    const Row<PartnerRow> row = *journal.rows().at(number);
    // The deletion and the reposting are one transaction; the copy of the row still tells the
    // reposting what was deleted.
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.remove(row);
        repostAfterDeletion(journal, change, *row);
    }));
    expectSoundBooks();
}

void VoucherOffice::setCurrency(const QString& table, const QString& currency, Money rate)
{
    const VoucherJournal journal(context, table);
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(journal.head(), [&](Fejek& head) {
            head.deviza = currency;
            head.arfolyam = rate;
        });
    }));
}

QStringList VoucherOffice::rowsOf(const QString& table, const QString& fields)
{
    return lines(nuse(context, *context.dictionary.describing(table), table), fields.split(u' '));
}

void VoucherOffice::expectSoundBooks()
{
    Money difference;
    // The sums run over whole tables, so this may be called after several vouchers or before the
    // first.
    for (const Tetel& item : stored<Tetel>())
        difference += item.tartozik - item.kovetel;
    EXPECT_EQ(difference, 0);
    for (const char* table : {"nb0", "np0"}) {
        Money balance;
        for (const PartnerRow& row : stored<PartnerRow>(table))
            balance += movementOf(row);
        EXPECT_EQ(VoucherJournal(context, table).head()->egyenleg, balance) << table;
    }
}

} // namespace talvoro::test
