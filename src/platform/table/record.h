#pragma once

#include "platform/table/layout.h"

#include <cstdint>
#include <span>

namespace talvoro {

/// A row's place in its table, from 1; 0 is no row. It counts deleted rows and is stable until a pack.
using RecordNumber = std::int32_t;

/// The value as a field of that type holds it.
Value converted(Value value, ValueType type);

/// A row whose fields are reached by name or index: what grids, queries and reports work with.
class Record {
public:
    Record() = default;
    /// Every field blank.
    explicit Record(Layout layout);

    const Layout& layout() const { return m_layout; }
    RecordNumber number() const { return m_number; }
    void setNumber(RecordNumber number) { m_number = number; }

    const Value& operator[](int index) const { return m_values[index]; }
    const Value& operator[](const QString& field) const { return m_values[m_layout.indexOf(field)]; }
    /// The value is converted to the field's type.
    void set(int index, Value value);
    void set(const QString& field, Value value) { set(m_layout.indexOf(field), std::move(value)); }

    /// Takes over the fields that both layouts name.
    void copyFieldsFrom(const Record& other);

    /// For an expression compiled with `layout().names()`. It refers to this record.
    Slots slots() const;

private:
    Layout m_layout;
    std::vector<Value> m_values;
    RecordNumber m_number = 0;
};

/// Describes a generated row struct, so that the code that reads and writes rows need not be a template.
struct RowType {
    /// The C++ type of a member: QString, Money, int, std::int64_t, bool, Date, Timestamp.
    enum class Held { Text, Money, Int, Int64, Bool, Date, Timestamp };
    struct Member {
        Held held;
        std::size_t offset;

        template <typename T>
        T& in(void* row) const
        {
            return *reinterpret_cast<T*>(static_cast<char*>(row) + offset);
        }
        template <typename T>
        const T& in(const void* row) const
        {
            return *reinterpret_cast<const T*>(static_cast<const char*>(row) + offset);
        }
    };

    QString name; ///< of its dictionary entry
    Schema schema;
    std::vector<Member> members; ///< one for each field of the schema

    Value get(const void* row, int field) const;
    void set(void* row, int field, const Value& value) const;
    /// The field that lies at this address within the row; -1 when none does.
    int fieldAt(const void* row, const void* member) const;

    Record toRecord(const void* row) const;
    /// By field name; fields that the record lacks keep their values.
    void assign(void* row, const Record& record) const;
};

/// A struct that the build made from a dictionary entry.
template <typename R>
concept RowStruct = requires
{
    {
        R::type()
        } -> std::same_as<const RowType&>;
};

/// The index of the field behind a member: `fieldIndex(&Tetel::szsz)`.
template <RowStruct R, typename T>
int fieldIndex(T R::*member)
{
    static const R sample;
    return R::type().fieldAt(&sample, &(sample.*member));
}

template <RowStruct R>
Record toRecord(const R& row)
{
    return R::type().toRecord(&row);
}

template <RowStruct R>
R fromRecord(const Record& record)
{
    R row;
    R::type().assign(&row, record);
    return row;
}

/// Which members of two row types bear the same name.
class CommonFields {
public:
    CommonFields(const RowType& from, const RowType& to);
    void copy(const void* from, void* to) const;

private:
    const RowType& m_from;
    const RowType& m_to;
    std::vector<std::pair<int, int>> m_pairs;
};

/// Copies every field that the two rows have in common.
template <RowStruct From, RowStruct To>
void copyFields(const From& from, To& to)
{
    static const CommonFields common(From::type(), To::type());
    common.copy(&from, &to);
}

/// A new row with the fields that it has in common with `from`: `withFieldsOf<Tetel>(journalRow)`.
template <RowStruct To, RowStruct From>
To withFieldsOf(const From& from)
{
    To to;
    copyFields(from, to);
    return to;
}

} // namespace talvoro
