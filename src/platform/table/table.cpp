/*
 * Reads and writes rows through the `Opening` that handles share, whose `Store` gives the
 * `Content` with the record bytes and their codec. A lookup resolves an `Order` to a tag position,
 * encodes the `Key` to bytes and gets record numbers from the tag's sorted keys; the records are
 * decoded afterwards, one by one. `forEach` and `copyToMemory` heed the handle's order, limit and
 * filter, while `select`, `locate` and the scans do not. The direct writes pass through
 * `DirectWrite`, which refuses a table that is not in memory.
 */
#include "platform/table/table.h"

#include "platform/desktop/path.h"
#include "platform/table/engine/store.h"
#include "platform/table/rows.h"

namespace talvoro {

using Place = SortedKeys::Place;

namespace {

/// A write without a `Change` is kept at once, unless one has the table in hand: then it shares that one's
/// fate.
class DirectWrite {
public:
    explicit DirectWrite(const Opening& opening) : m_store(*opening.store())
    {
        // A throw here leaves the object unconstructed, so the destructor does not run and
        // `keepWrites` is not reached.
        if (!m_store.isInMemory())
            throw Failure(QString("Ez a tábla közvetlenül nem írható: %1").arg(m_store.path()));
    }
    ~DirectWrite()
    {
        // Inside a change nothing is kept here, since a rollback must still be able to undo this
        // write along with the rest.
        if (!m_store.isInChange())
            m_store.content().keepWrites();
    }

    // The content is asked for at each use and not held, because `clear` puts another one in the
    // store while its `DirectWrite` is alive.
    Content* operator->() const { return &m_store.content(); }

private:
    Store& m_store;
};

} // namespace

Order Order::named(QString tag)
{
    Order order;
    order.m_name = std::move(tag);
    return order;
}

Order Order::numbered(int position)
{
    Order order;
    order.m_position = position;
    return order;
}

int Order::positionIn(const Schema& schema) const
{
    // With two tags, positions 0 to 2 are returned as they are, while 3 falls through to the
    // search by name and ends in the `Failure`. An empty name with the default position 0 means
    // record order.
    if (m_name.isEmpty() && m_position >= 0 && m_position <= std::ssize(schema.tags))
        return m_position;
    for (int index = 0; index < std::ssize(schema.tags); ++index)
        if (schema.tags[index].name.compare(m_name, Qt::CaseInsensitive) == 0)
            return index + 1;
    // The message names whichever of the two was asked for, the tag or its number.
    throw Failure(
        QString("Nincs ilyen index: %1").arg(m_name.isEmpty() ? QString::number(m_position) : m_name));
}

Filter::Filter(std::function<bool(const Record&)> passes, QString description)
    : m_passes(std::move(passes)), m_description(std::move(description))
{}

Filter Filter::parse(const QString& condition, const Layout& layout)
{
    if (condition.trimmed().isEmpty())
        return {};
    // The condition is parsed once, here, so a mistake in it shows before any row is read. The
    // slots that it later asks for are indexes into `layout.names()`.
    const Expression expression(condition, layout.names(), ValueType::Logical);
    // By name, so that the filter also serves a table that has the same fields in another order.
    const auto passes = [expression, layout](const Record& record) {
        return expression.holds([&](int slot) { return record[layout[slot].name]; });
    };
    return {passes, condition};
}

Filter operator&&(const Filter& first, const Filter& second)
{
    // An empty filter is dropped and not wrapped, so that two empty ones still give an empty
    // filter and a walk can skip reading records for it.
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? second : first;
    const QString &left = first.description(), &right = second.description();
    // The second condition is asked only about records that pass the first. If one description is
    // missing, joining the two yields the other alone; `a = 1` and `b = 2` give `(a = 1) and (b =
    // 2)`.
    return {[first, second](const Record& record) { return first.passes(record) && second.passes(record); },
            left.isEmpty() || right.isEmpty() ? left + right : QString("(%1) and (%2)").arg(left, right)};
}

Table Table::inMemory(Schema schema, QString name)
{
    return Table(std::make_shared<Opening>(std::make_shared<Store>(schema, std::move(name)), OpenOptions{}));
}

Opening& Table::opened() const
{
    if (!m_opening)
        throw Failure("A tábla nincs megnyitva.");
    return *m_opening;
}

bool Table::isInMemory() const
{
    return isOpen() && m_opening->store()->isInMemory();
}

bool Table::isSameTable(const Table& other) const
{
    // Compares stores and not openings, so handles opened separately on one store are the same
    // table. Two closed handles are not.
    return isOpen() && other.isOpen() && m_opening->store() == other.m_opening->store();
}

QString Table::name() const
{
    return isOpen() ? baseNameOf(m_opening->store()->path()).toLower() : QString();
}

QString Table::path() const
{
    return isOpen() && !isInMemory() ? m_opening->store()->path() : QString();
}

const Schema& Table::schema() const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const Schema none;
    return isOpen() ? m_opening->schema() : none;
}

QStringList Table::passedOver() const
{
    QStringList names;
    if (isOpen())
        for (const UnknownField& field : m_opening->store()->content().format().unknownFields)
            names << field.name;
    return names;
}

RecordNumber Table::recordCount() const
{
    return opened().store()->current().count();
}

std::uint64_t Table::revision() const
{
    return opened().store()->current().revision();
}

Record Table::record() const
{
    auto found = recordAt(m_position);
    // A row deleted since the last move also comes out blank, though the handle still stands on
    // its number.
    return found ? std::move(*found) : Record(layout());
}

std::optional<Record> Table::recordAt(RecordNumber number) const
{
    Content& content = opened().store()->current();
    const char* bytes = content.liveRecord(number);
    if (!bytes)
        return std::nullopt;
    Record record(layout());
    record.setNumber(number);
    content.codec().read(bytes, record);
    return record;
}

std::vector<RecordNumber> Table::select(const Order& order, const Key& key, Match match) const
{
    TagIndex& tag = opened().tag(order.positionIn(schema()));
    const std::string beginning = tag.format().beginningOf(key, match);
    // Both bounds are built from the same bytes, so the range holds the keys that begin with them.
    // For `Nearest` the upper bound is the end of the tag instead.
    return tag.keys().between(Place::before(beginning),
                              Place::after(match == Match::Nearest ? std::string_view() : beginning));
}

RecordNumber Table::locate(const Order& order, const Key& key, Match match) const
{
    TagIndex& tag = opened().tag(order.positionIn(schema()));
    const std::string beginning = tag.format().beginningOf(key, match);
    const SortedKeys& keys = tag.keys();
    const RecordNumber number = keys.firstAfter(Place::before(beginning));
    // Keys are sorted, so if the first one from `beginning` on does not start with it, none does.
    // Among keys AB and AD, a search for AC lands on AD: that is the answer for `Nearest`, and 0
    // otherwise. The test for 0 comes first, so that `keyOf` is not asked about no row.
    return number == 0 || match == Match::Nearest || keys.keyOf(number).starts_with(beginning) ? number : 0;
}

void Table::scan(std::span<const int> fields, const std::function<void(const Record&)>& visit) const
{
    // One record serves the whole scan, so a visitor that wants to keep a row must copy it. Fields
    // not asked for stay blank, as nothing sets them.
    Record record(layout());
    // The count is taken once, so rows that the visitor appends are not visited. It also throws
    // when no table is open, before `m_opening` is used below.
    for (RecordNumber number = 1, count = recordCount(); number <= count; ++number) {
        Content& content = m_opening->store()->current();
        const char* bytes = content.liveRecord(number);
        if (!bytes)
            continue;
        record.setNumber(number);
        for (const int field : fields)
            record.set(field, content.codec().value(bytes, field));
        visit(record);
    }
}

void Table::scanWithDeleted(const std::function<void(const Record&)>& visit) const
{
    Record record(layout());
    for (RecordNumber number = 1, count = recordCount(); number <= count; ++number) {
        Content& content = m_opening->store()->current();
        record.setNumber(number);
        // Takes the bytes with `record` and not `liveRecord`, which would leave out the deleted
        // rows.
        content.codec().read(content.record(number), record);
        visit(record);
    }
}

void Table::forEach(const std::function<void(const Record&)>& visit) const
{
    // The numbers are collected before the first visit, so the visitor may change the table: a row
    // deleted meanwhile gives no record and is skipped, and the filter judges each row as it
    // stands when its turn comes.
    for (const RecordNumber number : select(Order::numbered(m_order), m_limit))
        if (const auto record = recordAt(number); record && m_filter.passes(*record))
            visit(*record);
}

void Table::requireOwnFiles() const
{
    if (isOpen() && !isInMemory())
        m_opening->store()->content().requireOwnFiles();
}

Table Table::copyToMemory() const
{
    Table copy = inMemory(schema(), name());
    // Rows are numbered anew in the order of the visit: rows 7 and 3 become 1 and 2. The copy has
    // no order, limit or filter of its own, since its record order is already the handle's order.
    forEach([&](const Record& record) { copy.append(record); });
    copy.first();
    return copy;
}

RecordNumber Table::append(const Record& record)
{
    const DirectWrite content(opened());
    return content->add([&](char* bytes) { content->codec().write(bytes, record); });
}

RecordNumber Table::appendRow(const RowType& type, const void* row)
{
    const DirectWrite content(opened());
    // `row` is untyped here, so it must point to the very struct that `type` describes; `Scratch`
    // pairs them by passing `R::type()` with an `R`.
    return content->add([&](char* bytes) { content->codec().write(bytes, type, row); });
}

void Table::replace(RecordNumber number, const Record& record)
{
    const DirectWrite content(opened());
    content->change(number, [&](char* bytes) { content->codec().write(bytes, record); });
}

void Table::replaceRow(RecordNumber number, const RowType& type, const void* row)
{
    const DirectWrite content(opened());
    content->change(number, [&](char* bytes) { content->codec().write(bytes, type, row); });
}

void Table::erase(RecordNumber number)
{
    DirectWrite(opened())->remove(number);
}

void Table::clear()
{
    const DirectWrite content(opened());
    Store& store = *m_opening->store();
    store.claim();
    // The new content is built from the old one's definition before it takes its place. When
    // `content` goes out of scope, it is the new content whose writes are kept.
    store.replace(std::make_unique<Content>(content->definition(), store.path()));
    // Only this handle is reset. Another one on the same store keeps its number, which a later
    // step treats as lying past the end.
    m_position = 0;
}

// Shares the opening, so the table stays open as long as the reader lives. The row type is held by
// pointer and must outlive the reader.
RowReader::RowReader(const Table& table, const RowType& type, std::vector<int> fields)
    : m_opening(table.opening()), m_type(&type), m_fields(std::move(fields))
{
    // Called only for its throw: a closed table is refused here, and `read` may use `m_opening`
    // unchecked.
    table.opened();
}

bool RowReader::read(RecordNumber number, void* row) const
{
    Content& content = m_opening->store()->current();
    const char* bytes = content.liveRecord(number);
    // When there is no live record, `row` is left as it was, so the caller must look at the answer
    // before using it.
    if (bytes)
        content.codec().read(bytes, *m_type, row, m_fields);
    return bytes != nullptr;
}

} // namespace talvoro
