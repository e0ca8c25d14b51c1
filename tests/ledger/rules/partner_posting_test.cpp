/*
 * Posts sales, purchases, bank and cash rows and checks three results: the general entries in
 * `tetel`, the partners' open items in `folyo` and the flag left on the journal row. Rows are
 * first stored in a journal table, then posted either by a run over the whole journal or by
 * `konyvtet`, which handles one voucher inside a change. The two routes differ in the fields they
 * fill and in how they treat rows posted before. The last tests bring settled items back from
 * `folyo_z` and follow the paid amounts on an invoice.
 */
#include "ledger/rules/current_account.h"
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/sample_books.h"

namespace talvoro::test {
namespace {

struct PartnerPosting : Ledger {
    PartnerPosting()
    {
        // For a sale, NEM and C both give an open item but no general entry; they differ in that
        // NEM leaves the row unflagged and C marks it K. VISZ is the refund code, whose amount is
        // taken off its group.
        given<Jogcim>({{.jogcim = "NEM", .konyvelni = "N", .irany = "N", .szlahiv_k = "K"},
                       {.jogcim = "C", .konyvelni = "C"},
                       {.jogcim = "VISZ", .konyvelni = "K", .irany = "-", .szlahiv_k = "I"}});
    }

    // Only the voucher of the first row is posted, so `rows` must not be empty and should hold a
    // single voucher. The rows are stored before the change begins, since `konyvtet` is given just
    // the voucher number and finds them in the journal.
    void postAsTheFormDoes(const QString& kind, const std::vector<PartnerRow>& rows)
    {
        given(rows, journalTable(*head(kind)));
        inChange([&](Change& change) { konyvtet(books, change, *head(kind), rows.front().bbizszam); });
    }
};

TEST_F(PartnerPosting, ADaysVouchersBalanceAndArePostedOnce)
{
    given<PartnerRow>({sale("V1", "SZ-1")}, "nv0");
    given<PartnerRow>({purchase("S1", "B/7")}, "ns0");
    given<PartnerRow>({receipt("B1", 12'000),
                       {.bbizszam = "B2",
                        .jogcim = "SZAL",
                        .osszeg = 1270,
                        .fszsz = "454",
                        .szallito = "BETA",
                        .szlahiv = "B/7"}},
                      "nb0");
    given<PartnerRow>({with(purchase("PK1", ""), &PartnerRow::jogcim, "KPSZ")}, "np0");
    const auto general = given<Xtetel>({{.bbizszam = "X1",
                                         .szsz = "869",
                                         .tartozik = 700,
                                         .eszsz = "311",
                                         .kovetel = 700,
                                         .vevo = "ALFA",
                                         .szlahiv = "SZ-1"}});

    // The second round posts the same journals with no new rows and must find the same lists, so
    // nothing may be entered or counted as paid twice.
    for (int run = 0; run < 2; ++run) {
        for (const char* kind : {"V", "S", "B", "P"})
            post(kind);
        inChange([&](Change& change) { postDoubleEntryJournal(books, change, general); });

        // Each voucher balances over its lines: the sale debits 12700 against 10000 and 2700, the
        // purchase debits 1000 and 270 against 1270. The bank rows use 384 and the cash row 381.
        EXPECT_THAT(postedItems(), ElementsAre("311|12700|9113|10000", "|0|4671|2700", "529|1000|454|1270",
                                               "4661|270||0", "384|12000|311|12000", "454|1270|384|1270",
                                               "529|1000|381|1270", "4661|270||0", "869|700|311|700"));
        // The invoice SZ-1 shows 12700 paid, 12000 from the bank and 700 from the general journal.
        // The cash purchase PK1 names a supplier too, yet leaves no open item.
        EXPECT_THAT(openItems(),
                    ElementsAre("ALFA|SZ-1|311|T|12700|12700", "BETA|B/7|454|K|1270|1270",
                                "ALFA|SZ-1|311|K|0|12000", "BETA|B/7|454|T|1270|0", "ALFA|SZ-1|311|K|0|700"));
    }
    // The due date 2026.03.11 is the sale's `ekelt`, eight days after its voucher date. The item
    // from the general journal has no `naplo` and carries X as its `fizmod`.
    EXPECT_THAT(lines(books.folyo, {"naplo", "bizszam", "fizmod", "fizhat"}),
                ElementsAre("V0||U|2026.03.11", "S0|||", "B0||U|", "B0||U|", "||X|"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(PartnerPosting, EachProgramFillsItsOwnFields)
{
    const auto row = [](const char* voucher, const char* external) {
        return with(purchase(voucher, external), &PartnerRow::jogcim, "KPSZ");
    };
    post("B", {row("B1", "")});
    post("P", {row("P1", "")});
    post("V", {row("V1", "SZ-1")});
    post("S", {row("S1", "12345678901234567890")});
    postAsTheFormDoes("B", {row("B2", "")});
    postAsTheFormDoes("V", {row("V2", "SZ-2")});

    // Texts are cut to their fields: the 20 character invoice number keeps 16 in `bizszam`, and
    // the VAT text stops at 25, losing the end of "ÁFA-ja". The routes differ as well: for the
    // bank the journal run leaves `afakelt` empty and puts 270 on the VAT line, where the form
    // fills the date and puts 0.
    EXPECT_THAT(
        lines(books.tetel,
              {"naplo", "bizszam", "szoveg", "afa", "afajel", "afa_tvk", "afakelt", "szamlafa", "szallito"}),
        ElementsAre("B0|B1||270|L|T||270|BETA", "B0|| ÁFA-ja|0||||270|BETA",
                    "P0|P1||270|L|T|2026.03.03|270|BETA", "P0|| ÁFA-ja|0||||0|BETA", "V0|SZ-1||270|L|K||270|",
                    "V0|SZ-1|SZ-1|0||||270|", "S0|1234567890123456||270|L|T||270|BETA",
                    "S0|1234567890123456|12345678901234567890 ÁFA-|0||||0|BETA",
                    "B0|||270|L|T|2026.03.03|270|BETA", "B0|| ÁFA-ja|0||||0|BETA", "V0|SZ-2||270|L|K||270|BETA",
                    "V0|SZ-2|SZ-2|0||||270|BETA"));
    // The open item keeps all 20 characters of the invoice number, unlike the general entry. Of
    // these items, only the one posted by the form has its `bizszam` filled.
    EXPECT_THAT(lines(books.folyo, {"szlahiv", "bizszam"}),
                ElementsAre("SZ-1|", "12345678901234567890|", "SZ-2|SZ-2"));
}

TEST_F(PartnerPosting, EveryPaymentRowIsTestedByItsOwnCode)
{
    // The amounts have different digits in different places, so a total would show which rows got
    // into it. All rows share one voucher, and still only the 20 may be posted.
    const std::vector rows{receipt("1", 1, "NEM"), receipt("1", 20), receipt("1", 300, "????"),
                           with(receipt("1", 4000), &PartnerRow::konyvelt, "N"), receipt("1", 50'000, "NEM")};
    post("B", rows);
    EXPECT_THAT(said(), IsEmpty());
    post("P", rows);
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen jogcím!:???? 1"));

    // Five flags for each journal. The unknown code and NEM leave their rows open, and a row
    // already marked N keeps its mark. The unknown code is reported by the cash run but not by the
    // bank run.
    EXPECT_EQ(flags("nb0") + flags("np0"), "-K-N--K-N-");
    EXPECT_THAT(postedItems(), ElementsAre("384|20|311|20", "381|20|311|20"));
    EXPECT_THAT(openItems(), ElementsAre("ALFA|SZ-1|311|K|0|20", "ALFA|SZ-1|311|K|0|20"));
}

TEST_F(PartnerPosting, ARefundIsSubtractedFromItsGroup)
{
    PartnerRow refund = receipt("1", 400, "VISZ"), payment = receipt("1", 4000);
    // The refund of 400 comes off the payment of 4000 and leaves 3600. In the bank the currency
    // value is likewise 10 less 1, so 9; the cash item keeps 0.
    refund.bevet = 0, refund.kiad = 1;
    payment.bevet = 10, payment.arfolyam = 400;
    post("B", {refund, payment});
    post("P", {refund, payment});
    EXPECT_THAT(lines(books.folyo, {"fizmod", "tjel", "kovetel", "deviza_ert"}),
                ElementsAre("U|K|3600|9", "K|K|3600|0"));
}

TEST_F(PartnerPosting, APaymentNeedsAPartnerAndInCashAPartnersAccount)
{
    post("B", {with(receipt("B1", 5), &PartnerRow::vevo, "")});
    // The numbers as the journal stores them, padded to their fields' widths.
    EXPECT_THAT(said(),
                ElementsAre(QString("B1").leftJustified(10) + " bizonylat " + QString("SZ-1").leftJustified(25)
                            + " számlahivatkozáshoz nincs cég!\nNem kerül a folyószámlára!"));
    post("P", {with(receipt("P1", 5), &PartnerRow::fszsz, "384")});
    // One entry from B1 and one from P1: a missing partner or an unsuitable account keeps a
    // payment out of the open items, not out of the general entries.
    EXPECT_EQ(postedItems().size(), 2);
    EXPECT_THAT(openItems(), IsEmpty());

    // By the form's route account 384 is accepted in cash, and the voucher gets one open item for
    // each account instead of one for 11.
    postAsTheFormDoes("P", {with(receipt("P2", 5), &PartnerRow::fszsz, "384"), receipt("P2", 6)});
    EXPECT_THAT(openItems(), ElementsAre("ALFA|SZ-1|384|K|0|5", "ALFA|SZ-1|311|K|0|6"));
}

TEST_F(PartnerPosting, TheGuardSeesOnlyWhatWasPostedBeforeTheRun)
{
    // V1 is recognised by its voucher number although the stored entry has no invoice number. For
    // suppliers the invoice counts too, compared at its stored length of 16: the long number is
    // taken as posted, while B/2 under the same voucher is new.
    given<Tetel>({{.bbizszam = "V1"}, {.bbizszam = "S1", .bizszam = "1234567890123456"}});
    post("V", {sale("V1", "SZ-1"), sale("V2", "SZ-2"), sale("V2", "SZ-3")});
    post("S", {purchase("S1", "12345678901234567890"), purchase("S1", "B/2")});

    // Rows held back by the guard are marked K as well. V2 gets both its invoices, since the
    // entries made for SZ-2 in this run do not block SZ-3.
    EXPECT_EQ(flags("nv0") + flags("ns0"), "KKKKK");
    EXPECT_THAT(lines(books.folyo, {"szlahiv"}), ElementsAre("SZ-2", "SZ-3", "B/2"));
}

TEST_F(PartnerPosting, AnUnknownCodeHoldsItsCustomerVoucherBack)
{
    // One bad row stops the whole of V1, so its good row stays unflagged too, while V2 goes
    // through. The second run tries V1 again and repeats the message.
    post("V", {sale("V1", "SZ-1"), sale("V1", "SZ-1", "????"), sale("V2", "SZ-2")});
    post("V");
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen jogcím!:???? V1", "Nincs ilyen jogcím!:???? V1"));
    EXPECT_EQ(flags("nv0"), "--K");
    EXPECT_THAT(lines(books.folyo, {"szlahiv"}), ElementsAre("SZ-2"));

    // Adding a bad row to the posted V2 and posting it by the form takes back its entries and
    // clears its K.
    postAsTheFormDoes("V", {sale("V2", "SZ-2", "????")});
    EXPECT_EQ(flags("nv0"), "----");
    EXPECT_THAT(postedItems(), IsEmpty());
}

TEST_F(PartnerPosting, AnInvoiceWithoutPostedRowsGetsItsItemOnce)
{
    post("V", {sale("V1", "SZ-1", "NEM"), sale("V2", "SZ-2", "C")});
    post("V");
    EXPECT_EQ(flags("nv0"), "-K");
    EXPECT_THAT(postedItems(), IsEmpty());
    EXPECT_EQ(openItems().size(), 2);
}

TEST_F(PartnerPosting, OneVoucherTakesAlongOnlyTheRestOfItsInvoice)
{
    PartnerRow rest = sale("V3", "SZ-2");
    rest.arfolyam = 400, rest.eszsz = "316";
    given<PartnerRow>({sale("V1", "SZ-1"), sale("V2", "SZ-2"), rest, sale("V3", "SZ-3"), sale("V4", "SZ-4")},
                      "nv0");
    inChange([&](Change& change) {
        // No voucher is called exactly "V", so this call must post nothing; a match on the
        // beginning of the number would take in V1 and V4.
        postPartnerVoucher(books, change, *head("V"), "V");
        postPartnerVoucher(books, change, *head("V"), "V2");
    });
    EXPECT_EQ(flags("nv0"), "-KKK-");
    // V2 and the SZ-2 row of V3 make one item of twice 12700, with the account and currency value
    // brought by `rest`. The other row of V3 is posted as an item of its own.
    EXPECT_THAT(lines(books.folyo, {"bbizszam", "fszsz", "tartozik", "deviza_ert"}),
                ElementsAre("V2|316|25400|25400", "V3|311|12700|0"));
}

TEST_F(PartnerPosting, TheFormReplacesWhatTheVoucherPostedBefore)
{
    post("S", {purchase("S1", "B/7"), purchase("S2", "B/8")});
    // The new row joins the stored S1 row on the same invoice, and the form posts both,
    // overwriting the N that a journal run would respect. The item becomes twice 1270, and S1 has
    // four entries beside the two of S2.
    postAsTheFormDoes("S", {with(purchase("S1", "B/7"), &PartnerRow::konyvelt, "N")});
    EXPECT_EQ(flags("ns0"), "KKK");
    EXPECT_EQ(postedItems().size(), 6);
    // The invoice's item is written again in its own record.
    EXPECT_THAT(openItems(), ElementsAre("BETA|B/7|454|K|0|2540", "BETA|B/8|454|K|0|1270"));
    EXPECT_EQ(books.folyo.recordCount(), 2);
}

TEST_F(PartnerPosting, SettledGroupsComeBackWhole)
{
    const auto item = [](const char* invoice, const char* voucher, const char* account = "311") {
        return Folyo{.ceg = "ALFA", .szlahiv = invoice, .bbizszam = voucher, .fszsz = account};
    };
    // A group is partner, invoice and account together. B1 stands twice in the first group, which
    // must still come back once; V9 differs only by account, and invoice 10 only begins like
    // invoice 1.
    given<Folyo>({item("1", "V1"), item("1", "B1"), item("1", "B1"), item("1", "V9", "316"), item("2", "V2"),
                  item("2", "B1"), item("10", "V3")},
                 "folyo_z");
    inChange([&](Change& change) { folyo_vissza(books, change, "B1"); });
    EXPECT_THAT(lines(books.folyo, {"bbizszam"}), ElementsAre("B1", "B1", "V1", "B1", "V2"));
    EXPECT_THAT(lines(books.folyo_z, {"bbizszam"}), ElementsAre("V9", "V3"));
}

TEST_F(PartnerPosting, AnInvoiceShowsWhatHasBeenPaidOnItWhicheverWasPostedFirst)
{
    for (const bool paymentsFirst : {true, false}) {
        // Separate voucher and invoice numbers keep the second round from touching the items of
        // the first, which are still in the books.
        const QString n = paymentsFirst ? "1" : "2", customers = "SZ-" + n, suppliers = "B/" + n;
        const PartnerRow supplierPayment{.bbizszam = "B2" + n,
                                         .bizkelt = march3,
                                         .jogcim = "SZAL",
                                         .kiad = 300,
                                         .osszeg = 300,
                                         .fszsz = "454",
                                         .szallito = "BETA",
                                         .szlahiv = suppliers};
        const auto invoices = [&] {
            post("V", {sale("V" + n, customers)});
            post("S", {purchase("S" + n, suppliers)});
        };
        if (!paymentsFirst)
            invoices();
        post("B", {with(receipt("B1" + n, 5000), &PartnerRow::szlahiv, customers), supplierPayment});
        if (paymentsFirst)
            invoices();
        const auto general = given<Xtetel>({{.bbizszam = "X" + n,
                                             .szsz = "869",
                                             .tartozik = 700,
                                             .eszsz = "311",
                                             .kovetel = 700,
                                             .vevo = "ALFA",
                                             .szlahiv = customers}});
        inChange([&](Change& change) { postDoubleEntryJournal(books, change, general); });
        EXPECT_THAT(
            lines(books.folyo, {"naplo", "szlahiv", "tartozik", "kovetel"}),
            testing::IsSupersetOf({"V0|" + customers + "|12700|5700", "S0|" + suppliers + "|300|1270"}));
    }
}

TEST_F(PartnerPosting, AReopenedGroupIsPaidUntilItsVoucherIsTakenBack)
{
    const auto item = [](const char* voucher, const char* tjel, Money amount) {
        return Folyo{.ceg = "ALFA",
                     .szlahiv = "SZ-1",
                     .bbizszam = voucher,
                     .naplo = QString(voucher).left(1) + "0",
                     .fszsz = "311",
                     .tjel = tjel,
                     .tartozik = tjel == QString("T") ? amount : 0,
                     .kovetel = tjel == QString("K") ? amount : 0};
    };
    // V1 is stored with nothing paid. Bringing the group back must work out 5000 and 7700 as
    // 12700, and deleting X1 must remove its item and lower the paid amount to 5000.
    given<Folyo>({item("V1", "T", 12'700), item("B1", "K", 5000), item("X1", "K", 7700)}, "folyo_z");
    inChange([&](Change& change) { folyo_vissza(books, change, "X1"); });
    EXPECT_THAT(lines(books.folyo, {"bbizszam", "tartozik", "kovetel"}), testing::Contains("V1|12700|12700"));
    inChange([&](Change& change) { tetel_del(books, change, "X1"); });
    EXPECT_THAT(lines(books.folyo, {"bbizszam", "tartozik", "kovetel"}),
                ElementsAre("B1|0|5000", "V1|12700|5000"));
}

} // namespace
} // namespace talvoro::test
