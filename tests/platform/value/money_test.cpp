/*
 * Checks amounts kept as whole ten-thousandths in a signed 64-bit integer, and the fractions that
 * carry products and quotients between them. Multiplying, dividing and taking a percentage give an
 * exact Fraction, and a rounding function turns it back into Money, so a value is rounded once and
 * at a chosen place. The tests cover reading and writing text, rounding, comparing, taking over
 * binary numbers from other programs, and the failures at the edges of the range.
 */
#include "platform/value/money.h"

#include "platform/value/failure.h"
#include "support/main/printers.h"

namespace talvoro {
namespace {

constexpr Money greatest = Money::fromUnits(INT64_MAX);
// Lies one unit further from zero than the greatest amount, so it has no positive counterpart.
constexpr Money least = Money::fromUnits(INT64_MIN);

TEST(Money, ReadsWholeTextsOnly)
{
    // A fifth decimal is rounded, with halves going away from zero: 0.00005 becomes 0.0001,
    // 0.000049 becomes 0 and -0.99995 becomes -1.
    const std::pair<QString, Money> sound[] = {
        {"-1 234,5", -1234.5_m},
        {"+.25", 0.25_m},
        {"7.", 7},
        {"0.00005", 0.0001_m},
        {"-0.99995", -1},
        {"0.000049", 0},
        {"922337203685477.5807", greatest},
        {"-922337203685477.5808", least},
    };
    for (const auto& [text, amount] : sound)
        EXPECT_EQ(Money::parse(text), amount) << text.toStdString();
    // Stricter than the reading of typed figures: a minus behind the number is refused here. The
    // amount near the end is one unit too large.
    for (const QString text : {"", "-", ".", "1.2.3", "1,234.5", "12Ft", "1-", "--1", "1e3",
                               "922337203685477.5808", "99999999999999999999999999999999999999999999"})
        EXPECT_EQ(Money::parse(text), std::nullopt) << text.toStdString();
}

TEST(Money, IsWrittenRoundedAwayFromZero)
{
    // text() without an argument drops needless zeros, and with one it rounds or pads to that many
    // decimals. What rounds to zero loses its minus, and 999.5 grows into a new group when it is
    // rounded to 1 000.
    const std::pair<QString, QString> cases[] = {
        {(-1234.5_m).text(), "-1234.5"},
        {(0.05_m).text(), "0.05"},
        {(2.5_m).text(0), "3"},
        {(-2.345_m).text(2), "-2.35"},
        {(-0.004_m).text(2), "0.00"},
        {(1.5_m).text(6), "1.500000"},
        {(-123456.5_m).grouped(2), "-123 456.50"},
        {(999.5_m).grouped(), "1 000"},
        {least.text(), "-922337203685477.5808"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(Fraction, RoundsOnlyWhereItIsToldTo)
{
    // Nothing is rounded on the way: 100 / 3 * 3 is 100 again. 49,999 / 100,000 must give 0,
    // though rounding it to four decimals first would make 0.5 and then 1. For the same reason
    // -1499.9 goes to -1000 when thousands are kept.
    const std::pair<Money, Money> cases[] = {
        {roundToCurrency(Money(100) / 3 * 3), 100},
        {truncateToWhole(Money(254) / 127), 2},
        {roundToWhole(percentOf(150, 27)), 41},
        {roundToWhole(percentOf(-150, 27)), -41},
        {roundToWhole(Fraction(49'999, 100'000)), 0},
        {roundTo(1500, -3), 2000},
        {roundTo(-1499.9_m, -3), -1000},
        {roundTo(Fraction(2, -3), 2), -0.67_m},
        {truncateToWhole(-7.9_m), -7},
        {roundToCurrency(Fraction(1, 3) + Fraction(1, 6) - 1), -0.5_m},
        {roundToCurrency(greatest * greatest / greatest), greatest},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result, expected);
}

TEST(Fraction, ComparesWhatItCannotMultiplyOut)
{
    // With h for this number, the first pair compares h * h - 1 with h * h, products near 2^200
    // that differ by one. The second pair is its mirror below zero.
    const Fraction::Wide huge = Fraction::Wide(1) << 100;
    EXPECT_LT(Fraction(huge - 1, huge), Fraction(huge, huge + 1));
    EXPECT_GT(Fraction(1 - huge, huge), Fraction(-huge, huge + 1));
    EXPECT_EQ(Fraction(2, -4), Fraction(-0.5_m));
}

/// Other programs' files hold numbers as binary floating point; each is read from its bits, exactly.
TEST(Fraction, IsReadExactlyFromTheBitsOfABinaryNumber)
{
    using Wide = Fraction::Wide;
    const struct {
        std::uint64_t bits;
        // Empty for infinity, for NaN and for a number too large to hold: 2^100 is still read,
        // 2^200 is not. A number too small to matter becomes zero instead.
        std::optional<Fraction> exact;
    } cases[] = {
        {0x0000000000000000, Fraction()},
        {0x3ff0000000000000, Fraction(1)},
        {0xc004000000000000, Fraction(-5, 2)},
        {0x3fb999999999999a, Fraction(3602879701896397, Wide{1} << 55)}, // 0.1 as it is stored
        {0x40c81cd5c28f5c29, Fraction(6787103858842665, Wide{1} << 39)}, // 12345.67 as it is stored
        {0x4142b42c80000000, Fraction(2451545)},                         // a Julian day
        {0x43b0000000000000, Fraction(Wide{1} << 60)},
        {0x0000000000000001, Fraction()}, // the least subnormal number is far below a currency's last decimal
        {0x4630000000000000, Fraction(Wide{1} << 100)},
        {0x4c70000000000000, std::nullopt}, // 2^200
        {0x7ff0000000000000, std::nullopt}, // infinity
        {0x7ff8000000000000, std::nullopt}, // NaN
    };
    for (const auto& [bits, exact] : cases)
        EXPECT_EQ(exactBinary64(bits), exact) << std::hex << bits;
    // The stored number lies slightly beside 0.1, and rounding to four decimals brings back
    // exactly the amount that was meant.
    EXPECT_EQ(roundToCurrency(*exactBinary64(0x3fb999999999999a)), 0.1_m);
    EXPECT_EQ(roundToCurrency(*exactBinary64(0x40c81cd5c28f5c29)), 12345.67_m);
}

TEST(Money, ReadsAPowerOfTenByMovingThePoint)
{
    // The exponent may be missing, and a comma serves as the decimal mark too. 1.23456e-4 is
    // 0.000123456, which rounds to 0.0001. An amount out of range gives nullopt, just as a damaged
    // text does.
    const std::pair<const char*, std::optional<Money>> cases[] = {
        {"1.25E+3", 1250_m},      {"-4.5e-2", -0.045_m},  {"12345,67", 12345.67_m}, {"7E0", 7_m},
        {"1.23456e-4", 0.0001_m}, {"2E40", std::nullopt}, {"1E99", std::nullopt},   {"1.2.3E1", std::nullopt},
        {"E5", std::nullopt},     {"1Ex", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseScientific(QString(text)), expected) << text;
}

TEST(Money, OverflowAndDivisionByZeroAreFailures)
{
    EXPECT_THROW(greatest + 0.0001_m, Failure);
    EXPECT_THROW(-least, Failure);
    EXPECT_THROW(greatest.toInt(), Failure);
    // The decimals .5807 round up to a whole number that is above the greatest amount.
    EXPECT_THROW(roundToWhole(greatest), Failure);
    // The square alone still fits a Fraction, as the rounding test shows; the third factor is too
    // much.
    EXPECT_THROW(greatest * greatest * greatest, Failure);
    EXPECT_THROW(Money(1) / Money(), Failure);
}

} // namespace
} // namespace talvoro
