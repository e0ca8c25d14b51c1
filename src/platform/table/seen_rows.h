#pragma once

#include "platform/table/change.h"

namespace talvoro {

/// Rows as a form read them to show its user.
///
/// Rows are locked only while they are written, so two workstations may correct the same rows at once. A save
/// that rests on what its user saw locks the rows first, and is refused whole when another workstation has
/// stored anything over them since: the later correction would otherwise be written over the earlier one
/// without a word to either user.
class SeenRows {
public:
    /// The records that belong to the rows as they stand now, as a voucher's are those that carry its number.
    using Members = std::function<std::vector<RecordNumber>()>;

    /// What the save is told when some of the rows have changed, gone or been joined by others, and when every
    /// one of them has gone.
    struct Refusals {
        QString changed;
        QString deleted;
    };

    enum class Standing { AsSeen, Changed, Gone };

    SeenRows() = default;
    explicit SeenRows(const Table& table, Members members = {});
    /// One record as it was read; its fields may be those of a row struct.
    SeenRows(const Table& table, RecordNumber number, Record seen);
    /// The rows as they were read, which may have been a while ago.
    template <RowStruct R>
    SeenRows(const TableOf<R>& table, const std::vector<Row<R>>& rows, Members members = {})
        : SeenRows(table, std::move(members))
    {
        for (const Row<R>& row : rows)
            see(row.number(), toRecord(row.fields));
    }

    /// Adds a record as it was read.
    void see(RecordNumber number, Record fields);

    bool isEmpty() const { return m_rows.empty(); }
    /// Read without locks, for a form that has to show what now stands in their place.
    Standing standing() const;
    /// The records that are there of them now, or that belong to them.
    std::vector<RecordNumber> numbersNow() const;
    /// Locks the rows, in the order in which they were read, and throws a `Failure` unless they stand as they
    /// were seen. It comes before the save writes anything. Where none were seen, it locks the table.
    void lock(Change& change, const Refusals& refusals) const;

private:
    struct Seen {
        RecordNumber number;
        Record fields;
    };

    Standing standing(const std::function<std::optional<Record>(RecordNumber)>& read) const;

    Table m_table;
    std::vector<Seen> m_rows;
    Members m_members;
};

} // namespace talvoro
