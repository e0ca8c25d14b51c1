#pragma once

#include "platform/value/date.h"
#include "platform/value/money.h"

#include <QString>

#include <variant>

namespace talvoro {

enum class ValueType { Null, Text, Number, Logical, Date, Timestamp };

/// What one field, parameter or cell holds, for code that learns the type only as it runs.
class Value {
public:
    Value() = default;
    Value(QString text) : m_held(std::move(text)) {}
    Value(const char* text) : m_held(QString(text)) {}
    Value(Money number) : m_held(number) {}
    template <Integer T>
    Value(T number) : m_held(Money(number))
    {}
    template <std::same_as<bool> T>
    Value(T logical) : m_held(logical)
    {}
    Value(Date date) : m_held(date) {}
    Value(Timestamp moment) : m_held(moment) {}

    /// Empty text, 0, false or the empty date.
    static Value blank(ValueType type);
    /// Reads what a user typed or a data file holds; blank text gives the blank value. A logical is true for
    /// "I", "T", "Y" and "1", false for "N", "F" and "0".
    static std::optional<Value> parse(QStringView text, ValueType type);

    ValueType type() const { return static_cast<ValueType>(m_held.index()); }
    bool isNull() const { return type() == ValueType::Null; }

    /// Any value as plain text: "1234.5", "2026.03.15", "I" or "N"; empty for null.
    QString text() const;
    /// The number; of a text, the number it begins with; 1 or 0 of a logical; else 0.
    Money number() const;
    /// The logical; of a number, whether it is not 0; else false.
    bool logical() const;
    /// The date; of a timestamp, its day; of a text, the date it holds; else empty.
    Date date() const;
    Timestamp timestamp() const;

    /// Values of one type in their natural order, text in tag order.
    friend std::strong_ordering operator<=>(const Value& left, const Value& right);
    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, QString, Money, bool, Date, Timestamp> m_held;
};

/// Null, blank text, 0, false or the empty date.
bool isempty(const Value& value);

} // namespace talvoro
