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

    consteval explicit CodePageTables(std::u16string_view upperHalf)
    {
        bytes.fill('?');
        for (std::size_t byte = 0; byte < characters.size(); ++byte) {
            characters[byte] = byte < 128 ? char16_t(byte) : upperHalf.at(byte - 128);
            bytes.at(characters[byte]) = char(byte);
        }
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

constexpr CodePageTables dos852(u"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
                                u"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
                                u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
                                u"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0");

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

} // namespace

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
