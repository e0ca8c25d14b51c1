#pragma once

#include "platform/value/value.h"

namespace talvoro::expression {

/// A value in the middle of a calculation: a number is still exact, and a text still has its blanks.
/// The types were checked when the expression was compiled, so each reader knows what it will find.
class Operand {
public:
    Operand() = default;
    Operand(QString text) : m_held(std::move(text)) {}
    Operand(Fraction number) : m_held(number) {}
    Operand(Money number) : m_held(Fraction(number)) {}
    template <Integer T>
    Operand(T number) : m_held(Fraction(number))
    {}
    template <std::same_as<bool> T>
    Operand(T logical) : m_held(logical)
    {}
    Operand(Date date) : m_held(date) {}
    Operand(Timestamp moment) : m_held(moment) {}
    /// The value read as `type`; null gives that type's blank.
    Operand(const Value& value, ValueType type);

    ValueType type() const { return static_cast<ValueType>(m_held.index()); }

    const QString& text() const { return std::get<QString>(m_held); }
    const Fraction& number() const { return std::get<Fraction>(m_held); }
    /// The whole part of a number.
    int count() const { return truncateToWhole(number()).toInt(); }
    bool logical() const { return std::get<bool>(m_held); }
    /// These two read a date and a timestamp alike.
    Timestamp moment() const;
    Date date() const { return moment().date; }

    Value value() const;

    /// Texts compare in tag order, without their trailing blanks.
    friend std::strong_ordering operator<=>(const Operand& left, const Operand& right);
    friend bool operator==(const Operand& left, const Operand& right) { return std::is_eq(left <=> right); }

private:
    std::variant<std::monostate, QString, Fraction, bool, Date, Timestamp> m_held;
};

} // namespace talvoro::expression
