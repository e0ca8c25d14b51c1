#include "payroll/month/pay_office.h"
#include "payroll/rules/pay_lists.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// March 2025 of a small firm: two employees on the time sheet and a casual worker.
struct CalculatedMonth : PayOffice {
    CalculatedMonth()
    {
        given<Szemely>(
            {{.szekod = "003", .szeneve = "Csonka Cecil", .adoszam = "8333333333", .taj = "333333333"}});
        given<SzemEv>({{.szekod = "003", .fogl_visz = "60"}});
        given<Berpot>({{"001", "03", "05", 1'000}});
        given<Berlev>({{"001", "03", "05", 150'000}});

        TimeSheet sheet(tables);
        sheet.betolt("001", 3);
        for (int day : {3, 4, 6})
            sheet.mark(time_row::leave, day);
        sheet.mark(time_row::sickLeave, 12);
        EXPECT_TRUE(sheet.store());
        EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);
        sheet.betolt("002", 3);
        EXPECT_TRUE(sheet.store());
        EXPECT_EQ(szamfejt(tables, sheet.employeeMonth()), PayRun::Stored);

        ui.open("alkalmi", {"003", "03"});
        ui.keys("<Ins><Enter><Enter>10<Enter>12<Enter>15000<Enter>A<PgDown><Esc>");
        said();
    }

    Ber pay(const QString& szekod) { return tables.ber.findOrBlank({szekod, "03"}); }

    QString print(const Arguments& arguments, const std::function<void()>& boxes = {})
    {
        ui.open("blista", arguments);
        if (boxes)
            boxes();
        ui.press("Rendben");
        ui.keys("<Esc>");
        EXPECT_THAT(said(), IsEmpty());
        look(arguments[0].text());
        return printedText(context, printed.back());
    }

    /// With TALVORO_SHOTS set, the printed pages are left there as pictures.
    void look(const QString& name)
    {
        if (const QString shots = qEnvironmentVariable("TALVORO_SHOTS"); !shots.isEmpty())
            savePictures(context, printed.back(), shots + "/" + name);
    }

    static QString amount(Money number) { return number.grouped(number.decimals()); }
};

TEST_F(CalculatedMonth, SlipsRegisterAndTransferListAgreeWithThePayRecords)
{
    const Ber kiss = pay("001");
    const Ber abel = pay("002");
    const Ber casual = pay("003");
    ASSERT_GT(kiss.netto, 0);
    ASSERT_GT(kiss.utal, 0);
    ASSERT_GT(casual.alkalmi, 0);

    const QString slips = print({"T"});
    EXPECT_THAT(slips, Prints("Név: Kiss Éva Személykód: 001 Adóazonosító jel: 8123456789"));
    EXPECT_THAT(slips, Prints("Szabadságon ( 3/3 felh.) 3  Napok:3-4,6"));
    EXPECT_THAT(slips, Prints("Betegszabadság (15/1 felh.) 1  Napok:12"));
    EXPECT_THAT(slips, Prints("Nettó összeg " + amount(kiss.netto)));
    EXPECT_THAT(slips, Prints("Banki utalás " + amount(kiss.utal)));
    EXPECT_THAT(slips, Prints("SZJA előleg " + amount(kiss.szja)));
    EXPECT_THAT(slips, Prints("Nettó összeg " + amount(abel.netto)));
    EXPECT_THAT(slips, Prints("Ledolgozott nap (10-12) 3 Kifizetett összeg 15 000 Járandóságok összesen: "
                              + amount(casual.alkalmi)));
    EXPECT_THAT(slips, Prints("Összes közteher " + amount(casual.kozteher)));
    // The casual worker gets only the casual slip.
    EXPECT_EQ(slips.count("Besorolási bér"), 2);

    const QString register_ = print({"H1"});
    EXPECT_THAT(register_, Prints("Ábel Ödön 002"));
    EXPECT_LT(register_.indexOf("Ábel Ödön"), register_.indexOf("Csonka Cecil"));
    EXPECT_LT(register_.indexOf("Csonka Cecil"), register_.indexOf("Kiss Éva"));
    EXPECT_THAT(register_, Prints("Mindösszesen " + amount(kiss.brutto + abel.brutto + casual.brutto) + " "
                                  + amount(kiss.szja + abel.szja + casual.szja)));

    const QString transfers = print({"U"});
    // Employment (return code 20) is neither 21 nor 26, nor 21 or 41.
    EXPECT_THAT(transfers,
                Prints("NAV Személyi jövedelemadó (egyéb kifizetés) " + amount(kiss.szja + abel.szja)));
    EXPECT_THAT(transfers,
                Prints("NAV Társadalombiztosítási járulék (egyéb) " + amount(kiss.tbjar + abel.tbjar)));
    EXPECT_THAT(transfers, Prints("Kiss Éva 8123456789 " + amount(kiss.utal)));
    EXPECT_THAT(transfers, Prints("NAV Egyszerűsített foglalkoztatás közterhe " + amount(casual.kozteher)));
    EXPECT_THAT(transfers, Not(Prints("Ábel Ödön")));
}

} // namespace
} // namespace talvoro::test
