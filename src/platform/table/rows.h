#pragma once

#include "platform/table/table.h"

#include <iterator>

namespace talvoro {

/// Fills row structs from a table, matching fields by name. A member whose field the file lacks stays blank.
class RowReader {
public:
    /// With `fields`, only those members are read.
    RowReader(const Table& table, const RowType& type, std::vector<int> fields = {});

    /// False when the row is deleted or does not exist.
    bool read(RecordNumber number, void* row) const;

private:
    std::shared_ptr<Opening> m_opening;
    const RowType* m_type;
    std::vector<int> m_fields;
};

/// Where a row came from, so that a `Change` can find it again.
struct RowPlace {
    std::shared_ptr<Opening> table;
    RecordNumber number = 0;
};

/// A row as it was read, and its place.
template <RowStruct R>
struct Row {
    R fields;
    RowPlace place;

    const R& operator*() const { return fields; }
    const R* operator->() const { return &fields; }
    RecordNumber number() const { return place.number; }
};

/// The rows that a table held when it was asked, each read as the loop reaches it. The loop may write to the
/// table: rows added meanwhile are not visited, rows deleted meanwhile are passed over.
template <RowStruct R>
class Rows {
public:
    class Iterator {
    public:
        using value_type = Row<R>;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const Rows& rows) : m_rows(&rows), m_row{{}, {rows.m_opening}} { settle(); }

        const Row<R>& operator*() const { return m_row; }
        Iterator& operator++()
        {
            ++m_index;
            settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return m_index == m_rows->m_numbers.size(); }

    private:
        void settle()
        {
            for (; m_index < m_rows->m_numbers.size(); ++m_index) {
                m_row.place.number = m_rows->m_numbers[m_index];
                if (m_rows->m_reader.read(m_row.place.number, &m_row.fields))
                    return;
            }
        }

        const Rows* m_rows;
        std::size_t m_index = 0;
        Row<R> m_row;
    };

    Rows(const Table& table, std::shared_ptr<Opening> opening, std::vector<RecordNumber> numbers)
        : m_table(table), m_opening(std::move(opening)), m_reader(table, R::type()),
          m_numbers(std::move(numbers))
    {}

    /// Reads only these members, which makes a total over a large table several times faster.
    template <typename... T>
    Rows only(T R::*... members) &&
    {
        m_reader = RowReader(m_table, R::type(), {fieldIndex(members)...});
        return std::move(*this);
    }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }
    bool empty() const { return m_numbers.empty(); }
    std::size_t size() const { return m_numbers.size(); }

    /// Read now, with their places.
    std::vector<Row<R>> toVector() const
    {
        std::vector<Row<R>> rows;
        for (const Row<R>& row : *this)
            rows.push_back(row);
        return rows;
    }

    /// Read now, as plain structs.
    std::vector<R> values() const
    {
        std::vector<R> rows;
        for (const Row<R>& row : *this)
            rows.push_back(*row);
        return rows;
    }

private:
    Table m_table;
    std::shared_ptr<Opening> m_opening;
    RowReader m_reader;
    std::vector<RecordNumber> m_numbers;
};

/// A table seen through its row struct. Nothing here but `current` heeds the handle's order, filter or
/// position, so what a screen shows never reaches a posting.
template <RowStruct R>
class TableOf : public Table {
public:
    TableOf() = default;
    explicit TableOf(Table table) : Table(std::move(table)) {}

    /// Every row, in record order or in a tag's.
    Rows<R> rows(const Order& order = {}) const { return {*this, opening(), select(order)}; }
    /// The rows whose key equals `key`.
    Rows<R> rows(const Order& order, const Key& key) const { return {*this, opening(), select(order, key)}; }
    /// The rows whose key begins with `prefix`.
    Rows<R> rowsBeginning(const Order& order, const Key& prefix) const
    {
        return {*this, opening(), select(order, prefix, Match::Prefix)};
    }

    /// The first row whose key equals `key`, in the first tag unless another is named.
    std::optional<Row<R>> find(const Key& key) const { return find(Order::numbered(1), key); }
    std::optional<Row<R>> find(const Order& order, const Key& key) const { return at(locate(order, key)); }
    bool contains(const Key& key) const { return contains(Order::numbered(1), key); }
    bool contains(const Order& order, const Key& key) const { return locate(order, key) != 0; }

    /// The fields of that row, or a blank row: for a master's name beside a code.
    R findOrBlank(const Key& key) const
    {
        auto row = find(key);
        return row ? std::move(row->fields) : R{};
    }

    /// The first row, in record order, that meets the condition.
    template <std::predicate<const R&> Condition>
    std::optional<Row<R>> findIf(Condition meets) const
    {
        for (const Row<R>& row : rows())
            if (meets(*row))
                return row;
        return std::nullopt;
    }

    std::optional<Row<R>> at(RecordNumber number) const
    {
        Row<R> row{{}, {opening(), number}};
        if (number == 0 || !RowReader(*this, R::type()).read(number, &row.fields))
            return std::nullopt;
        return row;
    }

    /// The row that the handle stands on.
    std::optional<Row<R>> current() const { return at(recordNumber()); }
};

/// A private table in memory: a result on its way to a grid or a report.
template <RowStruct R>
class Scratch : public TableOf<R> {
public:
    Scratch() : TableOf<R>(Table::inMemory(R::type().schema, R::type().name)) {}
    explicit Scratch(const std::vector<R>& rows) : Scratch()
    {
        for (const R& row : rows)
            append(row);
    }

    RecordNumber append(const R& row) { return this->appendRow(R::type(), &row); }
    void replace(RecordNumber number, const R& row) { this->replaceRow(number, R::type(), &row); }
};

} // namespace talvoro
