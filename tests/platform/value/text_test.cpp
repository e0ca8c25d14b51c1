/*
 * Checks text padding, code page conversion, sort order, masks and typed parsing, mostly by
 * walking a table of inputs beside their expected results. Expected values are written out as
 * literals, except where Python's own codecs serve as the reference for the two code pages. The
 * cases share no state, so a new one is added as another row of a table.
 */
#include "platform/value/text.h"

#include "platform/value/mask.h"
#include "support/main/temp_folder.h"

namespace talvoro::test {
namespace {

using namespace Qt::StringLiterals;

TEST(Text, FixedWidthsCutTextButNeverAnAmount)
{
    // Text is cut to its width but digits are not: rightAligned keeps "12345" in a width of 3. An
    // odd space left over by centring goes to the right, a minus sign counts in the width of
    // zeroPadded, and -1 234 567,5 rounds away from zero to 568.
    const std::pair<QString, QString> cases[] = {
        {padded(u"Kovács", 3), "Kov"},        {padded(u"ő", 3), "ő  "},
        {rightAligned(u"12345", 3), "12345"}, {centred(u"ab", 5), " ab  "},
        {centred(u"abcdef", 3), "abc"},       {zeroPadded(42, 4), "0042"},
        {zeroPadded(-5, 3), "-05"},           {digitsOf(u"12345678-2-41"), "12345678241"},
        {pus(-1234567.5_m), " -1 234 568"},   {pus(1234.5_m, 3, 2), "1 234,50"},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result, expected);
}

TEST(Text, TheLeadingNumberEndsAtTheFirstOtherCharacter)
{
    // A comma and a point both start the decimals, but a space ends the number, so "12 34" is 12
    // and not 1234. Text without leading digits gives 0 rather than an error.
    const std::pair<QString, Money> cases[] = {
        {"  -12.5 Ft", -12.5_m}, {"18,5%", 18.5_m}, {"12 34", 12}, {"A1", 0}, {"-", 0}, {"", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << text.toStdString();
}

TEST(CodePage, AgreesWithPythonAndKeepsEveryByte)
{
    QByteArray bytes;
    for (int byte = 32; byte < 256; ++byte)
        bytes += char(byte);
    for (const auto& [page, name] : {std::pair(CodePage::Windows1250, "cp1250"), {CodePage::Dos852, "cp852"}}) {
        // Python's 'ignore' yields nothing for a byte the page leaves undefined, and chr(b) then
        // stands in for it. decode must do the same, since a dropped byte could not come back in
        // the round trip below.
        const QString script =
            "import sys\nfor b in range(32, 256): print(bytes([b]).decode(sys.argv[1], 'ignore') or chr(b), end='')";
        EXPECT_EQ(decode(bytes, page), outputOfPython(script, {name}));
        EXPECT_EQ(encode(decode(bytes, page), page), bytes);
    }
    // wctopc writes code page 852, where ő is 8B and ű is FB. The euro sign and the Chinese
    // character have no place there, and become one "?" each.
    EXPECT_EQ(wctopc(u"őű€漢"), "\x8B\xFB??");
    EXPECT_EQ(UTF8(u"Kő & Fa"), "Kő és Fa");
}

TEST(CodePage, ComposesAndTakesNearTwinsButNamesWhatItCannotHold)
{
    struct Case {
        QString typed;
        QString held;
        // Holds the characters that became "?". A typed "?" is not listed, so this list, and not
        // the text, tells whether something was lost. A combining mark is listed over a dotted
        // circle, U+25CC.
        QStringList lacking;
    };
    const Case cases[] = {
        {u"Kova\u0301cs Be\u0301la"_s, "Kovács Béla", {}},
        {u"O\u030B\u0171r"_s, "Őűr", {}},
        {u"Ștefănescu Țurcan"_s, "Ştefănescu Ţurcan", {}},
        {u"Tõkés Ûrhajó"_s, "Tőkés Űrhajó", {}},
        {u"„Kft” ‘a’ – — ‛b‟ 5′ 6″ ‐‑‒―−"_s, u"„Kft” ‘a’ – — ‘b” 5' 6\" --–—-"_s, {}},
        {u"1\u202F250\u2009Ft\u00A0x\u00ADy"_s, u"1 250 Ft\u00A0x\u00ADy"_s, {}},
        {u"zero\u200Bwidth\uFEFF\u200E"_s, "zerowidth", {}},
        {u"Иван 😀 ❤\uFE0F x\u0301"_s, "???? ? ? x?", {"И", "в", "а", "н", "😀", "❤", u"\u25CC\u0301"_s}},
        {u"a\tb\r\nc\nd\re\u2028f"_s, "a b c d e f", {}},
        {u"nul\0l\u0001\u007F\u0085"_s, "null", {}},
        {"? marad", "? marad", {}},
    };
    for (const auto& [typed, held, lacking] : cases) {
        const CodePageText result = inCodePage(typed);
        EXPECT_EQ(result.text, held) << typed.toStdString();
        EXPECT_EQ(result.lacking, lacking) << typed.toStdString();
        if (result.lacking.isEmpty()) {
            EXPECT_EQ(decode(encode(result.text)), result.text) << typed.toStdString();
        }
    }
    // With TextLines::Many the line breaks stay and U+2029 becomes "\n", while a tab still turns
    // into a space. In the table above, "\r\n" becomes a single space, not two.
    EXPECT_EQ(inCodePage(u"egy\r\nkettő\tx\nhár\u2029om"_s, TextLines::Many).text,
              u"egy\r\nkettő x\nhár\nom"_s);
    EXPECT_EQ(inCodePage(u"ő Ș"_s, TextLines::One, CodePage::Dos852).text, "ő Ş");
    EXPECT_EQ(namedCharacters({"ж", "😀", u"\u25CC\u0301"_s}), u"„ж” (U+0436), „😀” (U+1F600), „◌́” (U+0301)"_s);
}

TEST(Collation, TagsKeepBeginningsTogetherAndListsKnowTheDoubleLetters)
{
    // Accented letters weigh as letters of their own here: "Azt" stands before "Ábel" and "Oz"
    // before "Ór". Names with the same beginning, such as the "Kis" ones, therefore stay side by
    // side.
    const QStringList inTagOrder = {"",     "-",     "1",    "10", "2",  "Azt", "Ábel", "Kis", "Kis Pál",
                                    "Kiss", "Kissz", "Kist", "Oz", "Ór", "Ör",  "Őr",   "Pál"};
    EXPECT_TRUE(
        std::ranges::is_sorted(inTagOrder, [](auto& a, auto& b) { return compareInTagOrder(a, b) < 0; }));
    EXPECT_EQ(std::set(tagWeights().begin(), tagWeights().end()).size(), 256U);

    // Here Á ranks with A, so "Ábel" precedes "Azt". "Cs" is a letter after C, and "ssz" is a
    // doubled "sz", which puts "Kissz" after "Kist".
    const QStringList inListOrder = {"Ábel", "Azt", "Cukor", "Csaba", "Kiss", "Kist", "Kissz"};
    EXPECT_TRUE(
        std::ranges::is_sorted(inListOrder, [](auto& a, auto& b) { return compareHungarian(a, b) < 0; }));
}

TEST(Mask, ShowsEveryValueInFull)
{
    // A value too long for its mask is shown whole: "999" gives -12345,678 with its decimals. The
    // grouping space appears only where the mask has a comma.
    const std::tuple<Mask, Value, QString> cases[] = {
        {"999,999.99", 1234.5_m, "1 234,50"},
        {"999", -12345.678_m, "-12345,678"},
        {"#99,999", -1000, "-1 000"},
        {"", 0.5_m, "0,5"},
        {"99999999-9-99", "12345678241", "12345678-2-41"},
        {"999", "HU12", "HU12"},
        {"9999.99.99", Date(2026, 3, 5), "2026.03.05"},
    };
    for (const auto& [mask, value, shown] : cases)
        EXPECT_EQ(mask.format(value), shown);
    // The width of 10 counts the comma and the point; the six whole digits are the "#" and five
    // nines.
    const Mask amount("#99,999.99");
    EXPECT_EQ(std::tuple(amount.width(), amount.wholeDigits(), amount.decimals()), std::tuple(10, 6, 2));
}

TEST(Mask, ConformsTypedTextOrRefusesIt)
{
    // Missing separators are filled in, and a shorter text is accepted. One character too many or
    // of the wrong kind gives no result. "!" raises only the next letter, while "@!" raises the
    // whole text.
    const std::tuple<Mask, QString, std::optional<QString>> cases[] = {
        {"99-99", "1234", "12-34"}, {"99-99", "12-3 ", "12-3"}, {"99-99", "12", "12"},
        {"!XAN", "őűa1", "Őűa1"},   {"@!", "kő út", "KŐ ÚT"},   {"@! AA", "hu", "HU"},
        {"99-99", "12345", {}},     {"99-99", "1x", {}},        {"A", "1", {}},
    };
    for (const auto& [mask, typed, result] : cases)
        EXPECT_EQ(mask.conform(typed), result) << typed.toStdString();
}

TEST(Value, IsReadByTypeAndKnowsWhenItIsEmpty)
{
    using enum ValueType;
    // Date has to be written as talvoro::Date here, because the using enum above makes the plain
    // name mean the enumerator.
    const std::tuple<QString, ValueType, std::optional<Value>> cases[] = {
        {" a ", Text, " a"},
        {"1,5", Number, 1.5_m},
        {"i", Logical, true},
        {"0", Logical, false},
        {"20260305", Date, talvoro::Date(2026, 3, 5)},
        {"x", Number, std::nullopt},
        {"igen", Logical, std::nullopt},
    };
    for (const auto& [text, type, value] : cases)
        EXPECT_EQ(Value::parse(text, type), value) << text.toStdString();
    for (const ValueType type : {Null, Text, Number, Logical, Date, Timestamp})
        EXPECT_TRUE(isempty(Value::parse(u" ", type).value()));
    for (const Value& value : {Value("0"), Value(0.0001_m), Value(true), Value(talvoro::Date(1, 1, 1))})
        EXPECT_FALSE(isempty(value));
}

} // namespace
} // namespace talvoro::test
