/*
 * Drives the asset forms by keystrokes, and in one test the depreciation rule directly, and
 * compares what is printed, said and stored with amounts worked out by hand. The fixture's helpers
 * write cards, value changes and booked depreciation straight into the tables, so a test can start
 * in the middle of an asset's life. Printed pages gather in `printed`, whose last entry lastPrint
 * and printedLines read, so something must have been printed before either is called. Messages are
 * fetched with said(), which starts afresh after each call; messages a test leaves unread turn up
 * in its next check.
 */
#include "assets/forms/entries.h"
#include "assets/rules/asset_lists.h"
#include "assets/rules/depreciation_run.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_posting.h"
#include "platform/desktop/path.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QtEndian>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Assets : public testing::Test, public Office {
protected:
    Assets() : Office({addLedgerEntries, addAssetsEntries}) {}

    /// A machine of 1,200,000 at 14.5 % under the accounting law and 20 % under the tax law.
    void givenMachine(const QString& leltari, Date since, const std::function<void(Eszkoz&)>& amend = {})
    {
        Eszkoz card{.leltari = leltari,
                    .megnev = "Eszterga",
                    .besz_ertek = 1'200'000,
                    .brutt_szla = "131",
                    .ellen_szla = "139",
                    .ecs_szla = "571",
                    .uzembehely = since,
                    .kulcs_szam = 14.5_m,
                    .kulcs_ado = 20,
                    .brutto = 1'200'000};
        // The amendment reaches the card alone. The change row below keeps the given number, the
        // given date and 1,200,000, so an amendment that alters one of these on the card makes the
        // two tables disagree.
        if (amend)
            amend(card);
        given<Eszkoz>({card});
        given<Bruttov>({{leltari, since, "1", 1'200'000}});
    }

    // Runs one law's depreciation from calculation to carrying over, in that order because the
    // second works on the result of the first. The law is the caption of the button to press. The
    // form is closed again at the end, so calls can follow one another.
    void depreciate(const char* law)
    {
        ui.open("ecs");
        ui.press(law);
        ui.press("Számítás");
        lastPrint();
        ui.press("Átvezetés");
        // Once the result is carried over the button goes dead, so the same calculation cannot be
        // booked a second time.
        EXPECT_FALSE(ui.isEnabled("Átvezetés"));
        ui.keys("<Esc>");
    }

    // Takes the last print as plain text. With TALVORO_SHOTS set it also saves pictures of the
    // pages, named after the layout, so a later print of the same layout gets the same name.
    QString lastPrint()
    {
        if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
            savePictures(context, printed.back(), folder + '/' + printed.back().layout);
        return printedText(context, printed.back());
    }

    QStringList printedLines(const QStringList& fields)
    {
        // The comma keeps lastPrint for its side effect, the pictures, and drops its text; the
        // result comes from the data rows behind the print, not from the laid-out page.
        return lastPrint(), lines(printed.back().data.rows, fields);
    }
    QStringList journal()
    {
        // etetel0 holds the items the asset postings hand on to the ledger. Each line reads
        // voucher, debit account, credit account, amount.
        return lines(nuse<Xtetel>(context, "etetel0"), {"bbizszam", "szsz", "eszsz", "tartozik"});
    }

    Driver ui{*this};
};

TEST_F(Assets, DepreciationByDays)
{
    const Date march(2023, 3, 1);
    // From 1 March to 31 December 2023 is 305 days, the first day not counted: 1,200,000 at 14.5 %
    // is 174,000 a year, and 174,000 * 305 / 365 gives 145,397.
    givenMachine("A", march);
    givenMachine("B", march); // a leap year counts 365 days
    given<Ecsek>({{"B", {2023, 12, 31}, 145'397}});
    // The yearly 52,925 on 365,000 is 145 a day, so 26,680 for 184 days; 14,500 a year on 100,000
    // gives 3,655 for 92 days. 174,000 + 26,680 - 3,655 = 197,025, and the net value is 1,465,000
    // less that.
    givenMachine("C", {2024, 1, 1}); // 174,000 + 184 days of 365,000 - 92 days of 100,000
    given<Bruttov>({{"C", {2024, 6, 30}, "2", 365'000}, {"C", {2024, 9, 30}, "3", -100'000}});
    // The two fields act under different laws. The accounting law leaves maradvany out of the
    // base: 1,000,000 at 14.5 % is 145,000. Under the tax law 20 % would take at least 200,000,
    // but fejlesztt leaves just 100,000 of the 1,200,000 to write off.
    givenMachine("D", {2024, 1, 1}, [](Eszkoz& card) { card.maradvany = 200'000, card.fejlesztt = 1'100'000; });
    givenMachine("E", {2017, 1, 1}); // its last year
    // Only 50,000 of the value is left, less than the usual 174,000 a year, so the charge stops
    // there and the net value ends at 0 instead of below it.
    given<Ecsek>({{"E", {2023, 12, 31}, 1'150'000}});
    givenMachine("F", march, [](Eszkoz& card) { card.kivezetve = {2024, 5, 1}; });

    const AssetRegister assets{context};
    // Calculates for the cards from `first` to `last` and gives the rows back without booking
    // them. That is why A, calculated for 2023 in the first run, still counts as never depreciated
    // in the last one.
    const auto run = [&](const Law& law, Date date, const QString& first, const QString& last) {
        AssetRange range(assets);
        range.first = first, range.last = last;
        return lines(Scratch<EcsSor>(computeDepreciation(assets, law, date, range)->rows),
                     {"leltsz", "leir", "netto"});
    };
    // B is missing because it already has depreciation booked on that very day.
    EXPECT_THAT(run(accountingLaw, {2023, 12, 31}, "A", "B"), ElementsAre("A|145397|1054603"));
    // F, retired in May 2024, falls out of the year-end run although it lies in the range.
    EXPECT_THAT(run(accountingLaw, {2024, 12, 31}, "B", "F"),
                ElementsAre("B|174000|880603", "C|197025|1267975", "D|145000|1055000", "E|50000|0"));
    EXPECT_THAT(run(taxLaw, {2024, 12, 31}, "D", "D"), ElementsAre("D|100000|1100000"));
    EXPECT_THAT(said(), IsEmpty());
    run(accountingLaw, {2024, 12, 31}, "A", "A");
    EXPECT_THAT(said(), ElementsAre("Több mint egy éve nem amortizált:A"));
}

TEST_F(Assets, FromTheInvoiceToTheLedger)
{
    ui.open("eszkoz", {"SZ-1", 730'000, Date(2026, 1, 1)});
    ui.keys("<Ins>g1<Enter>Gép<Enter>gep<Enter><PgDown>");
    EXPECT_EQ(ui.value("Nettó érték (Sztv)"), "730 000");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    // The card form is still open here and keeps its tables to itself, so the depreciation form
    // reports them as taken. Closing the card first is what lets the next steps run.
    ui.open("ecs");
    EXPECT_TRUE(said().value(0).contains("foglalt"));
    ui.keys("<Esc>");

    depreciate("Sz.TV szerint");
    depreciate("AdóTV szerint");
    // Throws away the messages of the two runs, so that the next check sees only the refusal of
    // 2025.
    said();
    ui.open("ecs_kont", {2025, true});
    EXPECT_TRUE(said().value(0).startsWith("Csak az aktuális év"));
    // The second round proves that nothing is posted twice: the activation says there is nothing
    // left, the depreciation says nothing, and the journal still has one line from each.
    for (int twice = 0; twice < 2; ++twice)
        for (const char* posting : {"akt_kont", "ecs_kont"})
            ui.open(posting, {2026, true}), lastPrint();
    EXPECT_THAT(said(), ElementsAre("Könyvelve          1 tétel!", "Könyvelve          1 tétel!",
                                    "Nincs könyveletlen aktiválás!"));
    // At 14.5 % a year 730,000 loses 290 a day, and 364 days from 1 January to 31 December make
    // 105,560. The tax law's 20 % would be 145,600; it was calculated and carried over too, but
    // does not reach the journal.
    EXPECT_THAT(journal(), ElementsAre("E26-00001|131|161|730000", "E26-00002|571|139|105560"));

    Books books{context};
    EXPECT_TRUE(context.transact([&](Change& change) {
        return postDoubleEntryJournal(books, change, nuse<Xtetel>(context, "etetel0"));
    }));
    ui.open("btukor", {2026, false});
    EXPECT_THAT(printedLines({"fok", "egyenleg"}), ElementsAre("13|730000", "13|105560", "13|105560"));
    ui.open("btukor", {2027, true});
    EXPECT_THAT(printedLines({"brutto_b", "brutto_a"}), ElementsAre("730000|105560"));
}

TEST_F(Assets, ScrappingWritesBackBothLaws)
{
    givenMachine("A", {2025, 1, 1}, [](Eszkoz& card) {
        // The card's totals have to match the rows booked below: one full year is 174,000 at 14.5
        // % and 240,000 at 20 %, and 1,026,000 is what the accounting law leaves.
        card.csokk_szam = 174'000, card.csokk_ado = 240'000, card.netto_szam = 1'026'000;
    });
    given<Ecsek>({{"A", {2025, 12, 31}, 174'000, 14.5_m}});
    given<Ecsek>({{"A", {2025, 12, 31}, 240'000, 20}}, "ecsek_a");
    ui.open("eszkoz");
    ui.menu("Speciális", "Aktiválások");
    // A change of kind 4 over the whole gross value retires the asset. The missing depreciation
    // for the new year brings a warning, not a refusal.
    ui.keys("<Ins>20260101<Enter>4<Enter>-1200000<Enter><PgDown>");
    EXPECT_THAT(said(), ElementsAre("Az időarányos értékcsökkenés még nincs elszámolva (Sz tv.)",
                                    "Az eszköz kivezetve!"));

    // Neither correcting the first change nor saving the card brings the asset back or moves its retirement.
    ui.keys("<Up><F2><PgDown><Esc><F2><PgDown>");
    EXPECT_THAT(lines(nuse<Eszkoz>(context), {"kivezetve", "brutto", "csokk_szam", "csokk_ado"}),
                ElementsAre("2026.01.01|0|0|0"));
    ui.menu("Speciális", "Karton nyomtatása");
    EXPECT_THAT(printedLines({"kelt", "bcsokk", "ecsokk", "netto", "aegyen"}).mid(0, 4),
                ElementsAre("2025.01.01|0|0|1200000|0", "2025.12.31|0|0|1026000|240000",
                            "2026.01.01|1200000|174000|0|0", "|0|0|0|0"));
    ui.menu("Speciális", "Értékcsökkentés (adó tv.)");
    ui.press("Ellenőrzés");
    // The retirement adds a row that takes back the 240,000, so the running total ends at 0 while
    // the earlier row stays as it was.
    EXPECT_THAT(lines(nuse<Ecsek>(context, "ecsek_a"), {"csokkenes", "halmozott"}),
                ElementsAre("240000|240000", "-240000|0"));

    ui.open("btukor", {2026, false});
    EXPECT_THAT(printedLines({"brutto", "egyenleg"}), ElementsAre("1200000|0", "174000|0", "240000|0"));
    ui.open("btukor", {2027, false});
    EXPECT_THAT(printedLines({"fok"}), IsEmpty());
}

TEST_F(Assets, ACardWhoseNoteIsDamagedIsNotShownAndNothingIsWritten)
{
    givenMachine("A", {2025, 1, 1}, [](Eszkoz& card) { card.megjegyz = "Régi megjegyzés a kartonon"; });
    givenMachine("B", {2025, 1, 1}, [](Eszkoz& card) { card.megjegyz = "Másik"; });
    const QString memoFile = joinPath(context.eszkozpath, "eszkoz.fpt");
    const QString tableFile = joinPath(context.eszkozpath, "eszkoz.dbf");
    // The first note's length is cut short, so it would read as "Régi".
    QByteArray memos = readFile(memoFile);
    // A memo file starts with a 512-byte header, and a block with four bytes of type and four of
    // length, high byte first. This overwrites the length of the first memo, the one on card A.
    qToBigEndian<quint32>(4, memos.data() + 512 + 4);
    writeFile(memoFile, memos);
    const QByteArray table = readFile(tableFile);

    ui.open("eszkoz");
    ASSERT_EQ(ui.value("Leltáriszám"), "B");
    // Every way to the damaged card says so once and stays on the card that is shown, so that what the form
    // then does is done to that one.
    for (const char* keys : {"<Up>", "<PgUp>"}) {
        SCOPED_TRACE(keys);
        ui.keys(keys);
        EXPECT_THAT(said(), ElementsAre("Sérült fájl: " + memoFile
                                        + "\nCsonka vagy hibás a(z) megjegyz mező megjegyzése."));
        EXPECT_EQ(ui.value("Leltáriszám"), "B");
        EXPECT_EQ(ui.value("Megjegyzés"), "Másik");
    }
    // Correcting then takes the card that is shown.
    ui.keys("<F2>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(ui.value("Leltáriszám"), "B");
    ui.keys("<Esc>");
    // Compares the raw bytes, so even a write that put back equal values in another form would be
    // noticed.
    EXPECT_EQ(readFile(memoFile), memos);
    EXPECT_EQ(readFile(tableFile), table);
}

TEST_F(Assets, ADecreaseLowersTheGrossValueAccount)
{
    givenMachine("A", {2025, 1, 1});
    given<Bruttov>(
        {{"A", {2026, 2, 1}, "4", -1}, {"A", {2026, 3, 1}, "3", -100'000}, {"A", {2026, 3, 1}, "2", 5, "B-7"}});
    ui.open("akt_kont", {2026, true});
    // A decrease is posted with its accounts turned round and a positive amount: 131, the card's
    // gross value account, is credited. The change of kind 4 brings no line here.
    EXPECT_THAT(journal(), ElementsAre("E26-00001|861|131|100000", "E26-00001|131|161|5"));
    // The list holds only what was unposted before the run, so it has no column for the posted mark; a change
    // with a voucher of its own shows it.
    const QString list = lastPrint();
    EXPECT_THAT(list, Prints("2026.03.01 A Eszterga 131 Értéknövelés B-7 5"));
    EXPECT_THAT(list, Not(Prints("Feladva")));
    // The first row, the purchase of 2025, lies outside the posted year and stays unmarked. The
    // kind 4 change is marked although it brought no journal line.
    EXPECT_THAT(lines(nuse<Bruttov>(context), {"konyvelve"}), ElementsAre("", "K", "K", "K"));
}

TEST_F(Assets, DosPostingsCarryThePostedYear)
{
    givenMachine("A", {2025, 1, 1});
    given<Ecsek>({{"A", {2026, 6, 30}, 500}});
    const QString path = context.torzspath + "/dos_kk.dbf";
    const Layout layout{{"bizszam", FieldType::Text, 12},
                        {"bizkelt", FieldType::Date},
                        {"bizszov", FieldType::Text, 25},
                        {"tartozik", FieldType::Numeric, 12},
                        {"nszam", FieldType::Text, 3}};
    ASSERT_TRUE(context.transact([&](Change& change) { change.create(path, {layout}, CodePage::Dos852); }));
    context.workstation.forgetClosedTables();
    ui.open("ecs_kont", {2026, true});
    ui.open("akt_kont", {2025, false});
    // With dos_kk.dbf in place the posting goes there and the journal stays empty. The
    // depreciation is dated to the year's last day, not to the 30 June of its row.
    EXPECT_THAT(lines(nuse(context, path), {"bizszam", "bizkelt", "bizszov", "tartozik"}),
                ElementsAre("ECS-26.12.31|2026.12.31|Écs Eszterga|500"));
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(Assets, ALowValueAssetIsActivatedOnce)
{
    ui.open("kisertek", {"SZ-2", 45'000, Date(2026, 2, 1)});
    ui.keys("<Ins>k1<Enter>Fúró<Enter>1<PgDown>");
    setParameter("AZECS", "");
    ui.press("Aktiválás");
    // The missing account is noticed after the question but before anything is written: the later
    // activation still gets the first voucher number.
    EXPECT_THAT(said(), ElementsAre("Aktiválhatom?", "Setup beállítási hiba!"));
    setParameter("AZECS", "572");
    ui.press("Aktiválás");
    ui.press("Aktiválás");
    EXPECT_THAT(journal(), ElementsAre("E26-00001|572|163|45000"));
    ui.menu("Speciális", "Leltár lista");
    EXPECT_THAT(lastPrint(), Prints("K1 Fúró 1 45 000 2026.02.01 SZ-2 E26-00001"));
}

TEST_F(Assets, ComparisonAndInventory)
{
    givenMachine("A", {2025, 1, 1});
    givenMachine("B", {2025, 1, 1}, [](Eszkoz& card) { card.kivezetve = {2026, 2, 28}; });
    given<Bruttov>({{"B", {2026, 2, 28}, "4", -1'200'000}});
    given<Ecsek>({{"A", {2026, 2, 28}, 500, 14.5_m}});
    ui.open("osszevet");
    ui.fill("Aktuális hónap", "2");
    ui.press("Legyűjtés");
    // B is retired by the end of February, so A alone makes up the gross value and the 500.
    EXPECT_THAT(printedLines({"fok", "brutto", "egyenleg"}), ElementsAre("131|1200000|1200000", "139|0|500"));
    ui.fill("Kivezetett eszközt is", "I");
    ui.fill("Csak összesítő lista készüljön!", "N");
    ui.press("Legyűjtés");
    EXPECT_EQ(printedLines({"leltari", "brutto", "egyenleg"}).value(1), "B|1200000|0");
    ui.press("Vegyes");
    ui.press("Legyűjtés");
    EXPECT_THAT(lastPrint(), Prints("A Eszterga 1 200 000 500 1 199 500"));
    ui.fill("Aktuális hónap", "13");
    ui.press("Legyűjtés");
    EXPECT_THAT(said(), ElementsAre("Hibás év vagy hónap!"));

    ui.open("eszkoz_lel");
    ui.press("Rendben");
    EXPECT_THAT(lastPrint(), Prints("B Eszterga 2025.01.01 db 1"));
    ui.keys("<Esc><Esc>");
    ui.open("ecs");
    ui.fill("Csak összesítő lista készüljön!", "I");
    ui.press("Számítás");
    // Counting goes on from the last booked day, 28 February: 306 days of 174,000 a year are
    // 145,874. With the earlier 500 taken off as well, 1,053,626 remains.
    EXPECT_THAT(lastPrint(), Prints("1 200 000 145 874 1 053 626"));
}

TEST_F(Assets, TheCardAndTheInventorySheetStopWithoutTheCompanyOrItsSites)
{
    givenMachine("A", {2025, 1, 1});
    const TempFolder kept;
    // Moves a table of the company away, runs the check and puts the table back. `printed` is
    // never emptied in between, so its check covers all the steps so far. The table must return
    // before the next call, because QFile::rename does not overwrite an existing file.
    const auto withoutTable = [&](const QString& name, const std::function<void()>& check) {
        SCOPED_TRACE(name.toStdString());
        const QString file = joinPath(context.cegpath, name + ".dbf");
        ASSERT_TRUE(QFile::rename(file, kept / "kept.dbf"));
        check();
        EXPECT_THAT(printed, IsEmpty());
        ASSERT_TRUE(QFile::rename(kept / "kept.dbf", file));
    };

    // The card's head names the company from its record: without it neither card is printed.
    ui.open("eszkoz");
    withoutTable("ceg", [&] {
        ui.menu("Speciális", "Karton nyomtatása");
        ui.menu("Speciális", "Minden karton");
        EXPECT_EQ(said().filter("ceg.dbf adattáblát!").size(), 2);
    });
    ui.keys("<Esc>");
    // So do the posting lists, which post nothing either.
    withoutTable("ceg", [&] {
        for (const char* posting : {"ecs_kont", "akt_kont"})
            ui.open(posting, {2026, true});
        EXPECT_EQ(said().filter("ceg.dbf adattáblát!").size(), 2);
        EXPECT_THAT(journal(), IsEmpty());
    });

    for (const QString name : {"ceg", "telep"})
        withoutTable(name, [&] {
            ui.open("eszkoz_lel");
            EXPECT_FALSE(ui.isOpen("eszkoz_lel"));
            EXPECT_TRUE(said().value(0).endsWith(name + ".dbf adattáblát!"));
        });
}

} // namespace
} // namespace talvoro::test
