/*
 * Reads, writes, converts and compares the values that a field may hold, with one switch over the
 * type for each conversion. Some conversions rest on others: a date is the day of the timestamp, a
 * logical as a number asks for the logical, and a number as a logical asks for the number.
 * Ordering and the test for emptiness are built on these conversions.
 */
#include "platform/value/value.h"

#include "platform/value/text.h"

namespace talvoro {

namespace {

std::optional<bool> parseLogical(QStringView text)
{
    // The length is tested first, so that an empty text has no first character read and "IN" does
    // not pass as one of the letters.
    const auto isOneOf = [&](QStringView letters) {
        return text.size() == 1 && letters.contains(text[0].toUpper());
    };
    if (isOneOf(u"ITY1"))
        return true;
    if (isOneOf(u"NF0"))
        return false;
    return std::nullopt;
}

} // namespace

Value Value::blank(ValueType type)
{
    switch (type) {
    case ValueType::Null: break;
    case ValueType::Text: return QString();
    case ValueType::Number: return Money();
    case ValueType::Logical: return false;
    case ValueType::Date: return Date();
    case ValueType::Timestamp: return Timestamp();
    }
    return {};
}

std::optional<Value> Value::parse(QStringView text, ValueType type)
{
    // Comes before the parsers, so that a blank text gives the type's blank value and is not
    // refused as unreadable.
    if (text.trimmed().isEmpty())
        return blank(type);
    switch (type) {
    case ValueType::Null: break;
    case ValueType::Text: return trimmedRight(text);
    // An empty result of the parser stays an empty optional; it does not turn into a null value.
    case ValueType::Number: return Money::parse(text);
    case ValueType::Logical: return parseLogical(text.trimmed());
    case ValueType::Date: return Date::parse(text);
    case ValueType::Timestamp: return Timestamp::parse(text);
    }
    return std::nullopt;
}

QString Value::text() const
{
    switch (type()) {
    case ValueType::Null: break;
    case ValueType::Text: return std::get<QString>(m_held);
    case ValueType::Number: return number().text();
    case ValueType::Logical: return logical() ? "I" : "N";
    case ValueType::Date: return date().text();
    case ValueType::Timestamp: return timestamp().text();
    }
    return {};
}

Money Value::number() const
{
    switch (type()) {
    case ValueType::Number: return std::get<Money>(m_held);
    // "12 db" counts as 12, and a text that begins with no number as 0.
    case ValueType::Text: return leadingNumber(std::get<QString>(m_held));
    case ValueType::Logical: return logical() ? 1 : 0;
    default: return 0;
    }
}

bool Value::logical() const
{
    switch (type()) {
    case ValueType::Logical: return std::get<bool>(m_held);
    case ValueType::Number: return !number().isZero();
    default: return false;
    }
}

Date Value::date() const
{
    return timestamp().date;
}

Timestamp Value::timestamp() const
{
    switch (type()) {
    case ValueType::Timestamp: return std::get<Timestamp>(m_held);
    case ValueType::Date: return {std::get<Date>(m_held)};
    // A text that holds no moment gives the empty one, without an error.
    case ValueType::Text: return Timestamp::parse(std::get<QString>(m_held)).value_or(Timestamp());
    default: return {};
    }
}

std::strong_ordering operator<=>(const Value& left, const Value& right)
{
    // Values of different types follow the order of `ValueType`: null comes before any text, and
    // any text before any number, whatever they hold.
    if (left.type() != right.type())
        return left.type() <=> right.type();
    switch (left.type()) {
    case ValueType::Text:
        return compareInTagOrder(std::get<QString>(left.m_held), std::get<QString>(right.m_held));
    case ValueType::Date:
    case ValueType::Timestamp: return left.timestamp() <=> right.timestamp();
    default: return left.number() <=> right.number();
    }
}

bool isempty(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text: return QStringView(value.text()).trimmed().isEmpty();
    case ValueType::Date:
    // Only the day is asked for, so a time without a day is empty too.
    case ValueType::Timestamp: return value.date().isEmpty();
    default: return !value.logical();
    }
}

} // namespace talvoro
