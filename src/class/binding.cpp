#include "class/binding.h"

#include "platform/value/text.h"

namespace talvoro {

Field plainField(ValueType type, bool whole)
{
    switch (type) {
    case ValueType::Number:
        return whole ? Field{.type = FieldType::Numeric, .width = 6}
                     : Field{.type = FieldType::Currency, .width = 8, .decimals = 4, .mask = "999,999,999"};
    case ValueType::Logical: return {.type = FieldType::Logical, .width = 1};
    case ValueType::Date: return {.type = FieldType::Date, .width = 8};
    case ValueType::Timestamp: return {.type = FieldType::Timestamp, .width = 8};
    default: return {.type = FieldType::Text};
    }
}

Binding dayOfMonth(int& day)
{
    return {[&day] { return Value(day > 0 ? zeroPadded(day, 2) : QString()); },
            [&day](const Value& typed) { day = typed.text().trimmed().toInt(); }, plainField<QString>()};
}

Binding bindField(std::function<void*()> row, const RowType& type, const Structure& structure, int field)
{
    return {[row, &type, field] { return type.get(row(), field); },
            [row, &type, field](const Value& value) { type.set(row(), field, value); },
            structure.schema.layout[field], &structure.rules[field]};
}

} // namespace talvoro
