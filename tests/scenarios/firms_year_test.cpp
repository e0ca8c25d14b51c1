#include "closing/rules/closing.h"
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/karton.h"
#include "rows/tetel.h"
#include "rows/xtetel.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/office/office.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The year of a small trading firm, from its first day in the office to the opening of the next year, worked
/// by the bookkeeper through the menus and forms of a fresh installation. Every expected figure is worked out
/// by hand from the vouchers typed here; none is read back from the program first.
struct FirmsYear : testing::Test, Office {
    FirmsYear() : Office({addAllEntries})
    {
        ui.desk().setMenu(mainMenuPads(context));
        keepPrintouts(*this);
    }

    /// The table's rows as "field|field|...".
    QStringList rowsOf(const QString& table, const QString& fields)
    {
        return lines(nuse(context, *context.dictionary.describing(table), table), fields.split(u' '));
    }

    /// Each account's closing balance on the cards up to `month`, debit positive, as "account|balance".
    QStringList balancesTo(int month)
    {
        std::map<QString, Money> balances;
        for (const Row<Karton>& card : nuse<Karton>(context).rows())
            if (card->idoszak <= month)
                balances[card->szszam] += card->tartozik - card->kovetel;
        QStringList shown;
        for (const auto& [account, balance] : balances)
            if (!balance.isZero())
                shown << account + "|" + balance.text();
        return shown;
    }

    /// The rows of a return file in the program's folder that carry one of the codes, in the file's order, as
    /// "code=value" without the blanks that fill a value up.
    QStringList returnRows(const QString& file, const QStringList& codes)
    {
        QStringList rows;
        for (const QString& row : decode(readFile(folder / file)).split("\r\n"))
            if (codes.contains(row.section(u'=', 0, 0)))
                rows << row.trimmed();
        return rows;
    }

    /// A list's window may stay open after printing; the bookkeeper closes it.
    void closeIfOpen(const char* form)
    {
        if (ui.isOpen(form))
            ui.keys("<Esc>");
    }

    /// Closes the windows that a walk has left open, as the bookkeeper does before turning to other work.
    void closeWindows()
    {
        while (a_form* form = ui.desk().activeForm()) {
            ui.keys("<Esc>");
            if (ui.desk().activeForm() == form) {
                ADD_FAILURE() << "Esc leaves " << form->objectName().toStdString() << " open";
                return;
            }
        }
    }

    /// The text of every page that the walk prints.
    QString printedBy(const std::function<void()>& walk)
    {
        const std::size_t before = printed.size();
        walk();
        QString text;
        for (std::size_t page = before; page < printed.size(); ++page)
            text += printedText(context, printed[page]);
        return text;
    }

    /// Creates the client and makes its first business year current.
    void newClient(const QString& name, int firstYear)
    {
        ui.menu("Cég", "Ügyfél és év választás");
        ui.press("Új ügyfél");
        ui.keys(name + "<Enter>");
        ui.fill("Első üzleti év", QString::number(firstYear));
        ui.press("Rendben");
        ASSERT_EQ(context.year(), firstYear);
        ASSERT_EQ(stored<Ceg>().at(0).cégnév, name);
    }

    /// Opens the year after the current one of the client Évkönyv Kft. and chooses it.
    void openNextYear()
    {
        const int next = context.year() + 1;
        ui.menu("Zárások", "Éves nyitás");
        EXPECT_THAT(said(), ElementsAre(QString("A %1 év nyitása indulhat?").arg(next), "Nyitás kész!"));
        ui.menu("Cég", "Ügyfél és év választás");
        ui.keys("évk<Enter>");
        ui.fill("Üzleti év", QString::number(next));
        ui.press("Rendben");
        ASSERT_EQ(context.year(), next);
        ASSERT_EQ(stored<Ceg>().at(0).cégnév, "Évkönyv Kft.");
    }

    /// A new employee on the pay card ("Bér > Karton"), with what the monthly return needs of them, taken on
    /// on 2 September 2024, and a year's card of a monthly wage on 20 days of leave; the year's card is left
    /// open.
    void hire(const QString& card, const QString& taxNumber, const QString& socialSecurity, const QString& wage)
    {
        ui.keys("<Ins>" + card + "<Enter><Enter><Enter>");
        ui.fill("Adószáma", taxNumber);
        ui.fill("TAJ száma", socialSecurity);
        ui.fill("Belépett", "2024.09.02");
        ui.fill("Bizt.kezdete", "2024.09.02");
        ui.keys("<PgDown><Alt+A>b");
        ASSERT_TRUE(ui.isOpen("szem_ev"));
        ui.keys("<Enter><Enter>20<Enter>" + wage + "<Enter><PgDown>");
    }

    /// A new row of the customer or supplier list ("Vevőtörzs", "Szállítótörzs") for one of the two partners,
    /// with some more of its boxes filled.
    void addPartner(const char* list, const QString& code,
                    const std::vector<std::pair<QString, QString>>& boxes)
    {
        static const std::map<QString, QString> typed{
            {"alfa", "Alfa Kft.<Enter>Alfa<Enter>1052<Enter>Budapest"},
            {"beta", "Béta Zrt.<Enter>Béta<Enter>6720<Enter>Szeged"}};
        ui.menu("Törzsek", list);
        ui.keys("<Ins>" + code + "<Enter>" + typed.at(code));
        for (const auto& [box, text] : boxes)
            ui.fill(box, text);
        ui.keys("<PgDown><Esc>");
    }

    /// The VAT return's XML needs the firm's tax number and its bank account, whose bank must be known.
    void enterTaxNumberAndBank()
    {
        ui.menu("Cég", "Cég törzsadatok");
        ui.fill("Adószám", "12345676203");
        ui.fill("Bankszámlaszám", "11700000-12345678");
        ui.press("Rendben");
        ui.menu("Törzsek", "Bankok");
        ui.keys("<Ins>11700000<Enter>Próba Bank<PgDown><Esc>");
    }

    /// Presses "XML" on the open VAT list and reads the return, whose name ends in `ending`.
    QString writtenVatReturn(const QString& ending)
    {
        ui.press("XML");
        const QString returned = said().value(0);
        ui.keys("<Esc>");
        EXPECT_TRUE(returned.endsWith(ending + " kész!")) << returned.toStdString();
        return returned.endsWith(" kész!") ? QString::fromUtf8(readFile(returned.chopped(6))) : QString();
    }

    /// Each field of the VAT return holds its value.
    static void expectReturnFields(const QString& form, const std::vector<std::pair<QString, QString>>& fields)
    {
        for (const auto& [field, value] : fields)
            EXPECT_TRUE(form.contains(QString("eazon=\"%1\">%2<").arg(field, value))) << field.toStdString();
    }

    /// The trial balance of the periods closed so far, as printed.
    QString trialBalance()
    {
        return printedBy([this] {
            ui.menu("Listák", "Főkönyvi kivonat");
            ui.press("Legyűjtés");
            closeIfOpen("listak");
        });
    }

    /// Undoing every posting and posting everything again, up to `month`, gives the same cards.
    void expectRepostingKeepsTheCards(int month)
    {
        const QStringList cards = rowsOf("karton", "szszam idoszak tartozik kovetel");
        ui.menu("Zárások", "Könyvelés vissza");
        EXPECT_THAT(said(), ElementsAre("Minden vissza van könyvelve!"));
        postAndClose(month);
        EXPECT_EQ(rowsOf("karton", "szszam idoszak tartozik kovetel"), cards);
    }

    /// Debits and credits of the posted items.
    std::pair<Money, Money> postedSides()
    {
        std::pair<Money, Money> sides;
        for (const Row<Tetel>& item : nuse<Tetel>(context).rows()) {
            sides.first += item->tartozik;
            sides.second += item->kovetel;
        }
        return sides;
    }

    /// Posts every journal again and closes the months up to `month`, without looking at the cards.
    void postAndClose(int month)
    {
        ui.menu("Zárások", "Újra könyvelés");
        const QStringList posted = said();
        EXPECT_TRUE(posted.size() == 1 && posted[0].startsWith("Újra könyvelés kész!"))
            << posted.join(", ").toStdString();
        user.willAnswer({Answer::No});
        ui.menu("Zárások", "Havi zárás");
        ui.fill("Hányadik hónap", QString::number(month));
        ui.press("Mehet");
        ui.press("Kilép");
        EXPECT_THAT(said(), ElementsAre("Havi zárás kész!\nKarton szemlét kér?"));
    }

    /// The "Folyószámla - főkönyv" check of the customers' and the suppliers' accounts finds nothing.
    void expectCurrentAccountsAgree()
    {
        for (const char* account : {"311", "454"}) {
            user.tables.clear();
            ui.menu("Zárások", "Logikai ellenőrzés");
            ui.fill("Főkönyviszám", account);
            ui.press("Rendben");
            EXPECT_THAT(said(), IsEmpty()) << account;
            ASSERT_EQ(user.tables.size(), 2U) << account;
            for (const Table& findings : user.tables)
                EXPECT_EQ(findings.recordCount(), 0) << account;
            closeWindows();
        }
    }

    Driver ui{*this};
};

TEST_F(FirmsYear, FromTheOpeningBalancesToTheNextYear)
{
    // The firm comes to the office at the end of 2024: its client is created in that year, so that the
    // statements of 2025 have a previous year to compare with, and 2025 is opened from there.
    ASSERT_NO_FATAL_FAILURE(newClient("Évkönyv Kft.", 2024));
    ASSERT_NO_FATAL_FAILURE(openNextYear());
    ASSERT_EQ(context.year(), 2025);

    // The opening balances of the balance sheet of 31 December 2024, each against the opening account 491:
    //   384 bank 5 000 000 and 381 cash 200 000 on the debit side;
    //   411 subscribed capital 3 000 000 and 413 retained earnings 2 200 000 on the credit side.
    // Each line is booked on both its sides, so the debits and the credits both come to the sum of the four
    // lines, 10 400 000; 491 takes 5 200 000 on either side and ends at nothing.
    user.willAnswer({Answer::No});
    ui.menu("Főkönyv", "Nyitó napló");
    EXPECT_THAT(said(), ElementsAre("Előző évet átfordítsam?"));
    // A line ends at its credit amount; "Új sor" opens the next at its text, which stays.
    ui.keys("NY1<Enter>01.01<Enter>Nyitó egyenlegek<Enter>384<Enter>5000000<Enter>491<Enter><Enter><Enter>");
    ui.keys("<Enter>381<Enter>200000<Enter>491<Enter><Enter><Enter>");
    ui.keys("<Enter>491<Enter>3000000<Enter>411<Enter><Enter><Enter>");
    ui.keys("<Enter>491<Enter>2200000<Enter>413<Enter><Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    ui.keys("<Esc>");
    EXPECT_THAT(rowsOf("ntetel", "bizszam bizkelt szsz tartozik eszsz kovetel"),
                ElementsAre("NY1|2025.01.01|384|5000000|491|5000000", "NY1|2025.01.01|381|200000|491|200000",
                            "NY1|2025.01.01|491|3000000|411|3000000",
                            "NY1|2025.01.01|491|2200000|413|2200000"));

    postAndClose(1);
    EXPECT_EQ(postedSides(), (std::pair<Money, Money>(10'400'000, 10'400'000)));
    EXPECT_THAT(balancesTo(1), ElementsAre("381|200000", "384|5000000", "411|-3000000", "413|-2200000"));

    // The partners: the customer Alfa pays in 8 days, the supplier Béta is paid in 30.
    addPartner("Vevőtörzs", "alfa", {{"Fizetőnapok száma", "8"}});
    addPartner("Szállítótörzs", "beta", {{"Fizetési határidő", "30"}});
    EXPECT_THAT(said(), IsEmpty());

    // The invoices of February. SZ1 to Alfa: 254 000 gross at 27 %, so 200 000 net and 54 000 VAT.
    ui.menu("Főkönyv", "Vevő napló");
    ui.keys("<Ins>SZ1<Enter>20250210<Enter>V27<Enter>ALFA<Enter><Enter>254000<Enter><Enter>");
    EXPECT_EQ(ui.value("Alap"), "200 000");
    ui.keys("<Enter><Enter><Esc>");

    // B1 from Béta: 127 000 gross at 27 %, so 100 000 of goods and 27 000 VAT to deduct.
    ui.menu("Főkönyv", "Szállító napló");
    ui.keys("<Ins>B1<Enter>20250215<Enter><Enter>S27<Enter>BETA<Enter><Enter>127000<Enter><PgDown><Esc>");

    // Alfa pays SZ1 in parts: 100 000 to the bank on 5 March, 50 000 in cash on 20 March. Béta's B1 is paid
    // whole from the bank on 10 March.
    ui.menu("Főkönyv", "Bank napló");
    ui.keys("<Ins>1<Enter>20250305<Enter>VEVO<Enter>ALFA<Enter><Enter>100000<PgDown>");
    // The next voucher keeps the month, and the cursor waits at the day.
    ui.keys("<Tab>2<Enter>10<Enter>SZAL<Enter>BETA<Enter><Enter><PgDown><Esc>");
    ui.menu("Főkönyv", "Pénztár napló");
    ui.keys("<Ins>1<Enter>20250320<Enter>VEVO<Enter>ALFA<Enter><Enter>50000<PgDown><Esc>");
    closeWindows();
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(
        rowsOf("tetel", "bbizszam bizkelt szsz tartozik eszsz kovetel").mid(4),
        ElementsAre("V25-000001|2025.02.10|311|254000|9113|200000", "V25-000001|2025.02.10||0|4671|54000",
                    "S25-000001|2025.02.15|814|100000|454|127000", "S25-000001|2025.02.15|4661|27000||0",
                    "B25-000001|2025.03.05|384|100000|311|100000",
                    "B25-000002|2025.03.10|454|127000|384|127000",
                    "PB25-00001|2025.03.20|381|50000|311|50000"));
    // The invoice's own row keeps what has been paid of it: SZ1 254 000 - 150 000 = 104 000 still open.
    EXPECT_THAT(rowsOf("folyo", "ceg szlahiv bbizszam fizhat tjel tartozik kovetel"),
                ElementsAre("ALFA|SZ1|V25-000001|2025.02.18|T|254000|150000",
                            "BETA|B1|S25-000001|2025.03.17|K|127000|127000", "ALFA|SZ1|B25-000001||K|0|100000",
                            "BETA|B1|B25-000002||T|127000|0", "ALFA|SZ1|PB25-00001||K|0|50000"));

    // Alfa also sells to the firm: its invoice B2 of 25 March, 63 500 gross (50 000 of material and 13 500
    // VAT), is set off against what Alfa still owes on SZ1, which leaves 104 000 - 63 500 = 40 500 open.
    addPartner("Szállítótörzs", "alfa", {{"Fizetési határidő", "15"}, {"Vevőként kódja", "ALFA"}});
    ui.menu("Főkönyv", "Szállító napló");
    ui.keys("<Ins>B2<Enter>");
    ui.keys("20250325<Enter><Enter>SANY<Enter>ALFA<Enter><Enter>63500<Enter><PgDown><Esc>");
    ui.menu("Folyószámla", "Kompenzálások");
    ui.press("Segéd");
    ui.keys("<Enter>");
    ui.fill("Bizonylat kelt", "20250331");
    ui.clickCell(0, 8, 0);
    ui.clickCell(0, 8, 1);
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Az egyenleg nem 0"));
    ui.clickCell(0, 0, 1);
    ui.keys("<F4><Ctrl+S>");
    EXPECT_THAT(said(), ElementsAre("Könyvelés kész!"));
    closeWindows();
    // At once, not only after the month's closing, SZ1 shows 150 000 + 63 500 = 213 500 paid, and B2 all.
    EXPECT_THAT(rowsOf("folyo", "szlahiv bbizszam tartozik kovetel").filter(QRegularExpression("\\|[VS]25")),
                ElementsAre("SZ1|V25-000001|254000|213500", "B1|S25-000001|127000|127000",
                            "B2|S25-000002|63500|63500"));
    EXPECT_THAT(rowsOf("tetel", "bbizszam bizkelt szsz tartozik eszsz kovetel").mid(11),
                ElementsAre("S25-000002|2025.03.25|511|50000|454|63500", "S25-000002|2025.03.25|4661|13500||0",
                            "Y25-00001|2025.03.31|454|63500|3892|63500",
                            "Y25-00001|2025.03.31|3892|63500|311|63500"));

    // The end of March, by hand from the vouchers above:
    //   381 cash      200 000 + 50 000                      =   250 000
    //   384 bank    5 000 000 + 100 000 - 127 000           = 4 973 000
    //   311 Alfa      254 000 - 100 000 - 50 000 - 63 500   =    40 500
    //   454 suppliers 127 000 + 63 500 paid and set off     =         0, and so the transfer account 3892
    //   4661          27 000 + 13 500                       =    40 500
    //   4671, 511, 814, 9113 from the invoices; 411 and 413 from the opening.
    postAndClose(3);
    const QStringList march{"311|40500",  "381|250000",  "384|4973000", "411|-3000000", "413|-2200000",
                            "4661|40500", "4671|-54000", "511|50000",   "814|100000",   "9113|-200000"};
    EXPECT_THAT(balancesTo(3), testing::ElementsAreArray(march));
    expectCurrentAccountsAgree();

    // Undoing the postings and posting everything again gives the same cards.
    expectRepostingKeepsTheCards(3);
    expectCurrentAccountsAgree();

    // A sale in euros, in a customer journal of its own at 400 forints to the euro: SZ2 to Alfa on 15 April,
    // 1 270 euros gross, which is 508 000 forints, 400 000 net and 108 000 VAT.
    ui.menu("Főkönyv", "Naplófejek");
    ui.keys("<Ins>V<Enter>1<Enter>Devizás vevők<Enter>311<Enter>");
    ui.fill("Árfolyam", "400");
    ui.fill("Deviza", "EUR");
    ui.keys("<PgDown><Esc>");
    EXPECT_THAT(said(), IsEmpty());
    ui.menu("Főkönyv", "Vevő napló");
    ui.keys("<Down><Enter>");
    // The rate comes from the journal's head and stays; the amount is typed in euros.
    ui.keys("<Ins>SZ2<Enter>20250415<Enter>V27<Enter><Enter>ALFA<Enter><Enter>1270<Enter>");
    EXPECT_EQ(ui.value("Alap"), "400 000");
    EXPECT_EQ(ui.value("ÁFA"), "108 000");
    ui.keys("<Enter><Enter><Esc>");
    closeWindows();
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_THAT(
        rowsOf("tetel", "bbizszam bizkelt szsz tartozik eszsz kovetel").last(2),
        ElementsAre("V25-100001|2025.04.15|311|508000|9113|400000", "V25-100001|2025.04.15||0|4671|108000"));
    EXPECT_THAT(rowsOf("folyo", "szlahiv fizhat tjel tartozik deviza_ert").last(),
                "SZ2|2025.04.23|T|508000|1270");

    // The trial balance of January to April. Every voucher is booked on both sides, so each column's total is
    // the sum of all lines: 10 400 000 of the opening, 254 000 + 227 000 + 227 000 of SZ1, B1 and their
    // payments, 50 000 in cash, 127 000 of B2 and 127 000 of the set-off, 508 000 of SZ2: 11 756 500. 311 has
    // 254 000 + 508 000 = 762 000 against 100 000 + 50 000 + 63 500 = 213 500; the debit balances are
    // 311 548 500, 381 250 000, 384 4 973 000, 4661 40 500, 511 50 000 and 814 100 000, in all 5 962 000,
    // as are the credit ones: 411 3 000 000, 413 2 200 000, 4671 162 000 and 9113 600 000.
    postAndClose(4);
    const QString aprilsBalance = trialBalance();
    EXPECT_THAT(aprilsBalance, Prints("311 Belföldi vevők 762 000 213 500 548 500"));
    EXPECT_THAT(aprilsBalance, Prints("491 Nyitó mérleg számla 5 200 000 5 200 000\n"));
    EXPECT_THAT(aprilsBalance, Prints("Mindösszesen 11 756 500 11 756 500 5 962 000 5 962 000"));

    // The VAT of January to April, in thousands: 54 000 + 108 000 = 162 000 to pay on 200 000 + 400 000 of
    // sales, 27 000 + 13 500 = 40 500 to deduct on 100 000 + 50 000 of purchases, 121 500 in all.
    const auto vatPeriod = [&] {
        ui.menu("Listák", "65 -ös egyösszegű");
        ui.fill("Időszak", "01");
        ui.fill("-", "04");
    };
    vatPeriod();
    ui.press("Mehet");
    const QString vat = printedText(context, printed.back());
    EXPECT_THAT(vat, Prints("F 07 27 %-os kulcs alá tartozó értékesítés 600 162"));
    EXPECT_THAT(vat, Prints("L 66 27 %-os kulcs alá tartozó belföldi beszerzés 150 41"));
    EXPECT_THAT(vat, Prints("Különbözet 121"));
    enterTaxNumberAndBank();
    vatPeriod();
    // The return holds the same thousands, and Béta's and Alfa's invoices among the deductions.
    expectReturnFields(writtenVatReturn("_2565_0104.xml"), {{"0B0001C0007BA", "600"},
                                                            {"0B0001C0007CA", "162"},
                                                            {"0C0001C0066BA", "150"},
                                                            {"0C0001C0066CA", "41"},
                                                            {"0F0001D0105DA", "150000"},
                                                            {"0F0001D0105EA", "40500"}});

    // The ageing on 30 April: SZ2, due on 23 April, is 7 days late with 508 000; of SZ1, due on 18 February,
    // 40 500 is 71 days late.
    ui.menu("Folyószámla", "Korosító listák");
    ui.fill("Viszonyítási dátum", "20250430");
    ui.press("Leválogat");
    EXPECT_THAT(printedText(context, printed.back()),
                Prints("ALFA Alfa Kft. 548 500 548 500 548 500 508 000 40 500"));
    ui.keys("<Esc>");

    // The audit file of January to April: nine vouchers (the opening, SZ1, B1, the two bank ones, the cash one,
    // B2, the set-off and SZ2) of seventeen lines, and three partners: Alfa on both sides, and Béta.
    ui.menu("Szervíz", "Audit XML export");
    ui.fill("Időszak", "20250101");
    ui.fill("-", "20250430");
    ui.fill("Export helye", folder.path());
    ui.press("Rendben");
    const QString audited = said().value(0);
    closeWindows();
    ASSERT_TRUE(audited.endsWith(".xml kész!")) << audited.toStdString();
    const QString audit = QString::fromUtf8(readFile(audited.chopped(6)));
    for (const char* count : {"<FkBizonylatok>9<", "<FkTetelek>17<", "<Partnerek>3<"})
        EXPECT_TRUE(audit.contains(count)) << count;

    // A lathe from Béta, B3 of 2 May: 730 000 net and 197 100 VAT. The invoice opens the asset's card, where it
    // goes into the machines' group at 14.5 % a year. From 2 May to 31 December it is used 243 days, and
    // 730 000 x 14.5 % x 243 / 365 = 70 470; 2025 has 365 days, as 2026 has, and the rate is the same.
    ui.menu("Főkönyv", "Szállító napló");
    ui.keys("<Ins>B3<Enter>20250502<Enter><Enter>SBER<Enter>BETA<Enter><Enter>927100<Enter><PgDown>");
    ui.keys("<Ins>g1<Enter>Eszterga<Enter>gep<Enter><PgDown>");
    EXPECT_EQ(ui.value("Nettó érték (Sztv)"), "730 000");
    ui.keys("<Esc><Esc>");
    closeWindows();
    ui.menu("Tárgyieszköz", "Értékcsökkentés");
    ui.press("Sz.TV szerint");
    ui.press("Számítás");
    EXPECT_THAT(printedText(context, printed.back()),
                Prints("G1 Eszterga 730 000 14,5 2025.05.01 70 470 659 530"));
    ui.press("Átvezetés");
    ui.keys("<Esc>");
    for (const char* posting : {"Aktiválás feladása", "Écs.főkönyvi feladás,kontír lista"}) {
        // The year box offers the calendar's year, 2026 on this clock; the bookkeeper types the business year.
        ui.menu("Tárgyieszköz", posting);
        ui.fill("Év", "2025");
        ui.fill("Feladás", "I");
        ui.press("Mehet");
        if (ui.desk().activeForm())
            ui.keys("<Esc>");
    }
    EXPECT_THAT(said(), ElementsAre("Értékcsökkentés átvezetve!", "Könyvelve          1 tétel!",
                                    "Könyvelve          1 tétel!"));
    EXPECT_THAT(
        rowsOf("etetel0", "bbizszam bizkelt szsz tartozik eszsz kovetel"),
        ElementsAre("E25-00001|2025.05.02|131|730000|161|730000", "E25-00002|2025.12.31|571|70470|139|70470"));
    EXPECT_THAT(rowsOf("tetel", "bbizszam szsz tartozik eszsz kovetel").filter("S25-000003"),
                ElementsAre("S25-000003|161|730000|454|927100", "S25-000003|4661|197100||0"));

    // Two employees on a monthly wage, paid for June at the rates of 2025, which are those of 2026 too: 15 %
    // income tax and 18.5 % social security contribution from the employee, 13 % social contribution tax from
    // the firm. Both are over 25 and have no children, so no allowance applies; the minimum wage of 2025,
    // 290 800 (322 800 in 2026), is below both wages.
    //   Kiss Éva   400 000 gross: 60 000 tax, 74 000 contribution, 266 000 net; 52 000 on the firm.
    //   Nagy Péter 300 000 gross: 45 000 tax, 55 500 contribution, 199 500 net; 39 000 on the firm.
    // Their sex, tax numbers, social security numbers and the day they were taken on go on the monthly return:
    // Kiss Éva is "N", Nagy Péter "F", and both came on 2 September 2024.
    ui.menu("Bér", "Karton");
    hire("001<Enter>Kiss Éva<Enter>N<Enter><Enter><Enter>1990.05.06", "8123456786", "123456788", "400000");
    ui.keys("<Esc>");
    hire("002<Enter>Nagy Péter<Enter>F<Enter><Enter><Enter>1985.02.03", "8234567896", "234567898", "300000");
    // The yearly leave by age, by the year in which the age is reached: 20 days and 5 more from 35 for Kiss
    // Éva, who turns 35 in 2025; 7 more from 39 for Nagy Péter, who turns 40. (In 2026 Nagy Péter would have 8
    // more from 41, 28 days.)
    ui.keys("<Alt+Y>s<Esc>");
    EXPECT_THAT(said(), ElementsAre("Mindenki szabadságát újraszámoljam?", "Szabadság számítás kész!"));
    EXPECT_THAT(rowsOf("szem_ev", "szekod szabi"), ElementsAre("001|25", "002|27"));
    ui.keys("<Alt+A>i");
    ASSERT_TRUE(ui.isOpen("ido"));
    ui.fill("Hónap", "Június");
    for (const char* name : {"Kiss Éva", "Nagy Péter"}) {
        ui.fill("Személy", name);
        ui.press("Tárol");
        ui.press("Számfejt");
        // The calculated month opens in its own form, to be looked at.
        ASSERT_TRUE(ui.isOpen("ber"));
        ui.keys("<Esc>");
    }
    EXPECT_THAT(said(), IsEmpty());
    ui.keys("<Esc><Esc>");
    EXPECT_THAT(
        rowsOf("ber", "szekod ho brutto szja tbjar netto nyug_biz_a"),
        ElementsAre("001|06|400000|60000|74000|266000|52000", "002|06|300000|45000|55500|199500|39000"));

    // The pay slips, the payment list and the month's register, printed for June. June 2025 has 21 weekdays, of
    // which Whit Monday, 9 June, is a paid holiday: 20 working days of 8 hours. Of a monthly wage, the holiday
    // takes one of the 21 paid days: 400 000 / 21 = 19 048 and 300 000 / 21 = 14 286. (June 2026 has 22
    // working days and no holiday.)
    const QString slips = printedBy([this] {
        ui.menu("Bér", "Listák", "Tikettt");
        ui.fill("Hónap", "6");
        ui.press("Rendben");
        closeIfOpen("blista");
    });
    for (const char* line : {"Név: Kiss Éva Személykód: 001", "Név: Nagy Péter Személykód: 002",
                             "Ledolgozott nap (20-ből) 20 Ledolgozott óra 160 Fizetett ünnep 1",
                             "ebből fiz.ünnepre járó bér 19 048", "ebből fiz.ünnepre járó bér 14 286",
                             "Szabadságon (25/0 felh.) 0", "Szabadságon (27/0 felh.) 0",
                             "SZJA előleg 60 000 TB járulék (18,5%) 74 000 Nettó összeg 266 000",
                             "SZJA előleg 45 000 TB járulék (18,5%) 55 500 Nettó összeg 199 500",
                             "Szoc.hozzájárulási adó (13,0%) 52 000", "Szoc.hozzájárulási adó (13,0%) 39 000"})
        EXPECT_THAT(slips, Prints(line));
    QStringList lists;
    for (const char* list : {"Kifizetési jegyzék", "Bérösszesítő"})
        lists << printedBy([&] {
            ui.menu("Bér", "Listák", list);
            ui.focus("Hónap");
            ui.keys("06<Enter>06<Enter>");
            ui.press("Rendben");
            closeIfOpen("blista");
        });
    EXPECT_THAT(lists[0],
                Prints("Kiss Éva 001 8123456786 123456788 06 400 000 60 000 74 000 266 000 0 0 266 000"));
    EXPECT_THAT(lists[0],
                Prints("Nagy Péter 002 8234567896 234567898 06 300 000 45 000 55 500 199 500 0 0 199 500"));
    EXPECT_THAT(lists[0], Prints("Mindösszesen 700 000 105 000 129 500 465 500 0 0 465 500"));
    // The 20 working days of 8 hours of June make 40 days and 320 hours for the two.
    EXPECT_THAT(lists[1],
                Prints("06. hó összesen 40 320 0 0 700 000 0 0 700 000 105 000 129 500 0 465 500 91 000"));
    EXPECT_THAT(said(), IsEmpty());

    // The 08 return of June for the form-filling program. With the folder parameter ADATC left empty, the
    // files land in the program's folder under the client's folder name: an M sheet for each employee, the
    // list of the M sheets, and the employer's A sheet. Each M sheet names the employee by the tax number,
    // sex and social security number typed on the card, and carries the month as worked out above: the wage
    // on row 12156, the tax advance on 22830 and 22831, the social contribution tax's base and amount on
    // 23606 and 23607, and the social security contribution's on 25019 and 25017. Both were taken on and
    // insured on 2 September 2024, which the sheet gives as the opening of the relationship, 240902, so that
    // the mark of a missing insurance start, 24600, stays off.
    user.statuses.clear();
    ui.menu("Bér", "Export", "2508A-M");
    ui.fill("Hónap", "06");
    ui.press("Rendben");
    closeIfOpen("blista");
    EXPECT_THAT(said(), ElementsAre("Kész!"));
    EXPECT_THAT(user.statuses, ElementsAre("ÉvkönyvKft_2508M_Kiss001.imp", "ÉvkönyvKft_2508M_Nagy002.imp",
                                           "ÉvkönyvKft_2508A_.imp"));
    EXPECT_EQ(decode(readFile(folder / "ÉvkönyvKft_2508M_.txt")),
              "ÉvkönyvKft_2508M_Kiss001.imp\r\nÉvkönyvKft_2508M_Nagy002.imp\r\n");
    const QStringList perEmployee{"13844", "13845", "16672", "12156", "22830", "22831",
                                  "23606", "23607", "25019", "25017", "24600", "16498[1]"};
    EXPECT_THAT(returnRows("ÉvkönyvKft_2508M_Kiss001.imp", perEmployee),
                ElementsAre("13844=8123456786", "13845=2", "16672=123456788", "12156=400000", "22830=60000",
                            "22831=60000", "23606=400000", "23607=52000", "25019=400000", "25017=74000",
                            "16498[1]=240902"));
    EXPECT_THAT(returnRows("ÉvkönyvKft_2508M_Nagy002.imp", perEmployee),
                ElementsAre("13844=8234567896", "13845=1", "16672=234567898", "12156=300000", "22830=45000",
                            "22831=45000", "23606=300000", "23607=39000", "25019=300000", "25017=55500",
                            "16498[1]=240902"));
    // The employer's totals of the month are those of its sheets: 700 000 of wages, 105 000 of tax, 91 000 of
    // social contribution tax and 129 500 of contributions, as on the register. The A sheet of 2025 carries no
    // sums of its own for plain wages (there is no training contribution any more and no benefit was paid):
    // it names the firm by its tax number and covers 1 to 30 June.
    std::map<QString, Money> employersTotals;
    for (const char* sheet : {"ÉvkönyvKft_2508M_Kiss001.imp", "ÉvkönyvKft_2508M_Nagy002.imp"})
        for (const QString& row : returnRows(sheet, {"12156", "22830", "23607", "25017"}))
            employersTotals[row.section(u'=', 0, 0)] += Money(row.section(u'=', 1).toLongLong());
    EXPECT_EQ(employersTotals,
              (std::map<QString, Money>{
                  {"12156", 700'000}, {"22830", 105'000}, {"23607", 91'000}, {"25017", 129'500}}));
    EXPECT_THAT(returnRows("ÉvkönyvKft_2508A_.imp", {"7559", "7560", "7572", "7573"}),
                ElementsAre("7559=12345676203", "7560=Évkönyv Kft.", "7572=20250601", "7573=20250630"));

    // The month's voucher of the income journal, on the accounts of the posting set-up:
    //   541 wages 700 000 against 471 payable to the staff;
    //   471 105 000 of income tax to 462 and 129 500 of contributions to 473;
    //   561 91 000 of social contribution tax against 4631.
    // 471 is left with the net pay, 266 000 + 199 500 = 465 500.
    ui.menu("Bér", "Könyvelés");
    ui.fill("Hónap", "6");
    ui.press("Rendben");
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?"));
    closeIfOpen("blista");
    ui.menu("Főkönyv", "Jövedelem napló");
    ui.press("Könyvelés");
    EXPECT_THAT(said(), ElementsAre("Könyvelés kész!"));
    ui.keys("<Esc>");
    EXPECT_THAT(
        rowsOf("tetel", "bbizszam bizkelt szsz tartozik eszsz kovetel").filter("J25"),
        ElementsAre("J25-00001|2025.06.30|541|700000|471|700000", "J25-00001|2025.06.30|471|105000|462|105000",
                    "J25-00001|2025.06.30|471|129500|473|129500", "J25-00001|2025.06.30|561|91000|4631|91000"));

    // The whole year, closed; undone and posted again, it gives the same cards.
    postAndClose(13);
    expectCurrentAccountsAgree();
    // The trial balance of the whole year. To the 11 756 500 of January to April come B3's 927 100, the
    // lathe's activation of 730 000 and its depreciation of 70 470, and the pay's 700 000 + 105 000 + 129 500 +
    // 91 000 = 1 025 500: 14 509 570 on either side. The debit balances, 131 730 000, 311 548 500, 381 250 000,
    // 384 4 973 000, 4661 237 600, 511 50 000, 541 700 000, 561 91 000, 571 70 470 and 814 100 000, come to
    // 7 750 570, as do the credit ones: 139 70 470, 411 3 000 000, 413 2 200 000, 454 927 100, 462 105 000,
    // 4631 91 000, 4671 162 000, 471 465 500, 473 129 500 and 9113 600 000.
    const QString yearsBalance = trialBalance();
    EXPECT_THAT(yearsBalance, Prints("471 Jövedelemelszámolási számla 234 500 700 000 465 500\n"));
    EXPECT_THAT(yearsBalance, Prints("541 Bérköltség 700 000 700 000\n"));
    EXPECT_THAT(yearsBalance, Prints("Mindösszesen 14 509 570 14 509 570 7 750 570 7 750 570"));
    expectRepostingKeepsTheCards(13);

    // The statements of 2025 in thousands, beside the empty year 2024. Of the receivables, Alfa's 548 500
    // and the VAT's 237 600 each round up, to 787 against 786 of their sum, so the assets come to 6 670 and the
    // sources to 6 669; the bookkeeper puts the receivables right, and both sides show the 6 669 of 6 668 630.
    // The pay leaves a loss: 600 000 of sales less 220 470 of material, goods and depreciation and 791 000 of
    // wages and their tax is -411 470, so -411. The liabilities, Béta's 927 100, the VAT's 162 000 and the
    // pay's 465 500 + 105 000 + 129 500 + 91 000 = 791 000, come to 1 880 100, so 1 880; with the capital's
    // 3 000 + 2 200 - 411 the sources are 6 669.
    ui.menu("Zárások", "Mérleg beállítása");
    ui.press("Legyűjt");
    EXPECT_THAT(said(), ElementsAre("A mérleg két oldala nem egyenlő!\n   6 670#   6 669"));
    ui.grid().focusOn("ertek");
    ui.keys("<Down><Down><Down><Down><Down><Down><Down><Down><Down>786<Enter>");
    EXPECT_EQ(ui.value("Eszközök"), "6 669");
    EXPECT_EQ(ui.value("Források"), "6 669");
    ui.press("Tárol");
    ui.press("Eredmény");
    ui.press("Legyűjt");
    EXPECT_EQ(ui.value("Eredmény"), "-411");
    ui.press("Tárol");
    ui.press("Kilép");
    EXPECT_THAT(said(), ElementsAre("A mérleg adatok tárolva!", "Az eredmény adatok tárolva!"));
    const QString statements = printedBy([this] {
        ui.menu("Zárások", "Mérleg nyomtatása");
        ui.fill("Mérleg készítés időpontja", "2026.03.31");
        ui.press("Tárold");
        ui.press("Mehet");
        closeIfOpen("merlegny");
    });
    EXPECT_THAT(said(), IsEmpty());
    // The previous year stored no statements, so its column stays as the layout has it; the figures are in
    // thousands, grouped by blanks.
    for (const char* line :
         {"II. Követelések 786", "Eszközök (aktívák) összesen 6 669", "Források (passzívák) összesen 6 669",
          "VI. Értékcsökkenési leírás 70", "D. Adózott eredmény -411", "F. Kötelezettségek 1 880",
          "311 Belföldi vevők 548 500", "454 Szállítók 927 100"})
        EXPECT_THAT(statements, Prints(line));

    // The closing entries. The costs, 50 000 of material, 100 000 of goods sold, 70 470 of depreciation, 700
    // 000 of wages and 91 000 of their tax (to 821 and 823), go to the cost of sales; against the 600 000 of
    // sales they leave a loss of 411 470 on 493. The balance sheet then balances at 6 668 630: the lathe's 730
    // 000 - 70 470 = 659 530, Alfa's 548 500, the cash 250 000, the bank 4 973 000 and the VAT to deduct 27 000
    // + 13 500 + 197 100 = 237 600, against the capital 3 000 000, the retained 2 200 000, the loss -411 470,
    // Béta's 927 100 for the lathe, the VAT to pay 162 000, the net pay 465 500 on 471, the income tax 105 000
    // on 462, the contributions 129 500 on 473 and the social contribution tax 91 000 on 4631.
    const QStringList closingSteps[] = {
        {"131|730000",   "139|-70470",   "311|548500",  "381|250000",  "384|4973000",
         "411|-3000000", "413|-2200000", "454|-927100", "462|-105000", "4631|-91000",
         "4661|237600",  "4671|-162000", "471|-465500", "473|-129500", "811|50000",
         "814|100000",   "821|700000",   "823|91000",   "831|70470",   "9113|-600000"},
        {"131|730000", "139|-70470", "311|548500", "381|250000", "384|4973000", "411|-3000000", "413|-2200000",
         "454|-927100", "462|-105000", "4631|-91000", "4661|237600", "4671|-162000", "471|-465500",
         "473|-129500", "493|411470"},
    };
    const char* const options[] = {"Költség számlák zárása (5 -> 8)", "Eredmény számlák zárása (8,9)",
                                   "Mérleg számlák zárása (1-4)"};
    for (int step = 0; step < 3; ++step) {
        ui.menu("Zárások", "Éves zárás");
        ui.press(options[step]);
        ui.press("Mehet");
        ui.press("Kilép");
        EXPECT_TRUE(said().value(0).startsWith("Záró")) << options[step];
        if (step < 2) {
            postAndClose(13);
            EXPECT_THAT(balancesTo(13), testing::ElementsAreArray(closingSteps[step])) << options[step];
        }
    }
    // Each balance of the balance sheet is carried by one line against the closing account 492, which comes to
    // nothing.
    const QStringList closingEntries = rowsOf("ztetel", "szsz tartozik eszsz kovetel");
    EXPECT_EQ(closingEntries.size(), 15);
    Money closingAccount;
    for (const Row<Xtetel>& entry : nuse<Xtetel>(context, "ztetel").rows())
        closingAccount +=
            (entry->szsz == "492" ? entry->tartozik : 0) - (entry->eszsz == "492" ? entry->kovetel : 0);
    EXPECT_TRUE(closingAccount.isZero()) << closingAccount.text().toStdString();
    EXPECT_TRUE(closingEntries.contains("492|411470|493|411470"));

    // The next year opens from the closing entries, and its opening voucher carries every balance over.
    ASSERT_NO_FATAL_FAILURE(openNextYear());
    ASSERT_EQ(context.year(), 2026);
    ui.menu("Főkönyv", "Nyitó napló");
    EXPECT_THAT(said(), ElementsAre("Előző évet átfordítsam?"));
    ui.keys("<Esc>");
    postAndClose(1);
    EXPECT_THAT(balancesTo(1), testing::ElementsAreArray(closingSteps[1]));
    expectCurrentAccountsAgree();
}

TEST_F(FirmsYear, ACashBookFirmsMarch)
{
    // A small firm that keeps only the simplified cash book: its client is created in 2026 itself.
    ASSERT_NO_FATAL_FAILURE(newClient("Pénzes Bt.", 2026));
    addPartner("Vevőtörzs", "alfa", {});
    addPartner("Szállítótörzs", "beta", {});
    EXPECT_THAT(said(), IsEmpty());

    // The vouchers of March, numbered on from P001 ("Aut. növelés" numbers the next ones):
    //   P001  5 March, paid to Béta 13 750: 12 700 of material at 27 % (10 000 + 2 700) and 1 050 of goods at
    //         5 % (1 000 + 50);
    //   P002  7 March, received from Alfa 25 400 for goods at 27 % (20 000 + 5 400);
    //   P003  9 March, 100 000 paid in by the owner, without VAT.
    ui.menu("Pénztárkönyv", "Napló");
    ui.keys("<Ins>");
    ASSERT_TRUE(ui.isOpen("bizp"));
    ui.keys("P001<Enter>2026.03.05<Enter><Alt+A>");
    ui.keys("<Enter>anyagvásárlás<Enter>13750<Enter>20<Enter>12700<Enter><Enter>BETA<Enter>");
    EXPECT_EQ(ui.value("Maradék"), "1 050");
    ui.press("Új sor");
    ui.keys("23<Enter><Enter>");
    EXPECT_EQ(ui.value("Maradék"), "0");
    ui.keys("<PgDown>");
    ui.focus("Bizonylatszám");
    ui.keys("<Enter>07<Enter>01<Enter>Eladás<Enter>25400<Enter>10<Enter><Enter><Enter>ALFA<Enter><PgDown>");
    ui.focus("Bizonylatszám");
    ui.keys("<Enter>09<Enter>01<Enter>Tulajdonosi befizetés<Enter>100000<Enter>60<Enter><Enter><PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    ui.keys("<Esc><Esc>");
    EXPECT_THAT(rowsOf("naplo", "bizszam kelt mnem1 mnem2 alap afa afajel vkod szkod"),
                ElementsAre("P001|2026.03.05|00|20|10000|2700|L||BETA", "P001|2026.03.05|00|23|1000|50|5||BETA",
                            "P002|2026.03.07|01|10|20000|5400|H|ALFA|", "P003|2026.03.09|01|60|100000|0|||"));

    // The voucher and code lists cover the whole year unless told otherwise, and so only March; the VAT list
    // is asked for March.
    const auto list = [&](const char* name) {
        return printedBy([&] {
            ui.menu("Pénztárkönyv", "Listák", name);
            if (QString(name) == "Tételes ÁFA lista") {
                ui.fill("Időszak", "03");
                ui.fill("-", "03");
            }
            ui.press("Mehet");
            closeIfOpen("nlista");
        });
    };
    // Every line is listed against its money: each side comes to 13 750 + 25 400 + 100 000 = 139 150.
    const QString vouchers = list("Bizonylat lista");
    EXPECT_THAT(vouchers, Prints("2 2026.03.07 P002 Eladás 01 Pénztári befizetés 10 Áru értékesítés 27% 25 400 "
                                 "25 400"));
    EXPECT_THAT(vouchers, Prints("Összesen 139 150 139 150"));
    // Under the first codes, 13 750 was paid out and 25 400 + 100 000 = 125 400 taken in.
    const QString codes = list("Könyvelési kódonként");
    for (const char* line :
         {"Pénztár ki 00 Pénztári kifizetés 13 750 0 13 750",
          "Pénztár be 01 Pénztári befizetés 125 400 0 125 400",
          "Értékesítés 10 Áru értékesítés 27% 20 000 5 400 25 400",
          "Anyag 20 Anyagbeszerzés 27% 10 000 2 700 12 700", "Áru 23 Áru beszerzés 5% 1 000 50 1 050"})
        EXPECT_THAT(codes, Prints(line));
    // The VAT of March in thousands: 5 400 on 20 000 to pay; 2 700 + 50 = 2 750 on 11 000 to deduct, so 20 and
    // 5 against 11 and 3, 2 to pay.
    const QString vat = list("Tételes ÁFA lista");
    EXPECT_THAT(vat, Prints("Összesen 20 000 5 400"));
    EXPECT_THAT(vat, Prints("Összesen 11 000 2 750"));
    EXPECT_THAT(vat, Prints("Fizetendő 20 5\n Levonható 11 3\n Különbözet 2"));

    // The 65 return of March: the sales at 27 % on row 07, the purchases at 5 % and at 27 % on rows 64 and 66
    // (the 50 of VAT at 5 % rounds to nothing), and Béta's invoice among the deductions.
    enterTaxNumberAndBank();
    ui.menu("Pénztárkönyv", "Listák", "Tételes ÁFA lista");
    ui.fill("Időszak", "03");
    ui.fill("-", "03");
    const QString form = writtenVatReturn("_2665_0303.xml");
    expectReturnFields(form, {{"0B0001C0007BA", "20"},
                              {"0B0001C0007CA", "5"},
                              {"0C0001C0064BA", "1"},
                              {"0C0001C0066BA", "10"},
                              {"0C0001C0066CA", "3"},
                              {"0F0001D0105DA", "11000"},
                              {"0F0001D0105EA", "2750"}});
    EXPECT_FALSE(form.contains("eazon=\"0C0001C0064CA\""));
}

} // namespace
} // namespace talvoro::test
