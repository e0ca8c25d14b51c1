/*
 * Drives the forms "kulso" and "navtol" as a user would, then compares the messages, the grid and
 * the tables that result. Data goes from a file through a form into a journal table, which is read
 * back as rows joined by "|". FeedForms lays feed files in the year's folder; OnlineInvoices adds
 * suppliers, a voucher counter and a shell script that answers in place of the query program.
 * `said()` hands over the messages since its last call, so each check must follow the step that it
 * belongs to.
 */
#include "ledger/forms/entries.h"
#include "ledger/rules/invoice_import.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/year_feeds.h"
#include "partners/forms/entries.h"
#include "platform/desktop/path.h"
#include "rows/talvov.h"
#include "rows/tetel.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

#include <QFile>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Office must stand before YearFeeds in the base list: bases are built in that order, and
// YearFeeds is given the `context` that Office brings. `ui` is a member, so it is built after
// both.
struct FeedForms : testing::Test, Office, YearFeeds {
    FeedForms() : Office({addLedgerEntries, addPartnersEntries}), YearFeeds(context) {}

    // Every journal here is read through PartnerRow, whatever its name. The order of `fields` is
    // the order of the parts in each returned string.
    QStringList journal(const QString& name, const QStringList& fields = {"bbizszam", "bizszam", "osszeg"})
    {
        return lines(nuse<PartnerRow>(context, name), fields);
    }

    // The table is opened at each call, so the head shows what a form has stored by then. The head
    // of this kind with "0" must exist, because the result of `find` is used without a check.
    Fejek head(const QString& kind) { return nuse<Fejek>(context).find({kind, "0"})->fields; }

    // Takes a picture only when TALVORO_SHOTS names a folder. No check depends on it, so an
    // ordinary run passes through without writing anything.
    void shoot(const QString& name)
    {
        if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
            ui.screenshot(joinPath(shots, name + ".png"));
    }

    Driver ui{*this};
};

// Builds a cash or bank row. One of `in` and `out` must be 0, since `osszeg` is their sum: a
// "SZAL" payment of 0 in and 200 out gets `osszeg` 200, `fszsz` "454" and the supplier "BETA". A
// code other than "VEVO" and "SZAL" would get "454" too, but no partner.
PartnerRow payment(const QString& number, const QString& voucher, const QString& code, Money in, Money out)
{
    return {.bbizszam = voucher,
            .bizszam = number,
            .bizkelt = {2026, 3, 1},
            .jogcim = code,
            .bevet = in,
            .kiad = out,
            .osszeg = in + out,
            .fszsz = code == u"VEVO" ? "311" : "454",
            .vevo = code == u"VEVO" ? "ALFA" : "",
            .szallito = code == u"SZAL" ? "BETA" : ""};
}

// Lays down seven feeds, six good and one with a bad row, and receives them in one run, so that a
// refusal is seen not to stop or undo the others.
TEST_F(FeedForms, OneRunReceivesEveryKindAndARefusedFileStays)
{
    given<Vevo>({{.vkod = "00007", .vneve = "Régi név", .telefon = "1234"}});
    // The journal already holds number 5, so the numbers given to the purchases must go on from 6.
    given<PartnerRow>({{.bbizszam = "S26-000005", .bizszam = "R-1", .osszeg = 10}}, "ns0");
    feed<Vevo>("vevotzs.ffa", {{.vkod = "00007", .vneve = "Új név"}, {.vkod = "K100", .vneve = "Kappa Kft."}});
    feed<Szallito>("szaltzs.ffa", {{.szkod = "BETA", .szneve = "Béta Bt."}});
    const PartnerRow purchase{.bizszam = "B/7",
                              .bizkelt = {2026, 3, 1},
                              .jogcim = "SSZO",
                              .kiad = 1270,
                              .osszeg = 1270,
                              .afa = 270,
                              .fszsz = "529",
                              .aszsz = "4661",
                              .szallito = "BETA"};
    // Differs from `purchase` in `bizszam` alone. That is enough to make it another invoice, so
    // only B/7 is asked about as a repeat.
    PartnerRow second = purchase;
    second.bizszam = "B/8";
    feed<PartnerRow>("SF260301.ffa", {purchase, purchase, second});
    // P-3 brings its own voucher number and must keep it; the other two come without one and are
    // numbered on receipt.
    feed<PartnerRow>("PF260301.ffa", {payment("P-1", "", "VEVO", 500, 0), payment("P-2", "", "SZAL", 0, 200),
                                      payment("P-3", "PB26-0099", "VEVO", 50, 0)});
    feed<PartnerRow>("BF260301.ffa", {payment("K-1", "", "VEVO", 700, 0), payment("K-1", "", "SZAL", 0, 300),
                                      payment("K-2", "B26-000777", "VEVO", 10, 0)});
    feed<Xtetel>("KF260301.ffa",
                 {{.bizszam = "L-1", .szsz = "261", .tartozik = 100, .eszsz = "511", .kovetel = 100},
                  {.bizszam = "L-1", .szsz = "261", .tartozik = 20, .eszsz = "511", .kovetel = 20},
                  {.bizszam = "L-2", .szsz = "261", .tartozik = 5, .eszsz = "511", .kovetel = 5}});
    // The first row is good by itself. Only the second has an unknown `jogcim`, which shows that a
    // file is taken whole or not at all.
    feed<Talvov>("VF260302.ffa", {{.bizszam = "SZ-1", .osszeg = 100, .fszsz = "9113", .jogcim = "V27"},
                                  {.bizszam = "SZ-2", .osszeg = 100, .fszsz = "9113", .jogcim = "XXXX"}});

    ui.open("kulso");
    ui.press("Mindegyik");
    shoot("kulso");
    ui.press("Rendben");

    // The messages follow the file names, capitals or not. SF260301 is therefore received before
    // szaltzs.ffa brings in its supplier "BETA". The sums come from the rows above: bank 700 + 10
    // = 710 in and 300 out, mixed 100 + 20 + 5 = 125, cash 500 + 50 = 550 in and 200 out,
    // purchases 3 × 1270 = 3810.
    EXPECT_THAT(said(), ElementsAre("   3 db tétel feladva!\nBevétel:        710 Kiadás:        300",
                                    "   3 db tétel feladva!\nFőösszeg:      125",
                                    "   3 db tétel feladva!\nBevétel:        550   Kiadás:        200",
                                    "B/7                       minden adata ismétlődik!\nMégis átvegyem?",
                                    "   3 db számlatétel feladva!\n      3 810 Ft", "Szállítótörzs fogadva!",
                                    "Vevőtörzs fogadva!", "Nincs ilyen jogcímkód:XXXX\nVF260302.ffa, 2. sor"));
    // The refused feed keeps its name and so waits for another run. Received journal feeds stay as
    // .zzz, while the two master feeds leave neither name behind.
    EXPECT_THAT(filesIn(context.datapath, "*.ffa"), ElementsAre("VF260302.ffa"));
    EXPECT_THAT(filesIn(context.datapath, "*.zzz"),
                ElementsAre("BF260301.zzz", "KF260301.zzz", "PF260301.zzz", "SF260301.zzz"));
    EXPECT_THAT(ui.gridRows(), ElementsAre("VF260302.ffa|I"));

    // The fed customer replaces the old record whole: the feed has no telephone for "00007", so
    // the old "1234" is gone.
    EXPECT_THAT(lines(nuse<Vevo>(context), {"vkod", "vneve", "telefon"}),
                ElementsAre("00007|Új név|", "K100|Kappa Kft.|"));
    EXPECT_THAT(lines(nuse<Szallito>(context), {"szkod", "szneve"}), ElementsAre("BETA|Béta Bt."));
    // Rows with the same `bizszam` share one voucher number. Both B/7 rows get S26-00006 and B/8
    // the next, so the counter ends at 7 after three rows, not at 8.
    EXPECT_THAT(journal("ns0"), ElementsAre("S26-000005|R-1|10", "S26-00006|B/7|1270", "S26-00006|B/7|1270",
                                            "S26-00007|B/8|1270"));
    EXPECT_EQ(head("S").bbizsor, 7);
    // Receipts and payments are numbered apart, PB and PK, each from 1. The balance counts all
    // three rows, the one with its own number too: 500 - 200 + 50 = 350.
    EXPECT_THAT(journal("np0"), ElementsAre("PB26-00001|P-1|500", "PK26-00001|P-2|200", "PB26-0099|P-3|50"));
    EXPECT_EQ(head("P").egyenleg, 350);
    // K-1 is a receipt and a payment on one statement, so both rows stand under one number. The
    // balance is 700 - 300 + 10 = 410.
    EXPECT_THAT(journal("nb0"), ElementsAre("B26-000001|K-1|700", "B26-000001|K-1|300", "B26-000777|K-2|10"));
    EXPECT_EQ(head("B").egyenleg, 410);
    EXPECT_THAT(lines(nuse<Xtetel>(context, "ktetel0"), {"bbizszam", "bizszam", "naplo", "tartozik"}),
                ElementsAre("K26-00001|L-1|K0|100", "K26-00001|L-1|K0|20", "K26-00002|L-2|K0|5"));
    EXPECT_THAT(journal("nv0"), IsEmpty());
}

// Both feeds hold only good rows and could be received, so an empty journal can come only from the
// view-only choice. XX.ffa has no rows and must still be shown and deleted like the rest.
TEST_F(FeedForms, ViewOnlyReceivesNothingAndDeleteAsksNothing)
{
    feed<Talvov>("VF260302.ffa", {{.bizszam = "SZ-1", .osszeg = 100, .fszsz = "9113", .jogcim = "V27"}});
    feed<Talvov>("VF260303.ffa", {{.bizszam = "SZ-2", .osszeg = 200, .fszsz = "9113", .jogcim = "V27"}});
    feed<Talvov>("XX.ffa", {});
    {
        // A correction made in the view gives the feed a tag file, which goes with it.
        const Table waiting = nuse(context, yearFile("VF260302.ffa"), {.access = Access::Exclusive});
        // `waiting` holds the file for exclusive use. The block ends that use before the form
        // opens the same feed.
        Record first = *waiting.recordAt(1);
        first.set("jogcim", "VAM");
        Change change(context.workstation);
        change.update(waiting, 1, first);
        change.commit();
    }
    ASSERT_TRUE(inYearFolder("VF260302.ffa.tag"));
    ui.open("kulso");
    ui.press("Mindegyik");
    ui.fill("Csak szemle", "I");
    ui.press("Rendben");
    // The feeds are shown one at a time by name; leaving one brings up the next.
    for (const char* shown : {"VF260302.ffa", "VF260303.ffa", "XX.ffa"}) {
        EXPECT_EQ(ui.caption(), shown);
        ui.press("Kilép");
    }
    EXPECT_THAT(journal("nv0"), IsEmpty());
    EXPECT_EQ(filesIn(context.datapath, "*.ffa").size(), 3);

    ui.press("Töröl");
    // A single message means that no question came before the deletion.
    EXPECT_THAT(said(), ElementsAre("Törlés kész!"));
    // The pattern ends in a star so that it would also find VF260302.ffa.tag, which "*.ffa" would
    // miss.
    EXPECT_THAT(filesIn(context.datapath, "*.ffa*"), IsEmpty());
    EXPECT_FALSE(ui.isOpen("kulso"));
}

// The online-invoice list through a stand-in for the query program.

const char* const standIn = R"(#!/bin/sh
# Answers each slice with the digest that lies beside it under the slice's first day.
[ $# -eq 4 ] || exit 2
for argument in "$@"; do
    case "$argument" in
        -operation:*) operation=${argument#-operation:} ;;
        -dateFrom:*) from=${argument#-dateFrom:} ;;
        -dateTo:*) to=${argument#-dateTo:} ;;
        -dbf:*) folder=${argument#-dbf:} ;;
    esac
done
[ "$operation" = queryInvoiceDigest ] || exit 3
echo "$from $to" >> "$(dirname "$0")/calls.txt"
[ -f "$(dirname "$0")/digest-$from.xml" ] && cp "$(dirname "$0")/digest-$from.xml" "$folder/szamlalista.xml"
exit 0
)";

// Wraps any number of `invoice` texts, joined by "+", into one response. The namespace belongs to
// the root, so the invoices inside need none of their own.
QString digest(const QString& invoices)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><QueryInvoiceDigestResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api"><invoiceDigestResult>)"
           + invoices + "</invoiceDigestResult></QueryInvoiceDigestResponse>";
}

// An empty `due` leaves the whole paymentDate element out instead of writing an empty one. Names
// go in as they are, so a character such as "&" would have to be passed already escaped. The issue
// and delivery dates are fixed, whichever slice the digest is laid under.
QString invoice(const QString& number, const QString& taxNumber, const QString& name, Money net, Money vat,
                const QString& due = "2026-06-20", const QString& method = "TRANSFER")
{
    return "<invoiceDigest><invoiceNumber>" + number
           + "</invoiceNumber><invoiceIssueDate>2026-05-10</invoiceIssueDate>" + "<supplierTaxNumber>"
           + taxNumber + "</supplierTaxNumber><supplierName>" + name + "</supplierName>"
           + "<invoiceDeliveryDate>2026-05-09</invoiceDeliveryDate>"
           + (due.isEmpty() ? QString() : "<paymentDate>" + due + "</paymentDate>") + "<paymentMethod>" + method
           + "</paymentMethod><currency>HUF</currency><invoiceNetAmount>" + net.text()
           + "</invoiceNetAmount><invoiceVatAmount>" + vat.text() + "</invoiceVatAmount></invoiceDigest>";
}

// The two suppliers are found in different ways: ALFA by the first eight digits of `adoszama`,
// BETA only by `csazon`, as its `adoszama` begins with other digits. ALFA also has a second code,
// `sjogcim`, for an invoice with two VAT rates.
struct OnlineInvoices : FeedForms {
    OnlineInvoices()
    {
        given<Szallito>(
            {{.szkod = "ALFA",
              .szneve = "Alfa Kft.",
              .jogcim = "S27",
              .adoszama = "11111111-2-41",
              .sjogcim = "S05",
              .afameg = "1"},
             {.szkod = "BETA", .szneve = "Béta Bt.", .adoszama = "99999999-1-01", .csazon = "22222222"}});
        given<PartnerRow>({{.bbizszam = "S26-000001", .bizszam = "A-OLD", .osszeg = 1, .szallito = "ALFA"}},
                          "ns0");
        // The counter must agree with the voucher S26-000001 stored above, so that the next
        // invoice taken becomes S26-000002.
        setHead([](Fejek& head) { head.bbizsor = 1; });
    }

    void setHead(const std::function<void(Fejek&)>& edit)
    {
        Change change(context.workstation);
        change.update(*nuse<Fejek>(context).find({"S", "0"}), edit);
        change.commit();
    }

    // The script looks for its digests and writes calls.txt in the folder where it lies itself, so
    // all of these must go through this one path.
    QString structureFile(const QString& name) const
    {
        return joinPath(context.structureFolders().front(), name);
    }

    void install()
    {
        writeFile(structureFile("qvl_nav.exe"), standIn);
        // The file is a script with a "#!" line, and it starts only if its owner may execute it.
        QFile::setPermissions(structureFile("qvl_nav.exe"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(OnlineInvoices, ASplitInvoiceIsTakenFromAListOfSeveralSlices)
{
    install();
    writeFile(structureFile("digest-2026-04-01.xml"),
              digest(invoice("A-1", "11111111", "Alfa Kft.", 800, 100)
                     + invoice("X-9", "33333333", "Ismeretlen Zrt.", 100, 27))
                  .toUtf8());
    writeFile(structureFile("digest-2026-05-06.xml"),
              digest(invoice("A-OLD", "11111111", "Alfa Kft.", 1, 0)
                     + invoice("B-5", "22222222", "Béta Bt.", 1000, 270, ""))
                  .toUtf8());
    ui.open("navtol");
    ui.fill("Számla kelt", "2026.04.01");
    ui.press("Lekérdez");

    // A slice is 35 days with both ends counted: April 1 to May 5, then May 6 to June 9, and the
    // last is cut off at the office's day, June 15. That last slice has no digest laid out, and
    // the list must still be complete without it.
    EXPECT_EQ(QString(readFile(structureFile("calls.txt"))),
              "2026-04-01 2026-05-05\n2026-05-06 2026-06-09\n2026-06-10 2026-06-15\n");
    EXPECT_EQ(ui.value("Összes számla"), "4");
    // X-9 arrives in the first slice but stands last, so the rows are not in order of arrival. Its
    // tax number fits no supplier, which leaves the supplier's columns empty. A-OLD is already in
    // the journal and shows its voucher number.
    EXPECT_THAT(
        ui.gridRows(),
        ElementsAre(
            "N|11111111|Alfa Kft.|A-1|900|2026.05.10|2026.05.09|2026.06.20|Utalás|800|100|HUF|ALFA||Alfa Kft.|800|100",
            "N|11111111|Alfa Kft.|A-OLD|1|2026.05.10|2026.05.09|2026.06.20|Utalás|1|0|HUF|ALFA|S26-000001|Alfa Kft.|1|0",
            "N|22222222|Béta Bt.|B-5|1 270|2026.05.10|2026.05.09||Utalás|1 000|270|HUF|BETA||Béta Bt.|1 000|270",
            "N|33333333|Ismeretlen Zrt.|X-9|127|2026.05.10|2026.05.09|2026.06.20|Utalás|100|27|HUF||||100|27"));
    shoot("navtol_grid");

    ui.fill("Mutat", "N");
    ui.clickCell(0, 0);
    // X-9 has no supplier, so this click adds nothing to the journal and gives no message.
    ui.clickCell(3, 0);
    // The split fits rates of 27% and 5%. Bases of about 272.73 and 527.27 give 800 net and 100
    // VAT; in whole forints that is 272 + 74 = 346 and 528 + 26 = 554, which still add up to 900
    // and to a VAT of 100.
    EXPECT_THAT(journal("ns0", {"bbizszam", "bizszam", "jogcim", "osszeg", "kiad", "afa", "fszsz", "aszsz",
                                "afajel", "eszsz", "szallito", "ekelt", "fizmod", "konyvelt"}),
                ElementsAre("S26-000001|A-OLD||1|0|0|||||ALFA|||",
                            "S26-000002|A-1|S27|346|346|74|814|4661|L|454|ALFA|2026.06.20|U|N",
                            "S26-000002|A-1|S05|554|554|26|814|4661|5|454|ALFA|2026.06.20|U|N"));
    // Two rows make one voucher, so the counter moves by one.
    EXPECT_EQ(head("S").bbizsor, 2);
    EXPECT_THAT(ui.gridRows()[0].section(u'|', 13, 13), "S26-000002");
    shoot("navtol_taken");

    ui.fill("Mutat", "I");
    ui.clickCell(0, 2);
    ui.press("Szemle");
    // The script answers queryInvoiceDigest alone, so no XML of the single invoice appears. The
    // voucher must open all the same.
    EXPECT_THAT(said(), ElementsAre("Nem jött létre XML "));
    ASSERT_TRUE(ui.isOpen("iktato1"));

    // The bookkeeper completes the voucher and stores it, which posts it.
    ui.keys("<Alt+M>");
    ASSERT_TRUE(ui.isOpen("biz"));
    ui.keys("<PgDown>");
    EXPECT_THAT(journal("ns0", {"bbizszam", "jogcim", "osszeg", "konyvelt"}),
                ElementsAre("S26-000001||1|", "S26-000002|S27|346|K", "S26-000002|S05|554|K"));
    // Each journal row posts its net and its VAT as debits, with the gross as one credit on the
    // net's row: 272 + 74 against 346 and 528 + 26 against 554. Debits and credits both come to
    // 900.
    EXPECT_THAT(lines(nuse<Tetel>(context), {"bbizszam", "szsz", "tartozik", "eszsz", "kovetel"}),
                ElementsAre("S26-000002|814|272|454|346", "S26-000002|4661|74||0", "S26-000002|814|528|454|554",
                            "S26-000002|4661|26||0"));
    EXPECT_THAT(said(), IsEmpty());
}

// `install()` is left out on purpose: with no program there, the form can only offer the list
// already lying in the folder.
TEST_F(OnlineInvoices, WithoutTheProgramAListThatLiesThereIsReadOnlyAfterTheQuestion)
{
    const QString left = joinPath(context.torzspath, "szamlalista.xml");
    writeFile(left, digest(invoice("A-1", "11111111", "Alfa Kft.", 800, 100)).toUtf8());
    ui.open("navtol");
    ui.fill("Számla kelt", "2026.05.01");
    user.willAnswer({Answer::No});
    ui.press("Lekérdez");
    EXPECT_EQ(said().size(), 2);
    EXPECT_THAT(ui.gridRows(), IsEmpty());

    user.willAnswer({Answer::Yes});
    ui.press("Lekérdez");
    const QStringList asked = said();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "Nincs meg a qvl_nav.exe!");
    // Only the two ends of the question are compared, because a date that the test does not fix
    // stands between them.
    EXPECT_TRUE(asked[1].startsWith("A szamlalista.xml nem friss lekérdezés, kelte: "))
        << asked[1].toStdString();
    EXPECT_TRUE(asked[1].endsWith("\nMégis betöltsem?"));
    EXPECT_EQ(ui.gridRows().size(), 1);
    EXPECT_TRUE(fileExists(left));

    // The supplier master opens beside the list, which stays open.
    ui.press("Szállító törzs");
    EXPECT_TRUE(ui.isOpen("szallito"));
    EXPECT_TRUE(ui.isOpen("navtol"));
}

// The script ends with 0 here as well, so the failure can be told only from the content of the
// file that it delivers.
TEST_F(OnlineInvoices, AnErrorResponseLeavesTheListAsItWas)
{
    install();
    // With no start date typed, the query begins on 2026-05-12, which is 35 days up to June 15
    // with both ends counted. It is therefore one slice, and this name is the one that the script
    // looks for.
    writeFile(
        structureFile("digest-2026-05-12.xml"),
        "<GeneralErrorResponse><result><funcCode>ERROR</funcCode><message>Hibás kérés</message></result></GeneralErrorResponse>");
    ui.open("navtol");
    ui.press("Lekérdez");
    EXPECT_THAT(said(), ElementsAre("A NAV lekérdezés hibát jelzett:\nHibás kérés"));
    EXPECT_THAT(ui.gridRows(), IsEmpty());
    EXPECT_THAT(journal("ns0", {"bbizszam"}), ElementsAre("S26-000001"));
}

TEST_F(OnlineInvoices, TheClientFolderTravelsWholeAndATakenInvoiceIsNotTakenTwice)
{
    install();
    // The client's folder under a name with a blank in it.
    const QString clientFolder = joinPath(folder.path(), "Minta Kft");
    // The second argument is the link that is made and the first is where it points, so the new
    // path leads to the same files under a name with a blank.
    ASSERT_TRUE(QFile::link(context.torzspath, clientFolder));
    context.torzspath = clientFolder;
    writeFile(structureFile("digest-2026-05-12.xml"),
              digest(invoice("B-5", "22222222", "Béta Bt.", 1000, 270)).toUtf8());
    ui.open("navtol");
    ui.press("Lekérdez");
    // A folder split at its blank would have left no list.
    EXPECT_EQ(ui.gridRows().size(), 1);

    // Another workstation takes the invoice meanwhile.
    given<PartnerRow>({{.bbizszam = "S26-000009", .bizszam = "B-5", .osszeg = 1270, .szallito = "BETA"}},
                      "ns0");
    // The list was read before the other voucher was stored, so the click must look into the
    // journal again. It shows S26-000009 in the row, adds no second B-5 and leaves the counter at
    // 1.
    ui.fill("Mutat", "N");
    ui.clickCell(0, 0);
    EXPECT_THAT(journal("ns0", {"bbizszam", "bizszam"}), ElementsAre("S26-000001|A-OLD", "S26-000009|B-5"));
    EXPECT_EQ(ui.gridRows()[0].section(u'|', 13, 13), "S26-000009");
    EXPECT_EQ(head("S").bbizsor, 1);

    // A click on its "Tételem" shows the voucher.
    ui.clickCell(0, 2);
    for (int step = 0; step < 12; ++step)
        ui.keys("<Right>");
    ui.clickCell(0, 13);
    EXPECT_TRUE(ui.isOpen("iktato1"));
}

TEST_F(OnlineInvoices, ACashInvoiceIsTakenOnlyAfterTheQuestion)
{
    install();
    writeFile(structureFile("digest-2026-05-12.xml"),
              digest(invoice("K-7", "22222222", "Béta Bt.", 1000, 270, "2026-06-20", "CASH")).toUtf8());
    ui.open("navtol");
    ui.press("Lekérdez");
    ui.fill("Mutat", "N");
    user.willAnswer({Answer::No});
    ui.clickCell(0, 0);
    EXPECT_THAT(said(), ElementsAre("K-7                        Készpénzes számlát is betegyen az iktatóba?"));
    EXPECT_THAT(journal("ns0", {"bizszam"}), ElementsAre("A-OLD"));

    ui.clickCell(0, 0);
    user.willAnswer({Answer::Yes});
    ui.clickCell(0, 0);
    // Only empties the collected messages; the wording of the question was checked above.
    said();
    // The cash invoice gets `fizmod` "K", where a transfer gets "U". BETA has no second code, so
    // the 1270 stays in one row.
    EXPECT_THAT(journal("ns0", {"bbizszam", "bizszam", "osszeg", "fizmod", "konyvelt"}),
                ElementsAre("S26-000001|A-OLD|1||", "S26-000002|K-7|1270|K|N"));
}

TEST_F(OnlineInvoices, AnInvoiceIsTakenInWholeForintsAndOneWithoutItsForintVatIsTold)
{
    install();
    // `forintVat` is a whole element, not an amount, so that a case can also pass an empty one.
    // The euro amounts stand beside the forint ones, and only the latter may reach the journal.
    const auto inEuro = [](const QString& number, const QString& forintVat) {
        return "<invoiceDigest><invoiceNumber>" + number
               + "</invoiceNumber><invoiceIssueDate>2026-05-10</invoiceIssueDate><supplierTaxNumber>22222222"
                 "</supplierTaxNumber><supplierName>Béta Bt.</supplierName><invoiceDeliveryDate>2026-05-09"
                 "</invoiceDeliveryDate><paymentDate>2026-06-20</paymentDate><currency>EUR</currency>"
                 "<invoiceNetAmount>100.50</invoiceNetAmount><invoiceNetAmountHUF>40200.35</invoiceNetAmountHUF>"
                 "<invoiceVatAmount>27.14</invoiceVatAmount>"
               + forintVat + "</invoiceDigest>";
    };
    writeFile(structureFile("digest-2026-05-12.xml"),
              digest(inEuro("E-1", "<invoiceVatAmountHUF>10854.09</invoiceVatAmountHUF>")
                     + inEuro("E-2", "<invoiceVatAmountHUF/>"))
                  .toUtf8());
    ui.open("navtol");
    ui.press("Lekérdez");
    EXPECT_THAT(said(), ElementsAre("A(z) szamlalista.xml ezen számláiból összeg hiányzik, a hiányzót 0-nak "
                                    "vettem:\nE-2: invoiceVatAmountHUF"));

    ui.fill("Mutat", "N");
    ui.clickCell(0, 0);
    // 40200.35 + 10854.09 = 51054.44, which becomes 51 054, and the VAT becomes 10 854. The
    // message gives both figures, so the dropped fillér are not lost silently.
    EXPECT_THAT(said(), ElementsAre("A(z) E-1 számla forint összegeit egész forintra kerekítettem:\nbruttó "
                                    "51 054 (51 054,44 helyett), ÁFA 10 854 (10 854,09 helyett)"));
    EXPECT_THAT(journal("ns0", {"bbizszam", "bizszam", "osszeg", "kiad", "afa"}),
                ElementsAre("S26-000001|A-OLD|1|0|0", "S26-000002|E-1|51054|51054|10854"));
}

// Unlike a missing program, one that is there but does not start must not lead to the old list
// being loaded. A readable list is laid out to prove it, and the grid stays empty.
TEST_F(OnlineInvoices, AProgramThatCannotBeStartedReadsNothing)
{
    install();
    QFile::setPermissions(structureFile("qvl_nav.exe"), QFile::ReadOwner | QFile::WriteOwner);
    const QString left = joinPath(context.torzspath, "szamlalista.xml");
    writeFile(left, digest(invoice("A-1", "11111111", "Alfa Kft.", 800, 100)).toUtf8());
    ui.open("navtol");
    ui.press("Lekérdez");
    const QStringList messages = said();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.front().startsWith("Nem indítható a(z) ")) << messages.front().toStdString();
    EXPECT_THAT(ui.gridRows(), IsEmpty());
}

} // namespace
} // namespace talvoro::test
