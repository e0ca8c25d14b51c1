#pragma once

#include "platform/table/record.h"

#include <functional>
#include <memory>

namespace talvoro {

class Opening;

/// Names a tag: `Tetel::by::belső`.
struct TagName {
    const char* text;
};

/// The order to read in: a tag by name or by position (from 1), or record order.
class Order {
public:
    /// Record order.
    Order() = default;
    Order(TagName tag) : m_name(tag.text) {}
    static Order named(QString tag);
    /// 0 is record order.
    static Order numbered(int position);

    /// The tag's position in the schema, 0 for record order. An unknown tag is a `Failure`.
    int positionIn(const Schema& schema) const;

private:
    QString m_name;
    int m_position = 0;
};

/// Values for a tag's first parts, or for all of them: `code`, `{partner, invoice}`.
struct Key {
    Key() = default;
    template <std::convertible_to<Value>... Parts>
    Key(const Parts&... values) : parts{Value(values)...}
    {}

    std::vector<Value> parts;
};

enum class Match {
    Whole,   ///< every part given equals the row's; a text longer than its field is first cut, as when stored
    Prefix,  ///< the same, but the row's last given part need only begin with the text
    Nearest, ///< the first row that is not before the key
};

/// A condition on the rows that a handle moves over. The empty filter passes every row.
class Filter {
public:
    Filter() = default;
    Filter(std::function<bool(const Record&)> passes, QString description = {});
    /// An expression over the layout's fields; a blank one passes every row. Throws `ExpressionError`.
    static Filter parse(const QString& condition, const Layout& layout);
    /// `Filter::of<Sztukor>([](auto& account) { return account.gyujto_jel == "K"; })`
    template <RowStruct R>
    static Filter of(std::type_identity_t<std::function<bool(const R&)>> passes)
    {
        return {[passes](const Record& record) { return passes(fromRecord<R>(record)); }};
    }

    bool isEmpty() const { return !m_passes; }
    bool passes(const Record& record) const { return !m_passes || m_passes(record); }
    /// The condition in the user's words, where it has any.
    const QString& description() const { return m_description; }

    friend Filter operator&&(const Filter& first, const Filter& second);

private:
    std::function<bool(const Record&)> m_passes;
    QString m_description;
};

/// A handle on an open table, in a file or in memory. It only reads: every write goes through a `Change`.
///
/// A handle has its own order, filter and position; a copy is another handle on the same opening, and the table
/// closes with its last handle. Deleted rows are never seen. Each read sees what other workstations have
/// committed and what the running `Change` has written. A damaged file is a `Failure`.
class Table {
public:
    /// No table.
    Table() = default;
    /// A private, empty table in memory.
    static Table inMemory(Schema schema, QString name = {});

    bool isOpen() const { return m_opening != nullptr; }
    bool isInMemory() const;
    bool isSameTable(const Table& other) const;
    /// The file's name without folder and extension, in lower case.
    QString name() const;
    QString path() const;
    /// The fields as the file has them, and the tags.
    const Schema& schema() const;
    const Layout& layout() const { return schema().layout; }
    /// The file's fields of kinds that the tables do not know, which an opening that names what it reads passes
    /// over.
    QStringList passedOver() const;

    /// The last record number: deleted rows count.
    RecordNumber recordCount() const;
    /// Differs whenever the rows do.
    std::uint64_t revision() const;

    // Moving, as a screen does: in the handle's order, over the rows that pass its filter. A move that finds no
    // row answers false and leaves the handle past the end, except `previous`, which stays on the first row.

    void setOrder(const Order& order);
    /// The tag's position from 1, or 0 for record order.
    int order() const { return m_order; }
    /// The position stays until the next move.
    void setFilter(Filter filter) { m_filter = std::move(filter); }
    const Filter& filter() const { return m_filter; }
    /// Keeps the handle among the rows with this key in its current order, at no cost for the other rows.
    /// The empty key, or another order, lifts the limit.
    void limitTo(Key key);

    bool first();
    bool last();
    /// Also works from a row that has been deleted meanwhile.
    bool next();
    /// From past the end, goes to the last row.
    bool previous();
    /// Ignores the filter.
    bool goTo(RecordNumber number);
    bool seek(const Key& key, Match match = Match::Whole);

    bool atEnd() const { return m_position == 0; }
    /// 0 past the end.
    RecordNumber recordNumber() const { return m_position; }
    /// A blank record past the end.
    Record record() const;

    /// For a scroll bar: roughly how many rows stand before this one, out of `recordCount`, and the way back.
    RecordNumber roughRank() const;
    bool goToRoughRank(RecordNumber rank);

    /// Visits the rows that the handle moves over, without moving it.
    void forEach(const std::function<void(const Record&)>& visit) const;
    /// Those rows, in that order, in a table of their own with the same schema.
    Table copyToMemory() const;
    /// Refuses a table on the disk whose file or memo file, as it is open, is a link to another, symbolic or
    /// hard, or is no longer the file that its name leads to: a copy of its rows would be a plain table of the
    /// file that the link led to. Asked after the opening, so that a link put in place between a check of the
    /// name and the opening does not pass.
    void requireOwnFiles() const;

    // Looking up, as a rule does: the handle's order, filter and position play no part.

    /// Nothing when the row is deleted or does not exist.
    std::optional<Record> recordAt(RecordNumber number) const;
    /// The rows with that key, or all for the empty key; equal keys stand in record order.
    std::vector<RecordNumber> select(const Order& order, const Key& key = {}, Match match = Match::Whole) const;
    /// The first of those, or 0.
    RecordNumber locate(const Order& order, const Key& key, Match match = Match::Whole) const;
    /// Every row that no pack has dropped yet, deleted or not: for a serial number that is never given twice.
    void scanWithDeleted(const std::function<void(const Record&)>& visit) const;
    /// Every row in record order, with only the given fields read; the others are left blank.
    void scan(std::span<const int> fields, const std::function<void(const Record&)>& visit) const;

    // A table in memory is nobody else's, so it may be written without a `Change`.

    RecordNumber append(const Record& record);
    void replace(RecordNumber number, const Record& record);
    void erase(RecordNumber number);
    void clear();

protected:
    friend class Change;
    friend class Workstation;
    friend class RowReader;

    const std::shared_ptr<Opening>& opening() const { return m_opening; }
    RecordNumber appendRow(const RowType& type, const void* row);
    void replaceRow(RecordNumber number, const RowType& type, const void* row);

private:
    class Walk;

    explicit Table(std::shared_ptr<Opening> opening) : m_opening(std::move(opening)) {}
    /// Throws when there is no table.
    Opening& opened() const;
    bool moveTo(RecordNumber number);

    std::shared_ptr<Opening> m_opening;
    int m_order = 0;
    Filter m_filter;
    Key m_limit;
    RecordNumber m_position = 0;
};

/// Puts the handle on the key, or on the row that follows it; answers whether a row begins with the key.
bool softseek(Table& table, const Key& key);

} // namespace talvoro
