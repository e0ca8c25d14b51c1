/*
 * Drives the query window, the filter of a record form and a chart window through their menus,
 * buttons and keys, as a user would. Steps go through the Driver, while results are read from the
 * printed data, the grid rows, the state of the buttons and the collected messages. The order of
 * the steps carries meaning, since a button such as Kész is enabled only after a successful run.
 * Files to be chosen are announced with willChooseFile before the button or key that asks for
 * them.
 */
#include "class/a_formk.h"
#include "class/graf_form.h"
#include "platform/desktop/path.h"
#include "query/rules/saved_query.h"
#include "rows/folyo.h"
#include "rows/tetel.h"
#include "rows/vevo.h"
#include "shell/main_menu.h"
#include "small_client.h"
#include "support/forms/driver.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace Qt::StringLiterals;

struct QueryForms : SmallClient {
    // The driver member is already built when this body runs, because members are initialised
    // before it. The menu has to be in place before a test can call ui.menu.
    QueryForms() { ui.desk().setMenu(mainMenuPads(context)); }

    /// Puts the focus on that field of the chooser.
    void goToField(const QString& caption)
    {
        ui.run([this] { ui.grid().focus(); });
        ui.keys("<Home>");
        // The first column of a row is its caption. The limit of 40 steps ends the search when the
        // caption is not offered, instead of going on for ever; the focus then stays on whatever
        // row was reached.
        for (int step = 0; step < 40 && ui.currentRow().section(u'|', 0, 0) != caption; ++step)
            ui.keys("<Down>");
    }

    void pick(const QString& caption)
    {
        goToField(caption);
        ui.keys("<Enter>");
    }

    QStringList lastPrinted() const
    {
        // Reads the rows behind the last report, not its printed text, so column widths and number
        // formats play no part.
        return printed.empty() ? QStringList() : rowsOf(printed.back().data.rows);
    }

    void picturePages(const QString& stem)
    {
        const QString folder = qEnvironmentVariable("TALVORO_SHOTS");
        // The pages are opened even when no picture folder is set, so the checks for clipped text
        // that follow have had them on screen.
        for (const QString page : {"Tartalom", "Feltétel", "Elrendezés", "Adatforrás", "Eredmény helye"}) {
            ui.press(page);
            if (!folder.isEmpty())
                ui.screenshot(joinPath(folder, stem + '-' + page + ".png"));
        }
        if (!folder.isEmpty())
            savePictures(context, printed.back(), joinPath(folder, stem + "-report"));
    }

    Driver ui{*this};
};

TEST_F(QueryForms, PickFilterRunSaveAndOpenAgain)
{
    ui.menu("Listák", "Tételek általános lekérdezése");
    EXPECT_FALSE(ui.isEnabled("Legyűjt"));
    pick("Belső bizonylatszám");
    pick("Követel");
    goToField("Vevő");
    // A click in the second column of the row of Vevő opens the customer table, and the next pick
    // chooses from that table.
    ui.clickCell(int(ui.gridRows().indexOf(ui.currentRow())), 1);
    pick("Vevőnév");

    ui.press("Tovább >");
    // Város gets no value here, so the run has to ask for it. "Előző tábla" then leads back to the
    // item's own fields.
    pick("Város");
    ui.press("Előző tábla");
    pick("Követel");
    ui.fill("Reláció", ">");
    ui.fill("Érték", "1000.5");
    ui.press("Legyűjt");
    ASSERT_EQ(ui.caption(), "Szűrő feltételek");
    ui.keys("Pécs<Enter><Enter>");
    // The limit of 1000.5 shuts out the third item of Pécs, whose credit is exactly 1000.
    EXPECT_THAT(lastPrinted(), ElementsAre("A3|3000|Csiga Bt.", "A4|400000|Ábel; és \"Fia\""));
    EXPECT_TRUE(ui.isEnabled("Kész"));
    picturePages("main");
    EXPECT_THAT(ui.clipped(), IsEmpty());

    ui.willChooseFile(joinPath(context.programpath, "pécsi vevők"));
    ui.press("Mentés");
    ui.press("Új");
    EXPECT_FALSE(ui.isEnabled("Kész"));
    // The saved name got an underscore for its space and the extension .alk, so it is opened under
    // that name.
    ui.willChooseFile(joinPath(context.programpath, "pécsi_vevők.alk"));
    ui.press("Megnyitás");
    // The question comes again because the town was saved as open. The beginning "Pé" is enough to
    // find the same two rows.
    ui.keys("<F9>Pé<Enter><Enter>");
    EXPECT_EQ(printed.size(), 2u);
    EXPECT_EQ(lastPrinted().size(), 2);
    EXPECT_THAT(said(), IsEmpty());

    ui.press("Feltétel");
    // The item with a credit of 3000 has a VAT of 810, so the divisor is 0 there. The message has
    // to name that row, the third.
    ui.fill("Egyedi kifejezés", "1 / (afa - 810) > 0");
    ui.focus("Egyedi kifejezés");
    ui.keys("<F12><F12>");
    EXPECT_EQ(ui.caption(), "Logikai kifejezés");
    ui.press("Rendben");
    ui.keys("<F9><Enter><Enter>");
    EXPECT_TRUE(said().value(0).startsWith("Hibás feltétel a(z) 3. sorban"));
    // A failed run must not leave the earlier result ready for output.
    EXPECT_FALSE(ui.isEnabled("Kész"));
}

/// The picture buttons answer to Alt and a letter, and with Shift as well to the year folder, as the right
/// button does.
TEST_F(QueryForms, TheFileButtonsAnswerToTheirKeys)
{
    ui.menu("Listák", "Tételek általános lekérdezése");
    pick("Belső bizonylatszám");
    ui.willChooseFile(joinPath(context.programpath, "első lista"));
    ui.keys("<Alt+S>");
    ui.willChooseFile(joinPath(context.datapath, "második lista"));
    ui.keys("<Shift+Alt+S>");
    EXPECT_TRUE(fileExists(joinPath(context.programpath, "első_lista.alk")));
    EXPECT_TRUE(fileExists(joinPath(context.datapath, "második_lista.alk")));
    // Emptying the query disables Legyűjt, so finding it enabled after the load proves that the
    // saved field came back.
    ui.keys("<Alt+U>");
    EXPECT_FALSE(ui.isEnabled("Legyűjt"));
    ui.willChooseFile(joinPath(context.datapath, "második_lista.alk"));
    ui.keys("<Shift+Alt+N>");
    EXPECT_TRUE(ui.isEnabled("Legyűjt"));
    ui.keys("<Alt+D>");
    EXPECT_THAT(said(), ElementsAre("Menühöz hozzáadva! A program újraindításakor jelenik meg!"));
}

/// A filter is typed as a box takes any text, so a letter written another way finds the stored one, and a
/// letter that no table holds is refused before it can find rows of "?".
TEST_F(QueryForms, AFilterTypedOrPastedWithALetterOfAnotherSpellingFindsTheStoredText)
{
    given<Tetel>({{.bbizszam = "A5", .szoveg = "Ştefan bolt", .szsz = "311", .tartozik = 10},
                  {.bbizszam = "A6", .szoveg = "???? bolt", .szsz = "311", .tartozik = 20}});
    ui.menu("Listák", "Tételek általános lekérdezése");
    pick("Belső bizonylatszám");
    pick("Szöveg");
    ui.press("Tovább >");
    pick("Szöveg");
    ui.fill("Reláció", "=");
    ui.focus("Érték");
    ui.keys("Иван<Tab>");
    EXPECT_THAT(said(),
                ElementsAre("Ezt a karaktert nem lehet tárolni: „И” (U+0418). A mező szövege nem változott.",
                            "Ezt a karaktert nem lehet tárolni: „в” (U+0432). A mező szövege nem változott.",
                            "Ezt a karaktert nem lehet tárolni: „а” (U+0430). A mező szövege nem változott.",
                            "Ezt a karaktert nem lehet tárolni: „н” (U+043D). A mező szövege nem változott."));
    ui.focus("Érték");
    // The S typed with a comma below is taken as the stored S with a cedilla. With "=" the
    // beginning "Ştefan" already finds "Ştefan bolt".
    ui.keys("Ștefan<Tab>");
    ui.press("Legyűjt");
    EXPECT_THAT(lastPrinted(), ElementsAre("A5|Ştefan bolt"));

    ui.press("Feltétel");
    ui.focus("Érték");
    // The old value is selected first, so the pasted text replaces it. That text brings a separate
    // combining mark and a tab, which have to become one letter and a space.
    ui.keys("<Ctrl+A>");
    ui.paste(u"S\u0326tefan\tbolt"_s);
    ui.keys("<Tab>");
    ui.press("Legyűjt");
    EXPECT_THAT(lastPrinted(), ElementsAre("A5|Ştefan bolt"));
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(QueryForms, TheColumnDialogsShapeTheList)
{
    ui.open("leker", {"tetel"});
    pick("Vevő");
    ui.focus("Képzett mező");
    ui.keys("<F12>Bruttó<Enter>");
    // The name alone is not enough: without an expression the dialog refuses and stays open, and
    // the next step fills the expression in.
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Adja meg a kifejezést!"));
    ui.fill("Mező kifejezés", "kovetel + afa");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Rendben");
    pick("Bruttó");

    ui.press("Tulajdonságok");
    ui.fill("Az oszlop fejléce", "Partner");
    ui.press("Speciális");
    ui.press("Ismétlődő tételek elnyomása");
    ui.press("Rendben");
    ui.press("Kalkuláció");
    // The customer code is text, so it can be counted but not averaged.
    EXPECT_FALSE(ui.isEnabled("Átlag"));
    ui.press("Tételszám");
    ui.press("Rendben");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Minden mezőre ezeket a beállítsokat szeretné?"));

    ui.press("Elrendezés");
    ui.press("Csoportosítás");
    ui.fill("Csoportjel", "a");
    // Descending order in the group puts V2 before V1, which the last check of this test reads
    // from the first row.
    ui.press("Csökkenő");
    ui.press("Rendben");
    ui.press("Legyűjt");
    const QString report = printedText(context, printed.back());
    EXPECT_THAT(report, Prints("Partner Bruttó"));
    // V1 is printed once for its two items, as repeats are suppressed. The amounts are 1000 + 270
    // and 3000 + 810.
    EXPECT_THAT(report, Prints("V1 1 270 3 810"));
    EXPECT_EQ(lastPrinted().first(), "V2|500000");
}

TEST_F(QueryForms, TheComputedFieldBoxFollowsTheRowThatTheChooserStandsOn)
{
    ui.open("leker", {"tetel"});
    ui.focus("Képzett mező");
    ui.keys("<F12>Bruttó<Enter>");
    ui.fill("Mező kifejezés", "kovetel + afa");
    ui.press("Rendben");
    goToField("Bruttó");
    EXPECT_EQ(ui.value("Képzett mező"), "kovetel + afa");
    // The row above holds a stored field, which has no expression, so the box must be empty and
    // not keep the previous one.
    ui.keys("<Up>");
    EXPECT_EQ(ui.value("Képzett mező"), "");

    // "..." on a computed field edits it.
    goToField("Bruttó");
    ui.focus("Képzett mező");
    ui.keys("<F12>");
    // The filled caption shows that the dialog opened on the existing field and is not making a
    // second one.
    EXPECT_EQ(ui.value("Mező fejléce"), "Bruttó");
    ui.fill("Mező kifejezés", "kovetel + 2 * afa");
    ui.press("Rendben");
    goToField("Bruttó");
    EXPECT_EQ(ui.value("Képzett mező"), "kovetel + 2 * afa");
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(QueryForms, ACrossTableOverSeveralFilesBecomesAFavouriteOfEveryClient)
{
    ui.menu("Folyószámla", "Lekérdezés minden állományból vevökkel", "Általános");
    for (const char* caption : {"Cég", "Tartozik-követel", "Követel"})
        pick(caption);
    ui.press("Elrendezés");
    ui.press("Táblázat");
    ui.press("Grafikon");
    ui.press("Legyűjt");
    // No source file is selected yet, so the run is refused. "Fordítva" then inverts the empty
    // selection, which selects both files.
    EXPECT_THAT(said(), ElementsAre("Nincs kiválasztott állomány!"));
    ui.press("Adatforrás");
    ui.press("Fordítva");
    EXPECT_EQ(ui.value("Kijelölt"), "2");
    ui.press("Legyűjt");
    // The values of Tartozik-követel become columns, and the last column is the total of the row:
    // 500 + 500 = 1000 for V1.
    EXPECT_THAT(lastPrinted(), ElementsAre("S1|9000|0|9000", "V1|500|500|1000", "V2|0|70|70"));
    picturePages("cross");
    EXPECT_THAT(ui.clipped(), IsEmpty());

    // The three presses meet three answers: refused while the query is unsaved, added once it is
    // saved, and refused again as a duplicate.
    ui.press("Hozzáadás saját listákhoz");
    ui.willChooseFile(joinPath(context.programpath, "Kereszt.alk"));
    ui.press("Mentés");
    ui.press("Hozzáadás saját listákhoz");
    ui.press("Hozzáadás saját listákhoz");
    EXPECT_THAT(said(), ElementsAre("Nincs elmenve a lekérdezés! Először mentse el",
                                    "Menühöz hozzáadva! A program újraindításakor jelenik meg!",
                                    "Már van ilyen néven kedvenc lista!"));
    ui.press("Mégse");

    // The favourite was made under another client and has to run here on this client's files. The
    // folder name has a comma and a space in it, which must not break up the list of files.
    context.enter(joinPath(context.rendszerpath, "Másik, Bt"), "2026");
    makeFolder(context.datapath);
    given<Folyo>({{.ceg = "X", .tjel = "K", .kovetel = 3}});
    // Favourites are read when the menu is built, so it is built again, as a restart would do.
    ui.desk().setMenu(mainMenuPads(context));
    ui.menu("Listák", "Saját listák", "Névtelen");
    ui.press("Legyűjt");
    // The single item has one side only, so there is one value column beside the total.
    EXPECT_THAT(lastPrinted(), ElementsAre("X|3|3"));
}

TEST_F(QueryForms, AReadyResultOnlyNeedsItsOutput)
{
    choose({"vevo.vkod", "afa"});
    // The query is given its finished table when it opens, so there is nothing to collect and only
    // the output is left to choose. The total is 270 + 810.
    ui.open("leker", {"tetel", result().q1, "v_1mfo"});
    EXPECT_FALSE(ui.isShown("Legyűjt"));
    ui.press("Kész");
    EXPECT_THAT(printedText(context, printed.back()), Prints("Összesen 1 080"));
}

TEST_F(QueryForms, ARecordFormIsFilteredAndRemembersHow)
{
    // A bare record form is enough, since the filter under test comes from a_formk. It has to be
    // registered in the catalogue before ui.open can find it by name.
    struct Customers : a_formk<Vevo> {
        explicit Customers(Context& context) : a_formk(context, "Vevők") {}
    };
    addForm<Customers>(context.catalogue, "customers");
    ui.open("customers");
    ui.keys("<Ctrl+L>");
    pick("Város");
    ui.keys("Eger<F9>");
    // A filter that finds nothing is reported and the window stays open, so the value can be
    // corrected in place.
    EXPECT_THAT(said(), ElementsAre("Nincs a feltételnek megfelelő rekord!\nPróbálja másként!"));
    ui.fill("Érték", "Győr");
    ui.willChooseFile(joinPath(context.programpath, "a b"));
    ui.press("Mentés");
    ui.press("Új");
    // The file chosen as "a b" was saved with the table's name in front, an underscore for the
    // space and the extension .sel.
    ui.willChooseFile(joinPath(context.programpath, "vevo_a_b.sel"));
    ui.press("Megnyitás");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Rendben");
    ui.run([this] { static_cast<Customers&>(ui.form()).showGrid(true); });
    EXPECT_THAT(ui.gridRows(), ElementsAre("V10|Cukor Kft.|Győr|"));
    ui.keys("<Ctrl+L>");
    // The filter window is opened a second time here and must still show the value that was
    // applied.
    EXPECT_EQ(ui.value("Érték"), "Győr");
}

// Supplies graf_form with two chart definitions and a fixed answer for the second, so the window
// can be tested without any bookings.
class SalesChart : public graf_form {
public:
    explicit SalesChart(Context& context) : graf_form(context, "Árbevétel", definitions()) {}

private:
    static Table definitions()
    {
        Table table = Table::inMemory({{{"cim", FieldType::Text, 20}, {"duma", FieldType::Text, 40}}});
        Record row(table.layout());
        for (const QString title : {"Első", "Második"}) {
            row.set("cim", title);
            row.set("duma", title + " leírása");
            table.append(row);
        }
        return table;
    }

    std::optional<QString> query_2() override
    {
        // A period that starts after its end gives no data at all, which differs from a table
        // without rows.
        if (tol > ig)
            return std::nullopt;
        // Fields end with a tab and lines with "\r\n", and the first line holds the headings. The
        // spaces before 120 and the negative -10 check that the numbers are read with padding and
        // sign.
        return "Hónap\tBevétel\tKiadás\t\r\njanuár\t   120\t80\t\r\nfebruár\t95\t-10\t\r\n";
    }
};

TEST_F(QueryForms, AChartWindowPrintsWhatItShows)
{
    addForm<SalesChart>(context.catalogue, "sales");
    ui.open("sales");
    // There is nothing to print until "Leválogat" has collected the data.
    EXPECT_FALSE(ui.isEnabled("Nyomtatás"));
    ui.press("Leválogat");
    ui.fill("Grafikon formája", "Vonal");
    ui.press("Jelmagyarázat");
    ui.press("Nyomtatás");
    const Chart chart = printed.back().data.chart.value();
    EXPECT_EQ(chart.form, Chart::Form::Lines);
    // The legend is on at first, so the single press above switches it off.
    EXPECT_FALSE(chart.hasLegend);
    // The last series is Kiadás, whose values are 80 for January and -10 for February.
    EXPECT_THAT(chart.series.back().values, ElementsAre(Money(80), Money(-10)));
    EXPECT_THAT(printedText(context, printed.back()), Prints("Második Időszak: 2026.01.01 – 2026.06.15"));
    EXPECT_THAT(ui.clipped(), IsEmpty());
    if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
        savePictures(context, printed.back(), joinPath(folder, "stat1"));
}

} // namespace
} // namespace talvoro::test
