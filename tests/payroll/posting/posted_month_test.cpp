#include "ledger/forms/entries.h"
#include "payroll/forms/entries.h"
#include "payroll/month/pay_office.h"
#include "payroll/rules/pay_run.h"
#include "payroll/rules/time_sheet.h"
#include "query/forms/entries.h"
#include "rows/tetel.h"
#include "rows/xtetel.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// March 2025 of a small firm: two employees calculated from their time sheets, and a casual worker.
struct PostedMonth : testing::Test, Office {
    PostedMonth() : Office({addLedgerEntries, addQueryEntries, addPayrollEntries}, 2025)
    {
        context.clock = [] { return Timestamp{{2025, 4, 5}}; };
        given<Szemely>(
            {{.szekod = "001", .szeneve = "Kiss Éva", .adoszam = "8123456789", .belepett = {2020, 1, 1}},
             {.szekod = "002", .szeneve = "Ábel Ödön", .adoszam = "8222222222", .belepett = {2024, 3, 1}},
             {.szekod = "003", .szeneve = "Csonka Cecil", .adoszam = "8333333333"}});
        SzemEv settings = ordinaryEmployment("001");
        given<SzemEv>({settings});
        settings.szekod = "002";
        settings.torzsber = 300'000;
        given<SzemEv>({settings, {.szekod = "003", .fogl_visz = "60"}});
        TimeSheet sheet(tables);
        for (const char* szekod : {"001", "002"}) {
            sheet.betolt(szekod, 3);
            EXPECT_TRUE(sheet.store());
            EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);
        }
        ui.open("alkalmi", {"003", "03"});
        ui.keys("<Ins><Enter><Enter>10<Enter>12<Enter>15000<Enter>A<PgDown><Esc>");
        said();
        ui.desk().setMenu(mainMenuPads(context));
    }

    PayTables tables{context};
    Driver ui{*this};

    /// The month's sum of a pay-record field.
    Money total(Money Ber::*field)
    {
        Money sum;
        for (const Row<Ber>& record : tables.ber.rows())
            if (record->ho == u"03")
                sum += (*record).*field;
        return sum;
    }

    QStringList journal()
    {
        return lines(nuse<Xtetel>(context, "jtetel0"), {"szoveg", "tartozik", "konyvelt"});
    }

    void postMarch()
    {
        ui.menu("Bér", "Könyvelés");
        ui.fill("Hónap", "3");
        ui.press("Rendben");
    }
};

TEST_F(PostedMonth, FromTheMenuTheVoucherReachesTheLedgerOnce)
{
    ASSERT_GT(total(&Ber::brutto), 0);
    ASSERT_GT(total(&Ber::alkalmi), 0);
    postMarch();
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?"));
    ASSERT_EQ(printed.back().layout, "xtetel");

    const auto row = [](const char* text, Money amount) { return QString(text) + "|" + amount.text() + "|"; };
    EXPECT_THAT(journal(),
                ElementsAre(row("Bruttó bér", total(&Ber::brutto)),
                            row("Alkalmi munka bére", total(&Ber::alkalmi)),
                            row("Személyi jövedelemadó", total(&Ber::szja)),
                            row("Munkavállalói járulékok", total(&Ber::tbjar) + total(&Ber::nyugdij8)
                                                               + total(&Ber::nyugdijt) + total(&Ber::egbizt)
                                                               + total(&Ber::egbiztp) + total(&Ber::munka_val)),
                            row("Szociális hozzájár. adó", total(&Ber::nyug_biz_a) - total(&Ber::szocadokdv)),
                            row("Alkalmi munka közterhe", total(&Ber::kozteher))));

    // The income journal's own posting carries it into the ledger.
    ui.keys("<Esc>");
    ui.menu("Főkönyv", "Jövedelem napló");
    ui.press("Könyvelés");
    said();
    for (const QString& line : journal())
        EXPECT_TRUE(line.endsWith("|K")) << line.toStdString();
    EXPECT_EQ(nuse<Tetel>(context).rows().size(), 6u);
    ui.keys("<Esc>");

    postMarch();
    EXPECT_THAT(said(), ElementsAre("Feladhatom a jövedelem naplóba?", "Már fel van adva!"));
    EXPECT_EQ(journal().size(), 6);
}

} // namespace
} // namespace talvoro::test
