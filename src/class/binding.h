#pragma once

#include "framework/dictionary/structure.h"

namespace talvoro {

/// Ties a box to the variable or the field that it shows and edits.
struct Binding {
    std::function<Value()> get;
    std::function<void(const Value&)> set; ///< empty: the value is only shown
    Field field;
    const FieldRules* rules = nullptr; ///< of a dictionary field
};

template <typename T>
concept Bindable = std::same_as<T, QString> || std::same_as<T, Money> || std::same_as<T, bool> || std::same_as<
    T, Date> || std::same_as<T, Timestamp> || Integer<T>;

template <Bindable T>
T valueAs(const Value& value)
{
    if constexpr (std::same_as<T, QString>)
        return value.text();
    else if constexpr (std::same_as<T, Money>)
        return value.number();
    else if constexpr (std::same_as<T, bool>)
        return value.logical();
    else if constexpr (std::same_as<T, Date>)
        return value.date();
    else if constexpr (std::same_as<T, Timestamp>)
        return value.timestamp();
    else
        return static_cast<T>(value.number().whole());
}

/// How a value that is no dictionary field is entered, until a mask says more.
Field plainField(ValueType type, bool whole);

template <Bindable T>
Field plainField()
{
    return plainField(Value(T{}).type(), Integer<T>);
}

/// The day box of a voucher: the day of the month in two digits, as the voucher's date writes it ("05"); an
/// empty box is day 0, which the voucher refuses.
Binding dayOfMonth(int& day);

/// A field of whichever row `row` gives at the moment, such as a voucher's current line.
Binding bindField(std::function<void*()> row, const RowType& type, const Structure& structure, int field);

} // namespace talvoro
