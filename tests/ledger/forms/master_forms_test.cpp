/*
 * Drives the master-data forms through simulated keys and checks what ends up in the tables, on
 * the printed list and among the messages. The fixture is the office itself, so the driver, the
 * context and the message list all work on the same books. A test opens a form, types a record and
 * reads it back with stored() or nuse(). Reading said() also empties it, so a check sees just the
 * messages since the previous reading.
 */
#include "class/a_formk.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/journals.h"
#include "platform/desktop/path.h"
#include "rows/jogcim.h"
#include "rows/sztukor.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QApplication>
#include <QComboBox>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LedgerForms : testing::Test, Office {
    LedgerForms() : Office({addLedgerEntries}) {}

    /// Another program's chart, with other fields in another order.
    void givenForeignChart(const QString& keyField, const QStringList& accounts)
    {
        Table rows = Table::inMemory({{{"neve", FieldType::Text, 20}, {keyField, FieldType::Text, 6}}});
        for (const QString& account : accounts) {
            Record row(rows.layout());
            row.set("neve", "Átvett");
            row.set(keyField, account);
            rows.append(row);
        }
        Change change(context.workstation);
        change.copy(rows, source / "SZTUKOR.DBF");
        change.commit();
    }

    // Gives the first message of the import, or an empty string when nothing was said, because
    // value(0) of an empty list is a default QString.
    QString importChart()
    {
        // A refused import leaves the form open and a finished one closes it, so a run of refused
        // imports goes on in the same form.
        if (!ui.isOpen("sztukor"))
            ui.open("sztukor");
        // The choice is queued before the button is pressed, since the press is what asks for it.
        // It names the folder, and the import looks for the chart in it.
        ui.willChooseFile(source.path());
        ui.press("Import");
        return said().value(0);
    }

    TempFolder source;
    Driver ui{*this};
};

TEST_F(LedgerForms, EveryMasterStoresARecordAndPrintsIt)
{
    // Form, typed keys and the printed row expected from them: a typed x is listed as X, 20270601
    // as 2027.06.01, and account 3841 gets its K and N without their being typed.
    const std::tuple<const char*, const char*, const char*> masters[] = {
        {"sztukor", "3841<Enter>Második bank", "3841 Második bank K N"},
        {"afak", "x<Enter>Próba<Enter>12", "X Próba 12"},
        {"afa65", "99<Enter>L<Enter>Próba", "99 L Próba"},
        {"anal", "A1<Enter>Próba", "A1 Próba"},
        {"bankok", "11700000<Enter>Próba Bank", "11700000 Próba Bank"},
        {"telep", "001<Enter>Központ", "001 Központ"},
        {"idoszak", "14<Enter>20270601", "14 2027.06.01"},
        {"fejek", "B<Enter>1<Enter>Euró<Enter>386<Enter>", "B 1 Euró 386"}};
    for (const auto& [form, typed, listed] : masters) {
        SCOPED_TRACE(form);
        ui.open(form);
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys(QString("<Ins>%1<PgDown>").arg(typed));
        ui.run([&] { static_cast<RecordForm&>(ui.form()).riport(); });
        EXPECT_THAT(printedText(context, printed.back()), Prints(listed));
        ui.keys("<Esc>");
        EXPECT_THAT(said(), IsEmpty());
    }
    // The last case stored head B 1, and storing a head also creates its journal table, here nb1.
    EXPECT_TRUE(tableExists<PartnerRow>(context, "nb1"));
}

TEST_F(LedgerForms, AnAccountIsPostableOrACollectorAndNothingElse)
{
    ui.open("sztukor");
    // K is what the field holds until a key changes it: the unknown letters q and y leave K, while
    // g or the down arrow gives G.
    for (const auto& [number, typed, expected] :
         {std::tuple{"3847", "g", "G"}, {"3848", "q", "K"}, {"3849", "q<Down>", "G"}, {"3850", "y", "K"}}) {
        ui.keys(QString("<Ins>%1<Enter>Próba<Enter>%2<PgDown>").arg(number, typed));
        EXPECT_EQ(stored<Sztukor>().back().szszam, number);
        EXPECT_EQ(stored<Sztukor>().back().gyujto_jel, expected) << typed;
    }
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(LedgerForms, APostingCodeNeedsAJournal)
{
    ui.open("jogcim");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.keys("<Ins>uj<PgDown>");
    EXPECT_THAT(said(), ElementsAre("Legalább egy napló típust jelöljön ki!"));
    // The refused record is still being edited, so marking one journal is enough to store it, with
    // the typed uj kept as UJ.
    ui.fill("Bank napló", "I");
    ui.keys("<PgDown>");
    EXPECT_TRUE(nuse<Jogcim>(context).contains("UJ"));
}

TEST_F(LedgerForms, ANewHeadIsCheckedAndKeepsAJournalThatIsThere)
{
    ui.open("fejek");
    const std::pair<const char*, const char*> refused[] = {
        {"N<Enter>1", "Csak egy záró és egy nyitó napló lehet!"},
        {"B<Enter>1", "Főkönyviszám kell!"},
        {"E<Enter>/", "Az azonosító csak betű vagy számjegy lehet!"},
        {"E<Enter>0", "Van már ilyen tétel! E 0"}};
    for (const auto& [typed, message] : refused) {
        // Escape drops the refused record, so that the next case begins with a new one.
        ui.keys(QString("<Ins>%1<PgDown><Esc>").arg(typed));
        EXPECT_THAT(said(), ElementsAre(message));
    }

    // etetel2 exists with one row before its head does. Storing the heads must create an empty
    // etetel1 but leave that row in etetel2.
    given<Xtetel>({{.bbizszam = "E26-20001"}}, "etetel2");
    ui.keys("<Ins>E<Enter>1<PgDown><Ins>E<Enter>2<PgDown>");
    EXPECT_EQ(stored<Fejek>().size(), 15);
    EXPECT_EQ(stored<Xtetel>("etetel1").size(), 0);
    EXPECT_EQ(stored<Xtetel>("etetel2").size(), 1);

    // The list names only the partner journals; the other kinds are typed, and a letter of no kind is not
    // taken.
    ui.keys("<Ins>q");
    EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget())->currentText(), "");
    ui.keys("j");
    EXPECT_EQ(ui.focused(), "Napló típusa");
    ui.keys("<Enter>3<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(journalMark(stored<Fejek>().back()), "J3");
}

TEST_F(LedgerForms, TheChooserAsksOnlyAmongSeveralJournals)
{
    QStringList opened;
    // The recorders hold opened by reference, so these forms may be opened only while the test
    // body runs.
    for (const char* form : {"bank1", "tetel"})
        context.catalogue.add(form, [&](Context&, const Arguments& given) { opened << given[0].text(); });
    const auto fejek = given<Fejek>({{.naplo = "B", .bkod = "E", .neve = "Euró", .fszsz = "386"}});
    ASSERT_TRUE(context.transact([&](Change& change) { change.remove(*fejek.find({"K", "0"})); }));

    // J has one journal and opens at once, K has none after the removal and gives the message, and
    // B has two, so the grid asks.
    ui.open("choice", {"J"});
    ui.open("choice", {"K"});
    ui.open("choice", {"B"});
    EXPECT_THAT(ui.gridRows(), ElementsAre("Bank|384|0", "Euró|386|E"));
    ui.keys("<Down><Enter>");
    EXPECT_THAT(opened, ElementsAre("Jtetel0", "NBE"));
    EXPECT_THAT(said(), ElementsAre("Nincs készlet napló!"));
}

TEST_F(LedgerForms, OnlyASoundSourceReplacesTheChart)
{
    const std::vector<Sztukor> before = stored<Sztukor>();
    EXPECT_EQ(importChart(), "Nem találom a számlatükröt!");
    givenForeignChart("kod", {"1"});
    const QString file = "\nFájl: " + source / "SZTUKOR.DBF";
    EXPECT_EQ(importChart(), "Az importált táblából hiányzik a kulcsmező: szszam" + file);
    givenForeignChart("szszam", {"1", "2", "1"});
    EXPECT_EQ(importChart(), "Az importált táblában többször szerepel ez a kód: 1" + file);
    // An empty key and a blank one count as the same key, which the message shows as (üres).
    givenForeignChart("szszam", {"", "2", " "});
    EXPECT_EQ(importChart(), "Az importált táblában többször szerepel ez a kód: (üres)" + file);
    givenForeignChart("szszam", {"1", "2"});
    {
        // The handle keeps the table open until the block ends; after that the very same source is
        // imported.
        const Table inAnotherWindow = nuse<Sztukor>(context);
        EXPECT_TRUE(importChart().contains("oglalt"));
    }
    EXPECT_EQ(stored<Sztukor>(), before);

    EXPECT_EQ(importChart(), "Kész! Kilépek");
    EXPECT_FALSE(ui.isOpen("sztukor"));
    EXPECT_THAT(lines(nuse<Sztukor>(context), {"szszam", "neve"}), ElementsAre("1|Átvett", "2|Átvett"));
}

TEST_F(LedgerForms, AnImportedChartsTextsComeAsTheTablesHoldThemAndAreNoted)
{
    Table rows = Table::inMemory({{{"neve", FieldType::Text, 30}, {"szszam", FieldType::Text, 6}}});
    for (const auto& [name, account] : {std::pair{"Vevők\tbelföldi", "311"}, {"Pénztár", "381"}}) {
        Record row(rows.layout());
        row.set("neve", name);
        row.set("szszam", account);
        rows.append(row);
    }
    Change change(context.workstation);
    change.copy(rows, source / "SZTUKOR.DBF");
    change.commit();
    // The note draws the tab as a visible sign and names just the row that changed; Pénztár came
    // through as it was.
    EXPECT_EQ(importChart(), "Kész! Kilépek\nA táblák kódlapjához igazított szövegek:\n"
                             "SZTUKOR.DBF 1. sor neve: „Vevők␉belföldi” helyett „Vevők belföldi”");
    EXPECT_THAT(lines(nuse<Sztukor>(context), {"szszam", "neve"}),
                ElementsAre("311|Vevők belföldi", "381|Pénztár"));
}

TEST_F(LedgerForms, ADamagedSourceReplacesNothing)
{
    writeFile(source / "sztukor.dbf", "ez nem tábla");
    EXPECT_NE(importChart(), "");
    EXPECT_TRUE(ui.isOpen("sztukor"));
    EXPECT_TRUE(nuse<Sztukor>(context).contains("311"));
}

} // namespace
} // namespace talvoro::test
