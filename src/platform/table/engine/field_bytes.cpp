/*
 * Translates between the raw bytes of one field and values such as text, Money and Date. The
 * functions come in pairs for reading and writing, which take the whole record and find the field
 * by the column's offset, so the record must reach to the field's end. Numbers pass through Money,
 * counted in ten-thousandths, whether the field holds digits or binary. A number that cannot be
 * read gives nothing and a bad date an empty one, while writeNumber returns false for a number
 * that does not fit.
 */
#include "platform/table/engine/field_bytes.h"

#include "platform/value/failure.h"

#include <QtEndian>

#include <cstring>

namespace talvoro::field_bytes {

namespace {

constexpr std::int64_t powersOfTen[] = {1, 10, 100, 1000, 10'000};
constexpr int moneyDecimals = 4;
/// Some programs fill even a binary field with blanks.
constexpr quint32 fourBlanks = 0x20202020;

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\0';
}

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

/// A binary floating-point field, read exactly from its bits and rounded to a currency's decimals.
std::optional<Money> fromFloatingPoint(const char* at)
{
    const std::optional<Fraction> exact = exactBinary64(qFromLittleEndian<quint64>(at));
    if (!exact)
        return std::nullopt;
    try {
        return roundToCurrency(*exact);
    } catch (const Failure&) {
        return std::nullopt; // beyond what a currency field holds, like digits that do not fit
    }
}

/// Another program's way with digits: more decimals than ours, a comma, an exponent. NUL bytes may pad the
/// field as blanks do, but only around the digits: one among them would make a hundred of "1␀00".
std::optional<Money> readUnusualDigits(QByteArrayView digits)
{
    while (!digits.isEmpty() && isBlank(digits.front()))
        digits = digits.sliced(1);
    while (!digits.isEmpty() && isBlank(digits.back()))
        digits.chop(1);
    if (digits.contains('\0'))
        return std::nullopt;
    return parseScientific(QString::fromLatin1(digits));
}

// Reads the plain form itself and leaves the rest to readUnusualDigits. "-12.5" collects 125 with
// one decimal, which is multiplied by 1000 and gives -125000 units. A field of blanks gives zero.
std::optional<Money> readDigits(const char* begin, const char* end)
{
    const char* at = std::find_if_not(begin, end, isBlank);
    const bool negative = at != end && *at == '-';
    at += negative;
    std::int64_t units = 0;
    // Fourteen digits and four decimals make at most 18 digits, which fit in 64 bits. A fifteenth
    // digit or a fifth decimal is left standing and sends the field to readUnusualDigits.
    for (int digits = 0; at != end && isDigit(*at) && digits < 14; ++at, ++digits)
        units = units * 10 + (*at - '0');
    int decimals = 0;
    if (at != end && *at == '.')
        for (++at; at != end && isDigit(*at) && decimals < moneyDecimals; ++at, ++decimals)
            units = units * 10 + (*at - '0');
    if (!std::all_of(at, end, isBlank))
        return readUnusualDigits({begin, end});
    units *= powersOfTen[moneyDecimals - decimals];
    return Money::fromUnits(negative ? -units : units);
}

/// The number's size in steps of its last decimal, halves rounded away from zero.
std::uint64_t roundedSteps(Money number, int decimals)
{
    // -2.345 with two decimals has the size 23450; adding 50 and dividing by 100 gives 235. The
    // sign is dropped, and the callers put it back. `decimals` must lie between 0 and 4.
    const std::uint64_t units = number.units();
    const std::uint64_t step = powersOfTen[moneyDecimals - decimals];
    return ((number < 0 ? -units : units) + step / 2) / step;
}

// Fills the field from right to left: -1.5 with width 6 and two decimals makes 150 steps, written
// as "50", the point, "1", the sign and one blank in front. When this returns false, part of the
// field is already overwritten, so the caller must not keep those bytes.
bool writeDigits(char* begin, const Column& column, Money number)
{
    const int decimals = std::min(column.decimals, moneyDecimals);
    std::uint64_t steps = roundedSteps(number, decimals);
    // Decided after rounding, so that -0.001 with two decimals becomes 0.00 without a sign.
    const bool negative = number < 0 && steps != 0;

    // Places beyond the four decimals of Money are filled with zeros.
    char* at = begin + column.width - (column.decimals - decimals);
    std::fill(at, begin + column.width, '0');
    for (int count = 0; count < decimals; ++count, steps /= 10)
        *--at = static_cast<char>('0' + steps % 10);
    if (decimals > 0)
        *--at = '.';
    // The zero before the point is left out where there is no room for it.
    if (steps == 0 && at - begin > negative)
        *--at = '0';
    for (; steps != 0 && at != begin; steps /= 10)
        *--at = static_cast<char>('0' + steps % 10);
    // Either whole digits are left over or the sign has no room. With two decimals, -0.5 still
    // fits a width of 4 as "-.50", but not a width of 3.
    if (steps != 0 || at - begin < negative)
        return false;
    if (negative)
        *--at = '-';
    std::fill(begin, at, ' ');
    return true;
}

bool writeInteger(char* at, Money number)
{
    // Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The four bytes are written
    // even when the number is out of range, and then only the result tells.
    const auto size = static_cast<std::int64_t>(roundedSteps(number, 0));
    const std::int64_t whole = number < 0 ? -size : size;
    qToLittleEndian(static_cast<qint32>(whole), at);
    return std::in_range<qint32>(whole);
}

} // namespace

void readText(const char* record, const Column& column, CodePage codePage, QString& into)
{
    const char* bytes = record + column.offset;
    int size = column.width;
    // All four bytes are equal, so the comparison holds in either byte order. "Ab" in a width of
    // 10 shrinks to 6 and then to 2; the next loop takes single blanks and NULs.
    while (size >= 4 && qFromUnaligned<quint32>(bytes + size - 4) == fourBlanks)
        size -= 4;
    while (size > 0 && isBlank(bytes[size - 1]))
        --size;
    if (size != into.size())
        into.resize(size);
    if (size == 0)
        return;
    const auto& characters = charactersOf(codePage);
    // The byte is taken as unsigned, since a negative char would index before the start of the
    // table.
    std::transform(bytes, bytes + size, into.data(),
                   [&](std::uint8_t byte) { return QChar(characters[byte]); });
}

void writeText(char* record, const Column& column, CodePage codePage, QStringView text)
{
    char* at = record + column.offset;
    // Each character takes one byte, so cutting the text to the width also bounds the bytes
    // written. Blanks at the end of the text are lost on reading, as they look like the padding.
    for (const QChar character : text.left(column.width))
        *at++ =
            character.unicode() < 0x80 ? static_cast<char>(character.unicode()) : encode(character, codePage);
    std::fill(at, record + column.offset + column.width, ' ');
}

// 'Y' holds the units themselves and 'I' a whole number. Both accept any bits, so only floating
// point and digits can give nothing.
std::optional<Money> readNumber(const char* record, const Column& column)
{
    const char* at = record + column.offset;
    switch (column.letter) {
    case 'Y': return Money::fromUnits(qFromLittleEndian<qint64>(at));
    case 'I': return Money(qFromLittleEndian<qint32>(at));
    case 'B': return fromFloatingPoint(at);
    default: return readDigits(at, at + column.width);
    }
}

bool writeNumber(char* record, const Column& column, Money number)
{
    char* at = record + column.offset;
    switch (column.letter) {
    case 'Y': qToLittleEndian<qint64>(number.units(), at); return true;
    case 'I': return writeInteger(at, number);
    case 'B': qToLittleEndian(number.text().toDouble(), at); return true;
    default: return writeDigits(at, column, number);
    }
}

Date readDate(const char* record, const Column& column)
{
    int digits = 0;
    // A single byte that is no digit makes the date empty, and so does a blank field. 20240315
    // splits into 2024, 3 and 15.
    for (const char byte : std::string_view(record + column.offset, 8)) {
        if (!isDigit(byte))
            return {};
        digits = digits * 10 + (byte - '0');
    }
    return {digits / 10'000, digits / 100 % 100, digits % 100};
}

void writeDate(char* record, const Column& column, Date date)
{
    // Digits are placed from the right, so a year below 1000 gets leading zeros. An empty date
    // becomes eight blanks.
    int digits = date.year() * 10'000 + date.month() * 100 + date.day();
    for (int place = 8; place-- > 0; digits /= 10)
        record[column.offset + place] = date.isEmpty() ? ' ' : static_cast<char>('0' + digits % 10);
}

Timestamp readTimestamp(const char* record, const Column& column)
{
    static const Date first(1, 1, 1), last(9999, 12, 31);
    const auto day = qFromLittleEndian<qint32>(record + column.offset);
    const std::int64_t milliseconds = qFromLittleEndian<quint32>(record + column.offset + 4);
    // A field filled with blanks reads as day 538976288, far beyond the last, and so comes out
    // empty.
    if (day < first.julianDay() || day > last.julianDay())
        return {};
    // Rounded to the second but held within the day: 86399700 milliseconds would round to 86400,
    // the next midnight, and gives 86399 instead.
    return {Date::fromJulianDay(day),
            static_cast<int>(std::min<std::int64_t>((milliseconds + 500) / 1000, 86'399))};
}

void writeTimestamp(char* record, const Column& column, Timestamp moment)
{
    qToLittleEndian<qint32>(moment.date.julianDay(), record + column.offset);
    qToLittleEndian<qint32>(moment.isEmpty() ? 0 : moment.seconds * 1000, record + column.offset + 4);
}

bool readLogical(const char* record, const Column& column)
{
    // A blank, a NUL or any other byte reads as false.
    return std::string_view("TtYy").find(record[column.offset]) != std::string_view::npos;
}

void writeLogical(char* record, const Column& column, bool logical)
{
    record[column.offset] = logical ? 'T' : 'F';
}

std::optional<std::uint32_t> readMemoBlock(const char* record, const Column& column)
{
    const char* at = record + column.offset;
    // A width of four means a binary number, any other width digits; blanks read as 0 in both.
    // Digits that are unreadable, negative or beyond 32 bits give nothing.
    if (column.width == 4) {
        const auto block = qFromLittleEndian<quint32>(at);
        return block == fourBlanks ? 0 : block;
    }
    const auto block = readDigits(at, at + column.width);
    return block && std::in_range<quint32>(block->whole()) ? std::optional<std::uint32_t>(block->whole())
                                                           : std::nullopt;
}

void writeMemoBlock(char* record, const Column& column, std::uint32_t block)
{
    char* at = record + column.offset;
    // Zero goes into a digit field as blanks, which read back as 0. `at` already includes the
    // offset, so the column made for writeDigits carries only the width.
    if (column.width == 4)
        qToLittleEndian(block, at);
    else if (block == 0)
        std::fill_n(at, column.width, ' ');
    else
        writeDigits(at, {.width = column.width}, Money(block));
}

} // namespace talvoro::field_bytes
