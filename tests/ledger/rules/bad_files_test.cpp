/*
 * Feeds damaged bytes to the readers of invoice lists, XML, converter settings and year-folder
 * feeds, and checks that a copy is either read or refused. The list converters share one pattern:
 * write the sound bytes, convert them, then hand the damaged copies to expectEachReadOrRefused.
 * Feeds go through receiveDamagedCopies instead, because receiving one changes the client's books:
 * it compares the whole client folder after a refusal and puts it back after a success, so that
 * the next copy meets the same books.
 */
#include "ledger/rules/feed_books.h"
#include "ledger/rules/feeds.h"
#include "ledger/rules/invoice_converters.h"
#include "ledger/rules/invoice_import.h"
#include "ledger/rules/xml_tree.h"
#include "platform/sheet/workbook_writer.h"
#include "platform/value/text.h"
#include "support/main/damaged_files.h"

#include <QDirIterator>
#include <QFile>

namespace talvoro::test {
namespace {

// Two invoices of different shape: the first buyer has a tax number and an empty payment method,
// the second has no tax number, a payment method and negative amounts. The sums agree with the
// rates: 1270 less 270 is 1000, and 27% of that is 270.
const char* const invoiceXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<export xmlns:sz="urn:szamlazo">
  <export_szla_db>2</export_szla_db>
  <sz:szamla sorszam="1">
    <vevo><adoszam>12345678-2-13</adoszam><nev>Kovács &amp; Társa Kft.</nev><telepules>Győr</telepules></vevo>
    <szlasorszam>D-2026/1</szlasorszam><teljdatum>2026-03-20</teljdatum><fiz_mod></fiz_mod>
    <adokulcs>27</adokulcs><bruttoarossz>1270</bruttoarossz><afaertekossz>270</afaertekossz>
  </sz:szamla>
  <sz:szamla>
    <vevo><nev>Kiss Anna</nev><telepules>Pécs</telepules></vevo>
    <szlasorszam>S-2026/2</szlasorszam><teljdatum>2026-03-21</teljdatum><fiz_mod>Utánvét</fiz_mod>
    <adokulcs>5</adokulcs><bruttoarossz>-105</bruttoarossz><afaertekossz>-5</afaertekossz>
  </sz:szamla>
</export>)";

// The amounts belong together: 100.50 EUR and 40200 forints imply a rate of 400. The elements sit
// in a default namespace, without the prefix that invoiceXml uses.
const char* const digestXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<QueryInvoiceDigestResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api">
  <invoiceDigestResult>
    <invoiceDigest><invoiceNumber>A&amp;B-1</invoiceNumber><supplierTaxNumber>11111111</supplierTaxNumber>
      <supplierName>Alfa Kft.</supplierName><invoiceIssueDate>2026-05-02</invoiceIssueDate>
      <invoiceDeliveryDate>2026-05-01</invoiceDeliveryDate><paymentDate>2026-05-20</paymentDate>
      <currency>EUR</currency><invoiceNetAmount>100.50</invoiceNetAmount><invoiceNetAmountHUF>40200</invoiceNetAmountHUF>
      <invoiceVatAmount>27</invoiceVatAmount><paymentMethod>CASH</paymentMethod>
    </invoiceDigest>
  </invoiceDigestResult>
</QueryInvoiceDigestResponse>)";

/// The bytes of a workbook of two invoices, in the columns that the workbook converter reads.
QByteArray invoiceWorkbook(const QString& path)
{
    // Cells count from 0, so cells[12] is the last of the thirteen columns; the cells not set
    // below stay default Values.
    WorkbookWriter book;
    book.setColumns(std::vector<SheetColumn>(13, SheetColumn{"x"}));
    for (const auto& [number, day, rate, gross, vat] :
         {std::tuple{"2026/000101", 2, 27, 1270, 270}, std::tuple{"2026/000102", 3, 5, -210, -10}}) {
        std::vector<Value> cells(13);
        cells[1] = QString(number);
        cells[2] = cells[3] = Date(2026, 3, day);
        cells[9] = rate;
        cells[11] = Money(gross);
        cells[12] = Money(vat);
        book.addRow(cells);
    }
    book.save(path);
    return readFile(path);
}

struct BadFiles : FeedBooks {
    // The customer has the tax number of invoiceXml's first buyer and the code that the feeds
    // below name.
    BadFiles() { given<Vevo>({{.vkod = "00007", .vneve = "Hetedik Kft.", .adoszama = "12345678-2-13"}}); }

    const TempFolder sources;
};

TEST_F(BadFiles, EveryDamagedInvoiceListIsConvertedOrRefused)
{
    const QString csv =
        QStringList{
            "Bizonylatszám;Kelt;;;;;;Vevő",
            csvLine({{'A', "SZ-1"},
                     {'H', "Alfa Kft."},
                     {'L', "1111 Budapest, Fő utca 1."},
                     {'N', "2026.03.10"},
                     {'R', "Átutalás"},
                     {'V', "2 700"},
                     {'W', "12 700 Ft"}}),
            csvLine({{'A', "SZ-2"}, {'H', "Kp Vevő"}, {'N', "2026.03.12"}, {'R', "Készpénz"}, {'W', "100"}})}
            .join("\r\n");
    const TableOf<Vevo> customers = nuse<Vevo>(context);
    // Any text is a list of lines, so a damaged one is read as well as it goes.
    // The reader's own workbook is no invoice list: its second row has no invoice date, so even the sound copy
    // is refused.
    const std::tuple<const char*, QByteArray, std::function<void(const QString&)>, int> lists[] = {
        {"szamlak.csv", encode(csv, CodePage::Windows1250),
         [&](const QString& path) { convertCsv(path, converterSettings(context, Converter::Csv), customers); },
         0},
        {"export.xml", invoiceXml,
         [&](const QString& path) {
             convertInvoiceXml(path, converterSettings(context, Converter::InvoiceXml), customers);
         },
         10},
        {"szamlak.xls", invoiceWorkbook(sources / "minta.xls"),
         [&](const QString& path) { convertWorkbook(path, converterSettings(context, Converter::Workbook)); },
         10},
        {"szamlalista.xml", digestXml,
         [](const QString& path) { readDigest(readFile(path), "szamlalista.xml"); }, 10},
    };
    for (const auto& [name, sound, convert, leastRefused] : lists) {
        const QString path = sources / name;
        writeFile(path, sound);
        // Nothing in the test catches an exception here, so a converter that throws on the
        // undamaged bytes fails the test before any damage is tried.
        convert(path);
        const int refused =
            expectEachReadOrRefused(sources.path(), path, damagedCopiesOf(sound, 80), [&] { convert(path); });
        // A floor on the refusals shows that the damage reaches what the converter checks. The
        // extreme numbers below have no floor: their count is not looked at.
        EXPECT_GE(refused, leastRefused) << name;
        expectEachReadOrRefused(sources.path(), path, extremeNumbersOf(sound), [&] { convert(path); });
    }
}

TEST(BadXml, IsToldInHungarianWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<lista>\n<a>", "x.xml\n2. sor: idő előtt véget ér"},
        {"<lista>\n<a></b></lista>", "x.xml\n2. sor: nem szabályos XML a(z) 7. karakternél"},
        {"<?xml version=\"1.0\"?>", "x.xml\n1. sor: "},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { readXml(text, "x.xml"); },
                    testing::ThrowsMessage<Failure>(testing::HasSubstr(message)))
            << text;
}

TEST_F(BadFiles, ADamagedConverterIniGivesItsDefaults)
{
    const QString ini = joinPath(context.torzspath, "konverter.ini");
    const QByteArray sound = "[CSV]\narbevetel_27=9113\nvevo=00007\n[XML]\nafa_27=4672\n";
    writeFile(ini, sound);
    expectEachReadOrRefused(sources.path(), ini, damagedCopiesOf(sound, 40), [&] {
        // All three converters read the damaged file, because damage to one section may matter to
        // one of them alone.
        for (const Converter converter : {Converter::Workbook, Converter::InvoiceXml, Converter::Csv})
            converterSettings(context, converter);
    });
}

/// The bytes of every file of the folder.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    // Subfolders are walked too, so a map of the client folder holds the year folder's files,
    // feeds included. Comparing two maps thus shows a changed, added or missing file.
    std::map<QString, QByteArray> files;
    for (QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        files[path] = readFile(path);
    }
    return files;
}

/// Receives the year folder's feed and then each damaged copy of it in turn, and gives how many were received
/// of how many. A refused one must leave the client as it was; after a received one the client is put back.
std::pair<int, int> receiveDamagedCopies(BadFiles& office, const QString& name)
{
    Context& context = office.context;
    const QString path = office.yearFile(name);
    const std::map<QString, QByteArray> before = filesOf(context.cegpath);
    int received = 0;
    int index = 0;
    // The sound file first, which must be received.
    std::vector<QByteArray> copies = damagedCopiesOf(before.at(path), 60);
    copies.insert(copies.begin(), before.at(path));
    for (const QByteArray& copy : copies) {
        // Copy 0 is the sound file. The index moves on here, which is why logMutant gets index -
        // 1.
        SCOPED_TRACE(name.toStdString() + " copy " + std::to_string(index++));
        writeFile(path, copy);
        // The bytes were written straight to disk, past the workstation, so it must not go on with
        // what it kept of closed tables.
        context.workstation.forgetClosedTables();
        // After a refusal the folder must equal this map: the old files, with the damaged copy
        // still in the feed's place.
        std::map<QString, QByteArray> damaged = before;
        damaged[path] = copy;
        const QString checksum = folderChecksum(context.cegpath);
        office.user.willAnswer({Answer::No});
        const bool taken = receiveFeed(context, name);
        logMutant(path, index - 1, !taken, checksum, folderChecksum(context.cegpath));
        for (const QString& message : office.said())
            EXPECT_TRUE(isHungarianMessage(message)) << message.toStdString();
        if (!taken) {
            // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of two whole
            // folders.
            EXPECT_TRUE(filesOf(context.cegpath) == damaged) << "a refused feed changed the books";
            continue;
        }
        ++received;
        context.workstation.forgetClosedTables();
        // A received feed leaves files that were not there before, such as the feed under its .zzz
        // name. The loop after this one writes the old files back, and its WriteOnly also creates
        // the feed's own file again where the reception renamed it away.
        for (const auto& [file, bytes] : filesOf(context.cegpath))
            if (!before.contains(file))
                removeFile(file);
        // In place, so that the tables that the office keeps open see their own files again.
        for (const auto& [file, bytes] : before)
            if (QFile same(file);
                !same.open(QIODevice::WriteOnly | QIODevice::Truncate) || same.write(bytes) != bytes.size())
                ADD_FAILURE() << "cannot put back " << file.toStdString();
    }
    return {received, int(copies.size())};
}

TEST_F(BadFiles, ADamagedFeedIsReceivedOrRefusedWithoutATrace)
{
    feed<Talvov>("VF260303.ffa", {{.bizszam = "SZ-1",
                                   .bizkelt = march3,
                                   .osszeg = 1270,
                                   .fszsz = "9113",
                                   .aszsz = "4671",
                                   .eszsz = "311",
                                   .vevo = "00007",
                                   .afajel = "H",
                                   .jogcim = "ÁRÁT"}});
    feed<Vevo>("vevotzs.ffa",
               {{.vkod = "00008", .vneve = "Új Vevő Kft.", .irsz = "1111", .varos = "Budapest"}});
    feed<Szallito>("szaltzs.ffa", {{.szkod = "SZ01", .szneve = "Szállító Bt.", .fiznap = 8}});
    feed<PartnerRow>("SF260303.ffa", {{.bizszam = "B/7",
                                       .bizkelt = march3,
                                       .jogcim = "ÁRÁT",
                                       .kiad = 1270,
                                       .osszeg = 1270,
                                       .afa = 270,
                                       .fszsz = "9113",
                                       .szallito = "SZ01"}});
    for (const QString name : {"PF260303.ffa", "BF260303.ffa"})
        feed<PartnerRow>(name, {{.bizszam = "P-1",
                                 .bizkelt = march3,
                                 .jogcim = "ÁRÁT",
                                 .bevet = 500,
                                 .osszeg = 500,
                                 .fszsz = "9113",
                                 .vevo = "00007"}});
    feed<Xtetel>("KF260303.ffa",
                 {{.bizszam = "L-1", .szsz = "261", .tartozik = 100, .eszsz = "511", .kovetel = 100}});
    // The seven feeds were all written first, so each snapshot of the folder covers the other
    // waiting feeds as well.
    for (const QString name : {"VF260303.ffa", "vevotzs.ffa", "szaltzs.ffa", "SF260303.ffa", "PF260303.ffa",
                               "BF260303.ffa", "KF260303.ffa"}) {
        const auto [received, copies] = receiveDamagedCopies(*this, name);
        // Refusing nothing and refusing everything both fail: at least one copy has to be refused
        // and at least one received.
        EXPECT_LT(received, copies) << name.toStdString();
        EXPECT_GT(received, 0) << name.toStdString();
    }
}

} // namespace
} // namespace talvoro::test
