/*
 * Drives the entry forms by keys, clicks and button captions, then compares what the form shows
 * with what the tables hold. The forms covered are the double-entry journals (tetel), the posted
 * vouchers (tetel2), the posting files (bizkarb) and the account cards (kart_kuk). Key strings
 * follow the order in which Enter passes through the fields, so a change in that order shifts
 * every value typed after it. PgDown stores an entered voucher, Ctrl+M opens a stored one for
 * change, and said() hands over the messages since its last call. Several tests write to the
 * tables behind the open form to act as a second workstation.
 */
#include "class/grid_view.h"
#include "ledger/entry/entry_office.h"
#include "partners/rules/voucher_save.h"
#include "platform/desktop/path.h"
#include "rows/karton.h"
#include "support/forms/driver.h"
#include "support/report/printed.h"
#include <QScrollBar>

namespace talvoro::test {
namespace {

// Adds a driver to the office fixture, so that a test can type into a form and look into the same
// tables.
struct EntryForms : EntryOffice {
    QString lastPrint() { return printedText(context, printed.back()); }

    /// Another program's posting file in the year folder, whose rows have these external numbers and kinds.
    Table givenPostingFile(const QString& name, const QStringList& rows)
    {
        using enum FieldType;
        // Each given row is a short string whose first character becomes the external number and
        // whose last becomes the kind: "Ax" is a row of voucher A with kind x. The other fields
        // stay blank except afajel, which is 2 so that a test can see whether a save preserves it.
        const Layout layout{{"bizszam", Text, 20},    {"bizkelt", Date},         {"szoveg", Text, 25},
                            {"szsz", Text, 8},        {"tartozik", Numeric, 12}, {"eszsz", Text, 8},
                            {"kovetel", Numeric, 12}, {"afajel", Numeric, 1},    {"naplo", Text, 2},
                            {"idoszak", Numeric, 2},  {"bizfaj", Text, 1}};
        Table file;
        EXPECT_TRUE(context.transact([&](Change& change) {
            file = change.create(joinPath(context.datapath, name), {layout});
            for (const QString& fields : rows) {
                Record stored(layout);
                stored.set("bizszam", fields.left(1));
                stored.set("bizfaj", fields.right(1));
                stored.set("afajel", 2);
                change.add(file, stored);
            }
        }));
        return nuse(context, joinPath(context.datapath, name));
    }

    Driver ui{*this};
};

TEST_F(EntryForms, AVoucherThatPaysAnInvoiceIsEnteredModifiedPrintedAndDeleted)
{
    ui.open("tetel", {"Xtetel"});
    // Typing partner A on the credit side of 311 opens the list of A's invoices, which must hold
    // exactly one row. The Enters that follow pick it and go on to the end of the line.
    ui.keys("B1<Enter>03.20<Enter>Befizetés<Enter>384<Enter>1270<Enter>311<Enter>A<Enter>");
    EXPECT_THAT(ui.gridRows(), ElementsAre(testing::ResultOf(
                                   [](const QString& row) { return row.startsWith(longReference); }, true)));
    ui.keys("<Enter><Enter><Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("tetel", "bbizszam bizszam bizkelt szsz tartozik eszsz kovetel"),
                ElementsAre("X26-00001|B1|2026.03.20|384|1270|311|1270"));
    EXPECT_THAT(ownItems("ceg szlahiv kovetel"), ElementsAre("A|" + longReference + "|1270"));
    EXPECT_THAT(ui.clipped(), IsEmpty());

    // The three Enters step over number, date and text to reach the debit account. The partner
    // item count stays 1, so the correction replaces the posted item instead of adding a second.
    ui.keys("<Ctrl+M><Enter><Enter><Enter>381<PgDown>");
    EXPECT_THAT(rowsOf("tetel", "szsz"), ElementsAre("381"));
    EXPECT_EQ(ownItems("ceg").size(), 1);

    ui.keys("<Ctrl+P>");
    ui.press("Bizonylat nyomtatása");
    EXPECT_THAT(lastPrint(), Prints("Befizetés 381 1 270 311 1 270"));
    ui.keys("<Ctrl+P>");
    ui.press("Napló összesítő");
    EXPECT_THAT(lastPrint(), Prints("311 0 1 270 381 1 270 0"));

    ui.keys("<Ctrl+Del>");
    EXPECT_THAT(stored<Tetel>(), IsEmpty());
    EXPECT_THAT(ownItems("ceg"), IsEmpty());
    // Drops the messages of the deletion, so that the last check sees only what the next keys
    // cause. With the journal empty, neither changing nor deleting may start anything or say
    // anything.
    said();
    ui.keys("<Ctrl+M><Ctrl+Del>");
    EXPECT_FALSE(ui.isEnabled("Tárol"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(EntryForms, TheDateTakesAWholeDateOrItsMonthAndDayAlsoAfterARefusal)
{
    ui.open("tetel");
    ui.keys("B1<Enter>");
    // Eight digits are a whole date; four are month and day in the year being kept, so 0228
    // becomes 2026.02.28.
    for (const auto& [typed, shown] : {std::pair{"20260115", "2026.01.15"}, {"0228", "2026.02.28"}}) {
        ui.keys(QString(typed) + "<Enter>");
        EXPECT_EQ(ui.value("Kelte"), shown) << typed;
        ui.keys("<Shift+Tab>");
    }
    ui.keys("1345<Enter>");
    EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2026.13.45”! Ilyen nap nincs a naptárban."));
    // The new date is typed straight after the refusal, with nothing cleared by hand. The refused
    // digits must therefore not remain in front of it. The last round does the same with a whole
    // date and expects one message, not two.
    ui.keys("0331<Enter>");
    EXPECT_EQ(ui.value("Kelte"), "2026.03.31");
    ui.keys("<Shift+Tab>1345<Enter>20260430<Enter>");
    EXPECT_EQ(ui.value("Kelte"), "2026.04.30");
    EXPECT_THAT(said(), ElementsAre("Hibás dátum: „2026.13.45”! Ilyen nap nincs a naptárban."));
}

TEST_F(EntryForms, ACorrectionOverAVoucherStoredElsewhereMeanwhileIsRefusedWholeAndShowsItAsItIsNow)
{
    const TableOf<Xtetel> journal = given<Xtetel>({row("X26-00001", "381", "384", 1000)});
    DoubleEntryJournal(context, "xtetel").postAll();
    // Posting leaves messages behind; they are dropped here so that the later checks see only
    // those of the form.
    said();
    ui.open("tetel", {"Xtetel"});
    const auto correct = [&] {
        ui.fill("tartozik", "2000");
        ui.fill("kovetel", "2000");
    };

    // Another workstation corrects the text of its line meanwhile.
    ui.keys("<Ctrl+M>");
    correct();
    // The change reaches the journal record after the form has read it. The save must then write
    // nothing, neither to the journal nor to the posted rows, and the form must reload: it shows
    // the other text and the old 1 000, and stays open for change.
    changeElsewhere(journal, 1, [](Record& line) { line.set("szoveg", "Javított"); });
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(rowsOf("xtetel", "szoveg tartozik kovetel"), ElementsAre("Javított|1000|1000"));
    EXPECT_THAT(rowsOf("tetel", "szoveg tartozik"), ElementsAre("|1000"));
    EXPECT_EQ(ui.value("szoveg"), "Javított");
    EXPECT_EQ(ui.value("tartozik"), "1 000");
    EXPECT_TRUE(ui.isEnabled("Tárol"));

    // It adds a line to the voucher.
    correct();
    {
        Workstation other;
        const Table theirs = other.open(journal.path());
        // The new row is a copy of record 1, so it gets the same number and date and belongs to
        // the voucher on screen. The row that the form had read is unchanged this time, so the
        // check has to notice added rows as well as altered ones.
        Record added = *theirs.recordAt(1);
        added.set("szoveg", "Pótlás");
        added.set("tartozik", 500);
        added.set("kovetel", 500);
        Change change(other);
        change.add(theirs, added);
        change.commit();
    }
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(rowsOf("xtetel", "szoveg tartozik"), ElementsAre("Javított|1000", "Pótlás|500"));
    EXPECT_EQ(ui.gridRows().size(), 2);

    // Nobody has stored it since it was shown.
    correct();
    // After the second refusal the form holds both rows as stored, so this save goes through. It
    // also posts the other workstation's line, which until now stood only in the journal.
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("xtetel", "szoveg tartozik kovetel"),
                ElementsAre("Javított|2000|2000", "Pótlás|500|500"));
    EXPECT_THAT(rowsOf("tetel", "szoveg tartozik"), ElementsAre("Javított|2000", "Pótlás|500"));
}

TEST_F(EntryForms, AVoucherPostedFromTheFormIsCorrectedWithoutRefusingItself)
{
    given<Xtetel>({row("X26-00001", "381", "384", 1000)});
    ui.open("tetel", {"Xtetel"});
    // Posting from the form writes to the journal rows that the form is showing. The form has to
    // take those rows as its new starting point, or its next save would mistake its own posting
    // for somebody else's change and refuse.
    ui.press("Könyvelés");
    EXPECT_THAT(said(), ElementsAre("Könyvelés kész!"));
    EXPECT_THAT(rowsOf("tetel", "tartozik"), ElementsAre("1000"));

    ui.keys("<Ctrl+M>");
    ui.fill("tartozik", "2000");
    ui.fill("kovetel", "2000");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("xtetel", "tartozik kovetel"), ElementsAre("2000|2000"));
    EXPECT_THAT(rowsOf("tetel", "tartozik"), ElementsAre("2000"));
}

TEST_F(EntryForms, TheInvoicePickListShowsWholeForints)
{
    // The list rounds to whole forints for display: 10000.50 is shown as 10 001. V2 is the invoice
    // that the fixture already holds for AB.
    given<Folyo>({sale("AB", "V3", *Money::parse(u"10000.50"))});
    ui.open("tetel", {"Xtetel"});
    ui.keys("B1<Enter>03.20<Enter>Befizetés<Enter>384<Enter>1270<Enter>311<Enter>AB<Enter>");
    EXPECT_EQ(ui.caption(), "Keresés");
    EXPECT_THAT(ui.gridRows(),
                ElementsAre("V2|2026.06.15|50|0|2026.06.15|", "V3|2026.06.15|10 001|0|2026.06.15|"));
    ui.keys("<Esc>");
}

TEST_F(EntryForms, EntryPassesByTheLargerSideAndTakesAWholeSupplierCode)
{
    ui.open("tetel");
    // The code is typed in small letters and must be found as ACEL001. On the second line the
    // debit total is 2000 and the credit total 0, so Enter goes to the credit account, and 384
    // with its 2000 lands on that side.
    ui.keys("B1<Enter><Enter>Utalás<Enter>454<Enter>acel001<Enter><Enter><Enter><Enter><Ins><Enter>");
    ui.keys("384<Enter>2000<Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(rowsOf("tetel", "szsz tartozik eszsz kovetel szallito szlahiv"),
                ElementsAre("454|2000||0|ACEL001|S1", "|0|384|2000||"));
}

/// A reversal is typed with negative amounts. The side that still needs its amount is the one whose total is
/// the smaller in size, whatever its sign, so Enter goes on into it and nothing typed is lost.
TEST_F(EntryForms, EntryPassesByTheLargerSideAlsoWhenTheAmountsAreNegative)
{
    const struct {
        const char* typed;
        QStringList stored;
    } cases[] = {
        {"511<Enter>1270<Enter>381<Enter><Enter>", {"511|1270|381|1270"}},
        {"511<Enter>-1270<Enter>381<Enter>-1270<Enter>", {"511|-1270|381|-1270"}},
        {"511<Enter>-1270<Enter>381<Enter><Enter>", {"511|-1270|381|-1270"}},
        {"511<Enter>-1270<Enter><Ins>Sztornó<Enter>381<Enter>-1270<Enter>", {"511|-1270||0", "|0|381|-1270"}},
    };
    for (const auto& [typed, stored] : cases) {
        // The rows of the earlier cases stay in the journal, so only those after this count are
        // compared.
        const qsizetype before = rowsOf("xtetel", "szsz").size();
        ui.open("tetel", {"Xtetel"});
        ui.keys(QString("<Ctrl+N>V1<Enter>03.20<Enter>Sztornó<Enter>") + typed + "<PgDown>");
        EXPECT_THAT(said(), IsEmpty()) << typed;
        EXPECT_THAT(rowsOf("xtetel", "szsz tartozik eszsz kovetel").mid(before),
                    testing::ElementsAreArray(stored))
            << typed;
        ui.closeAll();
    }
}

TEST_F(EntryForms, AReverseChargeInvoiceOpensItsPair)
{
    VoucherJournal purchases(context, "ns0");
    Voucher invoice(purchases, june);
    invoice.bizszam = "F1";
    invoice.takeCode(purchases.codeOf("SFOR"));
    invoice.takeSupplier(invoice.szallito.findOrBlank("ACEL001"));
    invoice.line().osszeg = 1000;
    invoice.takeAmount();
    // The save runs under the driver because it opens a form for the second voucher, which the
    // next lines read. Its tax is 27% of the 1000 entered, 270.
    ui.run([&] { EXPECT_TRUE(saveVoucher(invoice)); });
    EXPECT_EQ(ui.value("Belső szám"), "A26-00001");
    EXPECT_EQ(ui.value("ÁFA"), "270");
    ui.keys("<Esc>");
}

TEST_F(EntryForms, PagingAndDeletingMoveByWholeVouchers)
{
    given<Xtetel>({row("1", "381", "384", 1), row("2", "381", "384", 2), row("2", "381", "384", 3),
                   row("3", "381", "384", 4)});
    ui.open("tetel");
    // The steps build on each other. K2 has two rows, and Ctrl+Del must remove both: the form then
    // shows K1, and Ctrl+Down goes straight to K3. At either end a further step stays where it is,
    // as the first Ctrl+Down does on K3.
    for (const auto& [key, number] : {std::pair{"<Ctrl+Down>", "K3"},
                                      {"<Ctrl+Up>", "K2"},
                                      {"<Ctrl+Del>", "K1"},
                                      {"<Ctrl+Up>", "K1"},
                                      {"<Ctrl+Down>", "K3"},
                                      {"<Ctrl+N><Esc>", ""}}) {
        ui.keys(key);
        EXPECT_EQ(ui.value("Bizonylatszám"), number) << key;
    }
}

TEST_F(EntryForms, ANumberWhoseRowsSpanTwoDatesIsReachedAtItsFirstDateUnlessPagedForward)
{
    const auto onDay = [](Xtetel row, int day) {
        row.bizkelt = Date(2026, 6, day);
        return row;
    };
    // K2 and K3 each have a row on the 15th and one on the 16th, and each number and date pair is
    // a page of its own when paging forward.
    given<Xtetel>({row("1", "381", "384", 1), onDay(row("2", "381", "384", 2), 15),
                   onDay(row("2", "381", "384", 3), 16), onDay(row("3", "381", "384", 4), 15),
                   onDay(row("3", "381", "384", 5), 16)});
    ui.open("tetel");
    EXPECT_EQ(ui.value("Kelte"), "2026.06.15");
    EXPECT_EQ(ui.value("Bizonylatszám"), "K3");
    // Each case goes on from where the last one ended. Ctrl+Up from K3 on the 16th skips K3's
    // first day and K2's second and lands on K2 on the 15th, while Ctrl+Down then stops at K2 on
    // the 16th. Ctrl+End goes to the first date of the last number.
    for (const auto& [keys, number, date] : {std::tuple{"<Ctrl+Down>", "K3", "2026.06.16"},
                                             {"<Ctrl+Up>", "K2", "2026.06.15"},
                                             {"<Ctrl+Down>", "K2", "2026.06.16"},
                                             {"<Ctrl+End>", "K3", "2026.06.15"},
                                             {"<Ctrl+Down><Ctrl+Up>", "K2", "2026.06.15"},
                                             // a row picked in the search stands for its whole number
                                             {"<Ctrl+F><Down><Enter>", "K2", "2026.06.15"},
                                             {"<Ctrl+F><Down><Down><Down><Enter>", "K3", "2026.06.15"}}) {
        ui.keys(keys);
        EXPECT_EQ(ui.value("Bizonylatszám") + " " + ui.value("Kelte"), QString(number) + " " + date) << keys;
    }
}

TEST_F(EntryForms, LeavingADebitCellOfTheGridChecksTheLineThatIsLeft)
{
    // The three debit accounts cover the three outcomes: 31 is a collector account that needs a
    // choice below it, 381 can be posted to, and 9999 is not in the chart.
    given<Xtetel>({row("1", "31", "384", 5), row("1", "381", "384", 7), row("1", "9999", "384", 9)});
    const auto debits = [this] {
        QStringList accounts;
        // Keeps the debit account and its amount from each row, so that a check also shows the
        // amounts unharmed.
        for (const QString& line : ui.gridRows())
            accounts << line.section(u'|', 2, 3);
        return accounts;
    };
    ui.open("tetel");
    ui.keys("<Ctrl+M>");
    // Leaving line 2, whose account is postable, asks nothing; leaving line 1 asks for its collector account.
    ui.clickCell(1, 2);
    ui.keys("<Up>");
    EXPECT_THAT(debits(), ElementsAre("31|5", "381|7", "9999|9"));
    ui.clickCell(0, 2);
    ui.keys("<Down>");
    EXPECT_EQ(ui.caption(), "Keresés");
    ui.keys("<Down><Enter>");
    EXPECT_THAT(debits(), ElementsAre("311|5", "381|7", "9999|9"));
    // An account that the chart lacks is not kept when nothing is picked for it.
    ui.clickCell(2, 2);
    ui.keys("<Up>");
    ui.keys("<Esc>");
    EXPECT_THAT(debits(), ElementsAre("311|5", "381|7", "|9"));
}

TEST_F(EntryForms, ADebitCellIsLeftAlsoForAnotherCellOfItsOwnRow)
{
    given<Xtetel>({row("1", "31", "384", 5), row("1", "381", "384", 7), row("1", "9999", "384", 9)});
    ui.open("tetel");
    ui.keys("<Ctrl+M>");
    // Each line's debit cell is reached from its text cell; the collector account of line 1 is asked for when
    // its amount is clicked, and the account of line 3 that the chart lacks when line 2 is.
    for (const auto& [row, leftFor] : {std::pair{0, 3}, {2, 1}}) {
        ui.clickCell(row, 1);
        ui.clickCell(row, 2);
        ui.clickCell(row == 0 ? 0 : 1, leftFor);
        EXPECT_EQ(ui.caption(), "Keresés") << row;
        ui.keys("<Esc>");
    }
    QStringList debits;
    for (const QString& line : ui.gridRows())
        debits << line.section(u'|', 2, 3);
    // Closing the search without a choice empties the cell in both cases, even for 31, which the
    // chart does have. The amounts stay.
    EXPECT_THAT(debits, ElementsAre("|5", "381|7", "|9"));

    // The keys that go to another line, or add one, leave the cell too.
    for (const char* keys : {"<Alt+Up>", "<Ins>"}) {
        // Nothing has been stored, so going through Ctrl+M again has to bring back 9999 from the
        // journal. Without it the cell would be empty and there would be nothing to ask about.
        ui.keys("<Ctrl+M><Ctrl+M>");
        ui.clickCell(2, 2);
        ui.keys(keys);
        EXPECT_EQ(ui.caption(), "Keresés") << keys;
        ui.keys("<Esc>");
        EXPECT_EQ(ui.gridRows().value(2).section(u'|', 2, 2), "") << keys;
    }
}

TEST_F(EntryForms, AnAccountThatCannotBePostedToIsNotLeftInTheBox)
{
    ui.open("tetel");
    ui.keys("B1<Enter><Enter>Próba<Enter>");
    const auto debit = [this] { return ui.gridRows().value(0).section(u'|', 2, 2); };
    // Either number opens the search. After Esc the account is blank and the focus is still in its
    // box, so the next number can be typed at once, as 384 is below.
    for (const char* typed : {"39999", "31"}) {
        ui.keys(QString(typed) + "<Enter>");
        EXPECT_EQ(ui.caption(), "Keresés") << typed;
        ui.keys("<Esc>");
        EXPECT_EQ(debit(), "") << typed;
        EXPECT_EQ(ui.focused(), "Számla") << typed;
    }
    ui.keys("384<Enter>");
    EXPECT_EQ(debit(), "384");
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(EntryForms, TheClosingJournalBecomesTheOpeningVoucher)
{
    ui.open("tetel", {"Ntetel"});
    // Last year has no closing journal yet, so the form can only report that it does not find it.
    EXPECT_TRUE(said().at(1).startsWith("Nem találom"));
    ui.keys("<Ctrl+W>");

    changeYear(2025);
    // The closing journal lies in the previous year's folder, hence the change of year and back.
    // Its lines have unequal sides, 7 and 9, so the result shows which amount went with which
    // account.
    given<Xtetel>({{.szsz = "492", .tartozik = 7, .eszsz = "311", .kovetel = 9},
                   {.szsz = "454", .tartozik = 9, .eszsz = "492", .kovetel = 7}},
                  "ztetel");
    changeYear(2026);
    ui.open("tetel", {"Ntetel"});
    ui.press("Könyvelés");
    // Each line is turned round, and closing account 492 becomes opening account 491: 492 debit 7
    // with 311 credit 9 turns into 311 debit 9 with 491 credit 7. The voucher is dated the first
    // day of the new year.
    EXPECT_THAT(rowsOf("tetel", "bbizszam bizkelt szsz tartozik eszsz kovetel"),
                ElementsAre("N2026-1|2026.01.01|311|9|491|7", "N2026-1|2026.01.01|491|7|454|9"));
}

/// Alt+K leaves the journal and posts nothing; the posting has a key of its own.
TEST_F(EntryForms, TheWayOutAndThePostingAnswerToKeysOfTheirOwn)
{
    // The row is stored but not posted, so a posting started by the wrong key would appear in
    // tetel.
    given<Xtetel>({{.bbizszam = "X26-00001",
                    .bizkelt = {2026, 3, 20},
                    .szsz = "384",
                    .tartozik = 5,
                    .eszsz = "311",
                    .kovetel = 5}},
                  "xtetel");
    ui.open("tetel", {"Xtetel"});
    ui.keys("<Alt+K>");
    EXPECT_FALSE(ui.isOpen("tetel"));
    EXPECT_THAT(rowsOf("tetel", "bbizszam"), IsEmpty());

    ui.open("tetel", {"Xtetel"});
    ui.keys("<Alt+Ö>");
    EXPECT_THAT(said(), ElementsAre("Könyvelés kész!"));
    EXPECT_THAT(rowsOf("tetel", "bbizszam"), ElementsAre("X26-00001"));
}

TEST_F(EntryForms, AStoredVoucherLeavesTheFocusOnAControlThatTakesIt)
{
    ui.open("tetel", {"Xtetel"});
    ui.keys("V1<Enter>03.20<Enter>Elhatárolás<Enter>511<Enter>1270<Enter>381<Enter>1270<Enter><PgDown>");
    ASSERT_THAT(rowsOf("xtetel", "bizszam"), ElementsAre("V1"));
    // The stored voucher's boxes are read-only: neither the number box nor the bare form may keep the focus,
    // where the keys go nowhere and the box looks as if it were being typed in.
    for (const char* key : {"", "<Enter>", "<Tab>", "<Enter>"}) {
        // The empty string presses nothing and checks the state right after the save; the keys
        // that follow must not move the focus off the button.
        ui.keys(key);
        EXPECT_EQ(ui.focused(), "Ugyanaz") << key;
        EXPECT_THAT(ui.selectedWithoutFocus(), IsEmpty()) << key;
    }
    ui.keys("<Ctrl+N>");
    EXPECT_EQ(ui.focused(), "Bizonylatszám");
}

TEST_F(EntryForms, ACompensationNetsItsAccountToZero)
{
    ui.open("tetel", {"Ytetel0"});
    ui.press("Segéd");
    ui.keys("<Enter>");
    // Column 8 is the tick; the last argument chooses the list, 0 for the supplier's invoices and
    // 1 for the customer's. Ticking S1 with 2000 against an invoice of 1270 leaves a difference,
    // so the window refuses to close.
    ui.clickCell(0, 8, 0);
    ui.clickCell(0, 8, 1);
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Az egyenleg nem 0"));
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.clickCell(0, 0, 0);
    // F4 on the supplier's row lets S1 take part with the 1270 that balances the customer's
    // invoice. Both vouchers lines then pass through 3892, once on credit and once on debit with
    // 1270, so that account ends at zero. S1 keeps 2000 - 1270 = 730 open.
    ui.keys("<F4><Ctrl+S>");
    EXPECT_THAT(rowsOf("tetel", "szsz tartozik eszsz kovetel"),
                ElementsAre("454|1270|3892|1270", "3892|1270|311|1270"));
    EXPECT_THAT(ownItems("ceg szlahiv tjel"), ElementsAre("ACEL001|S1|T", "A|" + longReference + "|K"));
    // What the compensation settles counts as paid on both invoices.
    EXPECT_THAT(rowsOf("folyo", "naplo szlahiv tartozik kovetel").mid(0, 3),
                ElementsAre("V0|" + longReference + "|1270|1270", "V0|V2|50|0", "S0|S1|1270|2000"));
    EXPECT_EQ(ui.value("Belső szám"), "Y26-00001");
    EXPECT_THAT(lastPrint(), Prints("S1 2026.06.15 2 000 1 270 730"));

    // The invoices show at once what has been set off: the customer's is settled, the supplier's has 730 left,
    // and a second compensation offers only what is left.
    const QStringList items = rowsOf("folyo", "szlahiv bbizszam tartozik kovetel");
    EXPECT_TRUE(items.contains(longReference + "|V26-000001|1270|1270")) << items.join(", ").toStdString();
    EXPECT_TRUE(items.contains("S1|S26-000001|1270|2000")) << items.join(", ").toStdString();
    ui.keys("<Ctrl+N>");
    ui.press("Segéd");
    ui.keys("<Enter>");
    EXPECT_THAT(ui.gridRows(0), ElementsAre("S1|S26-000001|2026.06.15|2026.06.15||2 000|730|0|N"));
    EXPECT_THAT(ui.gridRows(1), ElementsAre(longReference + "|V26-000001|2026.06.15|2026.06.15||1 270|0|0|N"));
}

TEST_F(EntryForms, ACorrectionMovesAPaymentOntoItsInvoice)
{
    // The payment stands under a reference that matches no invoice of A. The correction writes two
    // items, 1270 on the debit of the wrong reference and 1270 on the credit of the right one.
    // Both are on the same partner account, so no ledger row is needed.
    given<Folyo>(
        {{.ceg = "A", .szlahiv = "TÉVES", .naplo = "B0", .fszsz = "311", .tjel = "K", .kovetel = 1270}});
    ui.open("tetel", {"Ftetel0"});
    ui.press("Segéd");
    ui.keys("Ac<Enter>");
    ui.keys("<Space>");
    ui.clickCell(0, 8, 1);
    ui.press("Rendben");
    EXPECT_THAT(ownItems("szlahiv tartozik kovetel"), ElementsAre(longReference + "|0|1270", "TÉVES|1270|0"));
    EXPECT_THAT(stored<Tetel>(), IsEmpty());
}

/// The tick is what the bookkeeper works in: it stands in sight at 800 by 600 for the widest amounts that the
/// lists show, a refund's minus sign and the payments' wider headings included, whatever the window showed the
/// last time.
TEST_F(EntryForms, TheCorrectionsTicksStayInSightAtTheSmallestScreen)
{
    std::vector<Folyo> items;
    // A sale and a payment are made for each sign, so both lists have their widest amounts, and
    // the amount in the reference makes that column long too.
    for (const Money amount : {Money(999999999), Money(-999999999)}) {
        items.push_back(sale("A", "SZLA-2026/" + amount.text(), amount));
        items.push_back({.ceg = "A",
                         .szlahiv = "BEF-2026/" + amount.text(),
                         .bbizszam = "B26-000001",
                         .naplo = "B0",
                         .kelt = june,
                         .fizhat = june,
                         .fizmod = "Á",
                         .fszsz = "311",
                         .tjel = "K",
                         .kovetel = amount});
    }
    given<Folyo>(items);
    // The same window compensates first, with narrower lists, and must not keep that size.
    ui.open("tetel", {"Ytetel0"});
    ui.press("Segéd");
    ui.keys("<Enter>");
    // The captions are asserted so that the measurement below cannot quietly be taken in the wrong
    // window.
    ASSERT_EQ(ui.caption(), "Kompenzálás");
    ui.closeAll();
    ui.open("tetel", {"Ftetel0"});
    ui.press("Segéd");
    ui.keys("Ac<Enter>");
    ASSERT_EQ(ui.caption(), "Korrekcós segédablak");
    const QList<GridView*> lists = ui.form().findChildren<GridView*>();
    ASSERT_EQ(lists.size(), 2);
    for (const GridView* list : lists) {
        // The header's cell is measured because it has the column's place and width whatever rows
        // are listed. A scroll bar maximum of 0 means that the columns fit without scrolling, so
        // the tick is not merely in sight for the moment.
        const QRect tick = list->cellRect(GridView::headerLine, 8);
        EXPECT_LE(tick.right(), list->viewport()->width()) << list->viewport()->width();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    }
    EXPECT_THAT(ui.clipped(), IsEmpty());
}

TEST_F(EntryForms, PostedItemsArePagedAndDeletedByVoucher)
{
    // The amounts 1, 2, 4 and 8 tell the rows apart in any sum: a total of 12 can only be rows 3
    // and 4, the whole of voucher 2.
    std::vector<Xtetel> rows{row("1", "381", "384", 1), row("1", "381", "384", 2), row("2", "381", "384", 4),
                             row("2", "381", "384", 8)};
    rows[2].szlahiv = longReference;
    rows[2].konyvelt = "K";
    given<Xtetel>(rows);
    ui.open("tetel2", {"xtetel"});
    EXPECT_EQ(ui.value("Tartozik összesen"), "12");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // Ctrl+Up lands on the last row of the voucher before, 2, and Ctrl+Down on the first row of
    // the next, 4; PgUp and PgDown move by single rows. After Ctrl+Del on voucher 1 both of its
    // rows are gone and voucher 2 is shown from its first row.
    for (const auto& [key, amount] : {std::pair{"<Ctrl+Up>", "2"},
                                      {"<Ctrl+Up>", "2"},
                                      {"<PgUp>", "1"},
                                      {"<Ctrl+Down>", "4"},
                                      {"<PgDown>", "8"},
                                      {"<Ctrl+Home><Ctrl+Del>", "4"}}) {
        ui.keys(key);
        EXPECT_EQ(ui.value("Tartozik"), amount) << key;
    }
    ui.keys("<F2>");
    // Only the text is changed. The invoice reference and the posted mark K of the same row must
    // survive the save, and the voucher's other row must stay as it was.
    ui.fill("Gazdasági esemény", "Javítva");
    ui.keys("<PgDown>");
    EXPECT_THAT(rowsOf("xtetel", "szoveg szlahiv konyvelt"),
                ElementsAre("Javítva|" + longReference + "|K", "||"));
    ui.keys("<Ctrl+P>");
    EXPECT_THAT(lastPrint(), Prints("2 összesen 12 12"));
    ui.keys("<Ins>");
    EXPECT_EQ(ui.value("Belső bizonylat"), "X26-00001");
}

TEST_F(EntryForms, CardsShowRunningBalancesAndTheAccountsItems)
{
    // The months of 311 are given out of order. The card sorts them and carries the balance on:
    // 100, then 100 - 40 = 60, then 60 + 10 = 70. Account 99999 has a card record but is not among
    // the two accounts listed.
    given<Karton>(
        {{"454", 1, 100, 250}, {"311", 3, 10, 0}, {"311", 0, 100, 0}, {"311", 1, 0, 40}, {"99999", 1, 1, 1}});
    given<Tetel>({{.bbizszam = "2", .bizkelt = june, .szsz = "454", .eszsz = "454"},
                  {.bbizszam = "1",
                   .bizkelt = june - 1,
                   .szoveg = "Vevői kiegyenlítés március",
                   .szsz = "311",
                   .eszsz = "454",
                   .kovetel = 1500}});
    ui.open("kart_kuk");
    EXPECT_EQ(ui.gridRows(0).size(), 2);
    EXPECT_THAT(ui.gridRows(1).mid(0, 3),
                ElementsAre("311|0|100|0|100|100", "311|1|0|40|-40|60", "311|3|10|0|10|70"));
    // Typing 45 is enough to find 454, whose 100 debit and 250 credit leave 150 on the credit
    // side. The item with 454 on both sides is listed once, and the item dated a day earlier comes
    // first although it was stored second.
    ui.keys("45<Enter>");
    EXPECT_TRUE(ui.currentRow(0).startsWith("454|100|250|0|150|"));
    EXPECT_EQ(ui.gridRows(2).size(), 2);
    EXPECT_TRUE(ui.currentRow(2).startsWith("1|"));
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // The item's text reads whole, as long as its field can hold.
    const GridView& items = *ui.grid(2).findChild<GridView*>();
    EXPECT_FALSE(items.isCutShort(0, context.dictionary.of<Tetel>().schema.layout.indexOf(u"szoveg")));
}

TEST_F(EntryForms, APostingFileVoucherStoredElsewhereMeanwhileIsShownAgainAndNotStoredOver)
{
    const Table file = givenPostingFile("REGI.KFA", {"Ax", "Ay", "Bz"});
    ui.open("bizkarb", {"regi.kfa"});
    ASSERT_EQ(ui.value("Bizonylatszám"), "A");
    ui.fill("szoveg", "Javítás itt");
    // The form edits the first row of voucher A while the second is changed elsewhere. The save is
    // still refused, since the voucher is compared as a whole. The form then shows the stored rows
    // again, so the text typed here is gone and has to be entered a second time.
    changeElsewhere(file, 2, [](Record& row) { row.set("szoveg", "Javítás ott"); });
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), ElementsAre("A bizonylatot időközben módosították."));
    EXPECT_THAT(lines(file, {"bizszam", "szoveg"}), ElementsAre("A|", "A|Javítás ott", "B|"));
    EXPECT_EQ(ui.value("Bizonylatszám"), "A");
    EXPECT_EQ(ui.value("szoveg"), "");

    ui.fill("szoveg", "Javítás itt");
    ui.keys("<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(lines(file, {"bizszam", "szoveg"}), ElementsAre("A|Javítás itt", "A|Javítás ott", "B|"));
}

TEST_F(EntryForms, APostingFileIsCorrectedInItsOwnRecords)
{
    for (const char* name : {"REGI.KFA", "REGI.KKA"})
        givenPostingFile(name, {"Bz", "Ax", "Ay"});
    ui.open("bizkarb", {"regi.kfa"});
    ASSERT_THAT(said(), IsEmpty());
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Sor törlés");
    ui.press("Új sor");
    // The form opens on voucher A although B is stored first. The new number is written to both
    // rows of the voucher. The old row keeps its kind y, its afajel 2 and its period 0; the added
    // row has no kind and gets period 4 from the April date.
    ui.keys("A/2026/00000000001<Enter>2026.04.01<Enter><PgDown>");
    EXPECT_THAT(lines(nuse(context, joinPath(context.datapath, "REGI.KFA")),
                      {"bizszam", "bizfaj", "afajel", "idoszak"}),
                ElementsAre("B|z|2|0", "A/2026/00000000001|y|2|0", "A/2026/00000000001||0|4"));
    EXPECT_EQ(ui.value("Bizonylatszám"), "B");
    ui.keys("<Ctrl+W>");

    ui.open("bizkarb", {"regi.kka"});
    // This kind of file can be looked at but not stored, so the save button is off.
    EXPECT_FALSE(ui.isEnabled("Tárol"));
    ui.keys("<Ctrl+W>");
    ui.open("bizkarb");
    EXPECT_THAT(said(), IsEmpty());
    // An item is settled on its other side: the customer's invoice by a credit, the supplier's by a debit.
    ui.press("Folyó");
    ui.keys("<Enter>");
    EXPECT_EQ(ui.focused(), "Új sor");
    ui.press("Új sor");
    ui.focus("Gazdasági esemény");
    ui.keys("<F3><Up><Up><Enter>");
    EXPECT_THAT(ui.gridRows(), ElementsAre("1|||0||311|1 270||0|", "2||454|2 000|||0||0|"));
    ui.keys("<Ctrl+W>");

    writeFile(joinPath(context.datapath, "rossz.kfa"), "ez nem adattábla");
    ui.open("bizkarb", {"rossz.kfa"});
    // A file that is not a table must be refused with a message, and no form may stay open on it.
    EXPECT_FALSE(ui.isOpen("bizkarb") || said().isEmpty());
}

TEST_F(EntryForms, AnAmountTakesThousandsWrittenWithPointsOrBlanksAndRefusesFillerAndWhatMayBeAThousand)
{
    // Points and blanks are accepted where they separate groups of three digits, and a decimal
    // part of zeros is dropped because it loses nothing.
    const std::pair<QString, QString> taken[] = {
        {"1.250", "1250"},        {"1 250", "1250"},        {"12.700", "12700"},
        {"1.250.000", "1250000"}, {"1 250 000", "1250000"}, {"1250,00", "1250"},
    };
    const std::pair<QString, QString> refused[] = {
        {"1250,50", "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „1250,50”!"},
        {"1250.5", "Ebbe a mezőbe csak egész szám írható, fillér (tizedes) nem: „1250,5”!"},
        {"1,250",
         "Nem egyértelmű szám: „1,250”. Az ezreseket ponttal vagy szóközzel tagolja („1.250”, „1 250”), a "
         "tizedesjel a vessző!"},
    };
    ui.open("tetel");
    QStringList stored;
    int number = 0;
    for (const auto& [typed, amount] : taken) {
        // The form opens ready for a new voucher, so the button is needed only from the second one
        // on.
        if (number > 0)
            ui.press("Új tétel");
        // The typed amount is appended after arg() has run, so it does not pass through the
        // placeholders. The credit amount is not typed; Enter takes it over from the debit, so the
        // same figure is expected on both sides.
        ui.keys(QString("B%1<Enter>03.20<Enter>Pénz<Enter>384<Enter>").arg(++number) + typed
                + "<Enter>381<Enter><Enter><PgDown>");
        stored << QString("B%1|384|%2|381|%2").arg(number).arg(amount);
    }
    EXPECT_THAT(said(), IsEmpty());
    for (const auto& [typed, message] : refused) {
        ui.press("Új tétel");
        ui.keys(QString("B%1<Enter>03.20<Enter>Pénz<Enter>384<Enter>").arg(++number) + typed + "<Enter>");
        EXPECT_THAT(said(), ElementsAre(message)) << typed.toStdString();
        EXPECT_EQ(ui.focused(), "Összeg");
        EXPECT_EQ(ui.value("Összeg"), "0") << "the box keeps what it held";
        // The refusal leaves the focus in the box and the rest of the voucher as typed, so a good
        // amount can follow at once and the voucher is stored under the same number.
        ui.keys("2 000<Enter>381<Enter><Enter><PgDown>");
        stored << QString("B%1|384|2000|381|2000").arg(number);
    }
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(rowsOf("tetel", "bizszam szsz tartozik eszsz kovetel"), stored);
}

} // namespace
} // namespace talvoro::test
