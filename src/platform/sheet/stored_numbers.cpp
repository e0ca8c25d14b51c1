/*
 * Converts between exact values and the floating-point numbers of a workbook, in which a date is a
 * count of days and its time the fraction. On the way in, the cell's format leads to a number
 * format, whose code or built-in number decides between number, date and timestamp. Amounts are
 * parsed from decimal text and not from the double, so no binary error gets into them.
 */
#include "platform/sheet/stored_numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace talvoro {

namespace {

constexpr int secondsPerDay = 86'400;
constexpr int julianDayOfDayZero = 2'415'019; // 1899.12.30
// From 1899.12.30 to 1904.01.01, the day 0 of books that count from 1904.
constexpr int daysTo1904 = 1462;
/// Spreadsheet programs disagree about the days before 1900.03.01.
constexpr int firstSureDay = 61;

ValueType typeShownBy(const QString& code)
{
    static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression day("^[^#]*([yd]|mmm)", QRegularExpression::CaseInsensitiveOption);
    const QString letters = QString(code).remove(literals);
    if (!letters.contains(day) || letters.startsWith(u'0'))
        return ValueType::Number;
    return letters.contains(u'h', Qt::CaseInsensitive) ? ValueType::Timestamp : ValueType::Date;
}

ValueType typeShownByBuiltIn(int format)
{
    return format >= 14 && format <= 17 ? ValueType::Date
           : format == 22               ? ValueType::Timestamp
                                        : ValueType::Number;
}

Timestamp momentOf(double days)
{
    constexpr double beyondTheCalendar = 1e7;
    if (days < 1 || days > beyondTheCalendar)
        return {};
    // Rounds to whole seconds before the split, so that a time just short of midnight carries into
    // the next day. 61.5 gives 5,270,400 seconds: day 61, which is 1900.03.01, and 43,200 seconds,
    // which is noon.
    const std::int64_t seconds = std::llround(days * secondsPerDay);
    return {Date::fromJulianDay(julianDayOfDayZero + seconds / secondsPerDay), int(seconds % secondsPerDay)};
}

} // namespace

std::optional<double> storedNumberOf(const Value& value)
{
    if (value.type() == ValueType::Number)
        return double(value.number().units()) / Money::unitsPerWhole;
    if (value.type() != ValueType::Date && value.type() != ValueType::Timestamp)
        return std::nullopt;
    const Timestamp moment = value.timestamp();
    const int days = moment.date.julianDay() - julianDayOfDayZero;
    return days < firstSureDay ? std::nullopt : std::optional(days + double(moment.seconds) / secondsPerDay);
}

QString shortestDecimal(double stored)
{
    return std::isfinite(stored) ? QString::number(stored, 'f', QLocale::FloatingPointShortest) : QString();
}

QString pointMovedLeft(const QString& decimal, int places)
{
    if (decimal.isEmpty())
        return decimal;
    const bool negative = decimal.startsWith(u'-');
    QString digits = decimal.mid(negative ? 1 : 0);
    // "7" by 2 places: point 1, two zeros, "007", and the point moves to 1: "0.07". "-1234.5"
    // needs no zeros and gives "-12.345".
    const qsizetype point = digits.contains(u'.') ? digits.indexOf(u'.') : digits.size();
    // Zeros in front, so that a whole digit stays before the point that moved.
    const qsizetype zeros = std::max<qsizetype>(places + 1 - point, 0);
    digits = QString(zeros, u'0') + digits.remove(u'.');
    const qsizetype moved = point + zeros - places;
    return (negative ? "-" : "") + digits.left(moved) + u'.' + digits.mid(moved);
}

Value NumberFormats::valueOfDecimal(const QString& decimal, int cellFormat) const
{
    bool isNumber = false;
    const double stored = decimal.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(stored))
        return QString("#NUM!");
    // A cell format that the book does not list counts as number format 0, a plain number.
    const int format = cellFormat >= 0 && cellFormat < std::ssize(ofCellFormat) ? ofCellFormat[cellFormat] : 0;
    const auto code = codes.find(format);
    const ValueType type = code == codes.end() ? typeShownByBuiltIn(format) : typeShownBy(code->second);
    if (type != ValueType::Number) {
        // A day count outside the calendar falls through and comes as a number, whatever its
        // format shows.
        if (const Timestamp moment = momentOf(stored + (daysFrom1904 ? daysTo1904 : 0)); !moment.isEmpty())
            return type == ValueType::Date ? Value(moment.date) : Value(moment);
    }
    return Value::parse(decimal, ValueType::Number).value_or(decimal);
}

} // namespace talvoro
