/*
 * Holds the table of operators and functions that expressions can use, and picks the row that fits
 * a name and its argument types. A name may have several rows, one for each list of types, and the
 * first that accepts the arguments is taken. The shapes settle the result's type and width before
 * any value is known; `apply` then works on operands whose types were matched against the row's
 * letters, so the functions read their arguments without checking them again. Lengths that come
 * from an expression are limited before texts are built from them.
 */
#include "platform/expression/operations.h"

#include "platform/value/failure.h"
#include "platform/value/mask.h"
#include "platform/value/text.h"

#include <algorithm>

namespace talvoro::expression {

namespace {

using Width = std::optional<int>;

/// A slip in a width must not use up the memory.
int lengthWithinReason(qsizetype length)
{
    constexpr qsizetype longestText = 1'000'000;
    // The limit itself still passes, and a negative length counts as 0, so callers can hand the
    // result to Qt's text functions as a count.
    if (length > longestText)
        throw Failure("Túl hosszú szöveg!");
    return int(std::max<qsizetype>(length, 0));
}

// An argument that was left out gives `otherwise` untouched by the limit, which lets `substring`
// pass -1 through.
int lengthAt(Arguments a, std::size_t index, int otherwise = 0)
{
    return index < a.size() ? lengthWithinReason(a[index].count()) : otherwise;
}

// Numbers

Fraction wholePart(const Fraction& number)
{
    // The fraction is cut towards zero, so -2.5 gives -2. `roundedDown` corrects that for negative
    // numbers.
    return {number.numerator() / number.denominator(), 1};
}

Fraction roundedDown(const Fraction& number)
{
    const Fraction whole = wholePart(number);
    // Cutting a negative fraction moves it up, and one less is then the floor: -2.5 is cut to -2,
    // which is greater, so the result is -3. A whole number stays as it is.
    return whole > number ? whole - 1 : whole;
}

Operand remainder(Arguments a)
{
    // Because the quotient is rounded down, the result takes the divisor's sign: -7 and 3 give -7
    // - 3 * -3 = 2, while 7 and -3 give 7 - 9 = -2.
    return a[0].number() - a[1].number() * roundedDown(a[0].number() / a[1].number());
}

Operand rounded(Arguments a)
{
    // A rate may be rounded finer than the four decimals that an amount has.
    int decimals = a.size() > 1 ? std::max(a[1].count(), -20) : 0;
    Fraction scale = 1;
    // Each decimal beyond four is moved into the scale, so that `roundTo` is asked for four at
    // most. For 0.1234567 to six decimals the scale becomes 100, 12.34567 is rounded to 12.3457,
    // and dividing back gives 0.123457.
    for (; decimals > 4; --decimals)
        scale *= 10;
    return roundTo(a[0].number() * scale, decimals) / scale;
}

// Texts

QString withoutLeadingBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    return text.toString();
}

Operand allTrimmed(Arguments a)
{
    return trimmedRight(withoutLeadingBlanks(a[0].text()));
}

Operand substring(Arguments a)
{
    // Positions count from 1, and a start below that gives an empty text. Without a length, -1
    // tells `mid` to take the rest, whereas a negative length written by the user becomes 0. From
    // "abcdef", start 3 and length 2 give "cd".
    const int start = a[1].count();
    return start < 1 ? QString() : a[0].text().mid(start - 1, lengthAt(a, 2, -1));
}

qsizetype placeOf(Arguments a)
{
    // The text sought comes first and the text searched second. The place counts from 1, and a
    // miss gives -1 + 1 = 0. An empty text would be found at the very beginning, so it is answered
    // with 0 beforehand.
    return a[0].text().isEmpty() ? 0 : a[1].text().indexOf(a[0].text()) + 1;
}

QString plainText(const Operand& operand)
{
    // Going through `value()` would cut a text's trailing blanks, so texts are taken directly.
    // Numbers do go through it and are rounded to four decimals.
    return operand.type() == ValueType::Text ? operand.text() : operand.value().text();
}

QChar filler(Arguments a)
{
    // Only the first character of the third argument counts; a blank stands in when it is missing
    // or empty.
    return a.size() > 2 && !a[2].text().isEmpty() ? a[2].text()[0] : u' ';
}

Operand repeated(Arguments a)
{
    const int times = lengthAt(a, 1);
    // The full length is checked before `repeated` takes any memory, since both factors can be
    // acceptable and their product still too long.
    return lengthWithinReason(a[0].text().size() * times) == 0 ? QString() : a[0].text().repeated(times);
}

Operand replaced(Arguments a)
{
    QString text = a[0].text();
    // There is nothing to look for in this case, and Qt would otherwise insert the replacement
    // between the characters.
    if (a[1].text().isEmpty())
        return text;
    const QString replacement = a.size() > 2 ? a[2].text() : QString();
    // Called for its check alone, before the text grows. `count` includes overlapping finds, so it
    // may exceed the replacements made: "aa" counts twice in "aaa" but is replaced once.
    lengthWithinReason(text.count(a[1].text()) * replacement.size());
    return text.replace(a[1].text(), replacement);
}

// Conversions

constexpr int strWidth = 10;
// This default and the one above also appear in the table's width column, so the text produced and
// the width announced must change together.
constexpr int pusWidth = 11;

Operand str(Arguments a)
{
    const int decimals = lengthAt(a, 2);
    // The second argument is the width and the third the decimals. Rounding comes first, so
    // 3.14159 with 8 and 2 becomes "3.14" set to the right in eight places.
    return rightAligned(roundTo(a[0].number(), decimals).text(decimals), lengthAt(a, 1, strWidth));
}

Operand groupedByCommas(Arguments a)
{
    const int decimals = lengthAt(a, 2);
    return pus(roundTo(a[0].number(), decimals), lengthAt(a, 1, pusWidth), decimals);
}

Operand masked(Arguments a)
{
    // With no mask to follow, the value is written out plainly, just as the padding functions do.
    if (a.size() == 1 || a[1].text().isEmpty())
        return plainText(a[0]);
    const Mask mask(a[1].text());
    if (a[0].type() != ValueType::Number)
        return mask.format(a[0].value());
    // What the user's expressions write may go into a file for another program, which reads a decimal point.
    return mask.format(roundTo(a[0].number(), mask.decimals())).replace(u',', u'.');
}

Operand isBlank(Arguments a)
{
    // A number is tested while still exact: `value()` would round 0.00001 to zero and make it look
    // blank.
    return a[0].type() == ValueType::Number ? a[0].number().isZero() : isempty(a[0].value());
}

// The widths of results

Width ofFirst(Shapes s)
{
    return s[0].width;
}

Width ofBoth(Shapes s)
{
    // One unknown part makes the whole width unknown; fields of 10 and 5 give 15.
    return s[0].width && s[1].width ? Width(*s[0].width + *s[1].width) : std::nullopt;
}

template <int width>
Width always(Shapes)
{
    return width;
}

template <std::size_t index, int otherwise = 0>
Width givenBy(Shapes s)
{
    // Three cases: an argument left out gives the default, one written as a constant gives its
    // value, and a computed one leaves the width unknown. For `str` these are 10, 8 for `str(x,
    // 8)`, and nothing for `str(x, n)`.
    return index < s.size() ? s[index].constant : otherwise;
}

template <std::size_t index>
Width cutBy(Shapes s)
{
    const Width count = index < s.size() ? s[index].constant : std::nullopt;
    // The smaller limit wins when both are known. The first 3 characters of a 30-wide field give
    // 3; with a computed count the field's 30 still holds, as cutting cannot lengthen a text.
    return count && s[0].width ? std::min(count, s[0].width) : count ? count : s[0].width;
}

using A = Arguments;
using R = Operand;

// clang-format off
constexpr Operation operations[] = {
    {u"not", "L",  'L', [](A a) -> R { return !a[0].logical(); }},
    {u"=",   "AA", 'L', [](A a) -> R { return a[0] == a[1]; }},
    {u"==",  "AA", 'L', [](A a) -> R { return a[0] == a[1]; }},
    {u"<>",  "AA", 'L', [](A a) -> R { return a[0] != a[1]; }},
    {u"<",   "AA", 'L', [](A a) -> R { return a[0] < a[1]; }},
    {u"<=",  "AA", 'L', [](A a) -> R { return a[0] <= a[1]; }},
    {u">",   "AA", 'L', [](A a) -> R { return a[0] > a[1]; }},
    {u">=",  "AA", 'L', [](A a) -> R { return a[0] >= a[1]; }},
    {u"$",   "TT", 'L', [](A a) -> R { return placeOf(a) > 0; }},
    {u"+",   "N",  'N', [](A a) -> R { return a[0]; }},
    {u"+",   "NN", 'N', [](A a) -> R { return a[0].number() + a[1].number(); }},
    {u"+",   "TT", 'T', [](A a) -> R { return QString(a[0].text() + a[1].text()); }, ofBoth},
    {u"+",   "DN", 'D', [](A a) -> R { return a[0].date() + a[1].count(); }},
    {u"+",   "ND", 'D', [](A a) -> R { return a[1].date() + a[0].count(); }},
    {u"-",   "N",  'N', [](A a) -> R { return -a[0].number(); }},
    {u"-",   "NN", 'N', [](A a) -> R { return a[0].number() - a[1].number(); }},
    {u"-",   "DN", 'D', [](A a) -> R { return a[0].date() + R(-a[1].number()).count(); }},
    {u"-",   "DD", 'N', [](A a) -> R { return a[0].date() - a[1].date(); }},
    {u"*",   "NN", 'N', [](A a) -> R { return a[0].number() * a[1].number(); }},
    {u"/",   "NN", 'N', [](A a) -> R { return a[0].number() / a[1].number(); }},
    {u"%",   "NN", 'N', remainder},

    {u"empty",     "A",     'L', isBlank},
    {u"isempty",   "A",     'L', isBlank},
    {u"between",   "AAA",   'L', [](A a) -> R { return a[1] <= a[0] && a[0] <= a[2]; }},
    {u"inlist",    "AA*",   'L', [](A a) -> R { return std::find(a.begin() + 1, a.end(), a[0]) != a.end(); }},
    {u"min",       "AA*",   'A', [](A a) -> R { return *std::ranges::min_element(a); }},
    {u"max",       "AA*",   'A', [](A a) -> R { return *std::ranges::max_element(a); }},

    {u"abs",       "N",     'N', [](A a) -> R { return abs(a[0].number()); }},
    {u"int",       "N",     'N', [](A a) -> R { return wholePart(a[0].number()); }},
    {u"floor",     "N",     'N', [](A a) -> R { return roundedDown(a[0].number()); }},
    {u"ceiling",   "N",     'N', [](A a) -> R { return -roundedDown(-a[0].number()); }},
    {u"round",     "N|N",   'N', rounded},
    {u"mod",       "NN",    'N', remainder},

    {u"upper",     "T",     'T', [](A a) -> R { return a[0].text().toUpper(); }, ofFirst},
    {u"lower",     "T",     'T', [](A a) -> R { return a[0].text().toLower(); }, ofFirst},
    {u"trim",      "T",     'T', [](A a) -> R { return trimmedRight(a[0].text()); }, ofFirst},
    {u"rtrim",     "T",     'T', [](A a) -> R { return trimmedRight(a[0].text()); }, ofFirst},
    {u"ltrim",     "T",     'T', [](A a) -> R { return withoutLeadingBlanks(a[0].text()); }, ofFirst},
    {u"alltrim",   "T",     'T', allTrimmed, ofFirst},
    {u"left",      "TN",    'T', [](A a) -> R { return a[0].text().left(lengthAt(a, 1)); }, cutBy<1>},
    {u"right",     "TN",    'T', [](A a) -> R { return a[0].text().right(lengthAt(a, 1)); }, cutBy<1>},
    {u"substr",    "TN|N",  'T', substring, cutBy<2>},
    {u"len",       "T",     'N', [](A a) -> R { return a[0].text().size(); }},
    {u"at",        "TT",    'N', [](A a) -> R { return placeOf(a); }},
    {u"begins",    "TT",    'L', [](A a) -> R { return a[0].text().startsWith(a[1].text()); }},
    {u"padl",      "AN|T",  'T', [](A a) -> R { return plainText(a[0]).rightJustified(lengthAt(a, 1), filler(a), true); }, givenBy<1>},
    {u"padr",      "AN|T",  'T', [](A a) -> R { return plainText(a[0]).leftJustified(lengthAt(a, 1), filler(a), true); }, givenBy<1>},
    {u"space",     "N",     'T', [](A a) -> R { return QString(lengthAt(a, 0), u' '); }, givenBy<0>},
    {u"replicate", "TN",    'T', repeated},
    {u"strtran",   "TT|T",  'T', replaced},

    {u"str",       "N|NN",  'T', str, givenBy<1, strWidth>},
    {u"pus",       "N|NN",  'T', groupedByCommas, givenBy<1, pusWidth>},
    {u"transform", "A|T",   'T', masked},
    {u"val",       "T",     'N', [](A a) -> R { return leadingNumber(a[0].text()); }},
    {u"dtos",      "D",     'T', [](A a) -> R { return padded(a[0].date().digits(), 8); }, always<8>},
    {u"dtoc",      "D",     'T', [](A a) -> R { return a[0].date().text(); }, always<10>},
    {u"ttoc",      "D",     'T', [](A a) -> R { return a[0].moment().text(); }, always<16>},
    {u"ctod",      "T",     'D', [](A a) -> R { return ctodd(a[0].text()); }},
    {u"ctot",      "T",     'S', [](A a) -> R { return Value(a[0].text()).timestamp(); }},
    {u"ttod",      "D",     'D', [](A a) -> R { return a[0].date(); }},

    {u"date",      "NNN",   'D', [](A a) -> R { return Date(a[0].count(), a[1].count(), a[2].count()); }},
    {u"year",      "D",     'N', [](A a) -> R { return a[0].date().year(); }},
    {u"month",     "D",     'N', [](A a) -> R { return a[0].date().month(); }},
    {u"day",       "D",     'N', [](A a) -> R { return a[0].date().day(); }},
    {u"dow",       "D",     'N', [](A a) -> R { return a[0].date().dayOfWeek(); }},
    {u"gomonth",   "DN",    'D', [](A a) -> R { return a[0].date().addMonths(a[1].count()); }},
    {u"firstday",  "D",     'D', [](A a) -> R { return firstday(a[0].date()); }},
    {u"lastday",   "D",     'D', [](A a) -> R { return lastday(a[0].date()); }},
};
// clang-format on

ValueType typeOf(char letter, Shapes arguments)
{
    switch (letter) {
    case 'T': return ValueType::Text;
    case 'N': return ValueType::Number;
    case 'L': return ValueType::Logical;
    case 'D': return ValueType::Date;
    case 'S': return ValueType::Timestamp;
    // The letter A means the type of the first argument, so the list must not be empty. `takes`
    // asks only from inside its loop over the arguments.
    default: return arguments.front().type;
    }
}

// Uses up the pattern letter by letter as it walks the arguments. With "N|NN" and two numbers, the
// first N is used, "|" marks the rest as optional, the second N is used, and the N left over does
// no harm.
bool takes(std::string_view parameters, Shapes arguments)
{
    bool enough = false;
    char letter = 0;
    for (const Shape& argument : arguments) {
        if (parameters.starts_with('|')) {
            parameters.remove_prefix(1);
            enough = true;
        }
        // More arguments were given than the pattern has letters.
        if (parameters.empty())
            return false;
        // A closing "*" stays in place and the previous letter is kept, so any further arguments
        // are measured against it.
        if (parameters != "*") {
            letter = parameters.front();
            parameters.remove_prefix(1);
        }
        if (!agree(argument.type, typeOf(letter, arguments)))
            return false;
    }
    // The arguments may end early only at or after "|", or at the "*". Two arguments for "AAA"
    // leave an "A" and are refused, while two for "AA*" are enough.
    return enough || parameters.empty() || parameters == "*" || parameters.starts_with('|');
}

} // namespace

Shape Operation::resultFor(Shapes arguments) const
{
    // The alternatives are weighed together here, because taking the first one's type would lose
    // the time when a date is followed by a timestamp.
    if (result == 'A')
        return oneOf(arguments);
    return {typeOf(result, arguments), width ? width(arguments) : std::nullopt};
}

bool isOperation(QStringView name)
{
    // Looks at the name alone, so a caller can tell an unknown name from a known one with
    // unsuitable arguments.
    return std::ranges::count(operations, name, &Operation::name) > 0;
}

const Operation* findOperation(QStringView name, Shapes arguments)
{
    // The name must match exactly, so it has to come in the table's lower-case spelling.
    for (const Operation& operation : operations) {
        if (operation.name == name && takes(operation.parameters, arguments))
            return &operation;
    }
    return nullptr;
}

bool agree(ValueType one, ValueType other)
{
    const auto isMoment = [](ValueType type) {
        return type == ValueType::Date || type == ValueType::Timestamp;
    };
    // Apart from dates and timestamps, which may mix, only equal types agree; numbers and texts
    // are not converted for each other.
    return one == other || (isMoment(one) && isMoment(other));
}

Shape oneOf(Shapes alternatives)
{
    Shape shape{.width = 0};
    for (const Shape& alternative : alternatives) {
        // This relies on the order of `ValueType`: Null must come lowest, as it is the starting
        // value, and Timestamp after Date.
        shape.type = std::max(shape.type, alternative.type); // a date widens to a timestamp
        // An unknown width stays unknown through the remaining rounds. Widths 10 and 30 give 30,
        // but 10, unknown and 30 give no width.
        shape.width =
            shape.width && alternative.width ? std::max(shape.width, alternative.width) : std::nullopt;
    }
    return shape;
}

} // namespace talvoro::expression
