#pragma once

#include "platform/table/rows.h"
#include "platform/table/workstation.h"

namespace talvoro {

/// A lock that another workstation holds for too long.
class LockFailure : public Failure {
public:
    using Failure::Failure;
};

/// Writes to the tables of one commit root that are stored together or not at all.
///
/// Every handle of the workstation sees the writes at once; other workstations see them after `commit`. Locks
/// are taken as they are needed and held to the end. A lock that cannot be had, a number that does not fit its
/// field and a row that has been deleted meanwhile throw a `Failure`; text that is too long is cut. A `Change`
/// that ends without `commit` leaves nothing behind, in tables in memory too. A workstation runs one at a time.
class Change {
public:
    explicit Change(Workstation& workstation);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    /// Either throws and has changed nothing, or returns and the writes will survive whatever happens next.
    /// They are stored once the intent is; what then keeps them from reaching the tables at once is given back,
    /// and whoever reads the tables next carries them over, or says why that cannot be done yet.
    std::optional<Failure> commit();

    // Rows.

    template <RowStruct R>
    RecordNumber add(const TableOf<R>& table, const std::type_identity_t<R>& row)
    {
        return addRow(table, R::type(), &row);
    }

    /// Locks the row and gives it as it is now. Read a counter or a flag through this before deciding on it.
    template <RowStruct R>
    Row<R> rlc(const Row<R>& row)
    {
        Row<R> fresh{{}, row.place};
        lockAndRead(row.place, R::type(), &fresh.fields);
        return fresh;
    }

    /// Locks the row, lets `edit` change it as it is now, and gives the result.
    template <RowStruct R, std::invocable<R&> Edit>
    Row<R> update(const Row<R>& row, Edit edit)
    {
        Row<R> fresh = rlc(row);
        edit(fresh.fields);
        writeRow(fresh.place, R::type(), &fresh.fields);
        return fresh;
    }

    template <RowStruct R>
    void remove(const Row<R>& row)
    {
        removeRow(row.place);
    }

    /// Removes each of the rows: `change.remove(tetel.rows(Tetel::by::belső, number))`.
    template <RowStruct R>
    void remove(const Rows<R>& rows)
    {
        for (const Row<R>& row : rows)
            remove(row);
    }

    // The same by field name. Fields that the table lacks are left out; fields that the record lacks stay as
    // they are.

    RecordNumber add(const Table& table, const Record& record);
    /// Nothing when the row has been deleted meanwhile.
    std::optional<Record> rlc(const Table& table, RecordNumber number);
    void update(const Table& table, RecordNumber number, const Record& record);
    void remove(const Table& table, RecordNumber number);

    /// Locks the whole table against other writers. Bulk work takes this first: it is far cheaper than many
    /// record locks. So does a write that depends on a key not being there yet.
    void flc(const Table& table);

    // Whole tables.

    /// A new, empty table, which this `Change` can go on to fill. It is a `Failure` when the table exists.
    Table create(const QString& path, const Schema& schema, CodePage codePage = CodePage::Windows1250);
    template <RowStruct R>
    TableOf<R> create(const QString& path)
    {
        return TableOf<R>(create(path, R::type().schema));
    }
    /// Adds the rows that `source` moves over, matching fields by name.
    void addAll(const Table& table, const Table& source);
    /// A new table with the schema of `source` and the rows that it moves over. One that exists is replaced.
    Table copy(const Table& source, const QString& path);

    // These renumber or remove rows under other handles' feet, so they need the table opened exclusively.

    void empty(const Table& table);
    /// Drops the deleted rows for good.
    void pack(const Table& table);
    /// Gives the table another schema and keeps its rows, matching fields by name. A value that would be cut or
    /// lost in a field that stays is a `Failure`. With `keepOldAs`, the old files stay under that table name.
    void restructure(const Table& table, const Schema& schema, const QString& keepOldAs = {});
    /// Gives the table's files another name in the same root, replacing a table of that name.
    void rename(const Table& table, const QString& path);
    /// Removes the table's files.
    void drop(const Table& table);

private:
    RecordNumber addRow(const Table& table, const RowType& type, const void* row);
    void lockAndRead(const RowPlace& place, const RowType& type, void* row);
    void writeRow(const RowPlace& place, const RowType& type, const void* row);
    void removeRow(const RowPlace& place);

    class Pending;
    /// Throws when the `Change` has ended.
    Pending& pending();

    std::unique_ptr<Pending> m_pending;
};

} // namespace talvoro
