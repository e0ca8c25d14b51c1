/*
 * Makes fixed-width, digit-only and encoded forms of a text, and reads the number that a text
 * begins with. The alignments build on one another: a centred text is right-aligned first and then
 * padded, a figure is written out and then right-aligned. Nothing is kept between calls but the
 * Hungarian collator, made at its first use.
 */
#include "platform/value/text.h"

#include <QCollator>

namespace talvoro {

QString trimmedRight(QStringView text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text.toString();
}

QString padded(QStringView text, int width)
{
    // The last argument lets a longer text be cut; a negative width counts as 0.
    return text.toString().leftJustified(std::max(width, 0), u' ', true);
}

QString rightAligned(QStringView text, int width)
{
    return text.toString().rightJustified(width);
}

QString centred(QStringView text, int width)
{
    // "ab" in 7 places is right-aligned to (7 + 2) / 2 = 4, then padded to 7: two blanks before
    // it, three after.
    return padded(rightAligned(text, int(width + text.size()) / 2), width);
}

QString zeroPadded(std::int64_t number, int width)
{
    return QString::asprintf("%0*lld", std::max(width, 0), static_cast<long long>(number));
}

QString digitsOf(QStringView text)
{
    return text.toString().removeIf(std::not_fn(isAsciiDigit));
}

Money leadingNumber(QStringView text)
{
    text = text.trimmed();
    const auto digitsFrom = [&](auto from) { return std::find_if_not(from, text.end(), isAsciiDigit); };
    // Adding the bool steps over one sign: of "-12,5 kg" the number is "-12,5".
    auto end = digitsFrom(text.begin() + (text.startsWith(u'-') || text.startsWith(u'+')));
    if (end != text.end() && (*end == u'.' || *end == u','))
        end = digitsFrom(end + 1);

    const QStringView number(text.begin(), end);
    // A lone sign or separator is no number.
    if (std::ranges::none_of(number, isAsciiDigit))
        return 0;
    if (const auto amount = Money::parse(number))
        return *amount;
    overflow();
}

QString pus(Money number, int width, int decimals)
{
    return rightAligned(number.shown(decimals), width);
}

QByteArray wctopc(QStringView text)
{
    return encode(text, CodePage::Dos852);
}

QByteArray UTF8(QStringView text)
{
    return text.toString().replace(u'&', "és").toUtf8();
}

std::weak_ordering compareHungarian(QStringView left, QStringView right)
{
    static const QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return collator.compare(left, right) <=> 0;
}

} // namespace talvoro
