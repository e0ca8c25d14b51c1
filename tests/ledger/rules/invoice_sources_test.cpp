/*
 * Writes invoice lists of other programs (an XML export, a workbook, a CSV file) to disk, runs
 * them through their converters and checks the feed, the customers and the messages that result. A
 * sound list goes from `convertInvoices`, which writes a feed into the year folder, to
 * `receiveFeed` and `post`, and from there to the ledger and the open items. The converters throw
 * a `Failure`; `convertInvoices` turns it into a message to the user and a false result. The
 * fixtures share one `context` and one queue of messages, which `said()` empties as it returns
 * them, so a test that skips a call to it sees old messages in its next check. The last tests give
 * the online-invoice list straight to `readDigest` and its helpers and need no books.
 */
#include "ledger/rules/feed_books.h"
#include "ledger/rules/feeds.h"
#include "ledger/rules/invoice_converters.h"
#include "ledger/rules/invoice_import.h"
#include "platform/report/zip_archive.h"
#include "platform/sheet/workbook_writer.h"
#include "platform/value/outside_amounts.h"
#include "support/main/damaged_files.h"
#include "support/main/dos_table.h"

#include <QtEndian>

#include <limits>

namespace talvoro::test {
namespace {

using testing::HasSubstr;
using namespace Qt::StringLiterals;
using testing::ThrowsMessage;

// Sources lie in the fixture's folder under the names that the messages must repeat. Feeds are
// read back from the year folder as one string per row, twelve columns joined by a bar in a fixed
// order, so an expected row also fixes the accounts, the VAT code and the text, not just the
// amounts.
struct InvoiceSources : FeedBooks {
    QString source(const QString& name) const { return joinPath(folder.path(), name); }
    QStringList feedRows(const QString& name)
    {
        return lines(nuse(context, yearFile(name)), {"bizszam", "bizkelt", "vevo", "fizmod", "jogcim", "fszsz",
                                                     "aszsz", "eszsz", "afajel", "osszeg", "afa", "szoveg"});
    }
};

// Three invoices, one of each kind that the XML converter tells apart: one with a tax number and
// no payment method, a negative one on cash on delivery, and a cash one without amounts. Tests
// make their variants by replacing exact pieces of this text, and a replacement that finds nothing
// changes nothing without a word, so an edit here must be carried into those pieces. The count in
// `export_szla_db` must stay equal to the number of `szamla` elements.
const char* const invoiceXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<export xmlns:sz="urn:szamlazo">
  <export_szla_db>3</export_szla_db>
  <sz:szamla sorszam="1">
    <vevo><adoszam>12345678-2-13</adoszam><nev>Kovács &amp; Társa Kft.</nev><telepules>Győr</telepules></vevo>
    <szlasorszam>D-2026/1</szlasorszam><teljdatum>2026-03-20</teljdatum><fiz_mod></fiz_mod>
    <adokulcs>27</adokulcs><bruttoarossz>1270</bruttoarossz><afaertekossz>270</afaertekossz>
  </sz:szamla>
  <sz:szamla>
    <vevo><nev>Kiss Anna</nev><telepules>Pécs</telepules><kozterulet_neve>Fő</kozterulet_neve>
      <kozterulet_jellege>utca</kozterulet_jellege><hazszam>3.</hazszam></vevo>
    <szlasorszam>S-2026/2</szlasorszam><teljdatum>2026-03-21</teljdatum><fiz_mod>Utánvét</fiz_mod>
    <adokulcs>5</adokulcs><bruttoarossz>-105</bruttoarossz><afaertekossz>-5</afaertekossz>
  </sz:szamla>
  <sz:szamla>
    <vevo><nev>Kp Vevő</nev></vevo>
    <szlasorszam>K-2026/3</szlasorszam><teljdatum>2026-03-22</teljdatum><fiz_mod>Készpénz</fiz_mod>
  </sz:szamla>
</export>)";

// The cash invoice K-2026/3 gives no feed row and its missing amounts are no fault, yet the feed
// is named after its date, 2026-03-22, the last one in the export, and not after the 21st, the
// last date among the rows.
TEST_F(InvoiceSources, AnInvoiceXmlExportBecomesAFeed)
{
    // The name differs from the export's on purpose: only the tax number can lead the first
    // invoice to code 00041. Were the customer looked up by name alone, a new one would be added
    // and the checks below would fail.
    given<Vevo>({{.vkod = "00041", .vneve = "Más név", .adoszama = "12345678-2-13"}});
    writeText(source("export.xml"), invoiceXml);

    EXPECT_EQ(convertInvoices(context, Converter::InvoiceXml, source("export.xml")), "VF260322.ffa");
    // The cash-on-delivery invoice goes to the collective code WEB with account 315 and a fixed
    // text, whatever its customer is called. The text column holds 25 characters, so "Árbevétel
    // Kovács & Társa Kft." loses its end.
    EXPECT_THAT(
        feedRows("VF260322.ffa"),
        ElementsAre("D-2026/1|2026.03.20|00041|U|ÁRBD|91112|4672|311|H|1270|270|Árbevétel Kovács & Társa",
                    "S-2026/2|2026.03.21|WEB|P|BEV1|9111|4671|315|3|-105|-5|Árbevétel utánvétes vevő"));
    // Neither Kiss Anna nor the cash customer is added to the customers: one is booked under WEB,
    // the other is not booked.
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod"}), ElementsAre("00041"));

    // The credit note on cash on delivery included, the feed reaches the ledger and the current accounts.
    said();
    EXPECT_TRUE(receiveFeed(context, "VF260322.ffa"));
    post("V");
    // The gross stands on the debit side and is split into net and VAT on the credit side: 1270 is
    // 1000 on 91112 and 270 on 4672. The negative invoice keeps its sides and its sign, -105 as
    // -100 and -5, instead of changing debit for credit.
    EXPECT_THAT(postedItems(),
                ElementsAre("311|1270|91112|1000", "|0|4672|270", "315|-105|9111|-100", "|0|4671|-5"));
    EXPECT_THAT(openItems(), ElementsAre("00041|D-2026/1|311|T|1270|0", "WEB|S-2026/2|315|T|-105|0"));
}

// Each source fails in its own way: a count that does not match, XML that breaks off, a workbook
// that is none, a missing date. None may leave a feed or a customer behind, not even for the sound
// invoices that come before the fault.
TEST_F(InvoiceSources, ADamagedSourceWritesNothing)
{
    given<Vevo>({{.vkod = "00041", .vneve = "Régi"}});
    QString miscounted = invoiceXml;
    // `replace` changes the string in place, which is why each variant starts from a fresh copy of
    // `invoiceXml`. Here the export claims four invoices and holds three, as a file does that lost
    // one on the way.
    writeText(source("miscounted.xml"), miscounted.replace("<export_szla_db>3<", "<export_szla_db>4<"));
    writeText(source("broken.xml"), QString(invoiceXml).left(500));
    // The first four bytes are those with which an old binary Office file begins, so the file
    // passes for a workbook at first sight and has to fail in the reading of its contents.
    writeFile(source("broken.xls"), "\xD0\xCF\x11\xE0 not a workbook");
    // An invoice without a date would be booked in no period, and would name the feed "VF.ffa".
    QString undated = invoiceXml;
    writeText(source("undated.xml"), undated.replace("<teljdatum>2026-03-21</teljdatum>", "<teljdatum/>"));
    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    // `setColumns` writes the titles into row 1, so this sound invoice is row 2 and the next one
    // is row 3, the number that the message below must give.
    book.addRow({Value(), "2026/000101", Date(2026, 3, 2), Date(2026, 3, 2), Value(), Value(), Value(), Value(),
                 Value(), 27, Value(), 127, 27});
    // The date is a text, not a date value, and is not interpreted: 03/02/2026 could be the third
    // of February or the second of March. The row also lacks its amounts, but the refusal is about
    // the date.
    book.addRow(
        {Value(), "2026/000102", "03/02/2026", Value(), Value(), Value(), Value(), Value(), Value(), 27});
    book.save(source("undated.xls"));
    const std::pair<Converter, const char*> sources[] = {{Converter::InvoiceXml, "miscounted.xml"},
                                                         {Converter::InvoiceXml, "broken.xml"},
                                                         {Converter::Workbook, "broken.xls"},
                                                         {Converter::InvoiceXml, "undated.xml"}};
    for (const auto& [converter, name] : sources) {
        EXPECT_FALSE(convertInvoices(context, converter, source(name))) << name;
        const QString message = said().join("\n");
        // The check is loose because not every refusal has to name the file: that of a workbook
        // may speak of a "munkafüzet" instead.
        EXPECT_TRUE(message.contains(name) || message.contains("munkafüzet", Qt::CaseInsensitive))
            << message.toStdString();
    }
    // Checked once after the loop, so it covers the four sources together; a feed left by any of
    // them would show here.
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), IsEmpty());
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod"}), ElementsAre("00041"));

    EXPECT_FALSE(convertInvoices(context, Converter::Workbook, source("undated.xls")));
    EXPECT_THAT(said(),
                ElementsAre("A(z) undated.xls munkafüzet 3. sorában a(z) 2026/000102 számlának nincs vagy "
                            "hibás a kelte, nem írtam feladást!"));
}

// Two things are followed through one workbook: how its cells become feed rows, and that a feed of
// the same name which was not yet received is kept until the user agrees to lose it.
TEST_F(InvoiceSources, AWorkbookBecomesAFeedAndAWaitingFeedIsReplacedOnlyOnYes)
{
    WorkbookWriter book;
    std::vector<SheetColumn> columns(13, SheetColumn{"x"});
    book.setColumns(columns);
    // The columns are found by position, not by title, hence the thirteen cells with most of them
    // empty: B is the number, C the date, D the due date, J the VAT rate, L the gross and M the
    // VAT. The letters in the refusals are these same columns.
    const auto row = [](const QString& number, Date date, Date due, int rate, Money gross, Money vat) {
        std::vector<Value> cells(13);
        cells[1] = number;
        cells[2] = date;
        cells[3] = due;
        cells[9] = rate;
        cells[11] = gross;
        cells[12] = vat;
        return cells;
    };
    book.addRow(row("2026/000101", {2026, 3, 2}, {2026, 3, 10}, 27, 1270, 270));
    book.addRow(row("2026/000102", {2026, 3, 3}, {2026, 3, 3}, 5, -210, -10));
    book.save(source("szamlak.xls"));
    // The name must be the one that the conversion will arrive at, from the later of the two
    // invoice dates, 2026-03-03; under another name there would be no conflict to ask about.
    feed<Talvov>("VF260303.ffa", {{.bizszam = "WAITING"}});

    user.willAnswer({Answer::No});
    EXPECT_FALSE(convertInvoices(context, Converter::Workbook, source("szamlak.xls")));
    EXPECT_THAT(said(), ElementsAre("A(z) VF260303.ffa feladás még nincs fogadva.\nFelülírjam?"));
    EXPECT_THAT(lines(nuse(context, yearFile("VF260303.ffa")), {"bizszam"}), ElementsAre("WAITING"));

    // The settings are read anew at each conversion, so the file takes effect at once. It
    // overrides just the 5 % revenue account of the workbook converter; the 27 % row keeps its
    // default, 9113.
    writeText(joinPath(context.torzspath, "konverter.ini"), "[Munkafuzet]\narbevetel_5=91111\n");
    EXPECT_EQ(convertInvoices(context, Converter::Workbook, source("szamlak.xls")), "VF260303.ffa");
    // The year is dropped from the number, 2026/000101 becoming 000101. The fourth column follows
    // the due date: U where it is later than the invoice date, K where the two are equal. A
    // workbook names no customer, so both rows get code 00131.
    EXPECT_THAT(feedRows("VF260303.ffa"),
                ElementsAre("000101|2026.03.02|00131|U|BEV7|9113|4673|311|H|1270|270|Utánvétes vevő",
                            "000102|2026.03.03|00131|K|BEV1|91111|4671|311|3|-210|-10|Utánvétes vevő"));

    EXPECT_TRUE(receiveFeed(context, "VF260303.ffa"));
    post("V");
    EXPECT_THAT(postedItems(),
                ElementsAre("311|1270|9113|1000", "|0|4673|270", "311|-210|91111|-200", "|0|4671|-10"));
    EXPECT_THAT(openItems(), ElementsAre("00131|000101|311|T|1270|0", "00131|000102|311|T|-210|0"));
}

// The limit counts sheet rows, the title row included. A longer workbook is not refused: what was
// read becomes a feed and the user is told that the rest is not in it.
TEST_F(InvoiceSources, AWorkbookIsReadToItsFiveThousandthRowAndSaysSo)
{
    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    // Row numbers are those of the sheet: the titles are row 1, the invoices fill rows 2 to 5001,
    // and exactly one lies beyond the limit.
    for (int row = 2; row <= 5001; ++row) {
        std::vector<Value> cells(13);
        cells[1] = "A" + QString::number(row);
        // Whole-number division moves the date on by a day at every hundredth row. At row 5000 it
        // is 50 days after 1 April, 21 May, which gives the feed its name.
        cells[2] = Date(2026, 4, 1) + row / 100;
        cells[9] = 27;
        cells[11] = 127;
        cells[12] = 27;
        book.addRow(cells);
    }
    book.save(source("hosszu.xls"));
    EXPECT_EQ(convertInvoices(context, Converter::Workbook, source("hosszu.xls")), "VF260521.ffa");
    EXPECT_THAT(said(),
                ElementsAre("A munkafüzetet csak az 5000. soráig olvastam, a további számlák nem kerültek a "
                            "feladásba!"));
    // Rows 2 to 5000 are 4999 invoices; 5000 here would mean that the row past the limit was taken
    // too.
    EXPECT_EQ(nuse(context, yearFile("VF260521.ffa")).recordCount(), 4999);
}

// The readers are called directly and not through `convertInvoices`, so that a `Failure` reaches
// the helper instead of ending as a message. What a damaged copy yields is not checked: it may be
// read or refused, but nothing else may happen.
TEST_F(InvoiceSources, DamagedCopiesOfEverySourceAreReadOrRefusedInHungarian)
{
    writeText(source("export.xml"), invoiceXml);
    const ConverterSettings settings = converterSettings(context, Converter::InvoiceXml);
    const TableOf<Vevo> customers = nuse<Vevo>(context);
    expectEachReadOrRefused(folder.path(), source("export.xml"),
                            damagedCopiesOf(readFile(source("export.xml")), 60),
                            [&] { convertInvoiceXml(source("export.xml"), settings, customers); });

    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    book.addRow({Value(), "2026/000101", Date(2026, 3, 2), Date(2026, 3, 10), Value(), Value(), Value(),
                 Value(), Value(), 27, Value(), 1270, 270});
    book.save(source("szamlak.xls"));
    // Proves that the workbook is readable before it is damaged. If the sound one were already
    // refused, the damaged copies would be as well, and the check after this would pass without
    // having tested the reading.
    ASSERT_EQ(convertWorkbook(source("szamlak.xls"), settings).rows.size(), 1u);
    expectEachReadOrRefused(folder.path(), source("szamlak.xls"),
                            damagedCopiesOf(readFile(source("szamlak.xls")), 60),
                            [&] { convertWorkbook(source("szamlak.xls"), settings); });

    writeText(source("szamlalista.xml"),
              "<lista><invoiceDigest><invoiceNumber>A-1</invoiceNumber><invoiceIssueDate>"
              "2026-03-09</invoiceIssueDate><invoiceNetAmount>100</invoiceNetAmount>"
              "</invoiceDigest></lista>");
    // `readDigest` takes bytes and not a path, so the file has to be read inside the lambda; bytes
    // read once beforehand would be the same at each call and no damage would reach the reader.
    expectEachReadOrRefused(folder.path(), source("szamlalista.xml"),
                            damagedCopiesOf(readFile(source("szamlalista.xml")), 60),
                            [&] { readDigest(readFile(source("szamlalista.xml")), "szamlalista.xml"); });
}

// A feed that breaks off must not be taken up to the break: SZ-1 is not stored either, since a
// second try with a whole feed would then book it twice. The feed stays in the year folder, where
// it can still be replaced or received again.
TEST_F(InvoiceSources, AFeedCutShortIsRefusedAndWritesNothing)
{
    feed<Talvov>("VF260310.ffa", {{.bizszam = "SZ-1", .osszeg = 100, .fszsz = "9113", .jogcim = "ÁRÁT"},
                                  {.bizszam = "SZ-2", .osszeg = 200, .fszsz = "9113", .jogcim = "ÁRÁT"}});
    const QByteArray whole = readFile(yearFile("VF260310.ffa"));
    writeFile(yearFile("VF260310.ffa"), whole.left(whole.size() - 40));
    EXPECT_FALSE(receiveFeed(context, "VF260310.ffa"));
    const QString message = said().join("\n");
    EXPECT_TRUE(isHungarianMessage(message)) << message.toStdString();
    EXPECT_TRUE(inYearFolder("VF260310.ffa"));
    EXPECT_THAT(stored<PartnerRow>("nv0"), IsEmpty());
}

TEST_F(InvoiceSources, AListNestedFarDeeperThanAnyRealOneIsRefusedAndWritesNothing)
{
    // At seven bytes a level the list is about 2 MB, far below the 64 MB limit on a file, and it
    // is well formed with the right invoice count. So the depth alone can be the reason for
    // refusal. A reader that called itself once per level could exhaust its stack here and take
    // the process down.
    const int levels = 300'000;
    const QByteArray deep = "<export><export_szla_db>1</export_szla_db><szamla>"
                            + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels)
                            + "</szamla></export>";
    writeFile(source("deep.xml"), deep);
    EXPECT_FALSE(convertInvoices(context, Converter::InvoiceXml, source("deep.xml")));
    EXPECT_THAT(said().join("\n").toStdString(), HasSubstr("Hibás XML állomány: deep.xml"));
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), IsEmpty());
    EXPECT_THAT([&] { readDigest(deep, "szamlalista.xml"); },
                ThrowsMessage<Failure>(HasSubstr("Hibás XML állomány: szamlalista.xml")));

    // A hundred levels is far more than any list has, and still read.
    const QByteArray nested = QByteArray("<a>").repeated(100)
                              + "<invoiceDigest><invoiceNumber>A-1</invoiceNumber>"
                                "<invoiceIssueDate>2026-03-09</invoiceIssueDate></invoiceDigest>"
                              + QByteArray("</a>").repeated(100);
    // The other side of the depth limit: a rule so strict that it refused ordinary nesting, or a
    // reader that sought invoices at a fixed depth, would fail here.
    EXPECT_EQ(readDigest(nested, "szamlalista.xml").size(), 1u);
}

/// An .xlsx workbook of one sheet, the part `sheet`; the archive packs what repeats into little.
QByteArray xlsxOfSheet(const QByteArray& sheet)
{
    // A reader finds the sheet by following relations: the root part points to the workbook, the
    // workbook names its sheet by r1, and the workbook's own relations resolve r1 to sheet.xml in
    // the same folder. These four parts are the whole chain, and a broken link would have the
    // workbook refused for another reason than the sheet under test.
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zipArchive({{"_rels/.rels", "<Relationships><Relationship Id='r1' Type='" + relations
                                           + "/officeDocument' Target='xl/workbook.xml'/></Relationships>"},
                       {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id='r1' Type='" + relations
                                                          + "/worksheet' Target='sheet.xml'/></Relationships>"},
                       {"xl/workbook.xml", "<workbook xmlns:r='" + relations
                                               + "'><sheets><sheet name='A' r:id='r1'/></sheets></workbook>"},
                       {"xl/sheet.xml", sheet}});
}

/// A sheet of one row, which holds no invoice.
QByteArray firstRowOf(const QByteArray& cells)
{
    return "<worksheet><sheetData><row r='1'>" + cells + "</row></sheetData></worksheet>";
}

// Lists whose reading could cost far more than their size, or bring in what is not theirs. The
// expected texts fix the reason as well as the name, because a list that is refused for some other
// fault would prove nothing about the limit it was made for.
TEST_F(InvoiceSources, AListMadeToHurtIsRefusedInWordsThatNameItAndWritesNothing)
{
    // An XML declaration may stand only at the very start of a document, and a DOCTYPE is put in
    // front of this text. With the declaration left in, the lists would be refused as malformed
    // whether or not the DOCTYPE was noticed.
    const QByteArray sound = QByteArray(invoiceXml).replace(R"(<?xml version="1.0" encoding="UTF-8"?>)", "");
    const auto declaring = [&](const QByteArray& entities, const QByteArray& name) {
        return "<!DOCTYPE export [" + entities + "]>"
               + QByteArray(sound).replace("<nev>Kiss Anna</nev>", "<nev>" + name + "</nev>");
    };
    const QByteArray header = "Bizonylatszám;Kelt\r\n";
    // No line end follows it, so the 70,000 letters added below lengthen the same second line past
    // 65,536 bytes instead of beginning a third.
    const QByteArray oneInvoice =
        csvLine({{'A', "SZ-1"}, {'H', "Alfa"}, {'N', "2026.03.10"}, {'W', "100"}}).toUtf8();
    // The cells of a row that holds no invoice are read all the same.
    const QByteArray cell = "<c><v>1</v></c>";
    // The two sheets are sized to meet different limits. A cell is 15 bytes: 4,500,000 of them are
    // 67,500,000 bytes, just over the 67,108,864 of 64 MB, while 500,001 are some 7.5 MB and can
    // fail only by their number. The DOCTYPE is refused for being there, as the workbook with a
    // harmless entity shows, not for what its entities would expand to.
    const std::tuple<Converter, const char*, QByteArray, const char*> lists[] = {
        // An entity may bring another file's text, or a few kilobytes that the reader expands into gigabytes.
        {Converter::InvoiceXml, "kulso.xml",
         declaring("<!ENTITY titok SYSTEM 'file:///etc/hostname'>", "&titok;"),
         "Hibás XML állomány: kulso.xml\n1. sor: dokumentumtípus-meghatározást (DOCTYPE) tartalmaz"},
        {Converter::InvoiceXml, "nevetes.xml",
         declaring("<!ENTITY ha '" + QByteArray(4000, 'h') + "'>", QByteArray("&ha;").repeated(1000)),
         "Hibás XML állomány: nevetes.xml\n1. sor: dokumentumtípus-meghatározást (DOCTYPE) tartalmaz"},
        {Converter::Csv, "hosszu.csv", header + oneInvoice + QByteArray(70'000, 'x'),
         "hosszu.csv állomány 2. sora túl hosszú: több mint 65536 bájt."},
        {Converter::Workbook, "bomba.xlsx", xlsxOfSheet(firstRowOf(cell.repeated(4'500'000))),
         "bomba.xlsx munkafüzet!\nA(z) xl/sheet.xml része kibontva több mint 64 MB."},
        {Converter::Workbook, "cellak.xlsx", xlsxOfSheet(firstRowOf(cell.repeated(500'001))),
         "cellak.xlsx munkafüzet!\nTöbb mint 500000 cella van benne."},
        {Converter::Workbook, "doctype.xlsx",
         xlsxOfSheet("<!DOCTYPE worksheet [<!ENTITY a 'b'>]>" + firstRowOf(cell)),
         "doctype.xlsx munkafüzet!\nDokumentumtípus-meghatározást (DOCTYPE) tartalmaz"},
    };
    for (const auto& [converter, name, content, refusal] : lists) {
        writeFile(source(name), content);
        EXPECT_FALSE(convertInvoices(context, converter, source(name))) << name;
        const QString told = said().join("\n");
        EXPECT_THAT(told.toStdString(), HasSubstr(refusal));
    }

    // A file larger than any list is refused unread, however it begins; these take no room on the disk.
    for (const auto& [converter, name] : {std::pair(Converter::Csv, "nagy.csv"),
                                          {Converter::InvoiceXml, "nagy.xml"},
                                          {Converter::Workbook, "nagy.xls"}}) {
        QFile file(source(name));
        // `resize` extends the file past the few bytes written, to 65 MB, one more than allowed.
        // The contents would make a poor list of any kind, so the message about the size shows
        // that it was checked before the contents.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(header) && file.resize(65 << 20));
        file.close();
        EXPECT_FALSE(convertInvoices(context, converter, source(name))) << name;
        EXPECT_THAT(said().join("\n").toStdString(),
                    HasSubstr(name + std::string(" állomány túl nagy: 65 MB, legfeljebb 64 MB lehet.")));
    }
    // These hold for all the lists above together; a customer taken from a list that was refused
    // later would show up in the second.
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), IsEmpty());
    EXPECT_THAT(stored<Vevo>(), IsEmpty());

    // The online-invoice list is read by the same reader.
    EXPECT_THAT(
        [&] {
            readDigest(declaring("<!ENTITY titok SYSTEM 'file:///etc/hostname'>", "&titok;"),
                       "szamlalista.xml");
        },
        ThrowsMessage<Failure>(HasSubstr("Hibás XML állomány: szamlalista.xml\n1. sor: dokumentumtípus")));
}

// One bad amount refuses the whole list, the sound invoices before it included, and the message
// leads to the place: file, row or invoice, column or element, and the text found there. A missing
// value is told apart from an unreadable one.
TEST_F(InvoiceSources, AnAmountThatCannotBeReadRefusesItsListNamingTheRowAndTheField)
{
    const QString header = "Bizonylatszám;Kelt";
    // The first invoice is sound and the tested figures are in the second. So the message must say
    // row 3, the header being row 1, and a converter that saved invoices as it went would leave
    // SZ-1 or its customer behind.
    const auto csv = [&](const QString& vat, const QString& gross) {
        return QStringList{
            header,
            csvLine({{'A', "SZ-1"}, {'H', "Alfa Kft."}, {'N', "2026.03.10"}, {'V', "270"}, {'W', "1 270"}}),
            csvLine({{'A', "SZ-2"}, {'H', "Béta Kft."}, {'N', "2026.03.11"}, {'V', vat}, {'W', gross}})}
            .join("\r\n");
    };
    // The arguments are whole elements, not just values, so that an empty string takes the element
    // out altogether. They replace those of the second invoice, which the messages therefore name.
    const auto xml = [](const QString& vat, const QString& gross) {
        QString text = invoiceXml;
        return text.replace("<bruttoarossz>-105</bruttoarossz>", gross)
            .replace("<afaertekossz>-5</afaertekossz>", vat);
    };
    // Several lists carry a second fault, and the expected message shows which is told: nincs.xml
    // has an unreadable gross and no VAT, and the gross is named. A field of blanks counts as
    // missing, not as unreadable. Twenty digits do not fit a 64-bit number, and neither "1e400"
    // nor "12 Ft 70" is read by the part of it that looks like a number.
    const std::tuple<Converter, const char*, QString, const char*> cases[] = {
        {Converter::Csv, "nincs.csv", csv("10", "n.a."),
         "A(z) nincs.csv 3. sorában a(z) W oszlop értéke nem olvasható vagy túl nagy összeg: n.a."},
        {Converter::Csv, "ures.csv", csv("10", " "), "A(z) ures.csv 3. sorában hiányzik a(z) W oszlop értéke!"},
        {Converter::Csv, "nagy.csv", csv("99999999999999999999", "100"),
         "A(z) nagy.csv 3. sorában a(z) V oszlop értéke nem olvasható vagy túl nagy összeg: 99999999999999999999"},
        {Converter::InvoiceXml, "nincs.xml", xml("", "<bruttoarossz>ismeretlen</bruttoarossz>"),
         "A(z) nincs.xml állomány 2. számlájában a(z) bruttoarossz elem értéke nem olvasható vagy túl nagy "
         "összeg: ismeretlen"},
        {Converter::InvoiceXml, "hianyzik.xml", xml("<afaertekossz>-5</afaertekossz>", ""),
         "A(z) hianyzik.xml állomány 2. számlájában hiányzik a(z) bruttoarossz elem értéke!"},
        {Converter::InvoiceXml, "nagy.xml",
         xml("<afaertekossz>-99999999999999999999</afaertekossz>", "<bruttoarossz>-105</bruttoarossz>"),
         "A(z) nagy.xml állomány 2. számlájában a(z) afaertekossz elem értéke nem olvasható vagy túl nagy összeg: "
         "-99999999999999999999"},
        {Converter::InvoiceXml, "kitevo.xml", xml("", "<bruttoarossz>1e400</bruttoarossz>"),
         "A(z) kitevo.xml állomány 2. számlájában a(z) bruttoarossz elem értéke nem olvasható vagy túl nagy "
         "összeg: 1e400"},
        {Converter::Csv, "betu.csv", csv("12 Ft 70", "100"),
         "A(z) betu.csv 3. sorában a(z) V oszlop értéke nem olvasható vagy túl nagy összeg: 12 Ft 70"},
        // An export writes each invoice's VAT and rate; without them the invoice would be booked without VAT
        // or without a posting code.
        {Converter::InvoiceXml, "nincsafa.xml", xml("", "<bruttoarossz>-105</bruttoarossz>"),
         "A(z) nincsafa.xml állomány 2. számlájában hiányzik a(z) afaertekossz elem értéke!"},
        {Converter::InvoiceXml, "uresafa.xml", xml("<afaertekossz/>", "<bruttoarossz>-105</bruttoarossz>"),
         "A(z) uresafa.xml állomány 2. számlájában hiányzik a(z) afaertekossz elem értéke!"},
        {Converter::InvoiceXml, "nincskulcs.xml",
         xml("<afaertekossz>-5</afaertekossz>", "<bruttoarossz>-105</bruttoarossz>")
             .replace("<adokulcs>5</adokulcs>", ""),
         "A(z) nincskulcs.xml állomány 2. számlájában hiányzik a(z) adokulcs elem értéke!"},
    };
    for (const auto& [converter, name, text, message] : cases) {
        writeText(source(name), text);
        EXPECT_FALSE(convertInvoices(context, converter, source(name))) << name;
        const QString told = said().join("\n");
        // The start and the end are compared, so the message must give the reason first and close
        // by saying that nothing was taken.
        EXPECT_TRUE(told.startsWith(message) && told.endsWith("semmit sem vettem át!")) << told.toStdString();
    }
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), IsEmpty());
    EXPECT_THAT(stored<Vevo>(), IsEmpty());

    // An empty VAT is an invoice without VAT in a list; an export writes its 0.
    writeText(source("mentes.csv"), csv("", "100"));
    EXPECT_EQ(convertInvoices(context, Converter::Csv, source("mentes.csv")), "VF260310.ffa");
    // Without VAT the CSV invoice gets a posting code of its own, ÁRBF with account 912 and VAT
    // code F, and its VAT account stays empty. The two customers are new and get the next free
    // codes. The feed bears the date of the first row here, 10 March, and not the later one.
    EXPECT_THAT(feedRows("VF260310.ffa"),
                ElementsAre("SZ-1|2026.03.10|00001|U|ÁRÁT|911|4671|311|H|1270|270|Árbevétel Alfa Kft.",
                            "SZ-2|2026.03.11|00002|U|ÁRBF|912||311|F|100|0|Árbevétel Béta Kft."));
    writeText(source("mentes.xml"), xml("<afaertekossz>0</afaertekossz>", "<bruttoarossz>-105</bruttoarossz>"));
    EXPECT_EQ(convertInvoices(context, Converter::InvoiceXml, source("mentes.xml")), "VF260322.ffa");
    // A VAT of 0 at a stated rate of 5 % stays a 5 % invoice: posting code, VAT account and VAT
    // code come from the rate, not from the amount. The first customer is the third one added,
    // after the two of the CSV list, hence 00003.
    EXPECT_THAT(
        feedRows("VF260322.ffa"),
        ElementsAre("D-2026/1|2026.03.20|00003|U|ÁRBD|91112|4672|311|H|1270|270|Árbevétel Kovács & Társa",
                    "S-2026/2|2026.03.21|WEB|P|BEV1|9111|4671|315|3|-105|0|Árbevétel utánvétes vevő"));
}

TEST_F(InvoiceSources, EveryConverterReadsAFigureAsAHungarianWritesItOrRefusesItsList)
{
    // The gross amount of the list's only invoice, as each of the three sources writes it: a CSV field, an XML
    // element, and a workbook cell that holds it as text. The forint customer journal keeps whole forints of
    // at most nine digits, as its amounts' mask shows.
    struct Case {
        const char* written;
        // Empty when the figure must be refused; `refusal` then holds the expected words.
        std::optional<Money> read;
        const char* refusal; ///< what the message says of the figure when it is not read
    };
    const Case cases[] = {
        {"12.700", 12'700, ""},
        {"1.250.000", 1'250'000, ""},
        {"1 250", 1250, ""},
        {"12 700 Ft", 12'700, ""},
        // As spreadsheet programs write them under a Hungarian locale: a no-break blank between the groups, and
        // the field in quotes.
        {"12\u00a0700", 12'700, ""},
        {"\"12\u202f700,00\"", 12'700, ""},
        {"-1.250", -1250, ""},
        {"1250,00", 1250, ""},
        {"999.999.999", 999'999'999, ""},
        {"1250,50", {}, "értéke fillért is tartalmaz, ide csak egész forint kerülhet: 1250,50"},
        {"1250.50", {}, "értéke fillért is tartalmaz, ide csak egész forint kerülhet: 1250.50"},
        {"0.00001", {}, "értéke fillért is tartalmaz, ide csak egész forint kerülhet: 0.00001"},
        {"1,250", {}, "értéke nem egyértelmű szám, ezres és tizedes is lehet: 1,250"},
        {"1 234 567.891", {}, "értéke nem egyértelmű szám, ezres és tizedes is lehet: 1 234 567.891"},
        {"12 700 000 000 000 Ft", {}, "értéke túl nagy összeg: 12 700 000 000 000 Ft (legfeljebb 999 999 999)"},
        {"2147483648", {}, "értéke túl nagy összeg: 2147483648 (legfeljebb 999 999 999)"},
        {"1.000.000.000", {}, "értéke túl nagy összeg: 1.000.000.000 (legfeljebb 999 999 999)"},
        {"n.a.", {}, "értéke nem olvasható vagy túl nagy összeg: n.a."},
        // A character that a text would leave out or make a blank of stands in no figure: left out, it would
        // make another figure of it. "␀" stands for the NUL here, "␉" for a tab.
        {"1␀00", {}, "értéke nem olvasható vagy túl nagy összeg: 1␀00"},
        {"␀100", {}, "értéke nem olvasható vagy túl nagy összeg: ␀100"},
        {"1​000", {}, "értéke nem olvasható vagy túl nagy összeg: 1<U+200B>000"},
        {"1␉000", {}, "értéke nem olvasható vagy túl nagy összeg: 1␉000"},
    };
    // The pictures of the control characters stand for them in the files.
    const auto asWritten = [](const char* written) {
        // A C string ends at its first NUL, so a real one in the table would cut the figure short
        // before it got to a file; the picture is exchanged for it only here. The messages show
        // these characters by the same pictures, which lets the table's text be compared as it
        // stands.
        return QString::fromUtf8(written).replace(u'␀', QChar(0)).replace(u'␉', u'\t');
    };
    const TableOf<Vevo> customers = nuse<Vevo>(context);
    const auto viaCsv = [&](const QString& gross) {
        writeText(
            source("lista.csv"),
            "Bizonylatszám;Kelt\r\n"
                + csvLine({{'A', "SZ-1"}, {'H', "Alfa Kft."}, {'N', "2026.03.10"}, {'V', "0"}, {'W', gross}}));
        return convertCsv(source("lista.csv"), converterSettings(context, Converter::Csv), customers);
    };
    // The first invoice is changed, since the check looks at the first row of the conversion and
    // the message must say invoice 1.
    const auto viaXml = [&](const QString& gross) {
        QString text = invoiceXml;
        writeText(source("lista.xml"), text.replace("<bruttoarossz>1270</bruttoarossz>",
                                                    "<bruttoarossz>" + gross + "</bruttoarossz>"));
        return convertInvoiceXml(source("lista.xml"), converterSettings(context, Converter::InvoiceXml),
                                 customers);
    };
    // The figure goes into column L as a string, so the cell is a text cell; numeric cells have a
    // test of their own further down.
    const auto viaWorkbook = [&](const QString& gross) {
        WorkbookWriter book;
        book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
        book.addRow({Value(), "2026/000101", Date(2026, 3, 2), Date(2026, 3, 10), Value(), Value(), Value(),
                     Value(), Value(), 27, Value(), gross, 0});
        book.save(source("lista.xls"));
        return convertWorkbook(source("lista.xls"), converterSettings(context, Converter::Workbook));
    };
    const std::tuple<const char*, std::function<Conversion(const QString&)>, const char*> sources[] = {
        {"CSV", viaCsv, "A(z) lista.csv 2. sorában a(z) W oszlop "},
        {"XML", viaXml, "A(z) lista.xml állomány 1. számlájában a(z) bruttoarossz elem "},
        {"munkafüzet", viaWorkbook, "A(z) lista.xls munkafüzet 2. sorában a(z) L oszlop "},
    };
    // Twenty-odd figures through three sources, with the same result and the same words each time;
    // just the part that names the place differs. The trace tells which pair failed, as the files
    // have the same names throughout.
    for (const auto& [kind, convert, where] : sources)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " " + c.written);
            try {
                const Conversion conversion = convert(asWritten(c.written));
                // An empty `read` equals no amount, so a figure that should have been refused
                // fails here when it is read.
                EXPECT_EQ(conversion.rows.front().osszeg, c.read);
            } catch (const Failure& failure) {
                // A refusal is right only where the table has no amount; without this line a valid
                // figure that was refused would be compared with an empty reason and fail less
                // clearly.
                EXPECT_FALSE(c.read) << failure.message().toStdString();
                // No XML holds a NUL: the list itself is no XML.
                if (kind == std::string("XML") && asWritten(c.written).contains(QChar(0)))
                    EXPECT_THAT(failure.message().toStdString(), HasSubstr("Hibás XML állomány: lista.xml"));
                else
                    EXPECT_EQ(failure.message(), where + QString::fromUtf8(c.refusal) + nothingTaken);
            }
        }
}

TEST_F(InvoiceSources, AnXlsxWorkbookThatKeepsItsAmountsAsTextIsReadByTheSameRule)
{
    // As a spreadsheet program saves a sheet into which the amounts were pasted as text: the gross as a shared
    // string, the VAT as an inline one, the dates as day numbers in a date format.
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto relation = [&](const char* type, const char* target) -> QByteArray {
        return "<Relationships><Relationship Id='r1' Type='" + relations + '/' + type + "' Target='" + target
               + "'/></Relationships>";
    };
    // Each cell states its own address, so the columns in between can be left out. Shared string 0
    // is the number and 1 the gross; style 1 has number format 14, a built-in date format, without
    // which 46083 would be a plain number and not 2 March 2026. Row 2 is used because row 1 is
    // taken for titles.
    const auto workbook = [&](const QByteArray& gross, const QByteArray& vat) {
        return zipArchive(
            {{"_rels/.rels", relation("officeDocument", "xl/workbook.xml")},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships><Relationship Id='r1' Type='" + relations
                  + "/worksheet' Target='sheet.xml'/><Relationship Id='r2' Type='" + relations
                  + "/sharedStrings' Target='strings.xml'/><Relationship Id='r3' Type='" + relations
                  + "/styles' Target='styles.xml'/></Relationships>"},
             {"xl/workbook.xml",
              "<workbook xmlns:r='" + relations + "'><sheets><sheet name='A' r:id='r1'/></sheets></workbook>"},
             {"xl/styles.xml", "<styleSheet><cellXfs count='2'><xf numFmtId='0'/><xf numFmtId='14'/></cellXfs>"
                               "</styleSheet>"},
             {"xl/strings.xml", "<sst><si><t>2026/000101</t></si><si><t>" + gross + "</t></si></sst>"},
             {"xl/sheet.xml",
              "<worksheet><sheetData><row r='2'><c r='B2' t='s'><v>0</v></c>"
              "<c r='C2' s='1'><v>46083</v></c><c r='D2' s='1'><v>46083</v></c>"
              "<c r='J2'><v>27</v></c><c r='L2' t='s'><v>1</v></c><c r='M2' t='inlineStr'><is><t>"
                  + vat + "</t></is></c></row></sheetData></worksheet>"}});
    };
    writeFile(source("szamlak.xlsx"), workbook("12.700", "2 700"));
    // The point in 12.700 and the blank in 2 700 both group thousands, so the amounts are 12700
    // and 2700. The invoice date and the due date are the same day, which gives K in the fourth
    // column.
    EXPECT_EQ(convertInvoices(context, Converter::Workbook, source("szamlak.xlsx")), "VF260302.ffa");
    EXPECT_THAT(feedRows("VF260302.ffa"),
                ElementsAre("000101|2026.03.02|00131|K|BEV7|9113|4673|311|H|12700|2700|Utánvétes vevő"));

    writeFile(source("szamlak.xlsx"), workbook("12.700", "2,700"));
    // The feed of the first conversion is still waiting, but the user is not asked about replacing
    // it: the amounts are judged before the question arises, and the refusal is the one message.
    EXPECT_FALSE(convertInvoices(context, Converter::Workbook, source("szamlak.xlsx")));
    EXPECT_THAT(said(),
                ElementsAre("A(z) szamlak.xlsx munkafüzet 2. sorában a(z) M oszlop értéke nem egyértelmű "
                            "szám, ezres és tizedes is lehet: 2,700\nAz állományból semmit sem vettem át!"));
}

// Names are fitted to the tables' code page in a fixed way: a letter with a close relative there
// takes its form, a letter and its combining accent become one, a tab becomes a blank, a
// zero-width character goes, and what has no counterpart becomes a question mark. The user is told
// of each change, because the books then differ from the invoice.
TEST_F(InvoiceSources, LettersThatTheTablesCannotHoldAreFittedAndEveryChangedTextIsNoted)
{
    QString xml = invoiceXml;
    // The payment method of the second invoice is emptied too: as cash on delivery it would be
    // booked under WEB and its customer's name would reach neither the customers nor the note.
    xml.replace("<nev>Kovács &amp; Társa Kft.</nev>", "<nev>Ștefan\tИвано SRL</nev>")
        .replace("<nev>Kiss Anna</nev>", "<nev>Jose\u0301 Ni\u0301\u200Bni</nev>")
        .replace("<fiz_mod>Utánvét</fiz_mod>", "<fiz_mod></fiz_mod>");
    writeText(source("export.xml"), xml);
    EXPECT_EQ(convertInvoices(context, Converter::InvoiceXml, source("export.xml")), "VF260322.ffa");
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod", "vneve"}),
                ElementsAre("00001|Ştefan ????? SRL", "00002|José Níni"));
    // Letters that became question marks are listed with their code points, since they cannot be
    // recovered from the books. The second name lost nothing that way, so it has no such list.
    EXPECT_THAT(said(),
                ElementsAre("A(z) VF260322.ffa feladásba a táblák kódlapjához igazítva került:\n"
                            "export.xml nev: „Ștefan␉Ивано SRL” helyett „Ştefan ????? SRL” (nem tárolható: "
                            "„И” (U+0418), „в” (U+0432), „а” (U+0430), „н” (U+043D), „о” (U+043E))\n"
                            u"export.xml nev: „Jose\u0301 Ni\u0301\u200Bni” helyett „José Níni”"_s));

    // A list of the same names finds the customers that the first one added.
    writeText(
        source("szamlak.csv"),
        QStringList{"Bizonylatszám;Kelt",
                    csvLine({{'A', "SZ-1"}, {'H', "Ștefan\tИвано SRL"}, {'N', "2026.03.10"}, {'W', "100"}}),
                    csvLine({{'A', "SZ-2\u0007"}, {'H', "Jose\u0301 Níni"}, {'N', "2026.03.11"}, {'W', "200"}})}
            .join("\r\n"));
    // Customers are looked up by the fitted name. Comparing the raw text with the stored one would
    // never match "Ștefan" with "Ştefan", and each new list would add the same customer again. The
    // second name is also composed differently here than in the export, and must still find 00002.
    EXPECT_EQ(convertInvoices(context, Converter::Csv, source("szamlak.csv")), "VF260310.ffa");
    EXPECT_THAT(stored<Vevo>(), testing::SizeIs(2));
    // The 25 characters of the text column end inside "SRL". The control character after SZ-2 is
    // gone from the number.
    EXPECT_THAT(feedRows("VF260310.ffa"),
                ElementsAre("SZ-1|2026.03.10|00001|U|ÁRBF|912||311|F|100|0|Árbevétel Ştefan ????? SR",
                            "SZ-2|2026.03.11|00002|U|ÁRBF|912||311|F|200|0|Árbevétel José Níni"));
    const std::string told = said().join("\n").toStdString();
    // For a CSV list the note quotes the line from its start, where the XML note quoted the
    // element, because a line is fitted before it is divided into fields.
    EXPECT_THAT(told, HasSubstr("szamlak.csv 2. sor: „SZ-1;;;;;;;Ștefan␉Ивано SRL"));
    EXPECT_THAT(told, HasSubstr("szamlak.csv 3. sor: „SZ-2␇;"));
}

/// A workbook of one invoice whose gross amount cell holds `gross`'s bits, whatever they are.
QByteArray workbookWithGross(const QString& path, double gross)
{
    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    std::vector<Value> cells(13);
    cells[1] = QString("2026/000101");
    cells[2] = cells[3] = Date(2026, 3, 2);
    cells[9] = 27;
    // The amount is a marker to be found again in the saved bytes: its eight bytes as a
    // little-endian double must occur in the file just for this cell, so none of the other cells
    // may hold 4321. The VAT cell stays empty.
    cells[11] = Money(4321);
    book.addRow(cells);
    book.save(path);
    QByteArray bytes = readFile(path);
    char sound[8], bad[8];
    qToLittleEndian(4321.0, sound);
    qToLittleEndian(gross, bad);
    const qsizetype at = bytes.indexOf(QByteArrayView(sound, 8));
    EXPECT_GE(at, 0) << "the gross amount is not stored as a floating-point number";
    // The altered bytes are returned, not written; the file at `path` still holds the sound
    // workbook until the caller writes them over it. Exchanging eight bytes for eight leaves the
    // rest of the file in its place, so its structure stays valid.
    return bytes.replace(at, 8, QByteArray(bad, 8));
}

TEST_F(InvoiceSources, AWorkbookCellThatHoldsNoAmountRefusesTheWorkbook)
{
    // Values that a cell can hold but no amount can: not a number, the two infinities, and one
    // beyond 64 bits. Converting such a double to an integer unchecked is undefined in C++ and
    // could book any figure at all. The first three are shown as the error a spreadsheet displays,
    // the last written out in full.
    const std::pair<double, const char*> cells[] = {
        {std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
        {std::numeric_limits<double>::infinity(), "#NUM!"},
        {-std::numeric_limits<double>::infinity(), "#NUM!"},
        {1e30, "1000000000000000000000000000000"},
    };
    for (const auto& [gross, shown] : cells) {
        writeFile(source("szamlak.xls"), workbookWithGross(source("szamlak.xls"), gross));
        EXPECT_FALSE(convertInvoices(context, Converter::Workbook, source("szamlak.xls"))) << shown;
        EXPECT_THAT(said(),
                    ElementsAre("A(z) szamlak.xls munkafüzet 2. sorában a(z) L oszlop értéke nem olvasható "
                                "vagy túl nagy összeg: "
                                + QString(shown) + "\nAz állományból semmit sem vettem át!"));
    }
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), IsEmpty());

    // The forint journal keeps whole forints of nine digits at most.
    const std::pair<double, const char*> beyond[] = {
        {1270.5, "fillért is tartalmaz, ide csak egész forint kerülhet: 1 270,5"},
        {2147483648.0, "túl nagy összeg: 2 147 483 648 (legfeljebb 999 999 999)"},
    };
    for (const auto& [gross, refusal] : beyond) {
        writeFile(source("szamlak.xls"), workbookWithGross(source("szamlak.xls"), gross));
        EXPECT_FALSE(convertInvoices(context, Converter::Workbook, source("szamlak.xls")));
        EXPECT_THAT(said(), ElementsAre("A(z) szamlak.xls munkafüzet 2. sorában a(z) L oszlop értéke "
                                        + QString(refusal) + "\nAz állományból semmit sem vettem át!"));
    }

    // A cell without VAT counts as 0, and the sound amount goes through.
    writeFile(source("szamlak.xls"), workbookWithGross(source("szamlak.xls"), 1270));
    EXPECT_EQ(convertInvoices(context, Converter::Workbook, source("szamlak.xls")), "VF260302.ffa");
    EXPECT_THAT(feedRows("VF260302.ffa"),
                ElementsAre("000101|2026.03.02|00131|K|BEV7|9113|4673|311|H|1270|0|Utánvétes vevő"));
}

// The type of a field is held against what the ledger expects of it. Reading a figure or a date
// out of a text field would mean guessing its notation, and a wrong guess would be booked
// unnoticed, so the feed is refused and stays where it was.
TEST_F(InvoiceSources, AFeedThatKeepsAnAmountOrADateAsTextIsRefusedWhole)
{
    // Another program's customer invoices: the gross amount, or the date, kept in a text field.
    const auto fields = [](char gross, char date) {
        // The two types vary while the widths stay the same, so `row` serves each layout.
        // "03.03.26" fills the eight places of a date exactly, and just its type gives it away.
        return std::vector<DosField>{{"bizszam", 'C', 10}, {"osszeg", gross, 12}, {"afa", 'N', 12, 2},
                                     {"bizkelt", date, 8}, {"jogcim", 'C', 4},    {"fszsz", 'C', 8},
                                     {"vevo", 'C', 5},     {"afajel", 'C', 1},    {"deviza", 'C', 3}};
    };
    const auto row = [](const char* number, const char* gross, const char* date) {
        // The leading blank is the mark of a row that is not deleted. The pieces must add up to
        // the widths in `fields`, 10, 12, 12, 8, 4, 8, 5, 1 and 3; one character too many or too
        // few would shift all that follows.
        return " " + QByteArray(number).leftJustified(10) + QByteArray(gross).rightJustified(12)
               + QByteArray("270.00").rightJustified(12) + QByteArray(date).leftJustified(8) + "BEV7"
               + QByteArray("9113").leftJustified(8) + "00007" + "H" + "   ";
    };
    // In the first feed the gross of SZ-1 is blank and passes, and the refusal names row 2: a text
    // field matters only once a row has something in it.
    const std::tuple<std::vector<DosField>, std::vector<QByteArray>, const char*> feeds[] = {
        {fields('C', 'D'),
         {row("SZ-1", "", "20260303"), row("SZ-2", "1 270 Ft", "20260303")},
         "A(z) VF260303.ffa feladás 2. sorában a(z) osszeg mező összeg helyett C típusú: 1 270 Ft"},
        {fields('N', 'C'),
         {row("SZ-1", "1270", "03.03.26")},
         "A(z) VF260303.ffa feladás 1. sorában a(z) bizkelt mező dátum helyett C típusú: 03.03.26"},
    };
    for (const auto& [layout, rows, message] : feeds) {
        writeFile(yearFile("VF260303.ffa"), dosTable(layout, rows));
        EXPECT_FALSE(receiveFeed(context, "VF260303.ffa"));
        EXPECT_THAT(said(), ElementsAre(QString(message) + "\nAz állományból semmit sem vettem át!"));
        EXPECT_TRUE(inYearFolder("VF260303.ffa"));
        EXPECT_THAT(stored<PartnerRow>("nv0"), IsEmpty());
    }

    // A field of another type that no row fills holds no figure to lose: every row reads it as 0.
    std::vector<DosField> blankText = fields('N', 'D');
    // The new field comes last in the layout, so its ten blanks can be added at the end of the
    // row.
    blankText.push_back({"bevet", 'C', 10});
    writeFile(yearFile("VF260303.ffa"), dosTable(blankText, {row("SZ-1", "1270", "20260303") + "          "}));
    EXPECT_TRUE(receiveFeed(context, "VF260303.ffa")) << said().join("\n").toStdString();
    EXPECT_EQ(stored<PartnerRow>("nv0").size(), 1u);
}

/// The `konverter.ini` that the user's guide gives for the starter posting codes and chart of accounts.
QByteArray guideConverterSettings()
{
    // The settings are taken from the guide itself, so the test fails when the guide's example no
    // longer fits the starter books. The search starts at the heading, to skip other `ini` blocks
    // before it; the 7 is the length of the opening fence with its line end. Renaming the heading
    // or the fence means changing this too.
    const QString guide = QString::fromUtf8(readFile(sourcePath("docs/guide/feeds.md")));
    const qsizetype start = guide.indexOf("```ini\n", guide.indexOf("### A `konverter.ini`")) + 7;
    return guide.mid(start, guide.indexOf("```", start) - start).toUtf8();
}

/// A new client's books as they are installed, without the posting codes that the converters name by default.
struct StarterConverters : Ledger, YearFeeds {
    // `YearFeeds` is given the `context` that `Ledger` holds. Bases are constructed in the order
    // they are listed, so `Ledger` has to stay first, or a context not yet constructed would be
    // passed on.
    StarterConverters() : YearFeeds(context) {}
    QString source(const QString& name) const { return joinPath(folder.path(), name); }
};

// Runs the whole way from source to ledger for the three converters. A posting code or an account
// that the settings name and the starter books lack would show as a refused feed or as a message
// at posting.
TEST_F(StarterConverters, TheGuidesSettingsTakeEveryRateOfEverySourceIntoTheLedger)
{
    writeFile(joinPath(context.torzspath, "konverter.ini"), guideConverterSettings());
    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    for (const auto& [number, rate, gross, vat] :
         {std::tuple{"2026/000101", 27, 1270, 270}, {"2026/000102", 5, 105, 5}})
        book.addRow({Value(), number, Date(2026, 3, 2), Date(2026, 3, 10), Value(), Value(), Value(), Value(),
                     Value(), rate, Value(), gross, vat});
    book.save(source("szamlak.xls"));
    QString xml = "<export><export_szla_db>4</export_szla_db>";
    // At 27 % the revenue account follows the letter before the number: D goes to 91112, S to
    // 91122, K to 91152. The 5 % invoice goes to 91111. None states a payment method, and K-3 is
    // taken like the rest, so it is the method and not the letter that leaves cash invoices out.
    for (const auto& [number, rate, gross, vat] : {std::tuple{"D-1", "27", "1270", "270"},
                                                   {"S-2", "27", "2540", "540"},
                                                   {"K-3", "27", "127", "27"},
                                                   {"A-4", "5", "210", "10"}})
        xml += QString("<szamla><vevo><adoszam>12345678-2-13</adoszam><nev>Alfa Kft.</nev></vevo><szlasorszam>")
               + number + "</szlasorszam><teljdatum>2026-03-04</teljdatum><adokulcs>" + rate
               + "</adokulcs><bruttoarossz>" + gross + "</bruttoarossz><afaertekossz>" + vat
               + "</afaertekossz></szamla>";
    writeFile(source("export.xml"), (xml + "</export>").toUtf8());
    writeFile(
        source("lista.csv"),
        ("Bizonylatszám;Kelt\r\n"
         + csvLine({{'A', "C-1"}, {'H', "Béta Bt."}, {'N', "2026.03.05"}, {'V', "2.700"}, {'W', "12.700"}})
         + "\r\n" + csvLine({{'A', "C-2"}, {'H', "Béta Bt."}, {'N', "2026.03.05"}, {'V', "0"}, {'W', "500"}}))
            .toUtf8());

    for (const auto& [converter, name, feed] : {std::tuple{Converter::Workbook, "szamlak.xls", "VF260302.ffa"},
                                                {Converter::InvoiceXml, "export.xml", "VF260304.ffa"},
                                                {Converter::Csv, "lista.csv", "VF260305.ffa"}}) {
        EXPECT_EQ(convertInvoices(context, converter, source(name)), feed);
        EXPECT_TRUE(receiveFeed(context, feed)) << said().join("\n").toStdString();
        // Drops what conversion and receipt said, so that the check after `post` sees the messages
        // of the posting alone.
        said();
    }
    post("V");
    EXPECT_THAT(said(), IsEmpty());
    // The items come by date and then by number, not in the order of the sources' lines: A-4, the
    // last in the export, stands before D-1. An invoice without VAT, 500, gives one item instead
    // of two.
    EXPECT_THAT(postedItems(),
                ElementsAre("311|1270|9113|1000", "|0|4671|270", "311|105|9114|100", "|0|4671|5",
                            "311|210|91111|200", "|0|4671|10", "311|1270|91112|1000", "|0|4671|270",
                            "311|127|91152|100", "|0|4671|27", "311|2540|91122|2000", "|0|4671|540",
                            "311|12700|9113|10000", "|0|4671|2700", "311|500|912|500"));
}

// The online-invoice list.

TEST(InvoiceDigest, ARangeIsFetchedInSlicesOfThirtyFiveDays)
{
    const Date first(2026, 1, 1);
    using Slices = std::vector<std::pair<Date, Date>>;
    // Both ends count, so `first + 34` is the thirty-fifth day and the range still fits one slice.
    EXPECT_EQ(digestSlices(first, first + 34), (Slices{{first, first + 34}}));
    // The ends may come in either order. One day over is not split off: 36 days stay one slice,
    // while 37, in the next line, are cut into 35 and 2.
    EXPECT_EQ(digestSlices(first + 35, first), (Slices{{first, first + 35}}));
    EXPECT_EQ(digestSlices(first, first + 36), (Slices{{first, first + 34}, {first + 35, first + 36}}));
    // 101 days: 35, 35 and a rest of 31. Each slice begins on the day after the last one ended; an
    // overlap would fetch invoices twice and a gap would lose them.
    EXPECT_EQ(digestSlices(first, first + 100),
              (Slices{{first, first + 34}, {first + 35, first + 69}, {first + 70, first + 100}}));
}

TEST(InvoiceDigest, AnInvoiceIsSplitOnlyWhereItsRatesAllowIt)
{
    struct Case {
        // How the VAT may be divided: "1" between 27 % and 5 %, "2" between 27 % and no VAT, empty
        // not at all.
        const char* afameg;
        Money net, vat;
        std::vector<std::tuple<Money, Money, QString>> rows;
    };
    // With "1", net 800 and VAT 100, the share at 27 % is (100 - 40) / 0.22 = 273 net, so 74 VAT
    // and 346 gross; the rest, 554 with 26, goes to the partner's own code. With "2" it is 100 /
    // 0.27 = 370 net and 470 gross. The parts add up to the invoice, 900. VAT of 52 or 268 on 1000
    // is so near one of the rates that it is not split, and VAT that no mix gives goes whole to
    // the code passed in.
    const Case cases[] = {
        {"1", 800, 100, {{346, 74, "S27"}, {554, 26, "S05"}}},
        {"2", 800, 100, {{470, 100, "S27"}, {430, 0, "S05"}}},
        {"1", -800, -100, {{-346, -74, "S27"}, {-554, -26, "S05"}}},
        {"1", 1000, 52, {{1052, 52, "S05"}}},
        {"1", 1000, 268, {{1268, 268, "S27"}}},
        {"1", 1000, 400, {{1400, 400, "S27"}}}, // more than 27 %: no rate mix can give it
        {"2", 1000, 300, {{1300, 300, "S27"}}},
        {"", 800, 100, {{900, 100, "S27"}}},
        {"1", 800, 0, {{800, 0, "S27"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::tuple<Money, Money, QString>> rows;
        for (const InvoicePart& part :
             splitInvoice({.sjogcim = "S05", .afameg = c.afameg}, c.net, c.vat, "S27"))
            rows.emplace_back(part.gross, part.vat, part.jogcim);
        EXPECT_EQ(rows, c.rows) << c.afameg << " " << c.net.text().toStdString() << " "
                                << c.vat.text().toStdString();
    }
}

TEST(InvoiceDigest, IsReadUnderAnyRootAndAnErrorAnswerFails)
{
    const QByteArray answer = R"(<?xml version="1.0" encoding="UTF-8"?>
<QueryInvoiceDigestResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common">
  <common:result><common:funcCode>OK</common:funcCode></common:result>
  <invoiceDigestResult>
    <invoiceDigest><invoiceNumber>A&amp;B-1</invoiceNumber><supplierTaxNumber>11111111</supplierTaxNumber>
      <supplierName>Alfa &amp; Béta Kft.</supplierName><invoiceIssueDate>2026-05-02</invoiceIssueDate>
      <currency>EUR</currency><invoiceNetAmount>100.50</invoiceNetAmount><invoiceNetAmountHUF>40200</invoiceNetAmountHUF>
      <paymentMethod>CASH</paymentMethod><supplierGroupMemberTaxNumber>22222222</supplierGroupMemberTaxNumber>
    </invoiceDigest>
  </invoiceDigestResult>
</QueryInvoiceDigestResponse>)";
    // The elements are found by their names without regard to root, namespace or prefix; the other
    // answers in this test use different ones. The net stays in euros with its cents, and the
    // forint amount is kept beside it.
    const std::vector<Navtol> invoices = readDigest(answer, "szamlalista.xml");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].szszam, "A&B-1");
    EXPECT_EQ(invoices[0].szneve, "Alfa & Béta Kft.");
    EXPECT_EQ(invoices[0].szkelt, Date(2026, 5, 2));
    EXPECT_EQ(invoices[0].netto, 100.5_m);
    EXPECT_EQ(invoices[0].nettoft, 40'200);
    EXPECT_EQ(invoices[0].fizmod, "CASH");
    EXPECT_EQ(invoices[0].szcsopados, "22222222");
    // No invoices in the range is a valid answer and must not be taken for a failure.
    EXPECT_TRUE(readDigest("<lista/>", "szamlalista.xml").empty());

    const QByteArray error = R"(<GeneralErrorResponse xmlns:c="urn:c"><c:result><c:funcCode>ERROR</c:funcCode>
      <c:message>Érvénytelen aláírás</c:message></c:result></GeneralErrorResponse>)";
    // The first is well-formed XML that reports an error: taken for a list it would look like one
    // without invoices, so its own message has to come through. The second is malformed, and its
    // refusal names the file.
    for (const QByteArray& bad : {error, QByteArray("<lista><invoiceDigest></lista>")}) {
        try {
            readDigest(bad, "szamlalista.xml");
            // Reached only if nothing was thrown; without it an accepted bad answer would pass the
            // test.
            ADD_FAILURE() << bad.toStdString();
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.message().contains("Érvénytelen aláírás")
                        || failure.message().contains("szamlalista.xml"))
                << failure.message().toStdString();
        }
    }
}

TEST(InvoiceDigest, ItsTextsComeAsTheTablesHoldThemAndEachChangeIsNoted)
{
    const QByteArray answer = R"(<lista><invoiceDigest><invoiceNumber>A-1</invoiceNumber>
      <supplierName>Țara
Verde 😀 Kft.</supplierName><invoiceIssueDate>2026-05-02</invoiceIssueDate></invoiceDigest>
      <invoiceDigest><invoiceNumber>A-2</invoiceNumber><supplierName>Alfa Kft.</supplierName>
      <invoiceIssueDate>2026-05-03</invoiceIssueDate></invoiceDigest></lista>)";
    // Gathers the changes over the whole reading, so that one note can be given at the end;
    // callers that do not want it leave the argument out.
    OutsideTexts texts;
    const std::vector<Navtol> invoices = readDigest(answer, "szamlalista.xml", &texts);
    ASSERT_EQ(invoices.size(), 2u);
    // The line break inside the name becomes a blank, and the emoji, two units in a `QString`,
    // becomes a single question mark and not two.
    EXPECT_EQ(invoices[0].szneve, "Ţara Verde ? Kft.");
    EXPECT_EQ(invoices[1].szneve, "Alfa Kft.");
    EXPECT_EQ(texts.note(),
              u"\nA táblák kódlapjához igazított szövegek:\nszamlalista.xml supplierName: „Țara␊Verde "
              u"😀 Kft.” helyett „Ţara Verde ? Kft.” (nem tárolható: „😀” (U+1F600))"_s);
}

TEST(InvoiceDigest, AnAmountOrDateThatCannotBeReadRefusesTheListButAMissingOneIsEmpty)
{
    // The first invoice is sound and the tested elements stand in the second, so the message must
    // give its place in the list and its number, B-2.
    const auto digest = [](const QString& inside) {
        return ("<lista><invoiceDigest><invoiceNumber>A-1</invoiceNumber><invoiceIssueDate>2026-03-09"
                "</invoiceIssueDate></invoiceDigest><invoiceDigest><invoiceNumber>B-2</invoiceNumber>"
                + inside + "</invoiceDigest></lista>")
            .toUtf8();
    };
    // The first three have no issue date either, yet the amount is what the message names.
    // 2026-02-30 has the right form but is no day of the calendar, and a date with a minus sign
    // must not be read by leaving the sign out.
    const std::pair<const char*, const char*> cases[] = {
        {"<invoiceNetAmount>12 ezer</invoiceNetAmount>",
         "A(z) szamlalista.xml állomány 2. számlájában (B-2) a(z) invoiceNetAmount elem értéke nem olvasható vagy "
         "túl nagy összeg: 12 ezer"},
        {"<invoiceVatAmountHUF>1e3</invoiceVatAmountHUF>",
         "a(z) invoiceVatAmountHUF elem értéke nem olvasható"},
        {"<invoiceNetAmountHUF>99999999999999999999</invoiceNetAmountHUF>",
         "a(z) invoiceNetAmountHUF elem értéke nem olvasható"},
        {"<invoiceIssueDate>2026-02-30</invoiceIssueDate>",
         "A(z) szamlalista.xml állomány 2. számlájában (B-2) a(z) invoiceIssueDate elem értéke nem olvasható "
         "dátum: 2026-02-30"},
        {"<invoiceIssueDate>2026-03-10</invoiceIssueDate><paymentDate>holnap</paymentDate>",
         "a(z) paymentDate elem értéke nem olvasható dátum: holnap"},
        {"<invoiceIssueDate>-2026-03-10</invoiceIssueDate>",
         "a(z) invoiceIssueDate elem értéke nem olvasható dátum: -2026-03-10"},
        {"<invoiceIssueDate>2026-03-10</invoiceIssueDate><invoiceDeliveryDate>-2026-03-10</invoiceDeliveryDate>",
         "a(z) invoiceDeliveryDate elem értéke nem olvasható dátum: -2026-03-10"},
        // Every invoice of the list has its issue date, by which it was asked for.
        {"<invoiceDeliveryDate>2026-03-10</invoiceDeliveryDate>",
         "A(z) szamlalista.xml állomány 2. számlájában (B-2) hiányzik a(z) invoiceIssueDate elem értéke!"},
        {"<invoiceIssueDate> </invoiceIssueDate>", "hiányzik a(z) invoiceIssueDate elem értéke!"},
    };
    for (const auto& [inside, message] : cases)
        EXPECT_THAT([&] { readDigest(digest(inside), "szamlalista.xml"); },
                    ThrowsMessage<Failure>(HasSubstr(message)))
            << inside;

    // An amount that is absent or empty is read as 0 and listed here by invoice, since a real 0
    // could not be told from it afterwards. An empty payment date is not worth a mention, and
    // blanks around a figure are no fault.
    QStringList withoutAmount;
    const std::vector<Navtol> read =
        readDigest(digest("<invoiceIssueDate>2026-03-10</invoiceIssueDate><invoiceNetAmount> 100.25 "
                          "</invoiceNetAmount><invoiceVatAmount/><paymentDate></paymentDate>"),
                   "szamlalista.xml", nullptr, &withoutAmount);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].netto, 100.25_m);
    EXPECT_EQ(read[1].afa, 0);
    EXPECT_TRUE(read[1].fizhat.isEmpty());
    EXPECT_THAT(withoutAmount, ElementsAre("A-1: invoiceNetAmount, invoiceVatAmount", "B-2: invoiceVatAmount"));
}

TEST(InvoiceDigest, TheForintAmountsThatTheBooksTakeAreReadFromEitherElementAndAMissingOneIsTold)
{
    const auto digest = [](const QString& currency, const QString& amounts) {
        return ("<lista><invoiceDigest><invoiceNumber>C-3</invoiceNumber><invoiceIssueDate>2026-03-09"
                "</invoiceIssueDate><currency>"
                + currency + "</currency>" + amounts + "</invoiceDigest></lista>")
            .toUtf8();
    };
    struct Case {
        const char* currency;
        const char* amounts;
        Money nettoft, afaft;
        // The elements expected to be listed as missing, in one line per invoice.
        QStringList told;
    };
    // A forint invoice with just one pair is complete, whichever pair it is. For a euro invoice
    // the plain amounts cannot stand in: 100 euros booked as 100 forints would be wrong without a
    // sign of it, so the amount stays 0 and the missing forint element is named.
    const Case cases[] = {
        // A forint invoice's amounts stand in either pair of elements.
        {"HUF",
         "<invoiceNetAmount>1000</invoiceNetAmount><invoiceVatAmount>270</invoiceVatAmount>",
         1000,
         270,
         {}},
        {"HUF",
         "<invoiceNetAmountHUF>1000</invoiceNetAmountHUF><invoiceVatAmountHUF>270</invoiceVatAmountHUF>",
         1000,
         270,
         {}},
        {"HUF", "<invoiceNetAmount>1000</invoiceNetAmount>", 1000, 0, {"C-3: invoiceVatAmount"}},
        // Of another currency's invoice the books take the forint amounts.
        {"EUR",
         "<invoiceNetAmount>100</invoiceNetAmount><invoiceNetAmountHUF>40000</invoiceNetAmountHUF>"
         "<invoiceVatAmount>27</invoiceVatAmount><invoiceVatAmountHUF>10800</invoiceVatAmountHUF>",
         40'000,
         10'800,
         {}},
        {"EUR",
         "<invoiceNetAmount>100</invoiceNetAmount><invoiceNetAmountHUF>40000</invoiceNetAmountHUF>"
         "<invoiceVatAmount>27</invoiceVatAmount><invoiceVatAmountHUF></invoiceVatAmountHUF>",
         40'000,
         0,
         {"C-3: invoiceVatAmountHUF"}},
        {"EUR",
         "<invoiceNetAmount>100</invoiceNetAmount><invoiceVatAmount>27</invoiceVatAmount>",
         0,
         0,
         {"C-3: invoiceNetAmountHUF, invoiceVatAmountHUF"}},
    };
    for (const Case& c : cases) {
        QStringList told;
        const std::vector<Navtol> read =
            readDigest(digest(c.currency, c.amounts), "szamlalista.xml", nullptr, &told);
        ASSERT_EQ(read.size(), 1u);
        // The amounts and the report are checked together because a 0 is acceptable only when the
        // report says that nothing was there to read.
        EXPECT_EQ(std::pair(read[0].nettoft, read[0].afaft), std::pair(c.nettoft, c.afaft)) << c.amounts;
        EXPECT_EQ(told, c.told) << c.amounts;
    }
}

} // namespace
} // namespace talvoro::test
