#include "platform/value/outside_amounts.h"

namespace talvoro {

Money outsideAmount(QStringView text, std::optional<Money> read, Blank blank, const AmountPlace& place)
{
    const QString where = "A(z) " + place.file + " " + place.row;
    if (text.trimmed().isEmpty()) {
        if (blank == Blank::IsZero)
            return {};
        throw Failure(where + " hiányzik a(z) " + place.field + " értéke!" + nothingTaken);
    }
    if (!read)
        throw Failure(where + " a(z) " + place.field + " értéke nem olvasható vagy túl nagy összeg: "
                      + text.trimmed().left(40).toString() + nothingTaken);
    return *read;
}

Money outsideAmount(const Value& value, Blank blank, const AmountPlace& place)
{
    if (value.type() == ValueType::Number)
        return value.number();
    const QString text = value.isNull() ? QString() : value.text();
    return outsideAmount(text, Money::parse(text), blank, place);
}

} // namespace talvoro
