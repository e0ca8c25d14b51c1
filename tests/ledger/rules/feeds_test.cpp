/*
 * Checks the way of other programs' postings into the books: a converter turns an invoice list
 * into a feed file in the year folder, receiveFeed takes its rows into a journal, and posting
 * carries them to the ledger and the open items. The tests write a feed or a source list, run
 * these steps and compare the journal rows, the head's voucher counter, the messages and the files
 * left behind. A refused feed stays in the year folder and adds no row to a journal. Messages
 * gather until said() takes them, so some tests call it just to clear them.
 */
#include "ledger/rules/feed_books.h"
#include "ledger/rules/feeds.h"
#include "ledger/rules/invoice_converters.h"
#include "ledger/rules/journals.h"

namespace talvoro::test {
namespace {

struct Feeds : FeedBooks {
    QStringList journal(const QString& name, const QStringList& fields = {"bbizszam", "bizszam", "osszeg"})
    {
        return lines(nuse<PartnerRow>(context, name), fields);
    }
};

TEST_F(Feeds, ACsvListIsConvertedReceivedAndPosted)
{
    // New customers are numbered on from the highest numeric code: after 00007 comes 00008, and
    // ZETA does not count.
    given<Vevo>({{.vkod = "00007", .vneve = "Hetedik Kft."}, {.vkod = "ZETA", .vneve = "Zéta Kft."}});
    writeText(joinPath(context.torzspath, "konverter.ini"), "[CSV]\narbevetel_27=9113\n");
    // The rows meet different ends. SZ-2 names the customer of SZ-1 in small letters and without
    // the full stop, and gets the same code. SZ-4, paid in cash, is left out. SZ-5 has no date, so
    // the invoice is not taken, though its customer is stored. SZ-6, cash on delivery, goes to
    // customer WEB and account 315. SZ-7 stands after the empty line and is not taken.
    const QStringList list{
        "Bizonylatszám;Kelt;;;;;;Vevő",
        csvLine({{'A', "SZ-1"},
                 {'H', "Alfa Kft."},
                 {'L', "1111 Budapest, Fő utca 1."},
                 {'N', "2026.03.10"},
                 {'R', "Átutalás"},
                 {'V', "2 700"},
                 {'W', "12 700 Ft"}}),
        csvLine({{'A', "SZ-2"},
                 {'H', " alfa kft "},
                 {'N', "2026. 03. 11"},
                 {'R', "utalás"},
                 {'V', "-270,00"},
                 {'W', "-1.270,00"}}),
        csvLine({{'A', "SZ-3"},
                 {'H', "Béta Bt."},
                 {'L', "2000 Szentendre, Fő tér 2"},
                 {'N', "2026-03-12"},
                 {'V', "0"},
                 {'W', "5000"}}),
        csvLine({{'A', "SZ-4"}, {'H', "Kp Vevő"}, {'N', "2026.03.12"}, {'R', "Készpénz"}, {'W', "100"}}),
        csvLine({{'A', "SZ-5"}, {'H', "Gamma Zrt."}, {'R', "átutalás"}, {'W', "100"}}),
        csvLine({{'A', "SZ-6"},
                 {'H', "Web vevő"},
                 {'N', "2026.03.13"},
                 {'R', "Utánvét"},
                 {'V', "27"},
                 {'W', "127"}}),
        "",
        csvLine({{'A', "SZ-7"}, {'H', "Omega"}, {'N', "2026.03.13"}, {'W', "1"}}),
    };
    const QString source = joinPath(folder.path(), "szamlak.csv");
    writeFile(source, encode(list.join("\r\n"), CodePage::Windows1250));

    // The name comes from 2026.03.10, the date of the first invoice.
    EXPECT_EQ(convertInvoices(context, Converter::Csv, source), "VF260310.ffa");
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod", "vneve", "irsz", "varos", "utca"}),
                ElementsAre("00007|Hetedik Kft.|||", "ZETA|Zéta Kft.|||",
                            "00008|Alfa Kft.|1111|Budapest|Fő utca 1.",
                            "00009|Béta Bt.|2000|Szentendre|Fő tér 2", "00010|Gamma Zrt.|||"));

    // Corrected in the view-only look before it is received, which gives the feed a tag file.
    {
        // Record numbers start at 1. The end of the block gives up the exclusive hold before
        // receiveFeed needs the file.
        const Table waiting = nuse(context, yearFile("VF260310.ffa"), {.access = Access::Exclusive});
        Record first = *waiting.recordAt(1);
        first.set("szoveg", "Árbevétel Alfa");
        Change change(context.workstation);
        change.update(waiting, 1, first);
        change.commit();
    }
    EXPECT_THAT(filesIn(context.datapath, "VF260310*"), ElementsAre("VF260310.ffa", "VF260310.ffa.tag"));
    EXPECT_TRUE(receiveFeed(context, "VF260310.ffa"));
    // The total is signed: 12 700 - 1 270 + 5 000 + 127 = 16 557.
    EXPECT_THAT(said(), ElementsAre("   4 db számla feladva!     16 557 Ft"));
    // The received feed lives on under .zzz, and its tag file is gone.
    EXPECT_THAT(filesIn(context.datapath, "VF*"), ElementsAre("VF260310.zzz"));
    // The posting code follows the VAT: SZ-1 has 2700 on a net 10000, which is 27%, and gets ÁRÁT
    // with the account 9113 of the ini file; SZ-3 has no VAT and gets ÁRBF with 912.
    EXPECT_THAT(journal("nv0", {"bbizszam", "bizszam", "vevo", "jogcim", "fszsz", "eszsz", "osszeg", "afa"}),
                ElementsAre("V26-000001|SZ-1|00008|ÁRÁT|9113|311|12700|2700",
                            "V26-000002|SZ-2|00008|ÁRÁT|9113|311|-1270|-270",
                            "V26-000003|SZ-3|00009|ÁRBF|912|311|5000|0",
                            "V26-000004|SZ-6|WEB|ÁRÁT|9113|315|127|27"));
    EXPECT_EQ(head("V")->bbizsor, 4);

    post("V");
    // An invoice with VAT posts a row with the gross on the debit side and the net on the credit
    // side, then a row for the VAT alone, so 12700 splits into 10000 and 2700. SZ-3 has no VAT and
    // posts one row: seven rows from four invoices.
    EXPECT_THAT(postedItems(),
                ElementsAre("311|12700|9113|10000", "|0|4671|2700", "311|-1270|9113|-1000", "|0|4671|-270",
                            "311|5000|912|5000", "315|127|9113|100", "|0|4671|27"));
    EXPECT_THAT(openItems(), ElementsAre("00008|SZ-1|311|T|12700|0", "00008|SZ-2|311|T|-1270|0",
                                         "00009|SZ-3|311|T|5000|0", "WEB|SZ-6|315|T|127|0"));
    EXPECT_EQ(flags("nv0"), "KKKK");
}

TEST_F(Feeds, ACustomerInvoiceFileIsReceivedWholeOrNotAtAll)
{
    const auto line = [](const QString& invoice, Money amount, const QString& currency = {}) {
        return Talvov{.bizszam = invoice,
                      .bizkelt = march3,
                      .osszeg = amount,
                      .fszsz = "9113",
                      .aszsz = "4671",
                      .eszsz = "311",
                      .vevo = "ALFA",
                      .afajel = "H",
                      .jogcim = "ÁRÁT",
                      .deviza = currency};
    };
    // A currency that has no journal refuses the forint rows too.
    feed<Talvov>("VF260303.ffa", {line("SZ-1", 100), line("SZ-2", 200, "EUR")});
    EXPECT_FALSE(receiveFeed(context, "VF260303.ffa"));
    EXPECT_THAT(said(), ElementsAre("Nincs meg a EUR napló!"));
    EXPECT_TRUE(inYearFolder("VF260303.ffa"));
    EXPECT_THAT(journal("nv0"), IsEmpty());

    // A voucher that is posted already takes no further line; one that waits does.
    given<PartnerRow>({{.bbizszam = "V26-000001", .bizszam = "SZ-9", .osszeg = 50, .konyvelt = "K"},
                       {.bbizszam = "V26-000002", .bizszam = "SZ-8", .osszeg = 70}},
                      "nv0");
    // Rows put straight into the journal do not move the head's counter, so it is set by hand; the
    // next new voucher is then V26-000003.
    inChange([&](Change& change) { change.update(head("V"), [](Fejek& h) { h.bbizsor = 2; }); });
    // Row by row: SZ-9 is posted, so 60 opens voucher 3; SZ-8 waits, so 80 joins voucher 2; HUF
    // and huf mean the same forint journal and share voucher 4; the second 80 of SZ-8 is asked
    // about and left out; a blank currency means forint too, and SZ-2 gets voucher 5. The five
    // rows kept add up to 740.
    feed<Talvov>("VF260304.ffa", {line("SZ-9", 60), line("SZ-8", 80), line("SZ-1", 100, "HUF"),
                                  line("SZ-1", 200, "huf"), line("SZ-8", 80), line("SZ-2", 300, " ")});
    user.willAnswer({Answer::No});
    EXPECT_TRUE(receiveFeed(context, "VF260304.ffa"));
    // The second line 80 of SZ-8 repeats the first one taken from this very file: it is asked about once.
    EXPECT_THAT(said(), ElementsAre("SZ-8                      minden adata ismétlődik!\nMégis átvegyem?",
                                    "   5 db számla feladva!        740 Ft"));
    EXPECT_THAT(journal("nv0"), ElementsAre("V26-000001|SZ-9|50", "V26-000002|SZ-8|70", "V26-000003|SZ-9|60",
                                            "V26-000002|SZ-8|80", "V26-000004|SZ-1|100", "V26-000004|SZ-1|200",
                                            "V26-000005|SZ-2|300"));
}

TEST_F(Feeds, AFeedThatBringsFillerOrMoreDigitsThanAForintJournalShowsIsRefusedWhole)
{
    // The forint journals keep whole forints, nine digits of a partner journal's amount and twelve of the
    // ledger's; another program's numeric field may hold more of either.
    const Talvov invoice{.bizszam = "SZ-1",
                         .bizkelt = march3,
                         .osszeg = 1270,
                         .afa = 270,
                         .fszsz = "9113",
                         .vevo = "00007",
                         .afajel = "H",
                         .jogcim = "ÁRÁT"};
    const PartnerRow payment{.bizszam = "P-1",
                             .bizkelt = march3,
                             .jogcim = "ÁRÁT",
                             .bevet = 1270,
                             .osszeg = 1270,
                             .fszsz = "9113",
                             .vevo = "00007"};
    // Builds a feed whose first row is sound and whose second is spoilt by change, so a refusal
    // has to name row 2 and still keep row 1 out. The rows are captured by value, because the
    // returned function runs after second is gone.
    const auto invoices = [&](const std::function<void(Talvov&)>& change) {
        Talvov second = invoice;
        second.bizszam = "SZ-2";
        change(second);
        return [this, rows = std::vector{invoice, second}](const QString& name) { feed<Talvov>(name, rows); };
    };
    const auto payments = [&](const std::function<void(PartnerRow&)>& change) {
        PartnerRow second = payment;
        second.bizszam = "P-2";
        change(second);
        return
            [this, rows = std::vector{payment, second}](const QString& name) { feed<PartnerRow>(name, rows); };
    };
    // File name, writer and the part of the refusal that names the field. 2 147 483 648 is one
    // more than a signed 32-bit integer holds, and the negative case shows that the limit of 999
    // 999 999 applies to the size of the amount, whatever its sign.
    const std::tuple<const char*, std::function<void(const QString&)>, const char*> feeds[] = {
        {"VF260303.ffa", invoices([](Talvov& r) { r.osszeg = 1270.5_m; }),
         "osszeg mező értéke fillért is tartalmaz, ide csak egész forint kerülhet: 1 270,5"},
        {"VF260303.ffa", invoices([](Talvov& r) { r.afa = 270.25_m; }),
         "afa mező értéke fillért is tartalmaz, ide csak egész forint kerülhet: 270,25"},
        {"VF260303.ffa", invoices([](Talvov& r) { r.osszeg = 2'147'483'648; }),
         "osszeg mező értéke túl nagy összeg: 2 147 483 648 (legfeljebb 999 999 999)"},
        {"SF260303.ffa", payments([](PartnerRow& r) { r.afa = 0.5_m; }),
         "afa mező értéke fillért is tartalmaz, ide csak egész forint kerülhet: 0,5"},
        {"PF260303.ffa", payments([](PartnerRow& r) { r.bevet = 500.1_m; }),
         "bevet mező értéke fillért is tartalmaz, ide csak egész forint kerülhet: 500,1"},
        {"BF260303.ffa", payments([](PartnerRow& r) { r.kiad = -1'000'000'000; }),
         "kiad mező értéke túl nagy összeg: -1 000 000 000 (legfeljebb 999 999 999)"},
    };
    for (const auto& [name, write, refusal] : feeds) {
        write(name);
        EXPECT_FALSE(receiveFeed(context, name)) << name;
        EXPECT_THAT(said(), ElementsAre("A(z) " + QString(name) + " feladás 2. sorában a(z) " + refusal
                                        + "\nAz állományból semmit sem vettem át!"));
        EXPECT_TRUE(inYearFolder(name));
        // The refused feed is still in the folder and the first three cases share a name, so it is
        // removed before the next one is written.
        removeFeed(context, name);
    }
    feed<Xtetel>("KF260303.ffa",
                 {{.bizszam = "L-1", .szsz = "261", .tartozik = 100.5_m, .eszsz = "511", .kovetel = 100.5_m}});
    // Both amounts of the row carry a fraction, but the message names tartozik alone.
    EXPECT_FALSE(receiveFeed(context, "KF260303.ffa"));
    EXPECT_THAT(said(),
                ElementsAre("A(z) KF260303.ffa feladás 1. sorában a(z) tartozik mező értéke fillért is "
                            "tartalmaz, ide csak egész forint kerülhet: 100,5\nAz állományból semmit sem "
                            "vettem át!"));
    // The loop variable hides the member function of the same name, which is why the call goes
    // through this.
    for (const QString journal : {"nv0", "ns0", "np0", "nb0"})
        EXPECT_THAT(this->journal(journal), IsEmpty()) << journal.toStdString();

    // A journal that keeps the forint under its own name keeps whole forints too; one of another currency keeps
    // its cents.
    inChange([&](Change& change) {
        for (const Fejek& head :
             {Fejek{.naplo = "V", .bkod = "1", .neve = "Forint", .fszsz = "311", .deviza = "HUF"},
              Fejek{.naplo = "V", .bkod = "2", .neve = "Euró", .fszsz = "311", .deviza = "EUR"}}) {
            // The head and its journal table are made in the same change, so that neither is
            // stored without the other.
            change.add(books.fejek, head);
            createJournal(context, change, head);
        }
    });
    Talvov inForints = invoice;
    inForints.deviza = "HUF";
    inForints.osszeg = 1270.5_m;
    feed<Talvov>("VF260303.ffa", {inForints});
    EXPECT_FALSE(receiveFeed(context, "VF260303.ffa"));
    EXPECT_THAT(said(),
                ElementsAre("A(z) VF260303.ffa feladás 1. sorában a(z) osszeg mező értéke fillért is "
                            "tartalmaz, ide csak egész forint kerülhet: 1 270,5\nAz állományból semmit sem "
                            "vettem át!"));
    // The same 1270.5 is accepted once the currency is EUR. The voucher V26-200001 carries the
    // head's code 2 before its five-digit number.
    Talvov inEuros = inForints;
    inEuros.deviza = "EUR";
    inEuros.arfolyam = 400;
    feed<Talvov>("VF260303.ffa", {inEuros});
    EXPECT_TRUE(receiveFeed(context, "VF260303.ffa"));
    said();
    EXPECT_THAT(journal("nv2"), ElementsAre("V26-200001|SZ-1|1270.5"));

    // Whole amounts go in.
    feed<Talvov>("VF260303.ffa", {invoice});
    EXPECT_TRUE(receiveFeed(context, "VF260303.ffa"));
    said();
    EXPECT_THAT(journal("nv0"), ElementsAre("V26-000001|SZ-1|1270"));
}

TEST_F(Feeds, AFeedsControlCharactersAndLettersThatTheTablesLackAreFittedAndNoted)
{
    // A carriage return and line feed together become one blank, and so does a tab.
    feed<Talvov>("VF260303.ffa", {{.bizszam = "SZ-1\t",
                                   .bizkelt = march3,
                                   .szoveg = "Első\r\nmásodik\tsor",
                                   .osszeg = 100,
                                   .fszsz = "9113",
                                   .aszsz = "4671",
                                   .eszsz = "311",
                                   .vevo = "ALFA",
                                   .afajel = "H",
                                   .jogcim = "ÁRÁT"}});
    EXPECT_TRUE(receiveFeed(context, "VF260303.ffa"));
    // The note below shows a blank in place of the tab at the end of the invoice number, but a
    // trailing blank does not appear in this listing.
    EXPECT_THAT(lines(nuse<PartnerRow>(context, yearFile("nv0")), {"bizszam", "szoveg"}),
                ElementsAre("SZ-1|Első második sor"));
    // The note is part of the success message, not a message of its own.
    EXPECT_THAT(said(),
                ElementsAre("   1 db számla feladva!        100 Ft\n"
                            "A táblák kódlapjához igazított szövegek:\n"
                            "VF260303.ffa 1. sor bizszam: „SZ-1␉” helyett „SZ-1 ”\n"
                            "VF260303.ffa 1. sor szoveg: „Első␍␊második␉sor” helyett „Első második sor”"));
}

TEST_F(Feeds, ALockedJournalOrACutOffFeedWritesNothing)
{
    feed<Talvov>("VF260305.ffa", {{.bizszam = "SZ-1", .osszeg = 100, .fszsz = "9113", .jogcim = "ÁRÁT"}});
    {
        // A second workstation stands for another window, and its handle keeps nv0 open until the
        // block ends.
        Workstation other;
        const Table held = other.open(yearFile("nv0"));
        EXPECT_FALSE(receiveFeed(context, "VF260305.ffa"));
        EXPECT_TRUE(said().join("").startsWith("Egy másik ablakban foglalt a(z) "));
    }
    EXPECT_TRUE(inYearFolder("VF260305.ffa"));
    EXPECT_THAT(journal("nv0"), IsEmpty());
    // The counter is checked as well as the rows, since a number used up by a refused feed would
    // leave a gap.
    EXPECT_EQ(head("V")->bbizsor, 0);

    // A supplier feed that lacks a field its reception compares.
    const Schema cut{
        {{"bizszam", FieldType::Text, 10}, {"osszeg", FieldType::Currency}, {"jogcim", FieldType::Text, 4}}};
    Change change(context.workstation);
    change.create(yearFile("SF260305.ffa"), cut);
    change.commit();
    EXPECT_FALSE(receiveFeed(context, "SF260305.ffa"));
    EXPECT_THAT(said(), ElementsAre("A(z) SF260305.ffa feladásból hiányzik a(z) fszsz mező!"));
    EXPECT_TRUE(inYearFolder("SF260305.ffa"));

    // A row without a posting code is named by its place, and the code as missing.
    feed<Talvov>("VF260309.ffa", {{.bizszam = "SZ-1", .osszeg = 100, .fszsz = "9113", .jogcim = "ÁRÁT"},
                                  {.bizszam = "SZ-2", .osszeg = 100, .fszsz = "9113"}});
    EXPECT_FALSE(receiveFeed(context, "VF260309.ffa"));
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen jogcímkód:(üres)\nVF260309.ffa, 2. sor"));
    EXPECT_THAT(journal("nv0"), IsEmpty());
}

TEST_F(Feeds, AFeedWhoseHeaderCountsFewerInvoicesThanItHoldsIsNotReceived)
{
    const Talvov line{.bizszam = "SZ-1", .bizkelt = march3, .osszeg = 100, .fszsz = "9113", .jogcim = "ÁRÁT"};
    feed<Talvov>("VF260306.ffa", {line, line});
    QByteArray bytes = readFile(yearFile("VF260306.ffa"));
    // Bytes 4 to 7 of a dBASE header hold the record count, lowest byte first, so the count drops
    // from 2 to 1 while both records stay in the file.
    bytes[4] = 1;
    writeFile(yearFile("VF260306.ffa"), bytes);

    EXPECT_FALSE(receiveFeed(context, "VF260306.ffa"));
    const QString message = said().join("|");
    EXPECT_TRUE(message.startsWith("Sérült fájl: " + yearFile("VF260306.ffa") + "\nA fájlban 2 rekord van"))
        << message.toStdString();
    EXPECT_EQ(readFile(yearFile("VF260306.ffa")), bytes);
    EXPECT_THAT(journal("nv0"), IsEmpty());
    EXPECT_EQ(head("V")->bbizsor, 0);
}

TEST_F(Feeds, AFieldOfAnUnknownKindIsPassedOverWithANoteOnlyWhereTheReceptionDoesNotReadIt)
{
    std::vector<Field> fields = Talvov::type().schema.layout.fields();
    fields.push_back({"kulso", FieldType::Text, 4});
    const Schema schema{fields};
    // Writes a sound feed, then overwrites the type letter of one field in the finished file,
    // after the commit, so that the table is still created from known types.
    const auto feedWithUnknown = [&](const QString& name, const QString& unknown) {
        Change change(context.workstation);
        const Table table = change.create(yearFile(name), schema);
        Record row(table.layout());
        for (const auto& [field, value] :
             std::initializer_list<std::pair<const char*, Value>>{{"bizszam", "SZ-1"},
                                                                  {"bizkelt", march3},
                                                                  {"osszeg", Money(100)},
                                                                  {"fszsz", "9113"},
                                                                  {"jogcim", "ÁRÁT"},
                                                                  {"kulso", "abcd"}})
            row.set(field, value);
        change.add(table, row);
        change.commit();
        QByteArray bytes = readFile(yearFile(name));
        // A dBASE header starts with 32 bytes, followed by a 32-byte descriptor for each field
        // with the type letter at its byte 11. Field 0 thus has its letter at 32 * 1 + 11 = 43.
        // The result of find() is dereferenced, so the layout must have the named field.
        bytes[32 * (*table.layout().find(unknown) + 1) + 11] = 'V';
        writeFile(yearFile(name), bytes);
    };

    feedWithUnknown("VF260307.ffa", "kulso");
    EXPECT_TRUE(receiveFeed(context, "VF260307.ffa"));
    EXPECT_THAT(said(), ElementsAre("   1 db számla feladva!        100 Ft\n"
                                    "Ismeretlen típusú, át nem vett mező: kulso"));
    EXPECT_THAT(journal("nv0"), ElementsAre("V26-000001|SZ-1|100"));

    // The reception reads the text into the journal, and the currency to choose the journal.
    for (const char* read : {"szoveg", "deviza"}) {
        SCOPED_TRACE(read);
        feedWithUnknown("VF260308.ffa", read);
        EXPECT_FALSE(receiveFeed(context, "VF260308.ffa"));
        EXPECT_THAT(said(), ElementsAre("Sérült fájl: " + yearFile("VF260308.ffa")
                                            + "\nIsmeretlen típusú mező: " + read + " (V)",
                                        testing::_));
        EXPECT_TRUE(inYearFolder("VF260308.ffa"));
        EXPECT_THAT(journal("nv0"), ElementsAre("V26-000001|SZ-1|100"));
        // The refused feed is still there, so it is removed before the next round creates a file
        // of the same name.
        QFile::remove(yearFile("VF260308.ffa"));
    }
}

TEST_F(Feeds, AConverterStoresItsCustomersOnlyWithItsFeed)
{
    const QString source = joinPath(folder.path(), "lista.csv");
    // UTF-8 with a byte-order mark, lines ending in LF.
    const QString line =
        csvLine({{'A', "SZ-1"}, {'H', "Őze Kft."}, {'N', "2026.03.10"}, {'V', "27"}, {'W', "127"}});
    // The byte-order mark is a literal of its own, because its last escape followed directly by
    // the B of Bizonylat would be read as one longer hexadecimal escape.
    writeFile(source, "\xEF\xBB\xBF" + ("Bizonylat\n" + line + "\n").toUtf8());
    // A feed of the same name is already waiting, so the converter asks first, and No must leave
    // both that feed and the customers as they were.
    feed<Talvov>("VF260310.ffa", {{.bizszam = "WAITING"}});

    user.willAnswer({Answer::No});
    EXPECT_FALSE(convertInvoices(context, Converter::Csv, source));
    EXPECT_THAT(stored<Vevo>(), IsEmpty());
    EXPECT_THAT(lines(nuse(context, yearFile("VF260310.ffa")), {"bizszam"}), ElementsAre("WAITING"));
    said();

    // The same call now goes through, and the first customer of an empty table gets 00001.
    EXPECT_EQ(convertInvoices(context, Converter::Csv, source), "VF260310.ffa");
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod", "vneve"}), ElementsAre("00001|Őze Kft."));
    said();

    // A list without any invoice writes nothing.
    writeFile(source, "Bizonylat;Kelt\r\n\r\n");
    // A header and a blank line hold no invoice, so there is no feed to name and the result is
    // empty.
    EXPECT_FALSE(convertInvoices(context, Converter::Csv, source));
    EXPECT_THAT(said(), ElementsAre("A(z) lista.csv állományban nincs feladható számla, nem írtam feladást!"));
}

// In these cases a comma marks the decimals and points group thousands, so 12.700 is 12 700 while
// 1234,567 has three decimals. The groups must be of three digits: 1.23.456 is refused. One minus
// may stand before or after the figure, not both, and a currency may stand at either end but not
// between digits. The largest amount is the 64-bit maximum in units of 1/10000, 922 337 203 685
// 477,5807; one unit more is no amount.
TEST(FeedNumbers, AmountsAndColumnsAreReadAsListsWriteThem)
{
    // A text without a digit, or one too large for the currency, is no amount; a blank one is nothing owed.
    const std::pair<const char*, std::optional<Money>> amounts[] = {
        {"12 700", 12'700},
        {"12.700 Ft", 12'700},
        {"-1 270,00", -1270},
        // A comma before a point is no Hungarian figure, and decimals beyond a currency's four are no amount.
        {"1,234.5", std::nullopt},
        {"1.234.567", 1'234'567},
        {"abc", std::nullopt},
        {"- 45,5", -45.5_m},
        {"7,25 €", 7.25_m},
        {" ", 0},
        {"-", std::nullopt},
        {"99 999 999 999 999 999 999", std::nullopt},
        // The decimal mark, of either kind, and thousands grouped by the other or by blanks.
        {"1.234,56", 1234.56_m},
        {"1 234 567,5", 1234567.5_m},
        {"1 234,567", 1234.567_m},
        {"1234,567", 1234.567_m},
        {"12,3456", 12.3456_m},
        {"12,34567", std::nullopt},
        {",5", 0.5_m},
        {"1.234,-", 1234},
        {"Ft -1 234", -1234},
        {"1 234-", -1234},
        {"1.234,50-", -1234.5_m},
        {"922 337 203 685 477,5807", Money::fromUnits(std::numeric_limits<std::int64_t>::max())},
        {"922 337 203 685 477,5808", std::nullopt},
        // Digits gathered from around letters, exponents or a sign would be another figure than the list's.
        {"1e400", std::nullopt},
        {"1.5E+3", std::nullopt},
        {"12 Ft 50", std::nullopt},
        {"12-34", std::nullopt},
        {"-1234-", std::nullopt},
        {"1,234,56", std::nullopt},
        {"1.23.456", std::nullopt},
        {"12345.678.901", std::nullopt},
        {"1,234.567,8", std::nullopt},
    };
    // The result is optional, so that 0, as for a blank text, stays apart from no amount, as for a
    // lone minus.
    for (const auto& [text, amount] : amounts)
        EXPECT_EQ(tonum(QString::fromUtf8(text)), amount) << text;
    // Columns go by letter from A. A column past the last gives the same empty text as one that is
    // there but empty.
    EXPECT_EQ(vagc(u"a;b;c", u"A"), "a");
    EXPECT_EQ(vagc(u"a;b;c", u"C"), "c");
    EXPECT_EQ(vagc(u"a;b;c", u"D"), "");
    EXPECT_EQ(vagc(u"a;;c;", u"B"), "");
}

} // namespace
} // namespace talvoro::test
