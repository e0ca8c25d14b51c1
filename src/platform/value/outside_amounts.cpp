#include "platform/value/outside_amounts.h"

namespace talvoro {

namespace {

QString whereOf(const AmountPlace& place)
{
    return "A(z) " + place.file + " " + place.row;
}

/// The largest amount that `digits` whole digits show: 999 999 999 for nine.
Money largestOf(int digits)
{
    std::int64_t largest = 0;
    for (int digit = 0; digit < digits; ++digit)
        largest = largest * 10 + 9;
    return largest;
}

/// The figure as written, a control character as its picture ("1␀00") and an invisible one by its number, so
/// that the message shows what refused it.
QString quotedOf(QStringView written)
{
    QString quoted;
    for (const QChar character : written.trimmed().left(40)) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            quoted += QChar(character.unicode() == 0x7F ? 0x2421 : 0x2400 + character.unicode());
        else if (character.category() == QChar::Other_Control || character.category() == QChar::Other_Format)
            quoted += QString("<U+%1>").arg(character.unicode(), 4, 16, QChar(u'0')).toUpper();
        else
            quoted += character;
    }
    return quoted;
}

Failure unreadable(QStringView text, const AmountPlace& place)
{
    return Failure(whereOf(place) + " a(z) " + place.field
                   + " értéke nem olvasható vagy túl nagy összeg: " + quotedOf(text) + nothingTaken);
}

/// Fillér where the field keeps whole forints, or decimals beyond those it keeps.
Failure tooPrecise(const QString& quoted, const AmountPlace& place, AmountRoom room)
{
    return Failure(whereOf(place) + " a(z) " + place.field + " értéke "
                   + (room.decimals == 0 ? QString("fillért is tartalmaz, ide csak egész forint kerülhet: ")
                                         : "több tizedest tartalmaz, mint ahányat a mező tart ("
                                               + QString::number(room.decimals) + "): ")
                   + quoted + nothingTaken);
}

} // namespace

Money fittedAmount(Money amount, QStringView written, const AmountPlace& place, AmountRoom room)
{
    const QString quoted = written.trimmed().isEmpty() ? amount.shown(amount.decimals()) : quotedOf(written);
    if (amount.decimals() > room.decimals)
        throw tooPrecise(quoted, place, room);
    // Digits beyond the mask would stand in the books as a figure that no list or box of theirs can show.
    if (room.wholeDigits > 0 && abs(amount) > largestOf(room.wholeDigits))
        throw Failure(whereOf(place) + " a(z) " + place.field + " értéke túl nagy összeg: " + quoted
                      + " (legfeljebb " + largestOf(room.wholeDigits).shown() + ")" + nothingTaken);
    return amount;
}

Money outsideAmount(QStringView text, const Figure& figure, Blank blank, const AmountPlace& place,
                    AmountRoom room)
{
    if (text.trimmed().isEmpty()) {
        if (blank == Blank::IsZero)
            return {};
        throw Failure(whereOf(place) + " hiányzik a(z) " + place.field + " értéke!" + nothingTaken);
    }
    switch (figure.fault) {
    case FigureFault::None: return fittedAmount(*figure.amount, text, place, room);
    case FigureFault::TooPrecise: throw tooPrecise(quotedOf(text), place, room);
    case FigureFault::Ambiguous:
        throw Failure(whereOf(place) + " a(z) " + place.field
                      + " értéke nem egyértelmű szám, ezres és tizedes is lehet: " + quotedOf(text)
                      + nothingTaken);
    case FigureFault::Unreadable:
    case FigureFault::Character:
    case FigureFault::Sign:
    case FigureFault::Groups:
    case FigureFault::AfterComma: break;
    }
    throw unreadable(text, place);
}

Money outsideAmount(const Value& value, Blank blank, const AmountPlace& place, AmountRoom room)
{
    if (value.type() == ValueType::Number)
        return fittedAmount(value.number(), {}, place, room);
    const QString text = value.isNull() ? QString() : value.text();
    return outsideAmount(text, readFigure(text, room.decimals), blank, place, room);
}

} // namespace talvoro
