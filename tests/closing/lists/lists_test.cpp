/*
 * Produces the lists, VAT returns, audit files and charts from a few bookings and compares them
 * with figures that can be worked out by hand. A test stores rows with given or purchase, starts a
 * form through Driver or calls the rule directly, then reads the newest page, the newest list
 * file, an XML file or the messages. Reading pages through lastPrint and messages through said()
 * also empties them, so the order of calls matters. Tests with missing tables or a full disk check
 * which forms stay shut and which files are left.
 */
#include "assets/forms/entries.h"
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/audit_export.h"
#include "closing/lists/rules/currency_vat.h"
#include "closing/lists/rules/ledger_text_lists.h"
#include "closing/lists/rules/management_charts.h"
#include "closing/lists/rules/vat_return.h"
#include "closing/rules/closing.h"
#include "framework/company.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/vat_codes.h"
#include "platform/desktop/path.h"
#include "query/forms/entries.h"
#include "rows/afa65.h"
#include "rows/bankok.h"
#include "rows/ceg.h"
#include "rows/eredmeny_egyenleg.h"
#include "rows/fejek.h"
#include "rows/folyo.h"
#include "rows/idoszak.h"
#include "rows/iktat.h"
#include "rows/jogcim.h"
#include "rows/karton.h"
#include "rows/szallito.h"
#include "rows/szamlak.h"
#include "rows/tetel.h"
#include "rows/vevo.h"
#include "support/forms/driver.h"
#include "support/main/full_disk.h"
#include "support/office/office.h"
#include "support/report/printed.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The day purchase books on unless told otherwise. It lies in period 3, inside the months 1 to 3
// that the VAT returns of 2026 ask for.
const Date march(2026, 3, 10);

/// The text of each element by its name, or by its field code.
std::multimap<QString, QString> readXml(const QString& path)
{
    // Equal names keep the order of the file, because emplace puts a new entry after its equals:
    // lower_bound gives the first one and std::next of it the second.
    std::multimap<QString, QString> values;
    QXmlStreamReader reader(readFile(path));
    // last stays on the element opened most recently, and its text is appended because the reader
    // may deliver it in pieces. An end tag does not move it, so text after a closed child would go
    // to the child. In well-formed XML nothing but blanks can come before the root, so last is not
    // used while it is still end().
    for (auto last = values.end(); !reader.atEnd();) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            last = values.emplace(
                (reader.name() == u"mezo" ? reader.attributes().value("eazon") : reader.name()).toString(), "");
        else if (reader.isCharacters() && !reader.isWhitespace())
            last->second += reader.text();
    }
    // atEnd() is also true after an error, so a broken file ends the loop quietly and shows up
    // here.
    EXPECT_FALSE(reader.hasError());
    // A second parser, when the machine has it, reads the file as the tax authority's program would.
    if (const QString xmllint = QStandardPaths::findExecutable("xmllint"); !xmllint.isEmpty()) {
        EXPECT_EQ(QProcess::execute(xmllint, {"--noout", path}), 0) << path.toStdString();
    }
    return values;
}

struct Lists : testing::Test, Office {
    Lists() : Office({addAssetsEntries, addLedgerEntries, addListEntries, addQueryEntries})
    {
        // Files meant for the user's home folder land in the test's own program folder instead.
        // The variable belongs to the whole process, and the next fixture sets it again to its own
        // folder.
        qputenv("HOME", context.programpath.toUtf8());
        // The first supplier's long name holds & and angle brackets, so a list or an XML file that
        // handles them wrongly fails its comparison.
        given<Szallito>(
            {{.szkod = "A", .szneve = "Alfa & <Fia>", .rszneve = "Alfa", .adoszama = "11111111-2-11"},
             {.szkod = "B", .szneve = "Béta", .rszneve = "Béta", .adoszama = "22222222-2-22"}});
    }

    /// A supplier's invoice as the journal posts it: the net item, then its VAT.
    void purchase(const QString& supplier, const QString& number, int net, Date date = march,
                  const QString& text = "Anyag")
    {
        // The division comes first and is done in integers, so net has to be a multiple of 100:
        // 100'000 gives 27'000, but 150 would give 27 instead of 40.5.
        const Money vat = net / 100 * 27;
        // The counter gives each call a voucher of its own, S26-000001 being the first. The prefix
        // stays S26 even when the date lies in another year.
        const QString voucher = "S26-0" + zeroPadded(++vouchers, 5);
        // The two rows share a voucher and balance together: for a net of 100'000, the debits of
        // 100'000 on 511 and 27'000 on 4661 equal the credit of 127'000 on 454. Each call
        // therefore adds two records, which matters to tests that count or remove rows.
        given<Tetel>({{voucher,
                       number,
                       date,
                       text,
                       "S0",
                       "511",
                       net,
                       "454",
                       vat + net,
                       "612",
                       {},
                       vat,
                       "L",
                       "T",
                       {},
                       date,
                       {},
                       {},
                       supplier},
                      {voucher, number, date, text, "S0", "4661", vat}});
    }

    QString lastPrint()
    {
        // When nothing was printed the messages are returned instead, so a failed comparison shows
        // what the program said.
        if (printed.empty())
            return said().join(u'\n');
        if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
            savePictures(context, printed.back(), shots + "/r_" + printed.back().layout);
        // The exchange empties printed, dropping any earlier pages too, so a later call cannot
        // return this page again. The old pages live until the end of the statement, long enough
        // for printedText to read the last one.
        return printedText(context, std::exchange(printed, {}).back());
    }

    QString lastList()
    {
        // The list files are in code page 852 and must be decoded before accented letters can be
        // compared. Unlike lastPrint this takes nothing away, so two calls in a row read the same
        // file.
        return listed.isEmpty() ? QString() : decode(readFile(listed.back()), CodePage::Dos852);
    }

    int vouchers = 0;
};

TEST_F(Lists, EveryListOpensAndPrints)
{
    purchase("A", "A1", 100'000, Date(2026, 5, 4));
    // The three balances repeat the amounts of the purchase above and agree with each other:
    // 100'000 + 27'000 against 127'000.
    given<Karton>({{"511", 0, 100'000}, {"4661", 0, 27'000}, {"454", 0, 0, 127'000}});
    given<Tetel>({{"X26-00001", "", Date(2026, 1, 1), "Nyitás", "P0", "381", 500, "384", 500}});
    // The receipt of 1000 from December 2025 is the opening balance of the cash and bank lists,
    // and paying out 254 leaves 746. The 254 includes 54 of VAT, so the purchase lists split it
    // into 200, 54 and 254.
    for (const char* journal : {"np0", "nb0", "ns0", "nv0"})
        given<PartnerRow>({{.bbizszam = "S25-1", .bizkelt = Date(2025, 12, 1), .bevet = 1000},
                           {.bbizszam = "S26-1",
                            .bizkelt = march,
                            .jogcim = "KPAN",
                            .szoveg = "Papír",
                            .kiad = 254,
                            .osszeg = 254,
                            .afa = 54,
                            .fszsz = "514",
                            .szallito = "A"}},
                          journal);
    given<Folyo>({{"A", "1", "S26-1", "1", "S0", march, {}, {}, "454", "K", 0, 254}});

    // Each case holds a form, its arguments and the text its print must contain. afa_tet and
    // afa_t1 give thousands, so 100'000 and 27'000 print as 100 and 27, whereas afa_tsor gives the
    // full amounts. With purchases and no sales, the difference in afa_t1 is 0 - 27 = -27.
    const std::tuple<QString, QStringList, QString> cases[] = {
        {"listak", {"0"}, "Eredmény: -100 000"},
        {"listak", {"1"}, "127 000 127 000 127 000 127 000"},
        {"listak", {"3"}, "Nyitás 381 500 384 500"},
        {"nlista", {"A", "afa_tet"}, "Levonható 100 27"},
        {"nlista", {"A", "afa_tsor"}, "66. sor összesen 100 000 27 000"},
        {"nlista", {"A", "afa_t1"}, "Különbözet -27"},
        {"nlista", {"A", "afa_tszsz"}, "4661 Levonható ÁFA 27 000"},
        {"nlista", {"P", "kontir"}, "514 összesen 254"},
        {"nlista1", {"P", "pnaplo"}, "Papír 254 746"},
        {"nlista1", {"P", "pnaplo"}, "Mindösszesen 254 746"},
        {"nlista1", {"B", "bnaplo"}, "Nyitó egyenleg: 1 000"},
        {"nlista1", {"P", "bizony"}, "Kiadási pénztárbizonylat"},
        {"nlista1", {"P", "naplis"}, "S26-1 összesen 254 54"},
        {"nlista1", {"S", "naplis"}, "S26-1 összesen 200 54 254"},
        {"nlista1", {"S", "naplo"}, "Alfa Papír 200 54 254"},
        {"nlista1", {"S", "nyszall"}, "Alfa összesen 200 54 254"},
    };
    Driver ui(*this);
    for (const auto& [form, arguments, expected] : cases) {
        ui.open(form, Arguments(arguments));
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.press(form == "listak" ? "Legyűjtés" : form == "nlista" ? "Mehet" : "Rendben");
        EXPECT_THAT(lastPrint(), Prints(expected));
        // Not every form has to stay open after printing; one that does is closed here, before the
        // next case opens its own.
        if (ui.isOpen(form))
            ui.keys("<Esc>");
    }
    // This list is written to a text file and not printed as a page, so it is read with lastList.
    JournalLists{context, *listedHead(context, "P"), march, march}.biznyom({}, false);
    EXPECT_THAT(lastList(), Prints("Papír 254"));
    // The voucher's row gives the external number in the whole width of its field, so that every row's date,
    // text and amount stand in the same columns whatever the number's length, even when it is blank.
    const QStringList voucherRows = lastList().split("\r\n").filter(QRegularExpression("Papír +254"));
    // Without this check a filter that found no row would let the loop below pass with nothing
    // compared.
    ASSERT_THAT(voucherRows, Not(IsEmpty()));
    // 25 is the width of the external number and 10 that of the date, the rest being the gaps
    // around them, so the text begins at index 41 in every row.
    for (const QString& row : voucherRows)
        EXPECT_EQ(row.indexOf("Papír"), 1 + 25 + 2 + 10 + 3) << row.toStdString();
    // Mode 2 is started with the account number left blank, so it asks for one instead of
    // printing.
    ui.open("listak", {2});
    ui.press("Legyűjtés");
    EXPECT_THAT(said(), ElementsAre("Számlaszámot kérek!"));
    ui.keys("<Esc>");
    for (const int mode : {5, 6}) {
        ui.open("listak", {mode});
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Esc>");
    }
    ui.open("nlista1", {"S", "DEV"});
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.keys("<Esc>");
    said();
    ui.open("audit");
    EXPECT_THAT(ui.clipped(), IsEmpty());
}

TEST_F(Lists, TheOtherLayoutsPrintTheirRows)
{
    given<Karton>({{"381", 0, 700}, {"381", 3, 500}, {"384", 3, 0, 500}});
    const Xtetel correction{.bbizszam = "F26-0001",
                            .bizszam = "K1",
                            .bizkelt = march,
                            .szoveg = "Kerekítés",
                            .naplo = "F1",
                            .szsz = "454",
                            .tartozik = 3,
                            .eszsz = "969",
                            .kovetel = 3,
                            .szallito = "A",
                            .szlahiv = "A1"};
    given<Xtetel>({correction}, "ftetel1");
    for (const char* journal : {"nb0", "nv0"})
        given<PartnerRow>({{.bbizszam = "B26-1", .bizkelt = march, .bevet = 1000},
                           {.bbizszam = "B26-2", .bizkelt = march, .kiad = 300},
                           {.bbizszam = "B26-3",
                            .bizkelt = march + 2,
                            .szoveg = "Eladás",
                            .bevet = 50,
                            .osszeg = 127,
                            .afa = 27,
                            .fszsz = "911",
                            .vevo = "V"}},
                          journal);
    Driver ui(*this);
    ui.open("listak", {"1"});
    // With opening values asked for, periods 3 to 12 still take in the 700 of period 0: account
    // 381 shows 700, then 500, and ends on 1 200.
    ui.fill("Nyitó értékkel", "I");
    ui.fill("Időszak:", "3");
    ui.fill("-", "12");
    ui.press("Legyűjtés");
    EXPECT_THAT(lastPrint(), Prints("381 Pénztár 700 500 1 200 384 Elszámolási betétszámla 500 500"));
    ui.keys("<Esc>");
    ui.open("nlista1", {"B", "bnaplo"});
    // Without the items the list gives one line a day with a running balance: 1000 - 300 = 700 on
    // 10 March, then 700 + 50 = 750 on the 12th.
    ui.fill("Tételes", "N");
    ui.press("Rendben");
    EXPECT_THAT(lastPrint(), Prints("2026.03.10 1 000 300 700 2026.03.12 50 750"));
    ui.keys("<Esc>");
    ui.open("nlista1", {"V", "naplis"});
    ui.press("Rendben");
    EXPECT_THAT(lastPrint(), Prints("2026.03.12 B26-3 911 100 27 127"));
    ui.keys("<Esc>");
    printDoubleEntryJournal(context, nuse<Xtetel>(context, "ftetel1"), march, march);
    EXPECT_THAT(lastPrint(), Prints("K1 A A1 Kerekítés 454 3 969 3"));
}

TEST_F(Lists, TheListDialogPrintsTheGeneralJournalAndHandsTheOtherKindsOn)
{
    given<Xtetel>({{.bbizszam = "X26-0001",
                    .bizkelt = march,
                    .szoveg = "Átvezetés",
                    .naplo = "X0",
                    .szsz = "381",
                    .tartozik = 500,
                    .eszsz = "384",
                    .kovetel = 500}},
                  "xtetel");
    Driver ui(*this);
    ui.open("nlista", {"X", "tetel"});
    EXPECT_EQ(ui.caption(), "Vegyes napló lista");
    EXPECT_TRUE(ui.isShown("Időszak"));
    EXPECT_FALSE(ui.isShown("Tételes") || ui.isShown("Számlaszám"));
    ui.press("Mehet");
    EXPECT_THAT(lastPrint(), Prints("Átvezetés 381 500 384 500"));
    EXPECT_TRUE(ui.isOpen("nlista"));
    // The journal's single item is dated a day earlier. An interval without items prints no page
    // at all, not an empty one.
    printDoubleEntryJournal(context, nuse<Xtetel>(context, "xtetel"), march + 1, march + 1);
    EXPECT_THAT(printed, IsEmpty());
    ui.keys("<Esc>");

    ui.open("nlista", {"T", "btukor"});
    EXPECT_EQ(ui.caption(), "Befektetési tükör");
    EXPECT_EQ(ui.value("Év:"), QString::number(context.today().year() - 1));
    EXPECT_FALSE(ui.isShown("Időszak"));
    ui.fill("Év:", "2026");
    ui.press("Mehet");
    EXPECT_THAT(said(), IsEmpty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.back().layout, "trgy_btuk");
    printed.clear();
    ui.keys("<Esc>");

    // A journal letter without a caption of its own still opens the form, under the general
    // caption.
    ui.open("nlista", {"Q", "valami"});
    EXPECT_EQ(ui.caption(), "Napló lista");
    ui.keys("<Esc>");
    // By Enter from the months over the tick to "Mehet"; the month that makes no period takes the focus back,
    // both for the list and for the return's file.
    ui.open("nlista", {"A", "afa_t1"});
    // Each case gives the two months, the keys that start the work and the field that must get the
    // focus. A month outside 1 to 12 is at fault itself: 13 or 00 in the first field, 13 in the
    // second. When both are in range but reversed, as 05 to 04, the focus goes to the second.
    const std::tuple<const char*, const char*, const char*, const char*> periods[] = {
        {"13", "12", "<Enter><Enter><Enter>", "Időszak"},
        {"05", "04", "<Enter><Enter><Enter>", "-"},
        {"00", "04", "<Alt+X>", "Időszak"},
        {"01", "13", "<Alt+X>", "-"}};
    for (const auto& [first, last, start, wrong] : periods) {
        ui.focus("Időszak");
        ui.keys(QString(first) + "<Enter>" + last + start);
        EXPECT_THAT(said(), ElementsAre("Nincs ilyen időszak!")) << first << last << start;
        EXPECT_EQ(ui.focused(), wrong) << first << last << start;
    }
    EXPECT_THAT(printed, IsEmpty());
}

TEST_F(Lists, TheAssetPostingsPostOnlyTheBusinessYearAndListAnyOther)
{
    // Last year's books are closed in the spring of this one: the postings offer the calendar's year, which
    // a book of last year does not take; it is listed, not posted, and the tick is cleared.
    changeYear(context.today().year() - 1);
    Driver ui(*this);
    const QString thisYear = QString::number(context.today().year());
    for (const char* posting : {"akt_kont", "ecs_kont"}) {
        ui.open("nlista", {"T", posting});
        EXPECT_EQ(ui.value("Év:"), thisYear) << posting;
        ui.fill("Feladás", "I");
        ui.press("Mehet");
        EXPECT_EQ(said().value(0),
                  "Csak az aktuális év adatai adhatók fel! Váltson könyvelési évet ha az       " + thisYear
                      + "-et akarja feladni!")
            << posting;
        EXPECT_NE(ui.value("Feladás"), "I") << posting;
        ui.keys("<Esc>");
    }
    // Neither of the two refused postings left a row behind.
    EXPECT_EQ(nuse<Xtetel>(context, "etetel0").recordCount(), 0);
}

TEST_F(Lists, TheCardsByPeriodsAndByDatesEndOnTheTrialBalance)
{
    // The voucher number is made from the date, so the two items of 10 March belong to the same
    // voucher.
    const auto item = [](Date day, const char* debit, const char* credit, int amount) {
        return Tetel{.bbizszam = "X" + day.digits(),
                     .bizkelt = day,
                     .naplo = "X0",
                     .szsz = debit,
                     .tartozik = amount,
                     .eszsz = credit,
                     .kovetel = amount};
    };
    // The items include the cases that are easy to count wrongly: an opening item on 1 January, an
    // account posted against itself, and an item of January 2027 that falls in period 13.
    given<Tetel>({item({2026, 1, 1}, "381", "384", 5000), item({2026, 2, 3}, "381", "911", 1200),
                  item({2026, 3, 10}, "511", "454", 800), item({2026, 3, 10}, "454", "384", 800),
                  item({2026, 3, 12}, "381", "381", 40), item({2027, 1, 5}, "511", "454", 300)});
    {
        // The tables live just in this block, so they are gone before the trial balance and the
        // cards are read.
        ClosingTables tables{context};
        ASSERT_TRUE(closeMonth(tables, 13, Pairing::Skipped));
    }
    const auto balanceOf = [](const TrialLine& line) {
        return line.tnyit - line.knyit + line.tartozik - line.kovetel;
    };
    const auto totalOf = [](const AccountCard& card) {
        Money balance = card.nyito;
        // An item counts by what it does to the card's own account. The 40 posted from 381 to 381
        // adds to both sides and changes nothing, so 381 ends on 5000 + 1200 = 6200.
        for (const Tetel& item : card.items)
            balance += turnoverOn(card.szszam, item).balance();
        return balance;
    };
    const auto trial = trialBalance(context, {1, 13}, 8);
    ASSERT_EQ(trial.size(), 5);
    Turnover sides;
    for (const TrialLine& line : trial)
        sides += {line.tnyit + line.tartozik, line.knyit + line.kovetel};
    // The debits are 5000 + 1200 + 800 + 800 + 40 + 300 = 8140, and the credits must come to the
    // same.
    EXPECT_EQ(sides.tartozik, 8140);
    EXPECT_EQ(sides.balance(), 0);

    // The same year is taken by periods and then by two intervals of dates. Those begin after the
    // opening item and, in the last one, after February, so what came earlier has to arrive in
    // nyito for the totals to agree. They run into 2027 to include the item of period 13.
    const LedgerSelection selections[] = {
        {.idoszak1 = 1, .idoszak2 = 13},
        {.napi = true, .tol = {2026, 1, 2}, .ig = {2027, 5, 31}},
        {.napi = true, .tol = {2026, 3, 1}, .ig = {2027, 5, 31}},
    };
    for (const LedgerSelection& selection : selections) {
        const auto cards = accountCards(context, selection, "1", "99999999");
        // 911 moved in February and not later, so from 1 March it has no card and four are left.
        // 381 keeps its card because of the item of 12 March.
        ASSERT_EQ(cards.size(), selection.tol.month() == 3 ? 4 : 5) << selection.heading().toStdString();
        for (const AccountCard& card : cards) {
            const auto line = std::ranges::find(trial, card.szszam, &TrialLine::szszam);
            ASSERT_NE(line, trial.end());
            EXPECT_EQ(totalOf(card), balanceOf(*line))
                << card.szszam.toStdString() << " " << selection.heading().toStdString();
        }
    }
}

TEST_F(Lists, TheListsOfferTheLastPeriodClosedInARow)
{
    const auto closeOnly = [&](std::initializer_list<int> months) {
        ASSERT_TRUE(context.transact([&](Change& change) {
            // Every period is written, closed or not, so nothing remains of the months set by an
            // earlier call.
            for (const Row<Idoszak>& period : nuse<Idoszak>(context).rows())
                change.update(period, [&](Idoszak& row) {
                    row.zart = std::ranges::count(months, row.honap) > 0 ? "Z" : "";
                });
        }));
    };
    // Period 4 is open, so the row ends at 3 and the closed period 5 does not count.
    closeOnly({0, 1, 2, 3, 5});
    EXPECT_EQ(lastClosedPeriod(context), 3);
    // With period 0 open the row does not even begin, and the answer is 0 although 1 and 2 are
    // closed.
    closeOnly({1, 2});
    EXPECT_EQ(lastClosedPeriod(context), 0);
}

TEST_F(Lists, CardsCountEveryItemOnce)
{
    given<Karton>({{"511", 0, 1000}});
    // The opening 1000 exists twice, as the card's balance of period 0 and as item N1, and must be
    // counted once. For periods 1 to 12 the debits are 50 + 100 = 150 and the credits 20, so the
    // balance is 1000 + 150 - 20 = 1 130. Z1 is in period 13 and stays out.
    given<Tetel>({{"N1", "", Date(2026, 1, 1), "", "N0", "511", 1000},
                  {"X1", "", Date(2026, 3, 2), "", "X0", "511", 50, "511", 20},
                  {"Z1", "", Date(2027, 1, 5), "", "Z0", "511", 7}});
    purchase("A", "A1", 100);
    printAccountCards(context, {1, 12}, "511", "511", false);
    EXPECT_THAT(lastPrint(), Prints("511 összesen 150 20 1 130"));
    // For the single day the turnover is 100, but the balance still carries all that came before:
    // 1000 + 50 - 20 + 100 = 1 130.
    printAccountCards(context, {.napi = true, .tol = march, .ig = march}, "511", "511", true);
    EXPECT_THAT(lastPrint(), Prints("511 összesen 100 1 130"));
    printDailyTotals(context, {13, 13}, "511");
    EXPECT_THAT(lastPrint(), Prints("2027.01.05 7"));
    listAccountCards(context, {1, 12}, accountCards(context, {1, 12}, "511", "511"), true, true);
    EXPECT_THAT(lastList(), Prints("3.időszak egyenlege: 1 130"));
    purchase("A", "A2", 100);
    // The last value is the cost centre. The two purchases put 100 each on 612 and this item 5 on
    // 613, so the group 61 adds up to 205.
    given<Tetel>({{"X2", "", march, "", "X0", "512", 5, "381", 5, "613"}});
    listCostCentres(context, {1, 12}, 8, false);
    EXPECT_THAT(lastList(), Prints("613 512 5 0 5 61 összesen: 205 0 205 6 összesen:"));
}

TEST_F(Lists, TheVatReturnPagesItsSuppliersAndFindsLastYearsInvoice)
{
    changeYear(2025);
    // Last year's invoice is stored as two vouchers with the same number, and the return has to
    // give their sum, 3000 + 1000 = 4000.
    purchase("B", "REGI", 3000, Date(2025, 12, 1));
    purchase("B", "REGI", 1000, Date(2025, 12, 1));
    changeYear(2026);
    // 37 invoices are one more than a page of the return holds, so the last one starts page 0002.
    // The further 1000 below belongs to the same A37 and makes its base 11000.
    for (int number = 1; number <= 37; ++number)
        purchase("A", "A" + zeroPadded(number, 2), 10'000);
    purchase("A", "A37", 1000);
    // The correction names the invoice it corrects in its text, and that invoice is found in the
    // book of 2025.
    purchase("B", "J1", -1000, march, "REGI");
    // Dated in January 2027, so it must not reach the return for months 1 to 3. Without it the
    // base is 370'000 + 1000 - 1000 = 370'000 and the VAT 99'900, which is 370 and 100 in
    // thousands.
    purchase("B", "KESO", 900'000, Date(2027, 1, 5));
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Ceg>(context).at(1), [](Ceg& firm) {
            // The file is named after the firm: the slash, the blanks and the full stop drop out
            // while the & stays, which gives KisNagy&Tsa.
            firm.cégnév = "Kis/Nagy & Tsa.";
            firm.bankszama = "99900000-12345678";
        });
    }));
    // The first eight digits of the account number must be found among the banks. They are not
    // there yet, so the return is refused with a message.
    EXPECT_FALSE(context.attempt([&] { writeLedgerVatReturn(context, {2026, 1, 3}, false); }));
    EXPECT_THAT(said(), ElementsAre("Nem találom a bank törzsben a 99900000 kódot! Vigye fel!"));

    given<Bankok>({{"99900000", "Próba Bank"}});
    // /dev/null is not a folder, so nothing can be created under it and the file has to go to the
    // program folder instead.
    setLocalParameter("ADATC", "/dev/null/sehol");
    writeLedgerVatReturn(context, {2026, 1, 3}, false);
    // After the firm's name come the two digits of the year with 65, then the first and the last
    // month, as in 2665 and 0103.
    const QString path = joinPath(context.programpath, "KisNagy&Tsa_2665_0103.xml");
    ASSERT_THAT(said(), ElementsAre(path + " kész!"));
    const auto fields = readXml(path);
    // The rest of the account number is filled with zeros to sixteen digits, and the & in the
    // supplier's name comes out as "és". The 38 counts the 37 invoices of A and the correction,
    // with A37 counted once though it has two vouchers.
    const std::pair<const char*, const char*> expected[] = {
        {"0A0001G002A", "1234567800000000"},
        // The office's telephone, as the first start took it.
        {"0A0001E009A", "1/234-5678"},
        {"0C0001C0066BA", "370"},
        {"0C0001C0066CA", "100"},
        {"0F0001D0105CA", "38"},
        {"0B0002B005A", "Alfa és <Fia>"},
        {"0B0002C0001CA", "11000"},
        {"0C0001C0001FA", "4000"},
        {"0C0001C0002CA", "REGI"},
    };
    // The count is asserted first, so that a missing code is not looked up and a code written
    // twice is noticed.
    for (const auto& [code, value] : expected) {
        ASSERT_EQ(fields.count(code), 1) << code;
        EXPECT_EQ(fields.find(code)->second, value) << code;
    }
    printVatList(context, "afa_t1", {2026, 1, 3}, false);
    EXPECT_THAT(lastPrint(), Prints("L 66 27 %-os kulcs alá tartozó belföldi beszerzés 370 100"));
}

TEST_F(Lists, BeforeJuly2020OnlyLargeInvoicesAreReportedInThousands)
{
    changeYear(2020);
    // The return looks the bank up by the start of the firm's account number, so its row has to be
    // stored before the call.
    given<Bankok>({{"11700000", "Próba Bank"}});
    // N1 is over the limit with 1'500'000 from two vouchers. KICSI is left out of the reported
    // amounts, so the base is 1500 + 2000 = 3500 and the VAT 405 + 540 = 945.
    purchase("A", "N1", 1'000'000, Date(2020, 5, 4));
    purchase("A", "N1", 500'000, Date(2020, 5, 4));
    purchase("A", "KICSI", 100'000, Date(2020, 5, 6));
    purchase("B", "N2", 2'000'000, Date(2020, 6, 30));
    writeLedgerVatReturn(context, {2020, 4, 6}, false);
    const QStringList told = said();
    ASSERT_EQ(told.size(), 1);
    ASSERT_TRUE(told[0].endsWith("_2065_0406.xml kész!")) << told[0].toStdString();
    // The message is the path followed by a blank and "kész!", six characters in all, so cutting
    // those off leaves the path.
    const auto fields = readXml(told[0].chopped(6));
    // Each supplier has a section that numbers its pages and rows from one again, so the code of
    // the first row occurs twice.
    EXPECT_EQ(fields.count("0B0001C0001AA"), 2);
    const std::pair<const char*, const char*> expected[] = {
        {"0F0001D0105BA", "2"},   {"0F0001D0105CA", "3"}, {"0F0001D0105DA", "3500"},
        {"0F0001D0105EA", "945"}, {"0A0001E0004BA", "2"}, {"0A0001E0004CA", "1500"},
        {"0A0001E0004DA", "405"}, {"0A0001F006A", "H"},   {"0A0001G002A", "2000000400000000"},
    };
    for (const auto& [code, value] : expected)
        EXPECT_EQ(fields.find(code) == fields.end() ? "-" : fields.find(code)->second, value) << code;
}

TEST_F(Lists, OnAFullDiskTheVatReturnGoesToTheCurrentFolderAndTheEarlierFileStaysWhole)
{
    FullDisk disk;
    given<Bankok>({{"11700000", "Próba Bank"}});
    purchase("A", "A1", 10'000);
    setLocalParameter("ADATC", disk.path());
    const QString name = "MintaKft_2665_0103.xml";
    writeLedgerVatReturn(context, {2026, 1, 3}, false);
    ASSERT_THAT(said(), ElementsAre(disk / name + " kész!"));
    // Kept to compare byte for byte after the writes that fail.
    const QByteArray earlier = readFile(disk / name);

    purchase("A", "A2", 20'000);
    if (!disk.isMounted())
        GTEST_SKIP() << "without a file system of its own every folder is full";
    disk.fill();
    writeLedgerVatReturn(context, {2026, 1, 3}, false);
    const QString current = joinPath(context.programpath, name);
    EXPECT_THAT(said(), ElementsAre(current + " kész!"));
    EXPECT_EQ(readFile(disk / name).toStdString(), earlier.toStdString());
    // No partly written or temporary file may remain beside the earlier one.
    EXPECT_EQ(filesIn(disk.path()), QStringList{name});
    EXPECT_EQ(readXml(current).find("0B0001C0002AA")->second, "A2");

    // Nor can the current folder take it: each file is named, with why it was not written.
    removeFile(current);
    // A folder under the name of the file blocks the second place as well, so the message has to
    // name both paths, each with its own reason.
    makeFolder(current);
    writeLedgerVatReturn(context, {2026, 1, 3}, false);
    EXPECT_THAT(said(),
                ElementsAre("XML létrehozási hiba\nNem sikerült az írás: " + disk / name + "\n" + disk.refusal()
                            + "\nNem sikerült az írás: " + current + "\nEzen a néven könyvtár áll."));
    disk.empty();
    EXPECT_EQ(readFile(disk / name).toStdString(), earlier.toStdString());
}

TEST_F(Lists, MissingInputStopsTheFilesBeforeAnythingIsWritten)
{
    given<Bankok>({{"11700000", "Próba Bank"}});
    purchase("A", "A1", 10'000);
    const QString vatReturn = joinPath(context.programpath, "Próba_2665_0103.xml");
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Ceg>(context).at(1), [](Ceg& firm) { firm.cégnév = "Próba"; });
    }));
    // Both places are made impossible: the program folder has a folder under the file's name, and
    // the path set next leads through /dev/null.
    makeFolder(vatReturn);
    setLocalParameter("ADATC", "/dev/null/sehol");
    writeLedgerVatReturn(context, {2026, 1, 3}, false);
    EXPECT_THAT(said(),
                ElementsAre("XML létrehozási hiba\nNem sikerült az írás: /dev/null/sehol/Próba_2665_0103.xml\n"
                            "A fájl nem található.\nNem sikerült az írás: "
                            + vatReturn + "\nEzen a néven könyvtár áll."));
    // The folder in the way is reported, not removed.
    EXPECT_TRUE(folderExists(vatReturn));

    // Both text lists need this file. Each stops with a message of its own, and neither leaves a
    // list file behind.
    removeFile(joinPath(context.programpath, "printers.mem"));
    EXPECT_FALSE(context.attempt([&] {
        JournalLists{context, *listedHead(context, "P"), march, march}.biznyom({}, false);
    }));
    EXPECT_THAT(said(), ElementsAre("Nincs meg a printer vezérlő!"));
    EXPECT_FALSE(fileExists(joinPath(context.programpath, "bizony.lst")));
    EXPECT_FALSE(context.attempt([&] {
        listAccountCards(context, {1, 12}, accountCards(context, {1, 12}, "511", "511"), false, false);
    }));
    EXPECT_THAT(said(), ElementsAre("Nem találom a printervezérlő filet!"));
    EXPECT_FALSE(fileExists(joinPath(context.programpath, "kartlis.lst")));

    ASSERT_TRUE(context.transact([&](Change& change) {
        change.drop(nuse<Afa65>(context, vatReturnTable(context), Access::Exclusive));
    }));
    Driver ui(*this);
    // Without the VAT table the form still opens and names the table; writing the return, further
    // down, is refused.
    ui.open("nlista", {"A", "afa_tet"});
    EXPECT_TRUE(ui.isOpen("nlista"));
    EXPECT_TRUE(said().value(0).endsWith("afa65_26.dbf adattáblát!"));
    ui.keys("<Esc>");
    EXPECT_FALSE(context.attempt([&] { writeLedgerVatReturn(context, {2026, 1, 3}, false); }));
    EXPECT_TRUE(said().value(0).endsWith("afa65_26.dbf adattáblát!"));
    // The path ending in .xml that was made above is a folder, and filesIn gives just files.
    EXPECT_THAT(filesIn(context.programpath).filter(".xml"), IsEmpty());
}

TEST_F(Lists, AMissingTableKeepsTheListFormsShut)
{
    Driver ui(*this);
    const auto drop = [&](const Table& table) {
        ASSERT_TRUE(context.transact([&](Change& change) { change.drop(table); }));
    };
    // nlista needs this table and stays shut, while nlista1 opens without it until folyo_z is
    // dropped too.
    drop(nuse<Jogcim>(context, Access::Exclusive));
    ui.open("nlista", {"A", "afa_tet"});
    EXPECT_FALSE(ui.isOpen("nlista"));
    EXPECT_TRUE(said().value(0).endsWith("jogcim.dbf adattáblát!"));
    ui.open("nlista1", {"S", "nyszall"});
    EXPECT_TRUE(ui.isOpen("nlista1"));
    ui.keys("<Esc>");

    drop(nuse<Folyo>(context, "folyo_z", Access::Exclusive));
    ui.open("nlista1", {"S", "nyszall"});
    EXPECT_FALSE(ui.isOpen("nlista1"));
    EXPECT_TRUE(said().value(0).endsWith("folyo_z.dbf adattáblát!"));

    drop(nuse<Karton>(context, Access::Exclusive));
    for (const char* form : {"listak", "vez_inf", "audit"}) {
        ui.open(form, {2});
        EXPECT_FALSE(ui.isOpen(form));
        EXPECT_TRUE(said().value(0).endsWith("karton.dbf adattáblát!")) << form;
    }
}

TEST_F(Lists, TheAuditFileCountsWhatItHolds)
{
    purchase("A", "A1", 1000);
    purchase("A", "A2", 2000, Date(2026, 9, 1));
    purchase("A", "TOROLT", 3000);
    // A purchase stores two rows, so the last two records are the whole invoice TOROLT. The second
    // call relies on a removed row still being counted, for otherwise recordCount() - 1 would hit
    // a row of A2.
    ASSERT_TRUE(context.transact([&](Change& change) {
        const auto tetel = nuse<Tetel>(context);
        change.remove(tetel, tetel.recordCount());
        change.remove(tetel, tetel.recordCount() - 1);
    }));
    ASSERT_TRUE(context.transact([&](Change& change) {
        change.update(*nuse<Fejek>(context).at(1), [](Fejek& head) { head.neve = "  Elszámolási bank"; });
        change.update(*nuse<Ceg>(context).at(1),
                      [](Ceg& firm) { firm.utca1 = " Fő", firm.város = "Budapest"; });
        change.update(*nuse<Szallito>(context).at(1),
                      [](Szallito& supplier) { supplier.adoszama = "12345678-2-41"; });
    }));
    // An empty result means there were no findings; the path of the finished file is in the
    // message. Of the two invoices left, A2 is of September, so the file holds just the two rows
    // of A1.
    EXPECT_FALSE(exportAudit(context, march, march, {}));
    const auto elements = readXml(said().value(0).chopped(6));
    // A journal's name goes without the blanks around it.
    const Fejek head = nuse<Fejek>(context).at(1)->fields;
    EXPECT_EQ(std::ranges::count(elements | std::views::values, head.naplo + head.bkod + " Elszámolási bank"),
              1);
    EXPECT_EQ(elements.find("KozterNev")->second, "Fő");
    // The town is the one value that keeps the whole width of its field.
    EXPECT_EQ(elements.find("Telepules")->second, QString("Budapest").leftJustified(30));
    // A partner's tax number goes as its record holds it, with the blanks that fill its field.
    const auto [taxFirst, taxLast] = elements.equal_range("Adoszam");
    EXPECT_EQ(
        std::ranges::count(std::ranges::subrange(taxFirst, taxLast) | std::views::values, "12345678-2-41  "),
        1);
    EXPECT_EQ(elements.count("Tet"), 2);
    EXPECT_EQ(elements.lower_bound("FkTetelek")->second, "2");
    EXPECT_EQ(std::next(elements.lower_bound("AfaAlap"))->second, "1000");
    const auto tets = elements.count("Tet"), vouchers = elements.count("Biz");
    // The same element names also occur inside the items and vouchers: a Partner and a Rogzito in
    // each Tet, a Naplo and an Idoszak in each Biz. The third value is subtracted because the
    // stored count covers just the entries of the list itself.
    const std::tuple<const char*, const char*, std::size_t> lists[] = {
        {"Naplok", "Naplo", vouchers},  {"Idoszakok", "Idoszak", vouchers}, {"Szamlaszamok", "Szamlaszam", 0},
        {"Partnerek", "Partner", tets}, {"Rogzitok", "Rogzito", tets},      {"FkBizonylatok", "Biz", 0},
    };
    for (const auto& [count, element, inItems] : lists)
        EXPECT_EQ(elements.lower_bound(count)->second.toInt(), elements.count(element) - inItems) << count;

    // Two faults on purpose. The first voucher lacks the row that debits its VAT, so 100 stands
    // against 127; the second uses an account, 999, that the chart does not have.
    given<Tetel>(
        {{"S26-0", "", march, "", "S0", "511", 100, "454", 127, {}, {}, 27, "L", "T"},
         {.bbizszam = "X26-1", .bizkelt = march, .naplo = "X0", .szsz = "999", .tartozik = 5, .kovetel = 5}});
    const auto findings = exportAudit(context, march, march, {});
    ASSERT_TRUE(findings);
    EXPECT_THAT(readTextFile(*findings), Prints("S26-0 Követel <> Tartozik"));
    // The unknown account as the item stores it, in the whole width of its field.
    EXPECT_TRUE(readTextFile(*findings).contains("Nincs meg a X26-1-on lévő fők.szám999     \r\n"));
    said();
    // A relative folder is taken from the program folder, as the message shows, and is not created
    // when it does not exist.
    EXPECT_FALSE(context.attempt([&] { exportAudit(context, march, march, "nincs"); }));
    EXPECT_THAT(said(), ElementsAre("XML létrehozási hiba\nNem írható a könyvtár: "
                                    + joinPath(context.programpath, "nincs")));
}

TEST_F(Lists, OnAFullDiskTheAuditFileKeepsTheEarlierOneAndNamesIt)
{
    FullDisk disk;
    purchase("A", "A1", 1000);
    EXPECT_FALSE(exportAudit(context, march, march, disk.path()));
    const QString path = said().value(0).chopped(6);
    ASSERT_EQ(folderOf(path), disk.path());
    const QByteArray earlier = readFile(path);

    purchase("A", "A2", 2000);
    disk.fill();
    // Unlike the VAT return, the export does not turn to another folder: the call fails, and the
    // earlier file has to stay as it was.
    EXPECT_FALSE(context.attempt([&] { exportAudit(context, march, march, disk.path()); }));
    disk.empty();
    EXPECT_THAT(said(),
                ElementsAre("XML létrehozási hiba\nNem sikerült az írás: " + path + "\n" + disk.refusal()));
    EXPECT_EQ(readFile(path).toStdString(), earlier.toStdString());
    EXPECT_EQ(filesIn(disk.path()), QStringList{fileNameOf(path)});
}

TEST_F(Lists, CurrencyVatIsPostedOnceForEachInvoice)
{
    const auto row = [](const char* supplier, int base) {
        return PartnerRow{.bizszam = "INVOICE-2026-000000001",
                          .bizkelt = march,
                          .osszeg = base,
                          .fszsz = "814",
                          .szallito = supplier};
    };
    // A and B use the same invoice number, so supplier and number together make an invoice. A's
    // two rows become one voucher of 1001 with 270.27 of VAT posted as 270, and B's row another of
    // 2000 with 540.
    given<PartnerRow>({row("A", 1000), row("A", 1), row("B", 2000)}, "ns0");
    EXPECT_EQ(currencyPurchaseAccount(context), "");
    const JournalLists journal{context, *listedHead(context, "S"), march, march};
    // Without the file of accounts nothing may be posted, not even in part.
    EXPECT_FALSE(context.attempt([&] { postCurrencyVat(journal, "8"); }));
    EXPECT_EQ(nuse<Xtetel>(context, "xtetel").recordCount(), 0);
    writeFile(joinPath(context.torzspath, "dev_afa.ini"),
              "[Defaults]\nafaszamla_T=4661\nafaszamla_K=4671\nafa_S=27\n");
    EXPECT_TRUE(postCurrencyVat(journal, "8"));
    // All invoices were posted by the call before, so the second one finds nothing left and must
    // not post them again.
    EXPECT_FALSE(postCurrencyVat(journal, "8"));
    EXPECT_THAT(said(), ElementsAre("Nincs meg az dev_afa.ini", "Nincs meg az dev_afa.ini",
                                    "Kész  2 bizonylat a vegyes naplóban!", "Nincs könyveletlen tétel!"));
    EXPECT_THAT(
        lines(nuse<Xtetel>(context, "xtetel"), {"bbizszam", "szsz", "tartozik"}),
        ElementsAre("X26-00001|4661|270", "X26-00001|814|1001", "X26-00002|4661|540", "X26-00002|814|2000"));
}

TEST_F(Lists, ACreditCorrectionSettlesAnInvoiceWithinTheDaysAllowed)
{
    given<PartnerRow>({{.bbizszam = "S26-1", .bizkelt = march, .osszeg = 100, .szallito = "A"}}, "ns0");
    // The correction F26-1 raises the invoice from 100 to 101, and the payment of 101 comes a day
    // later. With one day allowed the invoice counts as settled; with none the payment is late and
    // the invoice is listed.
    given<Folyo>({{"A", "1", "S26-1", "1", "S0", march, {}, {}, "454", "K", 100, 100},
                  {"A", "1", "B26-1", "", "B0", march + 1, {}, {}, "454", "T", 101, 0},
                  {"A", "1", "F26-1", "", "F0", march, {}, {}, "454", "K", 0, 1}});
    printUnsettledInvoices(context, march, march, 1);
    EXPECT_THAT(printed, IsEmpty());
    printUnsettledInvoices(context, march, march, 0);
    EXPECT_EQ(printed.size(), 1);
    printed.clear();

    // Last year's journal is not there: the user hears of it once, and this year's invoices are still listed.
    given<Folyo>({{"A", "2", "S25-1", "2", "S0", Date(2025, 5, 1), {}, {}, "454", "K", 0, 50},
                  {"A", "3", "S25-2", "3", "S0", Date(2025, 6, 1), {}, {}, "454", "K", 0, 70}});
    printUnsettledInvoices(context, Date(2025, 1, 1), march, 0);
    const QStringList told = said();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].endsWith("2025/ns0.dbf adattáblát!")) << told[0].toStdString();
    // Two invoices of 2025 need the same absent journal, yet it is reported once.
    EXPECT_EQ(told.filter("adattáblát").size(), 1);
    EXPECT_THAT(lastPrint(), Prints("S26-1"));
}

TEST_F(Lists, TheThresholdListOpensItsSavedQuery)
{
    // A's two invoices carry 54 000 of VAT each, 108 000 together, and both are listed. B has the
    // same invoice just once and is left out, so the supplier's total decides and not the single
    // invoice.
    purchase("A", "A1", 200'000);
    purchase("A", "A2", 200'000);
    purchase("B", "B1", 200'000);
    Driver ui(*this);
    ui.open("nlista", {"S", "100eFt"});
    ui.press("Mehet");
    EXPECT_THAT(said(), IsEmpty());
    // The form does not print by itself; it hands over to the query form, where "Kész" makes the
    // page.
    ASSERT_TRUE(ui.isOpen("leker"));
    ui.press("Kész");
    ASSERT_EQ(printed.size(), 1);
    const QString shown = lastPrint();
    EXPECT_THAT(
        shown,
        Prints("Alfa & <Fia> 11111111-2-11 S26-000001 A1 2026.03.10 254 000 200 000 54 000 S26-000002 A2"));
    EXPECT_FALSE(shown.contains("B1"));
}

TEST_F(Lists, ChartsAreInThousands)
{
    // 1500 rounds to 2 thousand in the turnover and 1499 to 1 in the arrears, where 31 days puts
    // it among those over 30. The second row, marked S, adds its 9000 to neither.
    given<Szamlak>({{"V", march, context.today() - 31, 1500, 1499}, {"V", march, march, 9000, 9000, "S"}});
    given<Iktat>({{"A", Date(2026, 2, 1), march, 4000}});
    // A missing result reads "-", so it cannot be taken for the empty text that code 099 returns.
    const auto data = [&](const Grafikon& chart) {
        return chartData(context, chart, Date(2026, 1, 1), march).value_or("-");
    };
    EXPECT_EQ(data({"003", 2}), "Szállító\tForgalom\r\nAlfa\t4\r\n");
    EXPECT_EQ(data({"007", 3}), "Hónap\tVevő\tSzállító\r\n'2026.02\t0\t4\r\n'2026.03\t2\t0\r\n");
    EXPECT_EQ(data({"009", 2}), "Napok\tHátralék\r\n> 30\t1\r\n");

    // Any other code stores the result accounts' balances, one column by period and account, for the browser.
    given<Karton>({{"511", 3, 1'000, 0},
                   {"512", 3, 500, 200},
                   {"9113", 3, 0, 2'000},
                   {"381", 3, 7, 0},
                   {"811", 4, 0, 50}});
    EXPECT_EQ(data({"099", 2}), "");
    // Accounts are joined by their first two digits and give debit less credit: 511 and 512 make
    // 1000 + 500 - 200 = 1300 on 51. 381 is not a result account and is left out.
    const QStringList balances{"51|3|1300", "91|3|-2000", "81|4|-50"};
    EXPECT_THAT(lines(nuse<EredmenyEgyenleg>(context), {"szszam", "idoszak", "egyenleg"}),
                ElementsAreArray(balances));
    EXPECT_TRUE(QFile::exists(joinPath(context.programpath, "query2.dbf")));
    ASSERT_EQ(user.tables.size(), 1);
    EXPECT_THAT(lines(user.tables[0], {"szszam", "idoszak", "egyenleg"}), ElementsAreArray(balances));
    Driver ui(*this);
    ui.open("vez_inf");
    ui.press("Leválogat");
    // The invoice's customer V has no record yet, so nothing is found; after the row below is
    // stored, the same button finds it.
    EXPECT_THAT(said(), ElementsAre("Nem találtam rekordot."));
    given<Vevo>({{.vkod = "V", .vneve = "Vevő Bt.", .rneve = "Vevő"}});
    ui.press("Leválogat");
    ui.press("Nyomtatás");
    EXPECT_THAT(lastPrint(), Prints("Vevők hátraléka"));
}

} // namespace
} // namespace talvoro::test
