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

#include <iostream>

namespace talvoro::test {
namespace {

using testing::ElementsAre;

/// March 2025 of a small firm: two employees calculated from their time sheets, and a casual worker. On a
/// local installation, or on a file server (`OfficeOnShare`).
template <typename Installation>
struct MarchOf : testing::Test, Installation {
    MarchOf() : Installation({addLedgerEntries, addQueryEntries, addPayrollEntries}, 2025)
    {
        this->context.clock = [] { return Timestamp{{2025, 4, 5}}; };
        this->template given<Szemely>(
            {{.szekod = "001", .szeneve = "Kiss Éva", .adoszam = "8123456789", .belepett = {2020, 1, 1}},
             {.szekod = "002", .szeneve = "Ábel Ödön", .adoszam = "8222222222", .belepett = {2024, 3, 1}},
             {.szekod = "003", .szeneve = "Csonka Cecil", .adoszam = "8333333333"}});
        SzemEv settings = ordinaryEmployment("001");
        this->template given<SzemEv>({settings});
        settings.szekod = "002";
        settings.torzsber = 300'000;
        this->template given<SzemEv>({settings, {.szekod = "003", .fogl_visz = "60"}});
        TimeSheet sheet(tables);
        for (const char* szekod : {"001", "002"}) {
            sheet.betolt(szekod, 3);
            EXPECT_TRUE(sheet.store());
            EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);
        }
        ui.open("alkalmi", {"003", "03"});
        ui.keys("<Ins><Enter><Enter>10<Enter>12<Enter>15000<Enter>A<PgDown><Esc>");
        this->said();
        ui.desk().setMenu(mainMenuPads(this->context));
    }

    PayTables tables{this->context};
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
        return lines(nuse<Xtetel>(this->context, "jtetel0"), {"szoveg", "tartozik", "konyvelt"});
    }

    void postMarch()
    {
        ui.menu("Bér", "Könyvelés");
        ui.fill("Hónap", "3");
        ui.press("Rendben");
    }
};

using PostedMonth = MarchOf<Office>;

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

/// "Könyvelés" of the month while the share fails, by each kind of fault at a few positions of a sound posting.
/// Once the share is back, the income journal holds the month's voucher whole exactly where
/// "Feladás a jövedelem naplóban kész!" was shown, and nothing elsewhere; a posting then posts it once.
using SharedPostedMonth = MarchOf<OfficeOnShare>;

TEST_F(SharedPostedMonth, APostingWhileTheShareFailsIsInTheJournalWhereItSaysSoAndNowhereElse)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    std::vector<FaultShare::Fault> counted;
    const auto post = [&](const std::function<void()>& fault) {
        user.statuses.clear();
        fault();
        postMarch();
        counted = share.faults();
        if (share.isGone() && QFileInfo::exists(context.cegpath))
            ADD_FAILURE() << "the client's folder was made on the local disk";
        share.comeBack();
        QStringList told = said();
        told.removeAll("Feladhatom a jövedelem naplóba?");
        return std::pair{told.join(u'|'), user.statuses.contains("Feladás a jövedelem naplóban kész!")};
    };
    const auto takeBack = [&] {
        const auto posted = nuse<Xtetel>(context, "jtetel0");
        ASSERT_TRUE(context.transact([&](Change& change) { change.remove(posted.rows()); }));
    };
    share.clear();
    ASSERT_TRUE(post([] {}).second);
    ASSERT_EQ(journal().size(), 6);
    std::vector<FaultShare::Fault> faults = counted;
    faults.push_back({"unmounted at call", faults.front().positions, [](FaultShare& share, int n) {
                          share.goAwayAt(FaultShare::Call::Any, n, FaultShare::Gone::Unmounted);
                      }});
    int runs = 0, toldPosted = 0;
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 2)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position << " of " << kind.positions);
            takeBack();
            share.clear();
            const auto [told, isToldPosted] = post([&] { kind.set(share, position); });
            ++runs;
            const auto lines = journal().size();
            std::cout << "share, pay posting: " << kind.name << " " << position << ": told \""
                      << told.toStdString() << "\"" << (isToldPosted ? " and posted" : "") << ", " << lines
                      << " lines in the journal\n";
            if (isToldPosted) {
                ++toldPosted;
                EXPECT_EQ(lines, 6) << told.toStdString();
            } else {
                EXPECT_EQ(lines, 0) << told.toStdString();
                EXPECT_FALSE(told.isEmpty());
            }
            for (const char* wrong : {"másik program", "Hiányzik", "Transport endpoint"})
                EXPECT_FALSE(told.contains(wrong)) << told.toStdString();
        }
    }
    takeBack();
    EXPECT_TRUE(post([] {}).second);
    EXPECT_EQ(journal().size(), 6);
    EXPECT_THAT(share.leftOvers(), testing::IsEmpty());
    std::cout << "share sweep of the pay posting: " << runs << " runs, " << toldPosted << " told posted\n";
}

/// "Számfejt" of Kiss Éva's March from the time sheet while the share fails, each time over a monthly wage
/// raised by a sound save just before: once the share is back, her March is of the new wage exactly where the
/// pay record was shown, and of the one before where the program said why not.
TEST_F(SharedPostedMonth, ACalculationWhileTheShareFailsIsStoredWhereThePayRecordIsShownAndNowhereElse)
{
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    Money wage = 420'000;
    const auto raise = [&] {
        wage += 1'000;
        const auto settings = nuse<SzemEv>(context);
        const std::optional<Row<SzemEv>> hers = settings.find(QString("001"));
        ASSERT_TRUE(hers);
        ASSERT_TRUE(context.transact(
            [&](Change& change) { change.update(*hers, [&](SzemEv& raised) { raised.torzsber = wage; }); }));
    };
    const auto marchWage = [&] {
        for (const Ber& record : stored<Ber>())
            if (record.szekod == u"001" && record.ho == u"03")
                return record.alap;
        return Money();
    };
    std::vector<FaultShare::Fault> counted;
    const auto calculate = [&](const std::function<void()>& fault) {
        ui.open("ido", {"001"});
        fault();
        ui.press("Számfejt");
        const bool isShown = ui.isOpen("ber");
        counted = share.faults();
        share.comeBack();
        ui.closeAll();
        return std::pair{said().join(u'|'), isShown};
    };
    raise();
    share.clear();
    ASSERT_TRUE(calculate([] {}).second);
    ASSERT_EQ(marchWage(), wage);
    // Not unmounted: the fixture's pay tables, opened before, are then refused as opened before the share came
    // back, as every table is (`Share.ATableOfAShareThatIsGoneIsToldAsUnreadableAndNotAsChangedOrMissing`).
    const std::vector<FaultShare::Fault> faults = counted;
    int runs = 0, shown = 0;
    for (const FaultShare::Fault& kind : faults) {
        for (const int position : FaultShare::sweep(kind.positions, 2)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << position << " of " << kind.positions);
            const Money before = marchWage();
            raise();
            share.clear();
            const auto [told, isShown] = calculate([&] { kind.set(share, position); });
            ++runs;
            const Money after = marchWage();
            std::cout << "share, pay calculation: " << kind.name << " " << position << ": told \""
                      << told.toStdString() << "\"" << (isShown ? ", the pay record shown" : "") << ", "
                      << (after == wage     ? "stored"
                          : after == before ? "not stored"
                                            : "other")
                      << "\n";
            // The pay record is shown over a stored calculation; where what follows the store fails, the note
            // says that it is stored.
            if (isShown || told.startsWith("A mentés tárolva van")) {
                ++shown;
                EXPECT_EQ(after, wage) << told.toStdString();
            } else {
                EXPECT_EQ(after, before) << told.toStdString();
                EXPECT_FALSE(told.isEmpty());
            }
        }
    }
    std::cout << "share sweep of the pay calculation: " << runs << " runs, " << shown << " told stored\n";
}

} // namespace
} // namespace talvoro::test
