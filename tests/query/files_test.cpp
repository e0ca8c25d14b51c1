/*
 * Runs queries on a small set of books and compares what reaches the report, text list, PDF,
 * browse window, text file and workbook. It also saves queries and loads them back, upgrades an
 * older saved layout, and runs the queries that ship with the program. The tests set up a Query,
 * run it through result or rows, hand it to deliver, and then read the printed data or the written
 * file. Errors are collected as messages, which said returns and clears, so its place between the
 * steps matters.
 */
#include "framework/text_list.h"
#include "platform/desktop/path.h"
#include "platform/sheet/workbook.h"
#include "query/rules/conditions.h"
#include "query/rules/query_output.h"
#include "query/rules/saved_query.h"
#include "rows/afak.h"
#include "rows/anal.h"
#include "rows/btetel.h"
#include "rows/def_report.h"
#include "rows/jogcim.h"
#include "rows/tetel.h"
#include "small_client.h"
#include "support/main/full_disk.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

// Output files land in the program folder, and own follows context.programpath. When a test points
// that path elsewhere, the same call names the file in the new place.
struct QueryFiles : SmallClient {
    QString own(const QString& name) const { return joinPath(context.programpath, name); }

    /// No program is there to open the files with.
    void send(QueryOutput output, bool formatsWorkbook = true)
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nowhere");
        query.options.output = int(output);
        context.attempt([&] { deliver(context, query, result(), formatsWorkbook); });
        // PATH has to be back before send returns, because a test starts pdftotext itself right
        // after an output.
        qputenv("PATH", path);
    }

    void load(const QString& structure, const QString& path)
    {
        // A fresh Query is made first, so fields and conditions of the previous load do not mix
        // with the new ones. A refusal ends up among the messages instead of stopping the test.
        query = Query(context, structure, defaultFormats(context));
        context.attempt([&] { load_lek_file(context, query, path); });
    }

    /// For the first quarter, whose first and last days both have items.
    QStringList shipped(const QString& structure, const QString& name, const QString& tfile = {})
    {
        load(structure, savedQueryPath(context, name));
        // Only date conditions left open for the user are filled in: ">" takes the first day, any
        // other relation the last. Other open conditions stay as they were loaded.
        for (Sel& row : query.conditions)
            if (isAsked(row) && row.field_type == "D")
                row.ertek = row.rel == ">" ? "2026.01.01" : "2026.03.31";
        return rows(tfile);
    }
};

TEST_F(QueryFiles, OneResultGoesToEveryOutput)
{
    choose({"vevo.varos", "vevo.vneve", "bizkelt", "szoveg", "kovetel"});
    where("kovetel", ">", "12.4");
    query.options.fejlec = "Vevők {városonként}";
    // With width 0 the report leaves this column out, while the text file further down still
    // carries its "almafa".
    query.kivmezo[field("szoveg")].width = 0;
    // The three credits of Pécs, 1000, 3000 and 400 000, average 134 666,67. The closing line is
    // still a sum: 404 000 and the 12,5 of Győr give 404 012,5.
    query.kivmezo[field("kovetel")].totaltype = int(Calculation::Average);
    Kivmezo& town = query.kivmezo[field("vevo.varos")];
    town._group = "A";
    town.noreprint = town.resetpage = true;

    send(QueryOutput::Report);
    const QString report = printedText(context, printed.back());
    for (const char* part :
         {"Vevők {városonként} Követel>12.4", "Csiga Bt. 2026.01.01 1 000 Csiga Bt. 2026.02.01",
          "Összesen 134 666,67", "Mindösszesen 404 012,5"})
        EXPECT_THAT(report, Prints(part));
    // The town group restarts the page number, so both towns have a page 1 of 1.
    EXPECT_EQ(report.count("1.oldal / 1"), 2);
    EXPECT_FALSE(report.contains("körte"));

    send(QueryOutput::TextList);
    EXPECT_THAT(decode(readFile(listed.back()), CodePage::Dos852), Prints("Győr Cukor Kft."));
    send(QueryOutput::Pdf);
    EXPECT_THAT(outputOf("pdftotext", {own("report1.pdf"), "-"}), Prints("Cukor Kft."));
    send(QueryOutput::Browse);
    EXPECT_EQ(user.tables.back().recordCount(), 4);
    EXPECT_THAT(said(), ElementsAre());

    send(QueryOutput::TextFile);
    // The semicolon in the name forces quotes around the field, and the quotes inside it are
    // doubled. That makes the padded name 62 characters long, two more than its width of 60. The
    // amount is right-aligned in ten places.
    EXPECT_EQ(decode(readFile(own("report1.csv"))).split("\r\n")[2],
              padded(u"Pécs", 30) + ";\"" + padded(u"Ábel; és \"\"Fia\"\"", 62) + "\";2026.02.10;"
                  + padded(u"almafa", 25) + ";    400000");

    send(QueryOutput::Workbook);
    const Sheet sheet = Workbook(own("report1.xls")).sheets().front();
    EXPECT_EQ(sheet.cell(2, 2), Value(query.options.fejlec));
    EXPECT_EQ(sheet.cell(4, 5), Value("Követel"));
    // The headings are in row 4 and the four items in rows 5 to 8, so row 9 is the total.
    EXPECT_EQ(sheet.cell(9, 5), Value(404'012.5_m));
    send(QueryOutput::Workbook, false);
    // Without formatting there is no title block, so the cell that held the title now holds the
    // first customer.
    EXPECT_EQ(Workbook(own("report1.xls")).sheets().front().cell(2, 2), Value("Cukor Kft."));

    // Clears the earlier messages, so that the first one read below belongs to the PDF.
    said();
    removeFile(own("report1.pdf"));
    // A folder under the name of the PDF makes writing it fail whatever rights the test runs with.
    makeFolder(own("report1.pdf"));
    send(QueryOutput::Pdf);
    EXPECT_TRUE(said().value(0).startsWith("Hiba a PDF file generálásakor:\n"));
}

TEST_F(QueryFiles, OnAFullDiskEachOutputKeepsTheEarlierFileAndNamesTheOneNotWritten)
{
    choose({"vevo.vneve", "bizkelt", "szoveg", "kovetel"});
    FullDisk disk;
    // These copies are made before programpath is switched, since own still has to name the
    // office's files here.
    for (const char* name : {"printers.mem", "report1.toml"})
        if (fileExists(own(name)))
            writeFile(disk / name, readFile(own(name)));
    const QString office = std::exchange(context.programpath, disk.path());
    struct Output {
        QueryOutput kind;
        const char* file;
        qint64 room = 0;
    };
    // The PDF's layout is written before it, and takes one page of room.
    const Output outputs[] = {
        {QueryOutput::TextFile, "report1.csv"}, {QueryOutput::Workbook, "report1.xls"},
        {QueryOutput::Pdf, "report1.toml"},     {QueryOutput::Pdf, "report1.pdf", 4096},
        {QueryOutput::TextList, "uj.lst"},      {QueryOutput::Report, "report1.toml"},
    };
    for (const auto& [output, name, room] : outputs) {
        SCOPED_TRACE(name);
        const QString path = own(name);
        writeFile(path, "régi");
        // The folder is listed before the disk is filled and again after it is emptied. Equal
        // lists mean that a failed output left no partial or temporary file behind.
        const QStringList earlier = filesIn(disk.path());
        disk.fill(room);
        send(output);
        disk.empty();
        const QString told = said().join(u'\n');
        EXPECT_TRUE(told.contains("Nem sikerült az írás: " + path + "\n" + disk.refusal()))
            << told.toStdString();
        EXPECT_FALSE(told.contains("kész")) << told.toStdString();
        EXPECT_THAT(user.notices, testing::IsEmpty());
        EXPECT_EQ(readFile(path), "régi");
        EXPECT_EQ(filesIn(disk.path()), earlier);
    }
    context.programpath = office;
}

TEST_F(QueryFiles, AComputedTextReachesTheOutputsAsItIs)
{
    const int text = computed("tetel", "Y", "'311456'");
    // As text the digits must print as 311456; treated as an amount they would be grouped as 311
    // 456.
    setComputedType(query.kivmezo[text], "C");
    query.choose(text);
    send(QueryOutput::Report);
    EXPECT_THAT(printedText(context, printed.back()), Prints("311456"));

    // The text file must carry all 300 characters, without cutting them to a column width.
    const QString longText(300, u'a');
    query.kivmezo[text].gen_ertek = u'"' + longText + u'"';
    send(QueryOutput::TextFile);
    EXPECT_EQ(decode(readFile(own("report1.csv"))).split("\r\n")[1], longText);
}

TEST_F(QueryFiles, AHeaderChangedAfterTheRunReachesTheResultTable)
{
    choose({"bbizszam", "afa"});
    QueryResult list = result();
    const QStringList before = rowsOf(list.q1);
    query.kivmezo[field("afa")].lekfej = "Adó";
    // Carries the new heading over to a result that is already there. The rows are compared as
    // well, since changing a caption must not touch the data.
    followFormats(list, query);
    EXPECT_EQ(list.q1.layout()[1].caption, "Adó");
    EXPECT_EQ(rowsOf(list.q1), before);
}

TEST_F(QueryFiles, ASavedQueryComesBackWhole)
{
    computed("tetel", "Y", "afa * 2");
    query.stru_le(field("eszsz"));
    for (const int offered : query.offered())
        query.choose(offered);
    query.returnTo(1);
    // The computed field is passed over here, yet the condition below uses it, so saving has to
    // keep it for that condition too.
    for (const int offered : query.offered())
        if (!query.kivmezo[offered].gen_mezo)
            query.choose(offered);
    choose({"vevo.vneve", "vevo.szszam"});
    ASSERT_GT(query.chosen.size(), 26u);
    // The sort order now differs from the column order, so a loader that rebuilt one from the
    // other would be noticed.
    std::ranges::reverse(query.sorted);
    where("_gener01", "=", "540", "V");
    where("vevo.varos", "=", "Győr");
    query.options = {.fejlec = "Húsz betűnél sokkal hosszabb cím", .lap_irany = 2, .output = 3};
    // Fields are described by table and name rather than by index, so the comparison does not
    // depend on how the loaded Query numbers them.
    const auto described = [this] {
        QStringList parts{query.options.fejlec, felt_hu(query.conditions), query.table("sztukor")->up_field};
        for (const auto& list : {query.chosen, query.sorted})
            for (const int index : list)
                parts << query.kivmezo[index].strunev + query.kivmezo[index].field_name;
        return parts + rows();
    };
    const QStringList before = described();

    ASSERT_TRUE(context.transact([&](Change& change) { saveQuery(change, query, own("a.alk")); }));
    load("tetel", own("a.alk"));
    EXPECT_EQ(described(), before);
    EXPECT_EQ(query.options.output, 3);
    // The next free name is _GENER02 only if the loaded query still knows its _GENER01.
    EXPECT_EQ(query.newComputedField().field_name, "_GENER02");

    // A query saved for one structure is refused when it is loaded for another, and the message
    // names the one it belongs to.
    load("folyo", own("a.alk"));
    EXPECT_THAT(said(), ElementsAre("Ez a lekérdezés a Könyvelt tételek lekérdezésnél futtatható!"));
    writeFile(own("rossz.alk"), "ez nem tábla");
    load("tetel", own("rossz.alk"));
    EXPECT_FALSE(said().isEmpty());
}

TEST_F(QueryFiles, TheOlderLayoutIsUpgradedOnce)
{
    std::vector<Field> fields = DefReport::type().schema.layout.fields();
    // Leaving off the last two fields gives the table its older layout.
    fields.resize(fields.size() - 2);
    ASSERT_TRUE(context.transact([&](Change& change) {
        const TableOf<DefReport> old(change.create(own("regi.alk"), {fields}));
        change.add(old, {"MEZOK", "tetel", "MEGSZUNT", "C", "B"});
        change.add(old, {"MEZOK", "tetel", "", "C", "C"});
        DefReport formula{"MEZOK", "tetel", "_GENER01", "Y", "A"};
        formula.generalt = true;
        formula.ertek = "afa * 2";
        change.add(old, formula);
    }));
    load("tetel", own("regi.alk"));
    // A row that a damaged file left without a name is named as such, and so is the file.
    EXPECT_THAT(said(), ElementsAre("Hiba! Nincs ilyen mező:MEGSZUNT\nLekérdezés: " + own("regi.alk"),
                                    "Hiba! Nincs ilyen mező:(üres név)\nLekérdezés: " + own("regi.alk")));
    // The second load must find the file already upgraded, so the notice about the old version
    // stays at one.
    load("tetel", own("regi.alk"));
    EXPECT_EQ(user.statuses.count("Régi verzió"), 1);
    // The two nameless or unknown fields are dropped, which leaves only the computed column: a VAT
    // of 270 doubled is 540.
    EXPECT_EQ(rows().first(), "540");
}

TEST_F(QueryFiles, TheCurrentAccountQueriesCountEachItemsOwnSide)
{
    const QString all = "," + context.cegpath + "/FOLYO*.dbf";
    // The last column is the balance, 1270 - 500 = 770. For the supplier it turns negative: 0 -
    // 9000.
    EXPECT_THAT(shipped("folyo", "vevo_forg", all),
                ElementsAre("V1|Csiga Bt.|1270|500|770", "V2|Ábel; és \"Fia\"|70|0|70"));
    EXPECT_THAT(shipped("folyos", "szall_forg", all), ElementsAre("S1|Papír Zrt.|0|9000|-9000"));
    EXPECT_EQ(shipped("folyos", "mszallito", all).size(), 1);
    EXPECT_EQ(shipped("folyo", "mvevo", all).size(), 3);
    deliver(context, query, result(all));
    EXPECT_THAT(printedText(context, printed.back()), Prints("Összesen 1 270 500 770"));
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(QueryFiles, TheThresholdQueriesTakeTheThresholdItself)
{
    const std::pair<QString, int> counts[] = {{"sz_0mf", 1},   {"sz_2mf", 0}, {"sz_1mf", 1},
                                              {"sz_100ef", 1}, {"v_1mf", 0},  {"v_100ef", 1}};
    for (const auto& [name, count] : counts)
        EXPECT_EQ(shipped("tetel", name).size(), count) << name.toStdString();

    shipped("tetel", "sz_0mf");
    const Table ready = result().q1;
    // Loading these five checks that they are accepted without a message. The last one loaded
    // stays in query and gives the ready table its form, so the order of the names matters.
    for (const char* name : {"v_1mfo", "v_100efo", "sz_2mfo", "sz_1mfo", "sz_100efo"})
        load("tetel", savedQueryPath(context, name));
    deliver(context, query, readyResult(query, ready));
    EXPECT_THAT(printedText(context, printed.back()), Prints("Összesen 4 000 000 5 000 000 1 000 000"));
    EXPECT_THAT(said(), ElementsAre());
}

TEST_F(QueryFiles, TheLedgersQueriesListWhatTheyPromise)
{
    given<Afak>({{.kod = "*", .szaz = 27, .forditott = "N"}, {.kod = "+", .szaz = 27, .forditott = "I"}});
    const auto taxed = [](const char* number, const char* code, Money vat) {
        return Tetel{.bbizszam = number, .tartozik = 1000, .afa = vat, .afajel = code, .afa_tvk = "T"};
    };
    // At 27 percent the tax on 1000 is 270. H1 is off by 1 and passes, H2 is off by -2 and is
    // listed, and H3 with its reversed code passes with no tax.
    given<Tetel>({taxed("H1", "*", 271), taxed("H2", "*", 268), taxed("H3", "+", 0)});
    EXPECT_THAT(shipped("tetel", "afa_hiba"), ElementsAre("|H2|||*|27|1000|268|-2"));

    const TableOf<Jogcim> codes = given<Jogcim>({{.jogcim = "ZZ", .jneve = "Számla nélkül"}});
    EXPECT_EQ(shipped("jogcim", "jogcim").size(), codes.recordCount());

    given<Anal>({{"ZZ", "Iroda"}});
    for (const char* journal : {"nb0", "np0", "ns0"})
        given<Btetel>({{.bizkelt = {2026, 1, 1}, .jogcim = "ZZ", .bevet = 5, .analkod = "ZZ"},
                       {.bizkelt = {2026, 3, 31}, .jogcim = "ZZ", .bevet = 1, .kiad = 2},
                       {.bizkelt = {2026, 4, 1}, .jogcim = "ZZ", .kiad = 100}},
                      journal);
    EXPECT_THAT(shipped("btetel", "bank_jsum", "nb0"), ElementsAre("ZZ|Számla nélkül|6|2"));
    EXPECT_THAT(shipped("ptetel", "penz_jsum", "np0"), ElementsAre("ZZ|Számla nélkül|6|2"));
    EXPECT_EQ(shipped("stetel", "anal", "ns*.dbf").size(), 1);
    EXPECT_THAT(said(), ElementsAre());
}

} // namespace
} // namespace talvoro::test
