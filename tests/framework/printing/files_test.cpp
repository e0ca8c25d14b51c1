/*
 * Takes reports and lists all the way to what leaves the program, and reads the result back. The
 * Files tests write PDF, document and workbook files into the test's folder and have pdftotext or
 * a Python script extract their contents, so those tools must be installed. The TextLists tests
 * look at the printer's side: the exact bytes in its code page, the cutting of page ranges, and
 * delivery to a port whose device is an ordinary file.
 */
#include "cards.h"

#include "framework/text_list.h"
#include "platform/desktop/path.h"

namespace talvoro::test {
namespace {

using testing::AllOf;
using testing::Not;
using namespace Qt::StringLiterals;

class Files : public Cards {
protected:
    // Goes through pagination, the PDF writer and pdftotext, whose final "-" sends the text to
    // standard output. Each call writes the same lista.pdf again, so only the latest one remains
    // in the folder.
    QString pdfText(const QString& layout, PageRange range = {})
    {
        writePdf(context, *paginate(context, run(layout)), folder / "lista.pdf", range);
        return outputOf("pdftotext", {"-layout", folder / "lista.pdf", "-"});
    }

    // The figures are uneven on purpose of coverage: one value is negative, and the second series
    // has two values for three labels.
    void chart(Chart::Form form)
    {
        data.chart = {form,
                      "Lejárt tartozás",
                      {"0-30 nap", "31-60 nap", "felette"},
                      {{"Vevők", {1'250'000, 400'000, -90'000}}, {"Túlfizetés", {120'000, 50'000}}}};
    }
};

TEST_F(Files, APdfCanBeSearched)
{
    threeItems();
    EXPECT_THAT(pdfText(cardLayout), AllOf(Prints("Tűzkő Kft."), Prints("Őszi számla"), Prints("Befizetés"),
                                           Prints("Mindösszesen 1 270 000 1 270 000"), Prints("1 / 1. oldal")));
    // The voucher fills two pages, one for each account. A range of 2 to 9 is cut to page 2, which
    // has no payer line, while 3 to 9 begins after the last page and fails.
    EXPECT_THAT(pdfText(voucherLayout, {2, 9}), AllOf(Prints("Összesen 1 000 000"), Not(Prints("Győző"))));
    EXPECT_THROW(pdfText(voucherLayout, {3, 9}), Failure);
}

TEST_F(Files, NoAmountIsCutHoweverNarrowThePage)
{
    item("311", QString("hosszú szöveg ").repeated(20), -123'456'789'012.25_m);
    const QString layout = "columns = ['szoveg'" + QString(", { value = 'tart+', width = 3 }").repeated(14)
                           + "]\nsummary = [[{ text = '{tart}', width = 8 }, '']]";
    // Fourteen columns show the amount once in the row and once in the total line, and the summary
    // shows it once more: 14 + 14 + 1 = 29.
    EXPECT_EQ(text(layout).count("-123 456 789 012,25"), 29);
    // The amounts are compared without spaces, so the way pdftotext spaces the digit groups does
    // not matter.
    EXPECT_EQ(pdfText(layout).remove(u' ').count("-123456789012,25"), 29);
}

TEST_F(Files, EveryFormOfChartNamesWhatItShows)
{
    for (const Chart::Form form : {Chart::Form::Columns, Chart::Form::Bars, Chart::Form::Lines}) {
        chart(form);
        // No value in the chart is 1 000 000, so finding it shows that the scale is labelled as
        // well.
        EXPECT_THAT(pdfText("head = [{ chart = 90 }]"),
                    AllOf(Prints("31-60 nap"), Prints("Túlfizetés"), Prints("1 000 000")));
    }
    chart(Chart::Form::Pie);
    // The share is 1 250 000 / (1 250 000 + 400 000) = 75,8%; the negative value and the second
    // series are left out of the whole.
    EXPECT_THAT(pdfText("head = [{ chart = 90 }]"), Prints("75,8% 0-30 nap"));
    // A label whose series has no values leaves nothing to draw, yet the title must still appear.
    data.chart = {.title = "Üres", .labels = {"január"}, .series = {{}}};
    EXPECT_THAT(pdfText("head = [{ chart = 90 }]"), Prints("Üres"));
}

TEST_F(Files, AnotherReaderOpensTheDocumentAndTheWorkbook)
{
    threeItems();
    // The account consists of characters that XML reserves, and the text holds a control character
    // that XML 1.0 does not allow. Written as they are, either would make the Python parser below
    // fail.
    item("<&>", "=1+1\x01", 0.5_m);
    chart(Chart::Form::Columns);
    writeDocument(context, *run(QString("summary = [{ chart = 60 }]") + cardLayout), folder / "lista.docx");
    // Parsing each part other than the pictures proves that it is well-formed. Bytes 1 to 3 of a
    // PNG file spell "PNG", which confirms the chart's picture.
    EXPECT_THAT(outputOfPython(R"(
import sys, zipfile, xml.etree.ElementTree as xml
archive = zipfile.ZipFile(sys.argv[1])
parts = {name: xml.fromstring(archive.read(name)) for name in archive.namelist() if not name.endswith('.png')}
print(' '.join(parts['word/document.xml'].itertext()), archive.read('word/chart.png')[1:4]))",
                               {folder / "lista.docx"}),
                AllOf(Prints("311 összesen 1 270 000 270 000"), Prints("<&> (1 tétel)"), Prints("PNG")));

    // The filter is set on the table itself, so the workbook gets only rows with a debit and
    // "Befizetés", with a debit of 0, stays out.
    data.rows.setFilter(Filter::parse("tart > 0", data.rows.layout()));
    writeWorkbook(context, data.rows, folder / "lista.xls");
    // The cells are printed in order, so the last heading, "Követel", comes right before the first
    // row. 46096 is the day number that Excel gives to 2026-03-15.
    EXPECT_THAT(
        outputOfPython(
            "import sys, xlrd\nfor row in xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).get_rows(): print(*row)",
            {folder / "lista.xls"}),
        AllOf(Prints("text:'Követel' text:'311' xldate:46096.0 text:'Őszi számla' number:1270000.0"),
              Not(Prints("Befizetés"))));
}

TEST_F(Files, ALayoutDrawnAsATextListHasMarkersForItsPageRange)
{
    // The letter before the number and the point after it keep matches exact: "ő0." is not found
    // in "ő10.".
    for (int row = 0; row < 150; ++row)
        item("311", QString("ő%1.").arg(row), 1);
    writeTextList(context, *run(cardLayout), "lista.lst");
    const QString second = decode(pagesOfList(readFile(folder / "lista.lst"), 2, 2), CodePage::Dos852);
    // A "?" would be a letter lost on the way into the code page, and "ő0." would be a row of the
    // first page.
    EXPECT_THAT(second, AllOf(Prints("ő75."), Prints("2.oldal"), Not(Prints("ő0.")), Not(Prints("?"))));
    EXPECT_EQ(second.count(u'\f'), 1);
}

using TextLists = Cards;

TEST_F(TextLists, AreWrittenInTheCodePageOfThePrinter)
{
    TextList list(context, "lista.lst");
    // The counter stands at 100 before any page is started; after the page's own marker line and
    // one line of text it is 2.
    EXPECT_EQ(list.pr_sor, 100);
    list.startPage();
    list.line(list.pr_dupbe, "őű", list.pr_dupki, blanks(1), shortDate(Date(2026, 3, 5)));
    EXPECT_EQ(list.pr_sor, 2);
    list.startPage();
    list.write(escape("C", 200), list.pr_kesk);
    list.rule(3);
    const QByteArray written = readFile(list.save());
    // The literal is split after \x1b because C is a hexadecimal digit and would be read as part
    // of the escape. The byte \xc8 is the 200 given to escape, and \x8b\xfb is "őű" in code page
    // 852.
    EXPECT_EQ(written.toStdString(), "   1.oldal\r\n\x1bW1\x8b\xfb\x1bW0 26.03.05\r\n\f\r   2.oldal\r\n\x1b"
                                     "C\xc8\x0f---\r\n");

    // Control codes go together with their parameter bytes, so nothing of the 200 is left. The
    // line of rule(3) becomes empty once its dashes are removed.
    EXPECT_EQ(readableList(written, list, ControlCodes::Removed).remove(u'-'),
              "   1.oldal\nőű 26.03.05\n Lap alja \n   2.oldal\n\n");
    EXPECT_THAT(readableList(written, list, ControlCodes::AsTags), Prints("<dupla>őű</dupla>"));
}

/// The tables hold the quotes and dashes that a name is typed or pasted with; the printer's code page has none
/// of them, and prints its own plain ones for them, in the same width.
TEST_F(TextLists, PrintTheQuotesAndDashesOfATextAsThePrinterHasThem)
{
    TextList list(context, "lista.lst");
    list.startPage();
    // Ş and ţ exist in code page 852, so they must come back unchanged.
    list.line(u"„Kis” ‘Bt’ – Nagy—Fia ‚x’ “y” Ş ţ"_s);
    const QByteArray written = readFile(list.save());
    EXPECT_EQ(readableList(written, list, ControlCodes::Removed),
              u"   1.oldal\n\"Kis\" 'Bt' - Nagy-Fia 'x' \"y\" Ş ţ\n"_s);
    // What the printer's page has no stand-in for stays a "?".
    EXPECT_EQ(wctopc(u"€ ™ 漢"), "? ? ?");
}

TEST_F(TextLists, ARangeIsWholePagesWhereverTheMarkerStands)
{
    // Each page keeps the form feed and carriage return that end it, so the cut pages can be sent
    // on as they are.
    EXPECT_EQ(pagesOfList("   1.oldal a\f\r   2.oldal b\f\r   3.oldal c\f\r   4.oldal d", 2, 3),
              "   2.oldal b\f\r   3.oldal c\f\r");
    // A list with its markers at the foot has none on its last page.
    EXPECT_EQ(pagesOfList("a   7.oldal\f\rb   8.oldal\f\rc\f\r", 8, 9), "b   8.oldal\f\rc\f\r");
}

TEST_F(TextLists, GoToTheDeviceOfTheirPort)
{
    // Port LPT2 is mapped to a plain file, so what would reach the printer can be read back.
    writeFile(folder / "printers.mem", "[Ports]\nLPT2 = " + (folder / "lp1").toUtf8());
    writeFile(folder / "lp1", "");
    writeFile(folder / "lista.lst", "   1.oldal\f\r   2.oldal\f\r");
    // Two copies of page 2 are asked for, hence the same page twice in the device's file.
    printList(context, folder / "lista.lst", "LPT2", 2, PageRange{2, 2});
    EXPECT_EQ(readFile(folder / "lp1"), "   2.oldal\f\r   2.oldal\f\r");
    EXPECT_THROW(printList(context, folder / "lista.lst", "LPT2", 1, PageRange{3, 3}), Failure);
}

TEST_F(TextLists, SayWhyTheyCannotBeWritten)
{
    // Both the constructor and save run inside attempt, which returns false on a failure and
    // leaves its message for said.
    EXPECT_FALSE(context.attempt([&] { TextList(context, "lista.lst/nincs/lista.lst").save(); }));
    // This has to come after the first attempt, which needs the printer file to get as far as the
    // failing write.
    removeFile(folder / "printers.mem");
    EXPECT_FALSE(context.attempt([&] { TextList(context, "lista.lst").save(); }));
    EXPECT_EQ(said(), QStringList({"File megnyitási hiba\nNem sikerült az írás: "
                                       + folder / "lista.lst/nincs/lista.lst" + "\nA fájl nem található.",
                                   "Nem találom a printervezérlő filet!"}));
}

} // namespace
} // namespace talvoro::test
