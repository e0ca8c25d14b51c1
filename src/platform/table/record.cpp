/*
 * Moves values between records, whose fields are found by name or index, and row structs, whose
 * members are reached by their offsets. `RowType::get` and `RowType::set` are the bridge: they
 * turn a member into a `Value` and back, and the whole-row copies are built on them. Fields are
 * paired by name where two layouts meet, and a value takes the type of the field or member that
 * receives it.
 */
#include "platform/table/record.h"

namespace talvoro {

Value converted(Value value, ValueType type)
{
    if (value.type() == type)
        return value;
    switch (type) {
    case ValueType::Text: return value.text();
    case ValueType::Number: return value.number();
    case ValueType::Date: return value.date();
    case ValueType::Timestamp: return value.timestamp();
    case ValueType::Logical:
        // Text is parsed as a logical, and text that cannot be parsed counts as false.
        if (value.type() == ValueType::Text)
            return Value::parse(value.text(), type).value_or(false);
        return value.logical();
    case ValueType::Null: break;
    }
    return {};
}

Record::Record(Layout layout) : m_layout(std::move(layout))
{
    // There is one value for each field, at the same index, and it starts out with the field's
    // type; `set` keeps both true.
    m_values.reserve(m_layout.size());
    for (const Field& field : m_layout.fields())
        m_values.push_back(Value::blank(field.valueType()));
}

// A scan calls this for every field of every row. Of a template that is not inlined, the linker may keep the
// forms' unoptimised copy.
[[gnu::flatten]] void Record::set(int index, Value value)
{
    const ValueType type = m_layout[index].valueType();
    if (value.type() == type)
        m_values[index] = std::move(value);
    else
        m_values[index] = converted(std::move(value), type);
}

void Record::copyFieldsFrom(const Record& other)
{
    // Fields that this record lacks are passed over, and its own record number stays. Going
    // through `set` converts a value whose type differs between the two layouts.
    for (int from = 0; from < other.layout().size(); ++from)
        if (const auto to = m_layout.find(other.layout()[from].name))
            set(*to, other[from]);
}

Slots Record::slots() const
{
    // The function reads the values when it is called, so it sees later changes, but the record
    // must outlive it and stay where it is.
    return [this](int slot) { return m_values[slot]; };
}

Value RowType::get(const void* row, int field) const
{
    // `held` must name the member's true C++ type, since the address is cast to it without a
    // check. `row` must point to the struct that this type describes.
    const Member& member = members[field];
    switch (member.held) {
    case Held::Text: return member.in<QString>(row);
    case Held::Money: return member.in<Money>(row);
    case Held::Int: return member.in<int>(row);
    case Held::Int64: return member.in<std::int64_t>(row);
    case Held::Bool: return member.in<bool>(row);
    case Held::Date: return member.in<Date>(row);
    case Held::Timestamp: return member.in<Timestamp>(row);
    }
    return {};
}

void RowType::set(void* row, int field, const Value& value) const
{
    const Member& member = members[field];
    switch (member.held) {
    case Held::Text: member.in<QString>(row) = value.text(); break;
    case Held::Money: member.in<Money>(row) = value.number(); break;
    case Held::Int: member.in<int>(row) = value.number().toInt(); break;
    case Held::Int64: member.in<std::int64_t>(row) = value.number().whole(); break;
    // Goes through `converted` so that a text value is parsed as a logical.
    case Held::Bool: member.in<bool>(row) = converted(value, ValueType::Logical).logical(); break;
    case Held::Date: member.in<Date>(row) = value.date(); break;
    case Held::Timestamp: member.in<Timestamp>(row) = value.timestamp(); break;
    }
}

int RowType::fieldAt(const void* row, const void* member) const
{
    // An address before the row wraps round to a huge offset, which matches no member and so gives
    // -1.
    const std::size_t offset = static_cast<const char*>(member) - static_cast<const char*>(row);
    const auto found = std::ranges::find(members, offset, &Member::offset);
    return found == members.end() ? -1 : static_cast<int>(found - members.begin());
}

Record RowType::toRecord(const void* row) const
{
    Record record(schema.layout);
    // Relies on `members` standing in the same order as the schema's fields, as one index serves
    // both.
    for (int field = 0; field < schema.layout.size(); ++field)
        record.set(field, get(row, field));
    return record;
}

void RowType::assign(void* row, const Record& record) const
{
    // The record may have its fields in another order or have more of them; those that the struct
    // lacks are ignored.
    for (int field = 0; field < schema.layout.size(); ++field)
        if (const auto index = record.layout().find(schema.layout[field].name))
            set(row, field, record[*index]);
}

CommonFields::CommonFields(const RowType& from, const RowType& to) : m_from(from), m_to(to)
{
    // The names are matched once here, so that `copy` only walks the pairs. Both row types are
    // kept by reference and must outlive this object.
    for (int field = 0; field < from.schema.layout.size(); ++field)
        if (const auto target = to.schema.layout.find(from.schema.layout[field].name))
            m_pairs.emplace_back(field, *target);
}

void CommonFields::copy(const void* from, void* to) const
{
    // Each field passes through a `Value`, so the two members may differ in C++ type: an `int` can
    // be copied into an `std::int64_t`.
    for (const auto& [source, target] : m_pairs)
        m_to.set(to, target, m_from.get(from, source));
}

} // namespace talvoro
