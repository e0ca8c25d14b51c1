/*
 * Exercises DoubleEntryJournal directly, without a form: a draft is begun, its lines are filled
 * in, and the journal saves, rereads or removes it. The effects are read from the stored tables:
 * the journal rows (xtetel), the posted rows (tetel), the partners' items (folyo) and the settled
 * ones (folyo_z). Expected rows count on records that the EntryOffice fixture already holds, such
 * as an invoice of 1270 for partner A. Messages come from said(), and an exact list of them holds
 * just what was said since the last reading.
 */
#include "ledger/entry/entry_office.h"
#include "ledger/rules/voucher_prints.h"
#include "platform/desktop/path.h"

namespace talvoro::test {
namespace {

struct DoubleEntry : EntryOffice {
    VoucherDraft typed(std::vector<Xbiz> lines)
    {
        // The draft keeps the number and date that newVoucher gave it; only its lines are
        // replaced. Nothing is stored until save is called.
        VoucherDraft draft = journal.newVoucher();
        draft.lines = std::move(lines);
        return draft;
    }

    DoubleEntryJournal journal{context, "xtetel"};
    const Xbiz transfer{.szsz = "381", .tartozik = 100, .eszsz = "384", .kovetel = 100};
};

TEST_F(DoubleEntry, AFaultyVoucherIsRefusedAndWritesNothing)
{
    const std::tuple<Xbiz, Date, QString> cases[] = {
        {{.szsz = "381", .tartozik = 100, .eszsz = "384", .kovetel = 99},
         june,
         "Nem egyezik a követel és a tartozik oldal !"},
        {{.tartozik = 1, .eszsz = "384", .kovetel = 1}, june, "Nincs számlaszám, tartozik összeg van !"},
        {{.szsz = "381", .tartozik = 1, .kovetel = 1}, june, "Nincs számlaszám, követel összeg van !"},
        {{.szsz = "311", .eszsz = "311"}, june, "Megegyezik a követel és a tartozik oldal számlaszáma!"},
        {transfer, {2025, 12, 31}, "Túl kis dátumot adott meg!"},
        {transfer, {2027, 6, 1}, "Túl nagy dátumot adott meg!"}};
    // The blank line put before the faulty one must be passed over: it raises no message of its
    // own, and the fault is still found behind it.
    for (const auto& [line, date, message] : cases) {
        VoucherDraft draft = typed({{}, line});
        draft.bizkelt = date;
        EXPECT_FALSE(journal.save(draft));
        EXPECT_THAT(said(), ElementsAre(message));
    }
    EXPECT_THAT(stored<Xtetel>(), IsEmpty());
    // A refused save must not use up a voucher number either, so the counter in the journal's head
    // is still 0.
    EXPECT_EQ(journal.head()->bbizsor, 0);
}

TEST_F(DoubleEntry, VouchersBegunTogetherGetDifferentNumbers)
{
    // Both drafts are begun before either is stored, so the final number has to be settled at the
    // save: the second ends as X26-00002 although it is saved through another journal object. The
    // blank second line of the first draft leaves no posted row.
    VoucherDraft first = typed({transfer, {}}), second = typed({transfer});
    ASSERT_TRUE(journal.save(first) && DoubleEntryJournal(context, "xtetel").save(second));
    EXPECT_EQ(second.bbizszam, "X26-00002");
    EXPECT_THAT(rowsOf("tetel", "bbizszam naplo"), ElementsAre("X26-00001|X0", "X26-00002|X0"));
}

TEST_F(DoubleEntry, ASaveTouchesOnlyItsOwnRecordsAndPostsTheWholeNumberOnce)
{
    // The three rows share one number, but the third is dated a day later, so the draft read from
    // the first page holds rows 1 and 2 only. Row 3 must come through the save untouched, yet its
    // posting belongs to the same number.
    std::vector<Xtetel> rows{row("1", "381", "384", 1), row("1", "381", "384", 2), row("1", "384", "311", 3)};
    rows[0].szamlafa = 11;
    rows[1].szamlafa = 22;
    rows[2].bizkelt += 1;
    rows[2].vevo = "A";
    given<Xtetel>(rows);
    journal.postAll();

    VoucherDraft draft = journal.egybizbe(journal.pager().first());
    draft.removeLine();
    {
        // With no patience the save gives up at the locked posted record instead of waiting. All
        // three journal rows are still there afterwards, so the removed line is not deleted unless
        // the posting can be rewritten as well.
        context.workstation.setLockPatience({});
        const LockedElsewhere lock(journal.books.tetel, 3);
        EXPECT_FALSE(journal.save(draft));
        EXPECT_EQ(stored<Xtetel>().size(), 3);
    }
    // Saving twice shows that posting replaces what the number had posted before: there are still
    // two posted rows, and partner A still has one item of 3. The row that is kept also keeps its
    // szamlafa of 22.
    ASSERT_TRUE(journal.save(draft) && journal.save(draft));
    EXPECT_THAT(rowsOf("xtetel", "tartozik szamlafa konyvelt"), ElementsAre("2|22|K", "3|0|K"));
    EXPECT_THAT(rowsOf("tetel", "tartozik"), ElementsAre("2", "3"));
    EXPECT_THAT(ownItems("ceg kovetel"), ElementsAre("A|3"));
}

TEST_F(DoubleEntry, DeletingReopensSettledGroupsAndSparesOtherExternalNumbers)
{
    // Both rows have the internal number 1 but different external numbers, K1 and MÁS. Group Z1
    // lies among the settled items and contains a payment from K1. Removing K1 must delete that
    // payment, bring the invoice back to folyo as unpaid (Z1|5), and leave the row and the item of
    // MÁS alone.
    std::vector<Xtetel> rows{row("1", "384", "311", 1), row("1", "384", "311", 2)};
    rows[0].vevo = rows[1].vevo = "A";
    rows[1].bizszam = "MÁS";
    given<Xtetel>(rows);
    given<Folyo>(
        {sale("A", "Z1", 5), {.ceg = "A", .szlahiv = "Z1", .bbizszam = "1", .bizszam = "K1", .fszsz = "311"}},
        "folyo_z");
    journal.postAll();

    ASSERT_TRUE(journal.remove(journal.egybizbe({1})));
    EXPECT_EQ(said().last(), "         1 tétel törlése kész!");
    EXPECT_THAT(rowsOf("tetel", "bizszam"), ElementsAre("MÁS"));
    EXPECT_THAT(ownItems("bizszam"), ElementsAre("MÁS"));
    EXPECT_THAT(rowsOf("folyo", "szlahiv tartozik").filter("Z1"), ElementsAre("Z1|5"));
}

TEST_F(DoubleEntry, AnInvoiceShowsWhatTheVoucherPaysOnItThroughChangeAndDeletion)
{
    // Lists the rows with this reference, the invoice first and then the voucher's own item, as
    // debit and credit. The invoice's credit is the sum paid on it so far.
    const auto invoice = [&] {
        return rowsOf("folyo", "szlahiv tartozik kovetel").filter(longReference).join(u' ');
    };
    VoucherDraft draft = typed({{.szsz = "384",
                                 .tartozik = 400,
                                 .eszsz = "311",
                                 .kovetel = 400,
                                 .vevo = "A",
                                 .szlahiv = longReference}});
    ASSERT_TRUE(journal.save(draft));
    EXPECT_EQ(invoice(), longReference + "|1270|400 " + longReference + "|0|400");
    draft = journal.egybizbe(journal.pager().first());
    // A change must take back the old payment before adding the new one: the invoice goes from 400
    // to 300 and not to 700. The record count of 4 is the fixture's three items and the voucher's
    // one.
    draft.lines.front().tartozik = draft.lines.front().kovetel = 300;
    ASSERT_TRUE(journal.save(draft));
    EXPECT_EQ(invoice(), longReference + "|1270|300 " + longReference + "|0|300");
    // The voucher's item is written again in its own record.
    EXPECT_EQ(nuse<Folyo>(context).recordCount(), 4);
    ASSERT_TRUE(journal.remove(journal.egybizbe(journal.pager().first())));
    EXPECT_EQ(invoice(), longReference + "|1270|0");
}

TEST_F(DoubleEntry, AChangedVoucherBringsItsSettledGroupBackAndWritesItsItemOnce)
{
    const auto invoice = [&] { return rowsOf("folyo", "szlahiv tartozik kovetel").filter("V2|"); };
    VoucherDraft draft =
        typed({{.szsz = "384", .tartozik = 50, .eszsz = "311", .kovetel = 50, .vevo = "AB", .szlahiv = "V2"}});
    ASSERT_TRUE(journal.save(draft));
    ASSERT_THAT(invoice(), ElementsAre("V2|50|50", "V2|0|50"));
    // The invoice and its payment are settled together.
    ASSERT_TRUE(context.transact([&](Change& change) {
        // The rows are collected into a vector before any of them is removed, so the loop does not
        // walk an index that it is changing. Adding to folyo_z and removing from folyo happen in
        // one transaction, so the group is never in both tables or in neither.
        const auto folyo = nuse<Folyo>(context), folyo_z = nuse<Folyo>(context, "folyo_z");
        for (const Row<Folyo>& item : folyo.rows(Folyo::by::cég, {"AB", "V2"}).toVector()) {
            change.add(folyo_z, *item);
            change.remove(item);
        }
    }));
    ASSERT_THAT(invoice(), IsEmpty());

    draft = journal.egybizbe(journal.pager().first());
    // With 30 paid instead of 50 the group is no longer settled, so the save has to find it in
    // folyo_z and move it back. A copy left behind, or an item written twice, would show in the
    // next two checks.
    draft.lines.front().tartozik = draft.lines.front().kovetel = 30;
    ASSERT_TRUE(journal.save(draft));
    EXPECT_THAT(invoice(), ElementsAre("V2|50|30", "V2|0|30"));
    EXPECT_THAT(stored<Folyo>("folyo_z"), IsEmpty());
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(DoubleEntry, AFilterChoosesVouchersButNeverCutsThem)
{
    given<Xtetel>({row("1", "381", "384", 1), row("2", "381", "384", 1), row("2", "381", "384", 9),
                   row("3", "381", "384", 1), row("4", "381", "384", 9)});
    VoucherPager pager = journal.pager();
    // Only records 3 and 5 match the filter. Record 2 is shown too because it shares its number
    // with record 3, so a voucher is never opened with lines missing. Running past the end does
    // not move the pager: previous() still goes from record 5 to the voucher before it.
    pager.setFilter(Filter::parse("tartozik = 9", journal.rows().layout()));
    EXPECT_THAT(pager.first(), ElementsAre(2, 3));
    EXPECT_THAT(pager.next(), ElementsAre(5));
    EXPECT_THAT(pager.next(), IsEmpty());
    EXPECT_THAT(pager.previous(), ElementsAre(2, 3));
}

TEST_F(DoubleEntry, TheTextListTotalsByAccount)
{
    // Both lines debit 311, so its total is 1000 + 270 = 1270. The accounts are listed in
    // ascending order and not as entered: 467 comes before 911. Only the end of the text is
    // compared, after decoding it from code page 852.
    listVoucher(context, "xtetel",
                typed({{.szsz = "311", .tartozik = 1000, .eszsz = "911", .kovetel = 1000},
                       {.szsz = "311", .tartozik = 270, .eszsz = "467", .kovetel = 270}}));
    EXPECT_THAT(decode(readFile(listed.at(0)), CodePage::Dos852).toStdString(),
                testing::EndsWith("              311            1 270                     0\r\n"
                                  "              467                0                   270\r\n"
                                  "              911                0                 1 000\r\n"
                                  "  Forgalom összesen:         1 270\r\n"
                                  "                                                   1 270\r\n"
                                  "  Egyenleg :                            0\r\n"
                                  "  Tételszám:          2\r\n\f\r"));
}

TEST_F(DoubleEntry, OnlyATransferJournalProposesItsTextAndItsOwnCreditAccount)
{
    const DoubleEntryJournal transfers(context, "ftetel0");
    const QString own = transfers.head()->fszsz;
    ASSERT_FALSE(own.isEmpty());
    // The line is taken by value, so each case starts from what it is given. A text already typed
    // is kept, and the journal's own credit account is proposed only while both accounts of the
    // line are blank.
    const auto proposed = [](const DoubleEntryJournal& journal, Xbiz line) {
        journal.proposeText(line);
        journal.proposeCreditAccount(line);
        return line.szoveg + "|" + line.eszsz;
    };
    EXPECT_EQ(proposed(transfers, {}), "Átvezetés|" + own);
    EXPECT_EQ(proposed(transfers, {.szoveg = "Bankba"}), "Bankba|" + own);
    EXPECT_EQ(proposed(transfers, {.szsz = "381"}), "Átvezetés|");
    EXPECT_EQ(proposed(transfers, {.eszsz = "384"}), "Átvezetés|384");
    EXPECT_EQ(proposed(journal, {}), "|");
}

TEST(PartnerSide, ASideMarksItsPartnersCurrentAccountUnlessItPaysANamedCustomerInvoice)
{
    EXPECT_EQ(partnerKindOf("311"), "V");
    EXPECT_EQ(partnerKindOf("454"), "S");
    EXPECT_EQ(partnerKindOf("381"), "");
    const std::tuple<QString, bool, QString, QString> cases[] = {
        // kind, on the credit side, the invoice named, the mark left
        {"V", false, "", "V"},   {"V", false, "SZ1", "V"}, {"V", true, "", "V"},  {"V", true, "SZ1", "N"},
        {"S", true, "SZ1", "S"}, {"S", false, "", "S"},    {"N", false, "", "N"}, {"", true, "", "N"}};
    for (const auto& [kind, onCredit, invoice, mark] : cases) {
        // The line starts with the mark N, so N at the end means that it was left as it was, and
        // the call must then return false. A customer side on the credit with an invoice named, V
        // and SZ1, is the one partner case that leaves it so.
        Xbiz line{.folyo_jel = "N", .szlahiv = invoice};
        EXPECT_EQ(markPartnerSide(line, kind, onCredit), mark != "N") << kind.toStdString() << onCredit;
        EXPECT_EQ(line.folyo_jel, mark) << kind.toStdString() << onCredit;
    }
}

TEST_F(DoubleEntry, AnOldJournalGetsThePartnerFieldsAndAHeadIsRequired)
{
    // The table is created without the two partner fields, to stand for a journal made before they
    // existed. Opening it through DoubleEntryJournal has to add them, with szlahiv 25 wide.
    Schema old = Xtetel::type().schema;
    std::vector<Field> fields = old.layout.fields();
    std::erase_if(fields,
                  [](const Field& field) { return field.name == "szlahiv" || field.name == "szallito"; });
    old.layout = fields;
    ASSERT_TRUE(
        context.transact([&](Change& change) { change.create(tablePath<Xtetel>(context, "ytetel2"), old); }));
    context.run("tetel", {"Ytetel2"});
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen naplófej:Y2"));

    given<Fejek>({{.naplo = "Y", .bkod = "2"}});
    const DoubleEntryJournal second(context, "ytetel2");
    // The journal's own digit leads the serial part of the number: journal Y2 starts at 20001,
    // where X0 starts at 00001.
    EXPECT_EQ(second.newVoucher().bbizszam, "Y26-20001");
    EXPECT_EQ(second.rows().layout()[second.rows().layout().indexOf(u"szlahiv")].width, 25);
}

} // namespace
} // namespace talvoro::test
