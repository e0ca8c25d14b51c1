/*
 * Carries out edits on tables through the `Pending` that a `Change` owns until `commit`. Methods
 * for single rows and records work on the content that it gives for a table. Methods for whole
 * tables claim a store, build a new `Content` and put it in the place of the old one when it is
 * complete. `pending()` guards the way to all of this: once `commit` has been called, it throws.
 */
#include "platform/table/change.h"

#include "platform/desktop/path.h"
#include "platform/table/engine/pending_change.h"

namespace talvoro {

namespace {

// `Keep` takes deleted records along, so the others keep their order among them; `Drop` leaves
// them out, and the records behind them move up.
enum class DeletedRows { Keep, Drop };

/// The same records, byte for byte, as the content of a table at `path`.
std::unique_ptr<Content> copyOfRecords(Content& source, const QString& path, DeletedRows deleted)
{
    auto copy = std::make_unique<Content>(source.definition(), path);
    for (RecordNumber number = 1; number <= source.count(); ++number) {
        const char* record = deleted == DeletedRows::Keep ? source.record(number) : source.liveRecord(number);
        if (!record)
            continue;
        copy->add([&](char* bytes) {
            std::copy_n(record, source.format().recordSize(), bytes);
            // The copied bytes still refer to memos of the source, so the new codec takes these
            // over with the help of the source's codec.
            copy->codec().adoptMemos(bytes, source.codec());
        });
    }
    return copy;
}

std::unique_ptr<Content> emptyContent(const Store& store, const Schema& schema, CodePage codePage)
{
    // The code page matters for a file; a table in memory gets its format from the layout alone.
    TableFormat format = store.isInMemory() ? TableFormat::inMemory(schema.layout)
                                            : TableFormat::forNewFile(schema.layout, codePage);
    return std::make_unique<Content>(Definition::of(std::move(format), schema.tags), store.path());
}

/// Moves the fields that stay into a record of the new layout, and refuses to lose any part of a value.
void carryOver(const Record& old, RecordCodec& codec, char* record, const QString& table)
{
    // The record is written first, then read back and compared in the old type. If 12.345 comes
    // back as 12.35, the values differ and the change is refused. A field without a namesake in
    // the new layout is left out together with its values, and empty values need no comparison.
    codec.write(record, old);
    for (int index = 0; index < old.layout().size(); ++index) {
        const QString& name = old.layout()[index].name;
        const auto field = codec.format().layout.find(name);
        if (field && !isempty(old[index])
            && converted(codec.value(record, *field), old[index].type()) != old[index])
            throw Failure(QString("Az új szerkezetben adat veszne el.\nTábla: %1, mező: %2, rekord: %3")
                              .arg(table, name, QString::number(old.number())));
    }
}

/// A name without a folder is meant in the table's own.
QString besideIfBare(const QString& name, const Table& table)
{
    return fileNameOf(name) == name ? joinPath(folderOf(table.path()), name) : name;
}

void requireFile(const Table& table)
{
    if (table.isInMemory())
        throw Failure(QString("Ennek a táblának nincs fájlja: %1").arg(table.name()));
}

} // namespace

Change::Change(Workstation& workstation) : m_pending(std::make_unique<Pending>(workstation.m_state)) {}

// Defined here, where `Pending` is a complete type, as the `unique_ptr` needs for deleting it.
Change::~Change() = default;

Change::Pending& Change::pending()
{
    if (!m_pending)
        throw Failure("A módosítás már véget ért.");
    return *m_pending;
}

std::optional<Failure> Change::commit()
{
    // Called for its check alone: a second `commit` throws.
    pending();
    // Taking the object out first ends the change whatever the outcome, and it is destroyed when
    // this method returns. A failure to commit comes back as a value.
    const std::unique_ptr<Pending> ending = std::move(m_pending);
    return ending->commit();
}

RecordNumber Change::addRow(const Table& table, const RowType& type, const void* row)
{
    Content& content = pending().contentOf(table);
    return content.add(pending().writerOf(content, type, row));
}

void Change::lockAndRead(const RowPlace& place, const RowType& type, void* row)
{
    Content& content = pending().contentOf(Table(place.table));
    content.codec().read(content.lockedRecord(place.number), type, row, {});
}

void Change::writeRow(const RowPlace& place, const RowType& type, const void* row)
{
    Content& content = pending().contentOf(Table(place.table));
    content.change(place.number, pending().writerOf(content, type, row));
}

void Change::removeRow(const RowPlace& place)
{
    remove(Table(place.table), place.number);
}

RecordNumber Change::add(const Table& table, const Record& record)
{
    Content& content = pending().contentOf(table);
    return content.add(pending().writerOf(content, record));
}

std::optional<Record> Change::rlc(const Table& table, RecordNumber number)
{
    // The lock comes before the reading, so the record returned is read while it is held. Without
    // the lock there is no record.
    return pending().contentOf(table).lock(number) ? table.recordAt(number) : std::nullopt;
}

void Change::update(const Table& table, RecordNumber number, const Record& record)
{
    Content& content = pending().contentOf(table);
    content.change(number, pending().writerOf(content, record));
}

void Change::remove(const Table& table, RecordNumber number)
{
    pending().contentOf(table).remove(number);
}

void Change::flc(const Table& table)
{
    // A table without a file has nothing to lock, and the call does nothing.
    if (TableFile* file = pending().contentOf(table).file())
        file->lockTable();
}

Table Change::create(const QString& path, const Schema& schema, CodePage codePage)
{
    const auto store = pending().storeAt(path);
    if (store->exists())
        throw Failure(QString("A tábla már létezik: %1").arg(store->path()));
    pending().join(store).replace(emptyContent(*store, schema, codePage));
    return Table(std::make_shared<Opening>(store, OpenOptions{}));
}

void Change::addAll(const Table& table, const Table& source)
{
    source.forEach([&](const Record& record) { add(table, record); });
}

Table Change::copy(const Table& source, const QString& path)
{
    // A copy of a link would be a plain table of whatever file it leads to, which other roads then open; so
    // would the copies that a pack, a rebuild or a rename make below.
    source.requireOwnFiles();
    const auto store = pending().claimPlace(path);
    // The copy gets this code page whatever the source has. That is why the records are written
    // anew from their values here, while `copyOfRecords` can take over the bytes.
    auto content = emptyContent(*store, source.schema(), CodePage::Windows1250);
    source.forEach([&](const Record& record) { content->add(pending().writerOf(*content, record)); });
    store->replace(std::move(content));
    Table table(std::make_shared<Opening>(store, OpenOptions{}));
    table.first();
    return table;
}

void Change::empty(const Table& table)
{
    Store& store = pending().claim(table);
    // The new content takes its definition from the old one, so the structure stays and the
    // records go.
    store.replace(std::make_unique<Content>(store.content().definition(), store.path()));
}

void Change::pack(const Table& table)
{
    table.requireOwnFiles();
    Store& store = pending().claim(table);
    store.replace(copyOfRecords(store.current(), store.path(), DeletedRows::Drop));
}

void Change::restructure(const Table& table, const Schema& schema, const QString& keepOldAs)
{
    table.requireOwnFiles();
    Store& store = pending().claim(table);
    auto content = emptyContent(store, schema, store.current().format().codePage);
    const QString name = table.name();
    // All records are carried over before the store is touched: a value that does not fit throws
    // while the old content is still in place.
    for (const RecordNumber number : table.select({}))
        content->add([&](char* record) { carryOver(*table.recordAt(number), content->codec(), record, name); });
    // This copy must be made before the replacement below, as it takes the old records from the
    // store, deleted ones included. A table in memory has no folder to put it in and is refused.
    if (!keepOldAs.isEmpty()) {
        requireFile(table);
        const auto kept = pending().claimPlace(besideIfBare(keepOldAs, table));
        kept->replace(copyOfRecords(store.current(), kept->path(), DeletedRows::Keep));
    }
    store.replace(std::move(content));
}

void Change::rename(const Table& table, const QString& path)
{
    table.requireOwnFiles();
    requireFile(table);
    Store& store = pending().claim(table);
    const auto target = pending().claimPlace(besideIfBare(path, table));
    // A table renamed to its own place is left alone; going on would drop the store that has just
    // been filled.
    if (target.get() == &store)
        return;
    target->replace(copyOfRecords(store.current(), target->path(), DeletedRows::Keep));
    // The opening moves to the new store before the old one is dropped, so `table` goes on with
    // the renamed file. The drop comes last because the records were copied from that store.
    pending().moveOpening(table.opening(), target);
    store.drop();
}

void Change::drop(const Table& table)
{
    pending().claim(table).drop();
}

} // namespace talvoro
