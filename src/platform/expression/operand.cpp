/*
 * Carries values into a calculation and back out: numbers become exact fractions on entry and are
 * rounded to four decimals only when a result is taken.
 */
#include "platform/expression/operand.h"

#include "platform/value/text.h"

namespace talvoro::expression {

Operand::Operand(const Value& value, ValueType type)
{
    // The alternative stored here decides what `type()` later reports, since that is read from the
    // variant's index.
    switch (type) {
    case ValueType::Null: break;
    case ValueType::Text: m_held = value.text(); break;
    case ValueType::Number: m_held = Fraction(value.number()); break;
    case ValueType::Logical: m_held = value.logical(); break;
    case ValueType::Date: m_held = value.date(); break;
    case ValueType::Timestamp: m_held = value.timestamp(); break;
    }
}

Timestamp Operand::moment() const
{
    return type() == ValueType::Date ? Timestamp{std::get<Date>(m_held)} : std::get<Timestamp>(m_held);
}

Value Operand::value() const
{
    switch (type()) {
    case ValueType::Null: break;
    case ValueType::Text: return text().endsWith(u' ') ? trimmedRight(text()) : text();
    case ValueType::Number: return roundToCurrency(number());
    case ValueType::Logical: return logical();
    case ValueType::Date: return date();
    case ValueType::Timestamp: return moment();
    }
    return {};
}

std::strong_ordering operator<=>(const Operand& left, const Operand& right)
{
    // Only the left type is looked at, so both sides must already agree; a date and a timestamp
    // meet as moments.
    switch (left.type()) {
    case ValueType::Number: return left.number() <=> right.number();
    case ValueType::Date:
    case ValueType::Timestamp: return left.moment() <=> right.moment();
    default: return left.value() <=> right.value();
    }
}

} // namespace talvoro::expression
