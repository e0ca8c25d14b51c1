/*
 * Drives the forms of the payroll code tables by keystrokes, and checks the calendars and yearly
 * parameters behind them directly. A form is opened by the name of its table, and the outcome is
 * read from the messages, the printed lists, the grid or the stored rows. The fixture is built
 * anew for each test, so rows typed in one are not there in the next.
 */
#include "staff_office.h"

#include "payroll/rules/year_tables.h"
#include "rows/berjov.h"
#include "rows/kozter.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CodeTables = StaffOffice;

TEST_F(CodeTables, EveryFormOpensAndFits)
{
    for (const char* name : {"berjogv", "feor", "varos", "mpenztar", "berjov", "berlevt", "cafet", "kilepo",
                             "orszag", "kozter", "evpar", "berev", "berhisny", "vegzett"}) {
        SCOPED_TRACE(name);
        ui.open(name);
        ASSERT_TRUE(ui.isOpen(name));
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Esc>");
    }
    // Stands outside the trace of the loop, so a failure lists the messages without the form they
    // came from.
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(CodeTables, ShippedRowsPrintAsLists)
{
    for (const char* name :
         {"berjogv", "feor", "varos", "berjov", "berlevt", "cafet", "kilepo", "orszag", "evpar"}) {
        SCOPED_TRACE(name);
        // The printed documents add up over the loop; without the clearing, the size of 1 and
        // printed[0] would hold for the first form alone.
        printed.clear();
        ui.open(name);
        ui.keys("<Ctrl+P><Esc>");
        ASSERT_EQ(printed.size(), 1);
        EXPECT_THAT(printedText(context, printed[0]), Prints(context.dictionary[name].caption.simplified()));
    }
}

TEST_F(CodeTables, AnIncomeTypeTakesTheLetterThatItsListLacks)
{
    // Tax-free non-cash payments are "K", which the list of income kinds does not offer.
    ui.open("berjov");
    // The letter is typed as a small k and must be stored as "K"; back() counts on the new row
    // being the last.
    ui.keys("<Ins>Q9<Enter>Próba juttatás<Enter>k<PgDown>");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(stored<Berjov>().back().jov_tip, "K");
}

TEST_F(CodeTables, ARateChangeIsADuplicateWithItsMonth)
{
    ui.open("evpar", {"evpar25"});
    ui.keys("<Ctrl+D>");
    // Month and nyugdij1 are typed: 7 becomes "07", while 18.5 and 348800 come over from the
    // copied row of month 01.
    ui.keys("7<Enter>10.5<Enter><PgDown>");
    EXPECT_THAT(rows<Evpar>("ho nyugdij1 tbjar szakminber", "evpar25"),
                ElementsAre("01|0|18.5|348800", "07|10.5|18.5|348800"));
}

TEST_F(CodeTables, AYearWithoutParametersGetsNoTable)
{
    ui.open("evpar", {"evpar31"});
    EXPECT_FALSE(ui.isOpen("evpar"));
    EXPECT_THAT(said(), testing::Not(IsEmpty()));
    EXPECT_FALSE(tableExists<Evpar>(context, "evpar31"));
}

TEST_F(CodeTables, PublicPlaceTypesAreFilledOnce)
{
    // The second announcement meets a filled table and must add nothing to it.
    context.catalogue.announce(Catalogue::Event::YearChosen, context);
    context.catalogue.announce(Catalogue::Event::YearChosen, context);
    const QStringList types = rows<Kozter>("kozterkod kozternev");
    EXPECT_EQ(types.count("001|utca"), 1);
}

TEST_F(CodeTables, ShippedCalendarsAgreeWithTheirCounts)
{
    for (int year = 2016; year <= 2027; ++year)
        for (int number = 1; number <= 12; ++number) {
            SCOPED_TRACE(year * 100 + number);
            const Ev month = calendarMonth(openCalendar(context, year), number);
            EXPECT_EQ(month.naptari, Date(year, number, 1).daysInMonth());
            // ho has one character for each day: "." and "s" count as working days, "F" as a
            // holiday.
            EXPECT_EQ(month.naptari, month.ho.size());
            EXPECT_EQ(month.munkanap, month.ho.count(u'.') + month.ho.count(u's'));
            EXPECT_EQ(month.unnep, month.ho.count(u'F'));
        }
}

TEST_F(CodeTables, TheCalendarNamesTheMonthOfEachRow)
{
    const Ev june = calendarMonth(openCalendar(context, context.year()), 6);
    for (const char* name : {"berev", "ev_napjai"}) {
        SCOPED_TRACE(name);
        ui.run([&] { context.run(name); });
        ASSERT_EQ(ui.gridRows().size(), 12);
        // Rows count from 0, so June is row 5; its 30 days are written out, the rest comes from
        // the calendar.
        EXPECT_EQ(ui.gridRows()[5],
                  QString("Június|%1|%2|%3|30").arg(june.ho).arg(june.munkanap).arg(june.unnep));
        EXPECT_TRUE(ui.gridRows().front().startsWith("Január|"));
        EXPECT_TRUE(ui.gridRows().back().startsWith("December|"));
        EXPECT_THAT(ui.clipped(), IsEmpty());
        ui.keys("<Esc>");
    }
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(CodeTables, TheEffectiveSetTurnsInTheMonthOfAChange)
{
    const auto in = [&](int year, const char* month) {
        return effectiveParameters(openYearParameters(context, year), month);
    };
    EXPECT_EQ(in(2019, "06").nyugbizal, 19.5_m);
    EXPECT_EQ(in(2019, "07").nyugbizal, 17.5_m);
    // A rate that starts within the year reads as 0 before its month.
    EXPECT_EQ(in(2020, "06").tbjar, 0);
    EXPECT_EQ(in(2020, "07").tbjar, 18.5_m);
    EXPECT_EQ(in(2021, "01").minber, 161'000);
    EXPECT_EQ(in(2021, "02").minber, 167'400);
    EXPECT_EQ(in(2023, "11").minber, 232'000);
    EXPECT_EQ(in(2023, "12").minber, 266'800);
}

} // namespace
} // namespace talvoro::test
