#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace talvoro {

/// A day of the years 1 to 9999, or the empty date, which comes before every day.
class Date {
public:
    constexpr Date() = default;
    /// The empty date when the calendar has no such day.
    Date(int year, int month, int day);

    static Date fromJulianDay(std::int64_t day);
    /// Reads "2026.03.15", "2026-03-15", "2026/3/15", "2026.03.15." and "20260315". A text without digits is
    /// the empty date; anything else that is no day gives nothing.
    static std::optional<Date> parse(QStringView text);

    constexpr bool isEmpty() const { return m_julianDay == 0; }
    constexpr std::int32_t julianDay() const { return m_julianDay; }

    /// These are 0 for the empty date.
    int year() const;
    int month() const;
    int day() const;
    /// 1 for Monday to 7 for Sunday.
    int dayOfWeek() const;
    int dayOfYear() const;
    int daysInMonth() const;

    bool isWeekend() const { return dayOfWeek() >= 6; }
    bool isBetween(Date first, Date last) const { return first <= *this && *this <= last; }

    /// The same day of another month, or that month's last day. The empty date stays empty, here and with `+`.
    Date addMonths(int months) const;

    /// "2026.03.15", or an empty text.
    QString text() const;
    /// "20260315", or an empty text.
    QString digits() const;

    friend constexpr auto operator<=>(Date, Date) = default;
    friend Date operator+(Date date, int days);
    friend Date operator-(Date date, int days) { return date + -days; }
    /// Days from `earlier` to `later`; 0 when either is empty.
    friend int operator-(Date later, Date earlier);
    Date& operator+=(int days) { return *this = *this + days; }

private:
    std::int32_t m_julianDay = 0;
};

/// Whether `text` is a date in one of the forms that a box takes, or the beginning of one that more characters
/// complete: "2026", "2026. 03. ", "2026-03-3", "202603".
bool beginsDate(QStringView text);
/// Whether `text` is a month and a day, or the beginning of them, as they are typed after a year that a box
/// keeps: "03.31", "0331", " 03. 31.", "1"; not "20", which can only begin a year.
bool beginsMonthAndDay(QStringView text);
/// The Hungarian message that refuses a typed `text` which is no date: it quotes the text, and names a day that
/// the calendar lacks or else the forms that are read.
QString dateRefusal(QStringView text);
/// The message that refuses a `day` typed alone, which the month of `date` lacks.
QString dayRefusal(Date date, int day);

/// A moment in local time, to the second; empty when its date is.
struct Timestamp {
    Date date;
    int seconds = 0; ///< since midnight

    /// Reads a date, and "14:05" or "14:05:59" after it.
    static std::optional<Timestamp> parse(QStringView text);

    bool isEmpty() const { return date.isEmpty(); }
    /// "2026.03.15 14:05", or an empty text.
    QString text() const;

    friend constexpr auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

/// The first and the last day of the date's month.
Date firstday(Date date);
Date lastday(Date date);

/// "2026-03-15", as the tax authority's files write a date.
QString ud(Date date);

/// The date that a text holds, else the empty date.
Date ctodd(QStringView text);

} // namespace talvoro
