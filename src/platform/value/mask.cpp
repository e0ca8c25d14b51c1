/*
 * Checks, completes and displays values place by place against a pattern. placesOf first strips a
 * leading "@" part; the rest of the pattern is lined up with the text by index, so a character's
 * position decides which rule it meets. conform turns typed text into its masked form and format
 * reuses it for text values, while withoutFixed and ungrouped take characters out again.
 */
#include "platform/value/mask.h"

#include "platform/value/text.h"

#include <algorithm>

namespace talvoro {

namespace {

/// The pattern without the "@!" that may lead it.
QStringView placesOf(QStringView pattern)
{
    if (!pattern.startsWith(u'@'))
        return pattern;
    // "@! 99" leaves "99"; "@!" alone has no blank and leaves no places, so conform then sets no
    // limit on the length.
    const qsizetype blank = pattern.indexOf(u' ');
    return blank < 0 ? QStringView() : pattern.sliced(blank + 1);
}

QStringView wholePlacesOf(QStringView pattern)
{
    const QStringView places = placesOf(pattern);
    return places.contains(u'.') ? places.first(places.indexOf(u'.')) : places;
}

int digitPlacesIn(QStringView places)
{
    // Commas and points are not counted: "999,999.99" has six whole places, and decimals gets its
    // two by subtraction.
    return int(places.count(u'9') + places.count(u'#'));
}

bool isFixed(QChar place)
{
    return !QStringView(u"9#!XAN").contains(place);
}

bool takes(QChar place, QChar character)
{
    switch (place.unicode()) {
    case u'9': return isAsciiDigit(character);
    case u'#': return isAsciiDigit(character) || QStringView(u" +-").contains(character);
    case u'A': return character.isLetter();
    case u'N': return character.isLetter() || isAsciiDigit(character);
    // Fixed places answer true as well: conform then puts the missing character in instead of
    // refusing the typed one.
    default: return true;
    }
}

} // namespace

int Mask::width() const
{
    return int(placesOf(m_pattern).size());
}

int Mask::wholeDigits() const
{
    return digitPlacesIn(wholePlacesOf(m_pattern));
}

int Mask::decimals() const
{
    return digitPlacesIn(placesOf(m_pattern)) - wholeDigits();
}

bool Mask::groupsDigits() const
{
    return m_pattern.contains(u',');
}

bool Mask::takesFreeText() const
{
    // Capitals are asked of codes: a posting code, a partner's code, a voucher number.
    if (m_pattern.startsWith(u"@!"))
        return false;
    const QStringView places = placesOf(m_pattern);
    return places.isEmpty() || places.contains(u'X');
}

QString Mask::format(const Value& value) const
{
    if (value.type() == ValueType::Text)
        return conform(value.text()).value_or(value.text());
    if (value.type() != ValueType::Number)
        return value.text();
    const Money number = value.number();
    // The larger count wins so that no decimal is dropped: 12.345 under "999.99" shows as
    // "12,345".
    const int shownDecimals = std::max(decimals(), number.decimals());
    return groupsDigits() ? number.shown(shownDecimals) : number.text(shownDecimals).replace(u'.', u',');
}

std::optional<QString> Mask::conform(QStringView typed) const
{
    QString text = trimmedRight(typed);
    if (m_pattern.startsWith(u"@!")) {
        for (QChar& character : text)
            character = character.toUpper();
    }
    const QStringView places = placesOf(m_pattern);
    if (places.isEmpty())
        return text;

    // The size is read again on every turn because insert lengthens the text. Under "99-9" a typed
    // "123" has its "3" at the hyphen's place; the hyphen goes in before it, and the next turn
    // checks the "3" against the last "9".
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at >= places.size() || !takes(places[at], text[at]))
            return std::nullopt;
        if (places[at] == u'!')
            text[at] = text[at].toUpper();
        else if (isFixed(places[at]) && text[at] != places[at])
            text.insert(at, places[at]);
    }
    return text;
}

QString Mask::withoutFixed(QStringView typed) const
{
    const QStringView places = placesOf(m_pattern);
    QString kept;
    for (qsizetype at = 0; at < typed.size(); ++at)
        if (at >= places.size() || !isFixed(places[at]) || typed[at] != places[at])
            kept += typed[at];
    return kept;
}

QString Mask::ungrouped(QStringView typed) const
{
    const QStringView places = placesOf(m_pattern);
    const bool codeOfDigits = !places.isEmpty() && std::ranges::all_of(places, [](QChar place) {
        return place == u'9' || (isFixed(place) && !place.isSpace());
    });
    if (!codeOfDigits)
        return typed.toString();
    // Under "99-9" the hyphen has a place of its own and stays.
    const bool digitsAlone = std::ranges::all_of(places, [](QChar place) { return place == u'9'; });
    QString kept;
    for (const QChar character : typed)
        if (!character.isSpace() && !(digitsAlone && character == u'-'))
            kept += character;
    return kept;
}

} // namespace talvoro
