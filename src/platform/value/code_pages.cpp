#include "platform/value/text.h"

#include <algorithm>
#include <string_view>

namespace talvoro {

namespace {

/// No code page of ours has a character from here on.
constexpr std::size_t unicodeLimit = 0x2600;

struct CodePageTables {
    std::array<char16_t, 256> characters{};
    std::array<char, unicodeLimit> bytes{};

    /// `standIns` pairs a character that the page lacks with the one of its own that is written for it.
    consteval explicit CodePageTables(std::u16string_view upperHalf, std::u16string_view standIns = {})
    {
        bytes.fill('?');
        for (std::size_t byte = 0; byte < characters.size(); ++byte) {
            characters[byte] = byte < 128 ? char16_t(byte) : upperHalf.at(byte - 128);
            bytes.at(characters[byte]) = char(byte);
        }
        for (std::size_t at = 0; at + 1 < standIns.size(); at += 2)
            if (bytes.at(standIns[at]) == '?')
                bytes.at(standIns[at]) = bytes.at(standIns[at + 1]);
    }

    /// Whether the page has the character itself, not only a stand-in for it.
    bool holds(char32_t character) const
    {
        return character < unicodeLimit && characters[std::uint8_t(bytes[character])] == character;
    }

    char byteOf(QChar character) const
    {
        return character.unicode() < unicodeLimit ? bytes[character.unicode()] : '?';
    }
};

// The five unassigned bytes stand for the control characters of their number, so every byte survives being
// read and written back.
constexpr CodePageTables windows1250(u"€\u0081‚\u0083„…†‡\u0088‰Š‹ŚŤŽŹ\u0090‘’“”•–—\u0098™š›śťžź"
                                     u"\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
                                     u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
                                     u"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙");

constexpr CodePageTables
    dos852(u"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
           u"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
           u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
           u"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0",
           // The quotes and dashes that the tables hold, as a matrix printer's page has them.
           u"„\"“\"”\"‚'‘'’'–-—-");

const CodePageTables& tablesOf(CodePage page)
{
    return page == CodePage::Dos852 ? dos852 : windows1250;
}

/// The signs keep the order of their bytes; the digits and the letters follow in this one.
consteval std::array<std::uint8_t, 256> weighBytes(std::u16string_view digitsAndLetters)
{
    std::array<std::uint8_t, 256> weights{};
    std::uint8_t next = 0;
    for (std::size_t byte = 0; byte < weights.size(); ++byte) {
        if (digitsAndLetters.find(windows1250.characters[byte]) == std::u16string_view::npos)
            weights[byte] = next++;
    }
    for (const char16_t character : digitsAndLetters)
        weights[std::uint8_t(windows1250.bytes[character])] = next++;
    return weights;
}

constexpr auto weights =
    weighBytes(u"0123456789AaÁáÂâĂăÄäĄąBbCcĆćČčÇçDdĎďĐđEeÉéĚěËëĘęFfGgHhIiÍíÎîJjKkLlĹĺĽľŁłMm"
               u"NnŃńŇňOoÓóÔôÖöŐőPpQqRrŔŕŘřSsŚśŠšŞşßTtŤťŢţUuÚúŮůÜüŰűVvWwXxYyÝýZzŹźŽžŻż");

/// Characters that a code page of ours lacks, and the one of its own that a reader takes for them.
constexpr std::pair<char32_t, char16_t> nearTwins[] = {
    // Romanian writes a comma below, the code pages a cedilla.
    {U'\u0218', u'Ş'},
    {U'\u0219', u'ş'},
    {U'\u021A', u'Ţ'},
    {U'\u021B', u'ţ'},
    // Texts of Western code pages stand in for the double acute with these.
    {U'õ', u'ő'},
    {U'Õ', u'Ő'},
    {U'û', u'ű'},
    {U'Û', u'Ű'},
    {U'\u201B', u'‘'},
    {U'\u201F', u'”'},
    {U'\u2032', u'\''},
    {U'\u2033', u'"'},
    {U'\u2010', u'-'},
    {U'\u2011', u'-'},
    {U'\u2012', u'–'},
    {U'\u2015', u'—'},
    {U'\u2212', u'-'},
    {U'\u2000', u' '},
    {U'\u2001', u' '},
    {U'\u2002', u' '},
    {U'\u2003', u' '},
    {U'\u2004', u' '},
    {U'\u2005', u' '},
    {U'\u2006', u' '},
    {U'\u2007', u' '},
    {U'\u2008', u' '},
    {U'\u2009', u' '},
    {U'\u200A', u' '},
    {U'\u202F', u' '},
    {U'\u205F', u' '},
    {U'\u3000', u' '},
};

bool isLineBreak(char32_t character)
{
    return character == u'\n' || character == u'\r' || character == U'\u2028' || character == U'\u2029';
}

/// Nothing that a reader would see: control characters, marks of direction and joining, choices of an emoji's
/// look.
bool isInvisible(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0)
           || (QChar::category(character) == QChar::Other_Format && character != U'\u00AD')
           || (character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF);
}

} // namespace

CodePageText inCodePage(QStringView text, TextLines lines, CodePage page)
{
    const CodePageTables& tables = tablesOf(page);
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    CodePageText held;
    held.text.reserve(composed.size());
    for (qsizetype at = 0; at < composed.size(); ++at) {
        char32_t character = composed[at].unicode();
        if (composed[at].isHighSurrogate() && at + 1 < composed.size() && composed[at + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(composed[at], composed[at + 1]);
            ++at;
        }
        if (isLineBreak(character) || character == u'\t') {
            if (lines == TextLines::Many && (character == u'\n' || character == u'\r'))
                held.text += QChar(character);
            else if (lines == TextLines::Many && character != u'\t')
                held.text += u'\n';
            else if (!(character == u'\r' && composed.sliced(at).startsWith(u"\r\n")))
                held.text += u' ';
            continue;
        }
        if (isInvisible(character))
            continue;
        if (const auto twin = std::ranges::find(nearTwins, character, &std::pair<char32_t, char16_t>::first);
            twin != std::end(nearTwins))
            character = twin->second;
        if (character == u'?' || tables.holds(character)) {
            held.text += QChar(character);
            continue;
        }
        held.text += u'?';
        // An accent that nothing composed with is shown on a circle.
        QString named = QChar::category(character) == QChar::Mark_NonSpacing ? QString(u'\u25CC') : QString();
        named += QString::fromUcs4(&character, 1);
        if (!held.lacking.contains(named))
            held.lacking << named;
    }
    return held;
}

QString namedCharacters(const QStringList& characters)
{
    QStringList named;
    for (const QString& character : characters) {
        QStringList numbers;
        for (const char32_t code : character.toUcs4())
            if (code != U'\u25CC' || character.size() == 1)
                numbers << QString("U+%1").arg(uint(code), 4, 16, QChar(u'0')).toUpper();
        named << u'„' + character + u'”' + " (" + numbers.join(u' ') + ')';
    }
    return named.join(", ");
}

QByteArray encode(QStringView text, CodePage page)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.data(),
                           [&tables = tablesOf(page)](QChar c) { return tables.byteOf(c); });
    return bytes;
}

QString decode(QByteArrayView bytes, CodePage page)
{
    if (bytes.isEmpty())
        return {};
    QString text(bytes.size(), Qt::Uninitialized);
    std::ranges::transform(bytes, text.data(), [&characters = charactersOf(page)](char byte) {
        return QChar(characters[std::uint8_t(byte)]);
    });
    return text;
}

const std::array<char16_t, 256>& charactersOf(CodePage page)
{
    return tablesOf(page).characters;
}

char encode(QChar character, CodePage page)
{
    return tablesOf(page).byteOf(character);
}

const std::array<std::uint8_t, 256>& tagWeights()
{
    return weights;
}

std::strong_ordering compareInTagOrder(QStringView left, QStringView right)
{
    // Characters that the code page lacks share a weight, and their own numbers tell them apart.
    const auto rank = [](QChar c) {
        return std::pair(weights[std::uint8_t(windows1250.byteOf(c))], c.unicode());
    };
    const auto [ours, theirs] = std::ranges::mismatch(left, right);
    if (ours == left.end() || theirs == right.end())
        return left.size() <=> right.size();
    return rank(*ours) <=> rank(*theirs);
}

} // namespace talvoro
