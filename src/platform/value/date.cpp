#include "platform/value/date.h"

#include "platform/value/failure.h"
#include "platform/value/text.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <chrono>

namespace talvoro {

namespace {

namespace chrono = std::chrono;

constexpr int julianDayOf1970 = 2'440'588;
constexpr int firstJulianDay = 1'721'426; // 0001.01.01
constexpr int lastJulianDay = 5'373'484;  // 9999.12.31

chrono::year_month_day calendarDay(Date date)
{
    return chrono::sys_days(chrono::days(date.julianDay() - julianDayOf1970));
}

/// The result of date arithmetic, which must not pass for the empty date when it leaves the calendar.
Date withinCalendar(Date date)
{
    if (date.isEmpty())
        throw Failure("A dátum kívül esik a naptáron!");
    return date;
}

using DigitRuns = QVarLengthArray<QStringView, 4>;

/// The runs of digits in a text; none when anything but blanks and the separators stands around them.
DigitRuns digitRuns(QStringView text, QStringView separators)
{
    DigitRuns runs;
    for (auto at = text.begin(); at != text.end();) {
        const auto end = std::find_if_not(at, text.end(), isAsciiDigit);
        if (end != at) {
            runs.append(QStringView(at, end));
            at = end;
        } else if (at->isSpace() || separators.contains(*at)) {
            ++at;
        } else {
            return {};
        }
    }
    return runs;
}

QString written(Date date, QStringView separator)
{
    if (date.isEmpty())
        return {};
    const auto day = calendarDay(date);
    // The leading 1 keeps the zeros of an early year.
    QString text = QString::number(100'000'000 + int(day.year()) * 10'000 + unsigned(day.month()) * 100
                                   + unsigned(day.day()));
    return text.remove(0, 1).insert(6, separator).insert(4, separator);
}

std::optional<int> secondsSinceMidnight(QStringView text)
{
    const DigitRuns runs = digitRuns(text, u":");
    if (runs.size() < 2 || runs.size() > 3)
        return std::nullopt;
    int seconds = 0;
    for (int part = 0; part < 3; ++part) {
        const QStringView digits = runs.value(part, u"0");
        if (digits.size() > 2 || digits.toInt() >= (part == 0 ? 24 : 60))
            return std::nullopt;
        seconds = seconds * 60 + digits.toInt();
    }
    return seconds;
}

} // namespace

Date::Date(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return;
    if (const auto date = chrono::year(year) / month / day; date.ok())
        m_julianDay = std::int32_t(chrono::sys_days(date).time_since_epoch().count()) + julianDayOf1970;
}

Date Date::fromJulianDay(std::int64_t day)
{
    Date date;
    if (day >= firstJulianDay && day <= lastJulianDay)
        date.m_julianDay = std::int32_t(day);
    return date;
}

std::optional<Date> Date::parse(QStringView text)
{
    if (std::ranges::none_of(text, isAsciiDigit))
        return Date();
    // A mark before the year, or two marks side by side, is no way of writing a date: "-2026-03-10" would
    // otherwise read as the date that its digits give.
    bool afterDigit = false;
    for (const QChar character : text) {
        if (isAsciiDigit(character))
            afterDigit = true;
        else if (!character.isSpace() && !std::exchange(afterDigit, false))
            return std::nullopt;
    }
    DigitRuns runs = digitRuns(text, u".-/");
    if (runs.size() == 1 && runs[0].size() == 8)
        runs = {runs[0].first(4), runs[0].sliced(4, 2), runs[0].last(2)};
    if (runs.size() != 3 || runs[0].size() != 4)
        return std::nullopt;
    const Date date(runs[0].toInt(), runs[1].toInt(), runs[2].toInt());
    return date.isEmpty() ? std::nullopt : std::optional(date);
}

int Date::year() const
{
    return isEmpty() ? 0 : int(calendarDay(*this).year());
}

int Date::month() const
{
    return isEmpty() ? 0 : int(unsigned(calendarDay(*this).month()));
}

int Date::day() const
{
    return isEmpty() ? 0 : int(unsigned(calendarDay(*this).day()));
}

int Date::dayOfWeek() const
{
    return isEmpty() ? 0 : m_julianDay % 7 + 1;
}

int Date::dayOfYear() const
{
    return isEmpty() ? 0 : *this - Date(year(), 1, 1) + 1;
}

int Date::daysInMonth() const
{
    const auto date = calendarDay(*this);
    return isEmpty() ? 0 : int(unsigned((date.year() / date.month() / chrono::last).day()));
}

Date Date::addMonths(int months) const
{
    if (isEmpty())
        return {};
    const std::int64_t index = std::int64_t(year()) * 12 + month() - 1 + months;
    const Date first = withinCalendar(Date(int(index / 12), int(index % 12) + 1, 1));
    return first + (std::min(day(), first.daysInMonth()) - 1);
}

QString Date::text() const
{
    return written(*this, u".");
}

QString Date::digits() const
{
    return written(*this, u"");
}

Date operator+(Date date, int days)
{
    return date.isEmpty() ? date : withinCalendar(Date::fromJulianDay(std::int64_t(date.m_julianDay) + days));
}

int operator-(Date later, Date earlier)
{
    return later.isEmpty() || earlier.isEmpty() ? 0 : later.m_julianDay - earlier.m_julianDay;
}

std::optional<Timestamp> Timestamp::parse(QStringView text)
{
    if (std::ranges::none_of(text, isAsciiDigit))
        return Timestamp();

    // The time begins with the digits before the first colon; XML puts a "T" in front of them.
    const qsizetype colon = text.indexOf(u':');
    qsizetype timeStart = colon < 0 ? text.size() : colon;
    while (colon >= 0 && timeStart > 0 && isAsciiDigit(text[timeStart - 1]))
        --timeStart;
    const QStringView day = text.first(timeStart);
    const QStringView time = text.sliced(timeStart);

    const auto date = Date::parse(day.endsWith(u'T') ? day.chopped(1) : day);
    const auto seconds = std::ranges::any_of(time, isAsciiDigit) ? secondsSinceMidnight(time) : 0;
    if (!date || date->isEmpty() || !seconds)
        return std::nullopt;
    return Timestamp{*date, *seconds};
}

QString Timestamp::text() const
{
    return isEmpty() ? QString()
                     : date.text() + QString::asprintf(" %02d:%02d", seconds / 3600, seconds / 60 % 60);
}

namespace {

// The forms of a date that a box takes: "2026.03.31", "2026. 03. 31.", "2026-03-31", "2026/03/31" and
// "20260331". A point, a hyphen or a slash parts the year, the month and the day, and blanks may follow it.
const QString separator = R"((?:[.\-/]\s*|\s+))";

const QRegularExpression& dateBeginning()
{
    static const QRegularExpression pattern("^\\s*(?:\\d{0,8}|\\d{4}" + separator + "(?:\\d{1,2}(?:" + separator
                                            + "(?:\\d{1,2}\\.?\\s*)?)?)?)$");
    return pattern;
}

const QRegularExpression& monthAndDay()
{
    static const QRegularExpression pattern("^\\s*(\\d{0,2})(?:(?<=\\d)" + separator
                                            + "(?:(\\d{1,2})\\.?\\s*)?|(\\d{0,2}))$");
    return pattern;
}

/// The whole form of a date, whether or not the calendar has the day.
const QRegularExpression& wholeDate()
{
    static const QRegularExpression pattern("^\\s*(?:\\d{8}|\\d{4}" + separator + "\\d{1,2}" + separator
                                            + "\\d{1,2}\\.?)\\s*$");
    return pattern;
}

} // namespace

bool beginsDate(QStringView text)
{
    return dateBeginning().match(text.toString()).hasMatch();
}

bool beginsMonthAndDay(QStringView text)
{
    const QRegularExpressionMatch match = monthAndDay().match(text.toString());
    if (!match.hasMatch())
        return false;
    // The month, then the day, each of up to two digits: what the digits typed so far can still make.
    const QString month = match.captured(1);
    const QString day = match.captured(2) + match.captured(3);
    const auto fits = [](const QString& digits, int largest) {
        return digits.size() < 2 || (digits.toInt() >= 1 && digits.toInt() <= largest);
    };
    return fits(month, 12) && fits(day, 31);
}

QString dateRefusal(QStringView text)
{
    const QString quoted = "„" + text.trimmed().left(40).toString() + "”";
    if (wholeDate().match(text.toString()).hasMatch())
        return "Hibás dátum: " + quoted + "! Ilyen nap nincs a naptárban.";
    return "Hibás dátum: " + quoted + "! Így írhatja: 2026.03.31, 2026. 03. 31., 2026-03-31 vagy 20260331.";
}

QString dayRefusal(Date date, int day)
{
    return QString("Hibás nap: „%1”! A(z) %2 hónap %3 napos.")
        .arg(day)
        .arg(date.text().left(8))
        .arg(date.daysInMonth());
}

Date firstday(Date date)
{
    return date - (date.day() - 1);
}

Date lastday(Date date)
{
    return date + (date.daysInMonth() - date.day());
}

QString ud(Date date)
{
    return written(date, u"-");
}

Date ctodd(QStringView text)
{
    return Date::parse(text).value_or(Date());
}

} // namespace talvoro
