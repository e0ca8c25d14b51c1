#pragma once

#include "platform/table/disk/memo_file.h"

#include <unordered_map>

namespace talvoro {

/// A number that is too large for its field.
class FieldOverflow : public Failure {
public:
    using Failure::Failure;
};

/// Turns the bytes of a table's records into values, rows and records, and back.
class RecordCodec {
public:
    /// `beforeMemo` runs before a memo is added.
    RecordCodec(const TableFormat& format, MemoFile& memos, QString path, std::function<void()> beforeMemo);

    const TableFormat& format() const { return m_format; }

    Value value(const char* record, int field) const;
    Money number(const char* record, int field) const;
    /// A value that the record holds already is left alone, so a memo is not stored again.
    void put(char* record, int field, const Value& value);

    /// `into` has the table's layout.
    void read(const char* record, Record& into) const;
    /// By field name.
    void write(char* record, const Record& from);
    /// All the members, or those of `fields`.
    void read(const char* record, const RowType& type, void* row, std::span<const int> fields) const;
    void write(char* record, const RowType& type, const void* row);

    /// Stores the memos of a record that was copied from a table of the same format.
    void adoptMemos(char* record, const RecordCodec& from);

private:
    /// The table's field for each member of the row type; -1 where it has none.
    const std::vector<int>& fieldsFor(const RowType& type) const;
    void readMember(const char* record, int field, const RowType& type, int member, void* row) const;
    QByteArray memo(const char* record, int field) const;
    void putMemo(char* record, int field, QByteArrayView text);
    void putNumber(char* record, int field, Money number) const;
    [[noreturn]] void throwUnreadable(int field) const;

    const TableFormat& m_format;
    MemoFile& m_memos;
    QString m_path;
    std::function<void()> m_beforeMemo;
    mutable std::unordered_map<const RowType*, std::vector<int>> m_fieldsByType;
};

} // namespace talvoro
