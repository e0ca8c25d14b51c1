#pragma once

#include "platform/value/money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <compare>
#include <cstdint>

// Text is a QString without its trailing blanks. The fixed-width forms that files and lists need are made here.

namespace talvoro {

/// "0" to "9"; `QChar::isDigit` takes the digits of every script.
constexpr bool isAsciiDigit(QChar character)
{
    return character.unicode() >= u'0' && character.unicode() <= u'9';
}

QString trimmedRight(QStringView text);

/// Exactly `width` characters: filled with blanks on the right, or cut.
QString padded(QStringView text, int width);
/// Filled with blanks on the left. A longer text stays whole, because it is usually an amount.
QString rightAligned(QStringView text, int width);
/// Exactly `width` characters with the text in the middle.
QString centred(QStringView text, int width);
/// "0042". A number with more digits stays whole.
QString zeroPadded(std::int64_t number, int width);
/// The digits of the text, in order: a tax number without its hyphens.
QString digitsOf(QStringView text);

/// The number that a text begins with, after any blanks; 0 when there is none.
Money leadingNumber(QStringView text);

/// "  1 234 567": as a Hungarian reads a figure in a message or a printed list, a blank between groups of three
/// and a decimal comma ("1 234,50"), right-aligned, never cut. Files for other programs write `Money::text`.
QString pus(Money number, int width = 11, int decimals = 0);

enum class CodePage { Windows1250, Dos852 };

/// A character that the code page lacks becomes "?".
QByteArray encode(QStringView text, CodePage page = CodePage::Windows1250);
QString decode(QByteArrayView bytes, CodePage page = CodePage::Windows1250);

/// A text as the code page can hold it. A letter and its combining accent become one letter ("é"); a character
/// that the page lacks but has a near twin of, which a Hungarian reader would not tell apart, becomes that twin
/// ("ș" "ş", "ț" "ţ", "õ" "ő", quotes, dashes and blanks of other kinds the page's own). On one line a line
/// break (CR LF too) or a tab is one blank; in a text of lines the line breaks stay and a tab is a blank. Other
/// control and invisible characters are left out. What the page cannot hold at all stands as "?" in `text`
/// and is named once in `lacking`.
struct CodePageText {
    QString text;
    QStringList lacking;
};
enum class TextLines { One, Many };
CodePageText inCodePage(QStringView text, TextLines lines = TextLines::One,
                        CodePage page = CodePage::Windows1250);
/// The characters for a message, each with its number, as a font may lack it: "„ж” (U+0436), „😀” (U+1F600)".
QString namedCharacters(const QStringList& characters);

/// The character of each byte, and the byte of one character, for loops that cannot afford a string a call.
const std::array<char16_t, 256>& charactersOf(CodePage page);
char encode(QChar character, CodePage page);

/// Text for a matrix printer: code page 852.
QByteArray wctopc(QStringView text);
/// Text for the tax authority's XML: "&" becomes "és".
QByteArray UTF8(QStringView text);

/// The order of index tags: every byte of code page 1250 has a weight of its own, the blank the least of the
/// printable ones, then signs, digits and the letters in Hungarian order. Texts that begin alike stand
/// together.
const std::array<std::uint8_t, 256>& tagWeights();
std::strong_ordering compareInTagOrder(QStringView left, QStringView right);

/// The order of a printed list of names: full Hungarian collation, with "cs", "sz" and the like as letters.
std::weak_ordering compareHungarian(QStringView left, QStringView right);

} // namespace talvoro
