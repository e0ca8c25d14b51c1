/*
 * Pins down how dates and timestamps are read, written, reckoned with and refused. Reading has
 * three outcomes that must be kept apart: a date, an empty date for blank input, and nullopt for a
 * damaged text. beginsDate() and beginsMonthAndDay() judge text that is still being typed, and the
 * refusal functions word the message for text that is finished and wrong. The tests share no state
 * and can run in any order.
 */
#include "platform/value/date.h"

#include "platform/value/failure.h"
#include "support/main/printers.h"

#include <QDate>

namespace talvoro {
namespace {

TEST(Date, AgreesWithQtThroughoutTheCalendar)
{
    // The years 2000 to 2099 are walked day by day. Elsewhere a step of 367 days, a little over a
    // year, moves the month and day along and keeps the loop short.
    for (QDate day(1, 1, 1); day.year() <= 9999; day = day.addDays(day.year() / 100 == 20 ? 1 : 367)) {
        const Date date(day.year(), day.month(), day.day());
        ASSERT_EQ(date, Date::fromJulianDay(day.toJulianDay()));
        ASSERT_EQ(date.text(), day.toString("yyyy.MM.dd"));
        ASSERT_EQ(std::tuple(date.dayOfWeek(), date.dayOfYear(), date.daysInMonth()),
                  std::tuple(day.dayOfWeek(), day.dayOfYear(), day.daysInMonth()));
    }
}

TEST(Date, ReadsTheUsualFormsAndNoOthers)
{
    for (const QString text : {"2026.03.05", "2026-03-05", "2026/3/5", " 2026. 03. 05. ", "2026. 03. 05.",
                               "2026.03.05.", "20260305"})
        EXPECT_EQ(Date::parse(text), Date(2026, 3, 5)) << text.toStdString();
    // February 29 is refused because 2026 is no leap year, and a year needs four digits. Month 257
    // would turn into 1 if it were cut to eight bits.
    for (const QString text :
         {"2026.02.29", "26.03.05", "2026.03", "2026.03.05.1", "2026.03.05x", "0000.01.01", "2026.257.1",
          // A sign or a mark too many is a damaged date, never the date its digits would give.
          "-2026-03-05", ".2026.03.05", "2026..03.05", "2026.-03.05", "2026-03--05"})
        EXPECT_EQ(Date::parse(text), std::nullopt) << text.toStdString();
    // A mask left blank, with its points still in it, is an empty date and not a fault.
    EXPECT_EQ(Date::parse(u"    .  .  "), Date());
}

TEST(Date, TellsTheBeginningOfADateAndOfAMonthAndDayAsTheyAreTyped)
{
    for (const QString text :
         {"", "2", "2026", "202603", "2026.", "2026. 03. ", "2026-03-3", "2026/3/31.", "2026 3"})
        EXPECT_TRUE(beginsDate(text)) << text.toStdString();
    // Nine digits are one too many, and a mark after "26" closes the year too early.
    for (const QString text : {"202603311", "2026..03", "26.03", "2026.033", "2026.03.31.1", "x"})
        EXPECT_FALSE(beginsDate(text)) << text.toStdString();
    // Over the month and day that a box selects: "20" can only begin a year.
    for (const QString text : {"", "0", "1", "03", "0331", "03.31", " 03. 31.", "12.", "2."})
        EXPECT_TRUE(beginsMonthAndDay(text)) << text.toStdString();
    // No month is 20, 13 or 00, and March has no day 32.
    for (const QString text : {"20", "13", "00", "0332", "03.32", "2026"})
        EXPECT_FALSE(beginsMonthAndDay(text)) << text.toStdString();
}

TEST(Date, RefusalQuotesTheTextAndNamesItsFault)
{
    // The quoted text loses the blanks around it. The form is judged before the calendar:
    // "2026.20.26-" has no month 20 either, but it is told how to write a date.
    EXPECT_EQ(dateRefusal(u" 2026.02.30 "), "Hibás dátum: „2026.02.30”! Ilyen nap nincs a naptárban.");
    EXPECT_EQ(dateRefusal(u"2026. 13. 01."), "Hibás dátum: „2026. 13. 01.”! Ilyen nap nincs a naptárban.");
    EXPECT_EQ(dateRefusal(u"2026.20.26-"),
              "Hibás dátum: „2026.20.26-”! Így írhatja: 2026.03.31, 2026. 03. 31., 2026-03-31 vagy 20260331.");
    EXPECT_EQ(dayRefusal(Date(2026, 4, 10), 31), "Hibás nap: „31”! A(z) 2026.04. hónap 30 napos.");
}

TEST(Date, ArithmeticKeepsToTheMonthAndToTheEmptyDate)
{
    // A day that the target month lacks falls back to its last: January 31 and a month give
    // February 29 in 2024. The empty date stays empty through all of this, and a Julian day out of
    // range gives an empty date as well.
    const std::pair<Date, Date> cases[] = {
        {Date(2024, 1, 31).addMonths(1), Date(2024, 2, 29)},
        {Date(2026, 1, 31).addMonths(-14), Date(2024, 11, 30)},
        {firstday(Date(2026, 3, 15)), Date(2026, 3, 1)},
        {lastday(Date(2100, 2, 1)), Date(2100, 2, 28)},
        {Date() + 1, Date()},
        {Date().addMonths(1), Date()},
        {firstday(Date()), Date()},
        {lastday(Date()), Date()},
        {Date::fromJulianDay(INT32_MAX), Date()},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result, expected);
    EXPECT_EQ(Date(2026, 3, 1) - Date(), 0);
    EXPECT_EQ(ud(Date(2026, 3, 5)), "2026-03-05");
    // Leaving the years 1 to 9999 by reckoning is a failure, unlike reckoning with an empty date.
    EXPECT_THROW(Date(9999, 12, 31) + 1, Failure);
    EXPECT_THROW(Date(1, 1, 1).addMonths(-1), Failure);
}

TEST(Timestamp, ReadsADateWithOrWithoutATime)
{
    // Seconds count from midnight: 9:05 is 9 * 3600 + 5 * 60 = 32,700. A missing time and a blank
    // time mask both give 0.
    const std::pair<QString, int> cases[] = {{"2026.03.15", 0},
                                             {"2026.03.15. 9:05", 32'700},
                                             {"2026-03-15T23:59:59", 86'399},
                                             {"2026.03.15   :  ", 0}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(Timestamp::parse(text), (Timestamp{Date(2026, 3, 15), seconds})) << text.toStdString();
    // A time needs its date, an hour needs its minutes, and 24:00 is not taken for the next day's
    // midnight.
    for (const QString text :
         {"14:05", "2026.03.15 24:00", "2026.03.15 14:60", "2026.03.15 14", "2026.03.15 14:"})
        EXPECT_EQ(Timestamp::parse(text), std::nullopt) << text.toStdString();
}

} // namespace
} // namespace talvoro
