#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace talvoro {

/// Integers proper: a `bool` or a character is never an amount.
template <typename T>
concept Integer = std::integral<T> && sizeof(T) >= sizeof(int) && !std::same_as<T, char32_t>;

/// Throws the `Failure` of a number that has grown too large. No arithmetic here ever wraps.
[[noreturn]] void overflow();

/// An amount or a rate as the tables hold it: 64 bits, four decimals.
///
/// Sums, differences and whole multiples stay `Money`. Any other product and every quotient is an exact
/// `Fraction`, which becomes `Money` again only through a named rounding.
class Money {
public:
    static constexpr std::int64_t unitsPerWhole = 10'000;

    constexpr Money() = default;
    template <Integer T>
    constexpr Money(T whole)
    {
        if (__builtin_mul_overflow(whole, unitsPerWhole, &m_units))
            overflow();
    }

    static constexpr Money fromUnits(std::int64_t tenThousandths)
    {
        Money money;
        money.m_units = tenThousandths;
        return money;
    }

    /// Reads a whole text such as "-1234.5", with "." or "," before the decimals and blanks anywhere.
    /// Decimals beyond the fourth are rounded.
    static std::optional<Money> parse(QStringView text);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    /// The whole part, cut towards zero.
    constexpr std::int64_t whole() const { return m_units / unitsPerWhole; }
    /// The whole part as a count or a code.
    int toInt() const;
    /// How many decimals it takes to write the amount in full, 0 to 4.
    int decimals() const;

    /// "-1234.5": every decimal that counts, no grouping.
    QString text() const;
    /// "-1234.50": rounded to that many decimals, no grouping.
    QString text(int decimals) const;
    /// "-1 234.50": rounded, in groups of three.
    QString grouped(int decimals = 0, QChar separator = u' ') const;
    /// "-1 234,50": as a Hungarian reads an amount, in groups of three apart by a blank and with a decimal
    /// comma. For the screen and the printed columns; files and the texts that stand for them keep `text`.
    QString shown(int decimals = 0) const;

    friend constexpr auto operator<=>(Money, Money) = default;

    constexpr Money& operator+=(Money other)
    {
        if (__builtin_add_overflow(m_units, other.m_units, &m_units))
            overflow();
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        if (__builtin_sub_overflow(m_units, other.m_units, &m_units))
            overflow();
        return *this;
    }
    constexpr Money operator-() const { return Money() -= *this; }
    friend constexpr Money operator+(Money left, Money right) { return left += right; }
    friend constexpr Money operator-(Money left, Money right) { return left -= right; }

    template <Integer T>
    friend constexpr Money operator*(Money amount, T times)
    {
        if (__builtin_mul_overflow(amount.m_units, times, &amount.m_units))
            overflow();
        return amount;
    }
    template <Integer T>
    friend constexpr Money operator*(T times, Money amount)
    {
        return amount * times;
    }

private:
    std::int64_t m_units = 0;
};

constexpr Money abs(Money amount)
{
    return amount < 0 ? -amount : amount;
}

/// `18.5_m`: a decimal constant that never passes through binary floating point.
consteval Money operator""_m(const char* digits)
{
    std::int64_t units = 0;
    std::int64_t scale = Money::unitsPerWhole;
    for (bool afterPoint = false; *digits; ++digits) {
        if (*digits == '.') {
            afterPoint = true;
        } else if (*digits != '\'') {
            units = units * 10 + (*digits - '0');
            if (afterPoint && (scale /= 10) == 0)
                overflow();
        }
    }
    return Money::fromUnits(units * scale);
}

/// An exact quotient, for the steps of a calculation between two roundings.
class Fraction {
public:
    using Wide = __int128;

    constexpr Fraction() = default;
    template <Integer T>
    constexpr Fraction(T whole) : m_numerator(whole)
    {}
    Fraction(Money amount);
    /// A zero denominator is a `Failure`, as is every division by zero.
    Fraction(Wide numerator, Wide denominator);

    /// In lowest terms, with the sign in the numerator.
    Wide numerator() const { return m_numerator; }
    Wide denominator() const { return m_denominator; }
    bool isZero() const { return m_numerator == 0; }

    Fraction& operator+=(const Fraction& other);
    Fraction& operator-=(const Fraction& other);
    Fraction& operator*=(const Fraction& other);
    Fraction& operator/=(const Fraction& other);
    Fraction operator-() const { return Fraction() -= *this; }

    friend Fraction operator+(Fraction left, const Fraction& right) { return left += right; }
    friend Fraction operator-(Fraction left, const Fraction& right) { return left -= right; }
    friend bool operator==(const Fraction&, const Fraction&) = default;
    friend std::strong_ordering operator<=>(const Fraction& left, const Fraction& right)
    {
        return left.compare(right);
    }

private:
    std::strong_ordering compare(const Fraction& other) const;

    Wide m_numerator = 0;
    Wide m_denominator = 1;
};

inline Fraction operator*(Fraction left, const Fraction& right)
{
    return left *= right;
}

inline Fraction operator/(Fraction left, const Fraction& right)
{
    return left /= right;
}

Fraction abs(const Fraction& value);

/// `amount` × `rate` ÷ 100, exactly.
Fraction percentOf(const Fraction& amount, const Fraction& rate);

/// A number written with a power of ten, as other programs write large and small numbers: "1.25E+3" is 1250.
/// The point is moved in the digits, so the value never passes through floating point. Plain digits read as
/// `parse` reads them.
std::optional<Money> parseScientific(QStringView text);

/// The exact value of an IEEE 754 binary64 number, given as its bits, as files of other programs store numbers.
/// Nothing for an infinity, a NaN, or a magnitude too large for a fraction; a magnitude below 2^-67, far under
/// a currency's last decimal, is 0.
std::optional<Fraction> exactBinary64(std::uint64_t bits);

/// Halves go away from zero. `decimals` is at most 4; -1 rounds to tens, -3 to thousands.
Money roundTo(const Fraction& value, int decimals);
/// To whole forints.
Money roundToWhole(const Fraction& value);
/// To the four decimals of a currency field: what is stored when no rounding is asked for.
Money roundToCurrency(const Fraction& value);
/// Drops the decimals, towards zero.
Money truncateToWhole(const Fraction& value);

} // namespace talvoro
