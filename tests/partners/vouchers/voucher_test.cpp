/*
 * Takes vouchers of the supplier, customer, bank and cash journals (ns0, nv0, nb0, np0) through
 * typing, checking and saving, and compares what is stored and told with worked amounts. Invoices
 * and payments meet in folyo, where an invoice's item also carries the sum paid on it. Every test
 * has a fixture of its own, so journal rows count from 1, and its steps build on each other in
 * order. said() hands over what was told since its last call, so one check also clears the way for
 * the next.
 */
#include "partners/vouchers/voucher_office.h"

#include "ledger/rules/double_entry_posting.h"
#include "partners/rules/external_number.h"
#include "partners/rules/voucher_history.h"
#include "rows/idoszak.h"

#include <sys/wait.h>
#include <unistd.h>

namespace talvoro::test {
namespace {

using Vouchers = VoucherOffice;
using testing::UnorderedElementsAre;

TEST(ExternalNumber, CountsTheSerialUp)
{
    // Leading zeros and width are kept, so "999" turns over to "000", but a serial after the year
    // may grow: "2024/99" gives "2024/100". A leading "24" or "2024" before a slash is the year
    // given and stays, while "23" is not that year and is itself counted up. A number without
    // digits comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {{"0099", "0100"},        {"999", "000"},
                                                         {"123/A", "124/A"},      {"SZ-0012", "SZ-0013"},
                                                         {"24/15", "24/16"},      {"INV-A", "INV-A"},
                                                         {"2024/99", "2024/100"}, {"2024", "2025"},
                                                         {"23/15", "24/15"},      {"", ""}};
    for (const auto& [number, next] : cases)
        EXPECT_EQ(nextExternalNumber(number, "2024"), next);
}

TEST_F(Vouchers, TheAmountBoxAndTheVatListSplitAlike)
{
    setCurrency("ns0", "EUR", 250);
    VoucherJournal journal(context, "ns0");
    // At a rate of 250, 100 makes 25 000 forints. The purchase holds 27% VAT within that: 25 000 *
    // 27 / 127 is 5315 rounded, which leaves 19 685 as the base. Under reverse charge the whole 25
    // 000 is base. 0.01 makes 2.5 forints, rounded up to 3.
    const std::tuple<QString, Money, const char*> cases[] = {
        {code::purchase, 100, "19685|5315|100"},
        {code::reverseCharge, 100, "25000|0|100"},
        {code::reverseCharge, 0.01_m, "3|0|0.01"}, // half a forint makes no VAT
    };
    for (const auto& [jogcim, amount, split] : cases) {
        Voucher voucher = typed(journal, "1", {{jogcim, amount, "A"}});
        const auto shown = [&] { return lines(Scratch<Bbiz>(voucher.lines), {"alap", "afa", "kiad"}); };
        EXPECT_THAT(shown(), ElementsAre(split));
        // Choosing the VAT code splits the amount again, and must not move a forint from what the
        // amount box gave.
        voucher.takeVatCode();
        EXPECT_THAT(shown(), ElementsAre(split));
        voucher.beginNext();
        // The emptied line has to carry the journal's rate again, or the next voucher's amounts
        // could not be converted.
        EXPECT_EQ(voucher.line().arfolyam, 250);
    }
}

TEST_F(Vouchers, TheDayMustBeInTheMonth)
{
    VoucherJournal journal(context, "np0");
    Voucher voucher(journal, {2026, 2, 10});
    // February 2026 has 28 days, so 29 is the first day to be refused and 28 the last to be taken.
    voucher.day = 29;
    EXPECT_FALSE(voucher.takeDay());
    EXPECT_THAT(said(), ElementsAre("Hibás nap: „29”! A(z) 2026.02. hónap 28 napos."));
    voucher.day = 28;
    EXPECT_TRUE(voucher.takeDay());
    EXPECT_EQ(voucher.ekelt, Date(2026, 2, 28));
}

TEST_F(Vouchers, EachRefusalNamesItsFault)
{
    VoucherJournal journal(context, "ns0");
    // Each function spoils one thing in a voucher that would otherwise pass. line() is the current
    // line, here the second, so a fault there must be found although the first line is sound. The
    // added line has no code yet, and "454" is the suppliers' account that already stands on the
    // line's other side.
    const std::pair<const char*, std::function<void(Voucher&)>> cases[] = {
        {"Nincs bizonylatszám!", [](Voucher& v) { v.bizszam.clear(); }},
        {"Nincs bizonylat kelt!", [](Voucher& v) { v.bizkelt = {}; }},
        {"Rossz a dátum éve!",
         [](Voucher& v) {
             // The last day before the office's year, 2026.
             v.bizkelt = {2025, 12, 31};
         }},
        {"Nincs jogcímkód!", [](Voucher& v) { v.addLine(); }},
        {"Nulla az összeg!", [](Voucher& v) { v.line().osszeg = 0; }},
        {"Nincs kontírszám, csak összeg!", [](Voucher& v) { v.line().fszsz.clear(); }},
        {"Tartozik és követel számla egyezik!", [](Voucher& v) { v.line().fszsz = "454"; }},
        {"Nincs bizonylatszöveg!", [](Voucher& v) { v.line().szoveg.clear(); }},
        {"Nincs ÁFA kontírszám!", [](Voucher& v) { v.line().aszsz.clear(); }},
        {"Nincs szállítókód!", [](Voucher& v) { v.line().szallito.clear(); }},
        // The partner is asked for only after every other check of the line.
        {"Nincs ÁFA kontírszám!",
         [](Voucher& v) {
             // Two faults at once: the message shows which check comes first.
             v.line().aszsz.clear();
             v.line().szallito.clear();
         }},
    };
    for (const auto& [message, spoil] : cases) {
        // The second line is typed without a partner and takes over the first one's, so the
        // supplier check passes until a case clears it.
        Voucher voucher = typed(journal, "1", {{code::purchase, 127, "A"}, {code::purchase, 254}});
        spoil(voucher);
        EXPECT_EQ(checkVoucher(voucher).value_or(Refusal()).message, message);
    }
}

TEST_F(Vouchers, AFurtherLineKeepsThePartnersAccountAndTerms)
{
    // Only the first line names the customer. Both lines end in one item of 1270 + 127 = 1397, on
    // account 315 and with terms "K" from the row of "AB".
    enter("nv0", "SZ1", {{code::sale, 1270, "AB"}, {code::sale, 127}});
    EXPECT_THAT(rowsOf("folyo", "ceg fszsz fizmod tartozik"), ElementsAre("AB|315|K|1397"));
}

TEST_F(Vouchers, ATypedVatReachesTheBalanceAndAClosedPeriodOnlyWarns)
{
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Idoszak>(context).at(7), [](Idoszak& june) { june.zart = "Z"; });
    }));
    VoucherJournal journal(context, "np0");
    Voucher voucher = typed(journal, "", {{code::cashCost, 1270}});
    // Typing 1270 split it into 1000 and 270. The VAT is overwritten without another takeAmount(),
    // so the save itself has to bring the total to 1000 + 271 = 1271 in the journal, its balance
    // and the history.
    voucher.line().afa = 271;
    ASSERT_TRUE(saveVoucher(voucher));
    EXPECT_THAT(said(), ElementsAre("Zárt az időszak!"));
    EXPECT_THAT(rowsOf("np0", "bbizszam osszeg kiad"), ElementsAre("PK26-00001|1271|1271"));
    EXPECT_THAT(rowsOf("history", "bizszam osszeg jel"), ElementsAre("PK26-00001|1271|U"));
    // The cash journal numbers what it pays out with PK and what it takes in with PB; this PK
    // voucher must leave bbizsor uncounted.
    EXPECT_EQ(journal.head()->bbizsor, 0);
    expectSoundBooks();
}

TEST_F(Vouchers, TheMarkFollowsThePaymentsThroughChangeAndDeletion)
{
    enter("ns0", "SZ1", {{code::purchase, 500, "A"}});
    enter("nv0", "SZ1", {{code::sale, 1270, "A"}});
    enter("nv0", "SZ2", {{code::sale, 2540, "A"}});
    // The first three items are the invoices, entered before any payment. A supplier's item has
    // its amount in kovetel and what was paid in tartozik; a customer's has them the other way
    // round.
    const auto marks = [&] { return rowsOf("folyo", "tartozik kovetel").mid(0, 3).join(u' '); };

    enter("nb0", "1", {{code::receipt, 200, "A", "SZ1"}});
    // "SZ1" is both a supplier's and a customer's invoice: the receipts, 200 + 300, count on the
    // customer's and the payment of 100 on the supplier's.
    enter("nb0", "2", {{code::receipt, 300, "A", "SZ1"}, {code::payment, 100, "A", "SZ1"}});
    EXPECT_EQ(marks(), "100|500 1270|500 2540|0");
    // Row 1 is the receipt of 200. Moved to SZ2 as 250, it leaves 300 on SZ1.
    modify("nb0", 1, {code::receipt, 250, "A", "SZ2"});
    EXPECT_EQ(marks(), "100|500 1270|300 2540|250");
    // Row 2 is the receipt of 300. The payment on the same voucher is row 3 and stays, so the
    // supplier's item still shows 100.
    remove("nb0", 2);
    EXPECT_EQ(marks(), "100|500 1270|0 2540|250");
    EXPECT_THAT(said(), IsEmpty());

    // A receipt for an unknown invoice is stored all the same; the message is only a warning.
    enter("nb0", "3", {{code::receipt, 1, "A", "SZ9"}});
    EXPECT_THAT(said(), ElementsAre("Ismeretlen számla!"));
}

TEST_F(Vouchers, AnInvoiceStoredAgainKeepsWhatHasBeenPaidOnIt)
{
    enter("nv0", "SZ1", {{code::sale, 1270, "A"}});
    enter("ns0", "SZ1", {{code::purchase, 1270, "A"}});
    enter("nb0", "1", {{code::receipt, 500, "A", "SZ1"}, {code::payment, 300, "A", "SZ1"}});
    // Saving an invoice again writes its amount anew, but the 500 received and the 300 paid came
    // from the bank journal and must survive it.
    modify("nv0", 1, {code::sale, 2540, "A"});
    modify("ns0", 1, {code::purchase, 635, "A"});
    // A payment that came before its invoice counts once the invoice is there.
    enter("nb0", "2", {{code::receipt, 100, "A", "SZ2"}});
    enter("nv0", "SZ2", {{code::sale, 254, "A"}});
    EXPECT_THAT(rowsOf("folyo", "naplo szlahiv tartozik kovetel"),
                ElementsAre("V0|SZ1|2540|500", "S0|SZ1|300|635", "B0|SZ1|0|500", "B0|SZ1|300|0", "B0|SZ2|0|100",
                            "V0|SZ2|254|100"));
}

TEST_F(Vouchers, AVoucherStoredAgainKeepsItsItemsInTheirRecords)
{
    enter("nv0", "SZ1", {{code::sale, 1270, "A"}});
    enter("nb0", "1", {{code::receipt, 500, "A", "SZ1"}, {code::receipt, 200, "A", "SZ1"}});
    // Each item with its record, and how many records the table has, deleted ones too.
    const auto items = [&] {
        // recordCount() shows whether a save reused a record or appended one, which the rows alone
        // would not tell.
        const auto folyo = nuse<Folyo>(context);
        QStringList items{QString::number(folyo.recordCount())};
        for (const Row<Folyo>& item : folyo.rows())
            items << QString::number(item.number()) + "|" + item->naplo + "|" + item->ceg + "|" + item->szlahiv
                         + "|" + item->bbizszam + "|" + item->tartozik.text() + "|" + item->kovetel.text();
        return items;
    };
    // The invoice's item sums its payments, 500 + 200 = 700, while each bank line keeps an item of
    // its own.
    ASSERT_THAT(items(), ElementsAre("3", "1|V0|A|SZ1|V26-000001|1270|700", "2|B0|A|SZ1|B26-000001|0|500",
                                     "3|B0|A|SZ1|B26-000001|0|200"));

    // The invoice grows: its item stays where it was, with what has been paid on it.
    modify("nv0", 1, {code::sale, 2540, "A"});
    EXPECT_THAT(items(), ElementsAre("3", "1|V0|A|SZ1|V26-000001|2540|700", "2|B0|A|SZ1|B26-000001|0|500",
                                     "3|B0|A|SZ1|B26-000001|0|200"));
    // A payment is corrected, and one of its two lines is deleted.
    modify("nb0", 1, {code::receipt, 400, "A", "SZ1"});
    EXPECT_THAT(items(), ElementsAre("3", "1|V0|A|SZ1|V26-000001|2540|600", "2|B0|A|SZ1|B26-000001|0|400",
                                     "3|B0|A|SZ1|B26-000001|0|200"));
    remove("nb0", 2);
    // The count stays at 3, as the deleted item's record is still in the table.
    EXPECT_THAT(items(), ElementsAre("3", "1|V0|A|SZ1|V26-000001|2540|400", "2|B0|A|SZ1|B26-000001|0|400"));
    // A payment moved to another invoice is that invoice's item now, and the first invoice is open again.
    enter("nv0", "SZ2", {{code::sale, 635, "A"}});
    modify("nb0", 1, {code::receipt, 400, "A", "SZ2"});
    // SZ2 took record 4 and the moved payment record 5: neither goes into a deleted record, and
    // the payment's old record 2 is gone from the rows.
    EXPECT_THAT(items(), ElementsAre("5", "1|V0|A|SZ1|V26-000001|2540|0", "4|V0|A|SZ2|V26-000002|635|400",
                                     "5|B0|A|SZ2|B26-000001|0|400"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Vouchers, APaymentMovedToAnotherPartnerLeavesTheInvoicesOtherPayments)
{
    enter("nv0", "SZ1", {{code::sale, 1270, "A"}});
    // The same invoice number as the other customer's, so a payment has to be matched by partner
    // as well as by number.
    enter("nv0", "SZ1", {{code::sale, 635, "AB"}});
    enter("nb0", "1", {{code::receipt, 500, "A", "SZ1"}});
    enter("nb0", "2", {{code::receipt, 300, "A", "SZ1"}});
    const auto items = [&] { return rowsOf("folyo", "naplo ceg fszsz tartozik kovetel"); };
    ASSERT_THAT(items(), UnorderedElementsAre("V0|A|311|1270|800", "V0|AB|315|635|0", "B0|A|311|0|500",
                                              "B0|A|311|0|300"));

    // The first payment was the other customer's: its item moves to that customer, on the bank line's account.
    modify("nb0", 1, {code::receipt, 500, "AB", "SZ1"});
    // 800 - 500 leaves 300 for "A". The moved payment counts on the invoice of "AB" though its own
    // item is on account 311 and the invoice's on 315.
    EXPECT_THAT(items(), UnorderedElementsAre("V0|A|311|1270|300", "V0|AB|315|635|500", "B0|AB|311|0|500",
                                              "B0|A|311|0|300"));
    modify("nb0", 1, {code::receipt, 400, "A", "SZ1"});
    // Moved back as 400, it makes 300 + 400 = 700 and leaves nothing paid on the invoice of "AB".
    EXPECT_THAT(items(), UnorderedElementsAre("V0|A|311|1270|700", "V0|AB|315|635|0", "B0|A|311|0|400",
                                              "B0|A|311|0|300"));
    // The second voucher goes with its only line.
    remove("nb0", 2);
    EXPECT_THAT(items(), UnorderedElementsAre("V0|A|311|1270|400", "V0|AB|315|635|0", "B0|A|311|0|400"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Vouchers, AModifiedVoucherBringsItsSettledGroupBack)
{
    enter("nv0", "SZ1", {{code::sale, 1270, "A"}});
    enter("nb0", "1", {{code::receipt, 1270, "A", "SZ1"}});
    // Puts the settled pair, 1270 against 1270, into folyo_z. The copy has to come before the
    // deletion, since it is read from folyo.
    given(stored<Folyo>(), "folyo_z");
    ASSERT_TRUE(context.transact([&](Change& change) { change.remove(nuse<Folyo>(context).rows()); }));

    modify("nb0", 1, {code::receipt, 1000, "A", "SZ1"});
    // With 270 open again the invoice belongs in folyo too, although only the payment was
    // modified. The old payment item of 1270 must not come back with it.
    EXPECT_THAT(rowsOf("folyo", "naplo tartozik kovetel"), ElementsAre("B0|0|1000", "V0|1270|1000"));
    EXPECT_THAT(stored<Folyo>("folyo_z"), IsEmpty());
}

TEST_F(Vouchers, AForeignInvoiceIsPaidInItsCurrency)
{
    setCurrency("ns0", "EUR", 400);
    enter("ns0", "E1", {{code::purchase, 100, "A"}});
    setCurrency("ns0", "", 400);
    enter("ns0", "F1", {{code::purchase, 1000, "A"}});
    setCurrency("nb0", "EUR", 390);
    // E1 is 100 at 400, or 40 000 forints. Paying 40 at 390 settles 15 600 of them, so 60 in
    // currency and 24 400 in forints stay open.
    enter("nb0", "1", {{code::payment, 40, "A", "E1"}});

    VoucherJournal bank(context, "nb0");
    // Neither amount nor partner is typed: both come from the invoices marked below.
    Voucher voucher = typed(bank, "2", {{code::payment, 0}});
    InvoiceSelection selection(voucher.offeredInvoices().invoices);
    // Flips every mark, which marks both invoices, as none was marked before.
    selection.markAll(std::logical_not());
    // One forint more than is open on E1 is refused. 12 200 is half of the 24 400, so it pays half
    // of the 60.
    EXPECT_FALSE(selection.pay(1, 24'401));
    EXPECT_TRUE(selection.pay(1, 12'200));
    voucher.payMarked(selection.marked());
    voucher.takeAmount();
    ASSERT_TRUE(saveVoucher(voucher));
    // The second payment of E1 is 30 at the bank's 390, or 11 700. F1 is owed in forints, so its
    // 1000 stays exact and the currency amount is rounded from it: 1000 / 390 = 2.56.
    EXPECT_THAT(rowsOf("nb0", "szallito szlahiv fszsz kiad osszeg"),
                ElementsAre("A|E1|454|40|15600", "A|E1|454|30|11700", "A|F1|454|2.56|1000"));
    expectSoundBooks();
}

TEST_F(Vouchers, AReverseChargeInvoiceHasOneVatVoucherThatFollowsIt)
{
    const QString number = "A-VERY-LONG-INVOICE-NO-1";
    enter("ns0", number, {{code::reverseCharge, 333, "A"}, {code::reverseCharge, 35}});
    // Both invoice lines go into one voucher: 333 + 35 = 368, and 27% of that is 99. Its two rows
    // mirror each other, so the VAT is both owed and deducted.
    EXPECT_THAT(rowsOf("atetel0", "bbizszam tartozik kovetel afa_tvk konyvelt"),
                ElementsAre("A26-00001|99|368|K|", "A26-00001|368|99|T|"));
    EXPECT_THAT(said(), ElementsAre("Kész A26-00001 bizonylat az ÁFA naplóban!\n"
                                    "Kérem az ÁFA levonás érvényességének dátumát állítsa be!"));
    EXPECT_THAT(opened, ElementsAre("tetel|atetel0"));

    Books books{context};
    const auto atetel = nuse<Xtetel>(context, "atetel0");
    // Dates the VAT voucher and posts it, so that the change below meets one that is already in
    // the ledger.
    ASSERT_TRUE(context.transact([&](Change& change) {
        for (const Row<Xtetel>& row : atetel.rows())
            change.update(row, [](Xtetel& r) { r.bizkelt = {2026, 7, 1}; });
        return postDoubleEntryJournal(books, change, atetel);
    }));
    // Row 2 grows from 35 to 667, which makes 1000 with 333 and a VAT of 270. The voucher keeps
    // its number and date, and its ledger rows are replaced, not added to.
    modify("ns0", 2, {code::reverseCharge, 667});
    EXPECT_THAT(said(), ElementsAre("Javítva a A26-00001 bizonylat az ÁFA naplóban!"));
    EXPECT_THAT(rowsOf("tetel", "naplo bizkelt tartozik kovetel").filter("A0"),
                ElementsAre("A0|2026.07.01|270|1000", "A0|2026.07.01|1000|270"));

    // Differs from the first number only in its 24th and last character, so a comparison of
    // shortened numbers would find the wrong voucher.
    enter("ns0", number.chopped(1) + "2", {{code::reverseCharge, 100, "A"}});
    EXPECT_EQ(stored<Xtetel>("atetel0").back().bbizszam, "A26-00002");
}

TEST_F(Vouchers, WithoutTheSpecialJournalTheInvoiceIsStillSaved)
{
    // Dropping a table needs exclusive access to it.
    ASSERT_TRUE(context.transact(
        [&](Change& change) { change.drop(nuse<Xtetel>(context, "atetel0", Access::Exclusive)); }));
    enter("ns0", "1", {{code::reverseCharge, 100, "A"}});
    EXPECT_EQ(said().last(), "Nem tudtam lekönyvelni a fordított ÁFA-t!");
    EXPECT_THAT(rowsOf("ns0", "konyvelt"), ElementsAre("K"));
}

TEST_F(Vouchers, OnlyANamedAssetAccountOpensItsRegister)
{
    setParameter("KISER", "");
    // Names the asset account by the first two characters of the one the purchase code posts to.
    setParameter("ESZKO", VoucherJournal(context, "ns0").codeOf(code::purchase).eszsz.left(2));
    enter("ns0", "G1", {{code::purchase, 1270, "A"}, {code::purchase, 127}});
    // One call for the voucher, with the first line's base: 1270 less 270 VAT is 1000. The second
    // line opens nothing more.
    EXPECT_THAT(opened, ElementsAre("eszkoz|G1|1000|2026.06.15"));
}

TEST_F(Vouchers, TwoWhoBeginAtOnceGetDifferentNumbersAndALockedHeadStoresNothing)
{
    VoucherJournal here(context, "np0"), there(context, "np0");
    const Voucher first = typed(here, "", {{code::cashSale, 127}});
    const Voucher second = typed(there, "", {{code::cashSale, 254}});
    // Both begin with the same number, as nothing is stored until a save.
    ASSERT_EQ(first.bbizszam, second.bbizszam);
    {
        // Without patience the save gives up at once instead of waiting for a lock that this same
        // thread holds.
        context.workstation.setLockPatience({});
        const LockedElsewhere lock(here.books.fejek, here.head().number());
        EXPECT_FALSE(saveVoucher(first));
        EXPECT_THAT(said(), ElementsAre("Nem sikerült a rekordzárolás!"));
        EXPECT_THAT(stored<Tetel>(), IsEmpty());
    }
    // The lock went with the block above. The second voucher is saved first and keeps the number;
    // the first then has to get the next one, though it was begun with the same.
    ASSERT_TRUE(saveVoucher(second) && saveVoucher(first));
    EXPECT_THAT(rowsOf("np0", "bbizszam bevet"), ElementsAre("PB26-00001|254", "PB26-00002|127"));
}

TEST_F(Vouchers, AKilledSaveLeavesTheWholeVoucherOrNothing)
{
    // Each turn lets the save get one write further, until one runs to its end and exits with 0. A
    // killed child gives a status other than 0.
    for (int step = 1, status = 1; status != 0; ++step) {
        const pid_t saver = fork();
        if (saver == 0) {
            // The gate counts down the child's own copy of step: with 1 the first write kills it,
            // with 3 the third. The parent's counter is untouched.
            context.workstation.setWriteGate([&] { return --step > 0 || raise(SIGKILL); });
            enter("np0", "", {{code::cashSale, 127}});
            // Ends the child without the fixture's destructors, which would otherwise clean up the
            // office the parent still uses.
            _exit(0);
        }
        waitpid(saver, &status, 0);
        // Vouchers may add up over the turns, since a save killed late can already be stored. What
        // must hold is the proportion: two ledger rows and one history record to each voucher.
        const std::size_t vouchers = stored<PartnerRow>("np0").size();
        EXPECT_EQ(stored<Tetel>().size(), 2 * vouchers);
        EXPECT_EQ(stored<History>().size(), vouchers);
        expectSoundBooks();
    }
}

TEST_F(Vouchers, TheHistoryKeepsItsNewestRecords)
{
    std::vector<History> records;
    for (int number = 1; number <= 1005; ++number)
        records.push_back({.osszeg = number});
    given(records);
    // Reindexing is what trims the history. Of 1005 records the oldest four go, so the first one
    // left is number 5 and 1001 remain.
    context.catalogue.announce(Catalogue::Event::Reindex, context);
    EXPECT_EQ(stored<History>().size(), 1001U);
    EXPECT_EQ(stored<History>().front().osszeg, 5);
}

} // namespace
} // namespace talvoro::test
