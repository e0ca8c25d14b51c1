/*
 * Checks that the statement layouts collect accounts without gaps or overlaps, and that figures
 * stored through the forms reach the printed annual report for two years. The context holds the
 * current business year, while printed and said() gather the pages and the messages. Tests of the
 * report run "nyit" and change to 2027 first, so that the folder of 2026 supplies the previous
 * year's column. A bare said() empties the messages, so that later checks see just what follows.
 */
#include "closing_office.h"

#include "closing/rules/annual_report.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "support/forms/driver.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::Not;
using Statements = ClosingOffice;

TEST_F(Statements, EveryAccountFeedsOneLineOfEachLayout)
{
    const std::vector<Sztukor> chart = stored<Sztukor>();
    for (const QString name : {"merleg", "merleg2", "eredmeny", "eredmeny3", "eredmeny4"}) {
        const auto layout = nuse<Merleg>(context, joinPath(constansFolder(context), name)).rows().values();
        // The balance sheet layouts collect accounts that begin with 1 to 5, 8 or 9, the income
        // statements just 5, 8 and 9: 381 belongs on one line of merleg and on none of eredmeny.
        const QString classes = name.startsWith("merleg") ? "1234589" : "589";
        for (const Sztukor& account : chart) {
            const QString& number = account.szszam;
            if (account.gyujto_jel != "K")
                continue;
            // 491 and 492 begin with 4 but must appear on no line. For a wanted account, no match
            // would lose its balance and two would count it twice.
            const bool isWanted = classes.contains(number.front()) && number != "491" && number != "492";
            EXPECT_EQ(std::ranges::count_if(layout, [&](const Merleg& line) { return collects(line, number); }),
                      isWanted ? 1 : 0)
                << qPrintable(name + ' ' + number);
        }
    }
}

struct AnnualReports : ClosingOffice, testing::WithParamInterface<const char*> {};

TEST_P(AnnualReports, PrintBothYearsOfANewClient)
{
    setParameter("MERLE", GetParam());
    Driver ui(*this);
    ui.open("merlegbe");
    ui.press("Eredmény");
    ui.grid().focusOn("ertek");
    ui.keys("-40<Enter>");
    EXPECT_EQ(ui.value("Eredmény"), "-40");
    ui.press("Tárol");
    ui.press("Kilép");
    // The -40 stored above belongs to 2026; once the next year is opened and chosen, it is the
    // previous year's figure, printed before this year's 1 700.
    context.run("nyit");
    changeYear(2027);
    said();
    bookYear();
    ASSERT_TRUE(close(12));

    ui.open("merlegbe");
    ui.press("Legyűjt");
    EXPECT_EQ(ui.value("Eszközök"), "8 000");
    EXPECT_EQ(ui.value("Források"), "8 000");
    ui.press("Tárol");
    ui.press("Eredmény");
    ui.press("Legyűjt");
    ui.press("Tárol");
    EXPECT_THAT(ui.clipped(), IsEmpty());
    ui.press("Kilép");
    EXPECT_THAT(said(), ElementsAre("A mérleg adatok tárolva!", "Az eredmény adatok tárolva!"));

    ui.open("merlegny");
    ui.fill("Mérleg készítés időpontja", "2028.03.31");
    ui.press("Tárold");
    ui.press("Mehet");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(setup(context, "MEDAT").date(), Date(2028, 3, 31));
    // The loop below takes expected[page] for each printed page, so a count other than five must
    // stop the test before it reads past the array.
    ASSERT_EQ(printed.size(), 5);
    // The previous year stored only its income statement, so its balance sheet column stays blank.
    const char* expected[] = {"könyvvizsgálattal nincsenek", "Adózott eredmény 1 700",
                              "Adózott eredmény -40 1 700", "üzemi eredmény (%) 100,0 34,0",
                              "384 Elszámolási betétszámla 2 100 000"};
    for (std::size_t page = 0; page < printed.size(); ++page) {
        EXPECT_THAT(printedText(context, printed[page]), Prints(expected[page]));
        if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
            savePictures(context, printed[page], joinPath(folder, "report-" + printed[page].layout));
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, AnnualReports, testing::Values("Egyszerűsített", "Teljes"));

TEST_F(Statements, ALossGivesANegativeRatioAndALineWithoutOtherSideKeepsItsBalance)
{
    context.run("nyit");
    changeYear(2027);
    // -1 on 400 is -0.25 %, printed as -0,3 with one decimal; the previous year has no figures and
    // prints a dash.
    given<Cegmer>({{3, 400}, {20, -1}}, "cegered");
    given<Karton>({{"391", 1, 0, 150}});
    const AnnualReport report(context);
    EXPECT_THAT(printedText(context, report.ratios()), Prints("üzemi eredmény (%) - -0,3"));
    EXPECT_THAT(lines(report.inventories().data.rows, {"sor", "ertek"}), ElementsAre("48|-150"));
}

TEST_F(Statements, LinesWithoutAStoredValueKeepTheLayoutsTextsAndFiguresGroupTheHungarianWay)
{
    setParameter("MERLE", "Egyszerűsített");
    given<Merleg>({{.sor = "01", .nev = "Eszközök"},
                   {.sor = "02", .nev = "Befektetett eszközök"},
                   {.sor = "03", .nev = "Forgóeszközök"},
                   {.sor = "04", .nev = "Megjegyzés", .elo = "lásd", .most = "melléklet"},
                   {.sor = "05", .nev = "Saját tőke"},
                   {.sor = "06", .nev = "Céltartalékok"}},
                  "merleg");
    context.run("nyit");
    changeYear(2027);
    said();
    // Written straight into the folder of 2026 while 2027 is the current year, so these figures
    // fill the elo column.
    given<Cegmer>({{1, 6'009}, {3, -1'234'567}}, joinPath(context.cegpath, "2026/cegmer"));
    // A figure stored with a fraction of a thousand prints as whole thousands, as every figure of the
    // statements.
    given<Cegmer>({{1, 6'669}, {2, 0}, {3, 12}, {6, *Money::parse(u"1234.5")}}, "cegmer");

    // "   -" is a stored zero; a line that nothing was stored for prints what the layout holds there.
    const OutputRequest sheet = AnnualReport(context).balanceSheet();
    // Its groups stand apart by blanks that never break.
    const QStringList figures =
        lines(sheet.data.rows, {"sor", "elo", "most"}).replaceInStrings(QString(QChar::Nbsp), " ");
    EXPECT_THAT(figures, ElementsAre("01|     6 009|     6 669", "02||   -", "03|-1 234 567|        12",
                                     "04|lásd|melléklet", "05||", "06||     1 235"));
    const QString printed = printedText(context, sheet);
    EXPECT_THAT(printed, Prints("Eszközök 6 009 6 669"));
    EXPECT_THAT(printed, Prints("Megjegyzés lásd melléklet"));
    EXPECT_THAT(printed, Not(Prints(",")));
    if (const QString folder = qEnvironmentVariable("TALVORO_SHOTS"); !folder.isEmpty())
        savePictures(context, sheet, joinPath(folder, "report-kept-lines"));
}

TEST_F(Statements, TheReportDoesNotOpenWithoutTheCompanyRecord)
{
    context.run("nyit");
    changeYear(2027);
    said();
    const TempFolder kept;
    const QString file = joinPath(context.cegpath, "ceg.dbf");
    ASSERT_TRUE(QFile::rename(file, kept / "ceg.dbf"));
    Driver ui(*this);
    ui.open("merlegny");
    EXPECT_FALSE(ui.isOpen("merlegny"));
    // value(0) gives an empty text when nothing was said, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(said().value(0).endsWith("ceg.dbf adattáblát!"));
    EXPECT_THAT(printed, IsEmpty());
}

TEST_F(Statements, AnOwnCopyKeepsTheClientsOtherLayouts)
{
    given<Merleg>({{.sor = "01", .nev = "Saját"}}, "merleg2");
    Driver ui(*this);
    for (const char* statement : {"Mérleg", "Eredmény"}) {
        ui.open("merlegbe");
        ui.press(statement);
        ui.press("Szerkeszt");
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Esc>");
        EXPECT_FALSE(ui.isOpen("merlegbe"));
    }
    // After the editor was opened for both statements, merleg still has its standard lines, index
    // 13 being the fourteenth, and the client's own merleg2 its single one.
    EXPECT_EQ(stored<Merleg>("merleg").at(13).nev, "Eszközök (aktívák) összesen");
    EXPECT_EQ(stored<Merleg>("merleg2").size(), 1);
}

} // namespace
} // namespace talvoro::test
