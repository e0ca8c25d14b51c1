/*
 * Reads, writes and rounds four-decimal amounts and does exact arithmetic on quotients. Text
 * becomes a count of ten-thousandths in Money; a calculation that needs a quotient moves to
 * Fraction and comes back through roundTo or truncateToWhole. Intermediate steps use 128 bits, and
 * the sum and product helpers turn an overflow into a Failure, while the parsers answer unreadable
 * or oversized text with nothing. Fractions are kept in lowest terms with a positive denominator,
 * which equality and comparison depend on.
 */
#include "platform/value/money.h"

#include "platform/value/failure.h"
#include "platform/value/text.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace talvoro {

namespace {

using Wide = Fraction::Wide;

constexpr int currencyDecimals = 4;

Wide sum(Wide left, Wide right)
{
    if (__builtin_add_overflow(left, right, &left))
        overflow();
    return left;
}

Wide product(Wide left, Wide right)
{
    if (__builtin_mul_overflow(left, right, &left))
        overflow();
    return left;
}

Wide magnitude(Wide number)
{
    // The smallest Wide has no positive counterpart, so the checked product makes it a Failure.
    return number < 0 ? product(number, -1) : number;
}

Wide powerOfTen(int exponent)
{
    Wide power = 1;
    // A negative exponent gives 1; roundTo counts on this to scale just one side of its quotient.
    while (exponent-- > 0)
        power = product(power, 10);
    return power;
}

// Never negative, and 0 only when both numbers are 0, so a fraction with a non-zero denominator
// can divide by the result.
Wide commonDivisor(Wide left, Wide right)
{
    left = magnitude(left);
    right = magnitude(right);
    // A 128-bit division is slow, and nearly every amount fits 64 bits.
    while ((left | right) >> 64) {
        if (right == 0)
            return left;
        left = std::exchange(right, left % right);
    }
    return std::gcd(std::uint64_t(left), std::uint64_t(right));
}

/// Halves go away from zero; the divisor is positive.
Wide roundedQuotient(Wide dividend, Wide divisor)
{
    // Comparing the rest with what is left of the divisor avoids doubling it, which could
    // overflow. For 5 / 2 both are 1, so 2 becomes 3; -5 / 2 becomes -3.
    const Wide rest = magnitude(dividend % divisor);
    return dividend / divisor + (rest < divisor - rest ? 0 : dividend < 0 ? -1 : 1);
}

bool fitsMoney(Wide units)
{
    // Narrowing keeps the low 64 bits, so the number comes back equal only when it was in range.
    return units == std::int64_t(units);
}

Money moneyOf(Wide units)
{
    if (!fitsMoney(units))
        overflow();
    return Money::fromUnits(std::int64_t(units));
}

/// The quotient rounded downwards, and the rest, which is then never negative.
std::pair<Wide, Wide> floorDivision(Wide dividend, Wide divisor)
{
    // C++ division cuts towards zero: -7 by 3 gives -2 and rest -1, corrected here to -3 and rest
    // 2.
    const Wide rest = dividend % divisor;
    return {dividend / divisor - (rest < 0), rest < 0 ? rest + divisor : rest};
}

} // namespace

void overflow()
{
    throw Failure("Számtúlcsordulás: az érték túl nagy!");
}

std::optional<Money> Money::parse(QStringView text)
{
    Wide units = 0;
    int sign = 0;
    int digits = 0;
    std::optional<int> decimals;
    for (const QChar character : text) {
        if (isAsciiDigit(character)) {
            const int digit = character.unicode() - u'0';
            ++digits;
            // "1.23456" starts at 10000 units, its four decimals add 2345, and the 6 in fifth
            // place lifts the result to 12346. Digits after the fifth have no influence.
            if (!decimals)
                units = units * 10 + digit * unitsPerWhole;
            else if (++*decimals <= currencyDecimals)
                units += digit * powerOfTen(currencyDecimals - *decimals);
            else if (*decimals == currencyDecimals + 1 && digit >= 5)
                ++units;
            // Checked after each digit, so the next multiplication by ten cannot overflow 128
            // bits.
            if (units >> 64)
                return std::nullopt;
        } else if ((character == u'.' || character == u',') && !decimals) {
            decimals = 0;
        } else if ((character == u'-' || character == u'+') && !sign && !digits && !decimals) {
            sign = character == u'-' ? -1 : 1;
        } else if (!character.isSpace()) {
            return std::nullopt;
        }
    }
    // The sign is applied last, so rounding has already gone away from zero for negative amounts
    // too.
    if (sign < 0)
        units = -units;
    if (!digits || !fitsMoney(units))
        return std::nullopt;
    return moneyOf(units);
}

int Money::toInt() const
{
    if (!std::in_range<int>(whole()))
        overflow();
    return int(whole());
}

int Money::decimals() const
{
    int count = currencyDecimals;
    // 1.25 is 12500 units: two trailing zeros come off and the count falls from 4 to 2. The bound
    // on count ends the loop for zero.
    for (std::int64_t rest = m_units; count > 0 && rest % 10 == 0; rest /= 10)
        --count;
    return count;
}

QString Money::text() const
{
    return text(decimals());
}

QString Money::text(int decimals) const
{
    decimals = std::max(decimals, 0);
    const int held = std::min(decimals, currencyDecimals);
    const Wide scaled = roundedQuotient(m_units, powerOfTen(currencyDecimals - held));
    QString digits = QString::number(qulonglong(magnitude(scaled)));
    if (decimals > 0) {
        // Leading zeros guarantee a digit before the point: 0.05 at two decimals is "5", then
        // "005", then "0.05". Places beyond the fourth are filled with zeros below.
        digits = digits.rightJustified(held + 1, u'0');
        digits.insert(digits.size() - held, u'.');
        digits.resize(digits.size() + decimals - held, u'0');
    }
    // The sign comes from the rounded number, so -0.004 at two decimals is "0.00" without a minus.
    return scaled < 0 ? digits.prepend(u'-') : digits;
}

QString Money::grouped(int decimals, QChar separator) const
{
    QString digits = text(decimals);
    const qsizetype firstDigit = digits.startsWith(u'-');
    const qsizetype wholeEnd = digits.size() - (decimals > 0 ? decimals + 1 : 0);
    // Working from the right keeps the remaining places valid after an insertion. Stopping at
    // firstDigit keeps "-123456" from getting a separator right behind its minus.
    for (qsizetype place = wholeEnd - 3; place > firstDigit; place -= 3)
        digits.insert(place, separator);
    return digits;
}

QString Money::shown(int decimals) const
{
    QString digits = grouped(decimals);
    return decimals > 0 ? digits.replace(u'.', u',') : digits;
}

Fraction::Fraction(Money amount)
{
    if (amount.units() % Money::unitsPerWhole == 0)
        m_numerator = amount.whole();
    else
        *this = Fraction(amount.units(), Money::unitsPerWhole);
}

Fraction::Fraction(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        throw Failure("Nullával való osztás!");
    // Giving the divisor the denominator's sign moves the sign to the numerator: 6 / -4 is divided
    // by -2 and becomes -3 / 2.
    const Wide divisor = commonDivisor(numerator, denominator) * (denominator < 0 ? -1 : 1);
    m_numerator = numerator / divisor;
    m_denominator = denominator / divisor;
}

Fraction& Fraction::operator+=(const Fraction& other)
{
    if (m_denominator == 1 && other.m_denominator == 1) {
        m_numerator = sum(m_numerator, other.m_numerator);
        return *this;
    }
    // Using the least common denominator keeps the products small: 1/6 + 1/4 becomes 2/12 + 3/12 =
    // 5/12, not 10/24.
    const Wide common = commonDivisor(m_denominator, other.m_denominator);
    const Wide ourFactor = other.m_denominator / common;
    const Wide theirFactor = m_denominator / common;
    return *this = Fraction(sum(product(m_numerator, ourFactor), product(other.m_numerator, theirFactor)),
                            product(m_denominator, ourFactor));
}

Fraction& Fraction::operator-=(const Fraction& other)
{
    Fraction negated = other;
    negated.m_numerator = product(other.m_numerator, -1);
    return *this += negated;
}

Fraction& Fraction::operator*=(const Fraction& other)
{
    // Cancelled crosswise first, so only a result that is itself too large overflows.
    const Fraction first(m_numerator, other.m_denominator);
    const Fraction second(other.m_numerator, m_denominator);
    // Both products are worked out before the member they replace is written, so an overflow
    // leaves this fraction as it was.
    const Wide denominator = product(first.m_denominator, second.m_denominator);
    m_numerator = product(first.m_numerator, second.m_numerator);
    m_denominator = denominator;
    return *this;
}

Fraction& Fraction::operator/=(const Fraction& other)
{
    // Dividing by zero puts a 0 in the denominator here, and the constructor throws.
    return *this *= Fraction(other.m_denominator, other.m_numerator);
}

std::strong_ordering Fraction::compare(const Fraction& other) const
{
    Wide ours = 0;
    Wide theirs = 0;
    if (!__builtin_mul_overflow(m_numerator, other.m_denominator, &ours)
        && !__builtin_mul_overflow(other.m_numerator, m_denominator, &theirs))
        return ours <=> theirs;

    // Too large to multiply out: the whole parts decide, or else the inverses of the rests, the other way
    // round.
    const auto [ourWhole, ourRest] = floorDivision(m_numerator, m_denominator);
    const auto [theirWhole, theirRest] = floorDivision(other.m_numerator, other.m_denominator);
    if (ourWhole != theirWhole)
        return ourWhole <=> theirWhole;
    // Equal whole parts leave two rests that are not negative, so a zero rest is the smaller one,
    // or equal to another zero.
    if (ourRest == 0 || theirRest == 0)
        return ourRest <=> theirRest;
    // For 1/3 against 1/2 this compares 2 with 3, giving "less" as it should. Each round continues
    // with a rest smaller than its denominator, as in Euclid's algorithm, so the recursion ends.
    return Fraction(other.m_denominator, theirRest) <=> Fraction(m_denominator, ourRest);
}

Fraction abs(const Fraction& value)
{
    return value.numerator() < 0 ? -value : value;
}

Fraction percentOf(const Fraction& amount, const Fraction& rate)
{
    return amount * rate / 100;
}

Money roundTo(const Fraction& value, int decimals)
{
    decimals = std::min(decimals, currencyDecimals);
    // 2.345 to two decimals is 469/200: 46900 / 200 rounds to 235 steps of 100 units, which is
    // 2.35. With -3 decimals the denominator is scaled instead, and 1250 becomes one step of a
    // thousand.
    const Wide steps = roundedQuotient(product(value.numerator(), powerOfTen(decimals)),
                                       product(value.denominator(), powerOfTen(-decimals)));
    return moneyOf(product(steps, powerOfTen(currencyDecimals - decimals)));
}

Money roundToWhole(const Fraction& value)
{
    return roundTo(value, 0);
}

Money roundToCurrency(const Fraction& value)
{
    return roundTo(value, currencyDecimals);
}

Money truncateToWhole(const Fraction& value)
{
    return moneyOf(product(value.numerator() / value.denominator(), Money::unitsPerWhole));
}

std::optional<Money> parseScientific(QStringView text)
{
    text = text.trimmed();
    const qsizetype mark = std::max(text.indexOf(u'e'), text.indexOf(u'E'));
    if (mark < 0)
        return Money::parse(text);
    bool isNumber = false;
    const int exponent = text.mid(mark + 1).toInt(&isNumber);
    // The exponent's limit is also the padding on each side, so the moved point cannot leave the
    // digits.
    constexpr int widest = 40;
    if (!isNumber || exponent < -widest || exponent > widest)
        return std::nullopt;
    QString mantissa = text.left(mark).toString();
    // The sign is set aside because Money::parse refuses one that follows a digit, and the padding
    // zeros would stand before it.
    const QString sign = mantissa.startsWith(u'-') || mantissa.startsWith(u'+') ? mantissa.left(1) : QString();
    mantissa.remove(0, sign.size()).replace(u',', u'.');
    if (mantissa.count(u'.') > 1 || mantissa.isEmpty())
        return std::nullopt;
    const qsizetype point = mantissa.contains(u'.') ? mantissa.indexOf(u'.') : mantissa.size();
    QString digits = QString(mantissa).remove(u'.');
    // Zeros on either side, so that the point can move as far as the exponent says.
    digits = QString(widest, u'0') + digits + QString(widest, u'0');
    // For "1.25E+3" the point moves from 1 to 1 + 40 + 3 = 44, behind the forty zeros and "1250".
    const qsizetype movedPoint = point + widest + exponent;
    return Money::parse(sign + digits.left(movedPoint) + u'.' + digits.mid(movedPoint));
}

std::optional<Fraction> exactBinary64(std::uint64_t bits)
{
    constexpr int mantissaBits = 52;
    constexpr int exponentMask = 0x7ff;
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> mantissaBits) & exponentMask);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << mantissaBits) - 1);
    if (biased == exponentMask)
        return std::nullopt;
    // A normal number has its leading one implied; a subnormal one has the smallest exponent.
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0)
        mantissa |= std::uint64_t{1} << mantissaBits;
    if (mantissa == 0)
        return Fraction();
    // Halving keeps the denominator as small as possible: 0.5 arrives as 2^52 with exponent -53
    // and leaves as 1 with exponent -1.
    for (; exponent < 0 && mantissa % 2 == 0; ++exponent)
        mantissa /= 2;
    const int sign = negative ? -1 : 1;
    // The mantissa is below 2^53, so a shift of up to 72 stays below 2^125 and fits a Wide.
    if (exponent >= 0)
        return exponent <= 72 ? std::optional(Fraction(sign * (Fraction::Wide(mantissa) << exponent), 1))
                              : std::nullopt;
    if (exponent < -120)
        return Fraction();
    return Fraction(sign * Fraction::Wide(mantissa), Fraction::Wide{1} << -exponent);
}

} // namespace talvoro
