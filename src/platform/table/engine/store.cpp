/*
 * Manages one table for its openings: it loads the content from the file when needed, counts the
 * openings, and decides how firmly the file is held. During a change, `claim`, `replace` and
 * `drop` alter the state in memory while the former content is set aside. `prepare` then puts the
 * writes into the intent, `keep` accepts them as stored, and `leave` ends the change and takes
 * back what was not kept. An `Opening` is one user's hold on a store, with the schema under which
 * that user sees it.
 */
#include "platform/table/engine/store.h"

#include "platform/table/disk/intent.h"

namespace talvoro {

namespace {

bool describes(const Definition& definition, const TableFile& file)
{
    // Tells `load` whether the content in memory still fits the file and can be kept.
    return definition.format.header == file.format().header
           && definition.format.codePage == file.format().codePage
           && TagFile::describe(definition.schema.tags) == TagFile::describe(file.tags());
}

/// The file's fields, with the captions, masks and tags of the schema.
Schema dressed(const Layout& stored, const Schema& schema)
{
    if (stored.isStoredAs(schema.layout))
        return schema;
    // The file decides which fields there are. Captions and masks are matched by name, and schema
    // fields that the file lacks drop out.
    std::vector<Field> fields = stored.fields();
    for (Field& field : fields) {
        if (const auto index = schema.layout.find(field.name)) {
            field.caption = schema.layout[*index].caption;
            field.mask = schema.layout[*index].mask;
        }
    }
    return {Layout(std::move(fields)).withOrigin(stored.origin()), schema.tags};
}

/// The type letter, or its code when it is none.
QString letterOf(const UnknownField& field)
{
    const QChar letter = QChar::fromLatin1(field.letter);
    return letter.isPrint() ? QString(letter)
                            : QString("%1h").arg(static_cast<std::uint8_t>(field.letter), 2, 16, QChar(u'0'));
}

/// Refuses a file with a field of an unknown kind that the opener would read, or may read.
void checkUnknownFields(const TableFormat& format, const QString& path, const OpenOptions& options)
{
    // Without a list of fields to read, any unknown field is refused, as it might be read. With
    // one, only those that the list or the schema names.
    for (const UnknownField& field : format.unknownFields)
        if (!options.reads || options.reads->find(field.name)
            || (options.schema && options.schema->layout.find(field.name)))
            throwDamaged(path, QString("Ismeretlen típusú mező: %1 (%2)").arg(field.name, letterOf(field)));
}

} // namespace

Store::Store(const Schema& schema, QString name)
    : m_path(std::move(name)), m_inMemory(true),
      m_content(
          std::make_unique<Content>(Definition::of(TableFormat::inMemory(schema.layout), schema.tags), m_path))
{}

void Store::locate(QString path, std::shared_ptr<CommitRoot> root)
{
    m_path = std::move(path);
    m_root = std::move(root);
}

bool Store::exists() const
{
    // Once replaced or dropped, the table's state in memory counts and not the disk, where the
    // change may not have arrived yet.
    if (m_dropped || m_replaced)
        return !m_dropped;
    const CommitRoot::Hold hold(*m_root, LockKind::Shared);
    return File::exists(m_path);
}

std::unique_ptr<TableFile> Store::openFile() const
{
    auto file = std::make_unique<TableFile>(m_root, m_path, m_codePage);
    // A file opened anew for a table in exclusive use must take over that hold.
    if (m_exclusive)
        file->holdOpen(LockKind::Exclusive);
    return file;
}

void Store::load()
{
    // Commits take this lock exclusively, so none can alter the files between opening and
    // attaching them.
    const CommitRoot::Hold hold(*m_root, LockKind::Shared);
    auto file = openFile();
    // A new `Content` brings a new definition, by which `Opening::schema` notices that the table
    // has changed.
    if (!m_content || !describes(*m_content->definition(), *file))
        m_content = std::make_unique<Content>(Definition::of(file->format(), file->tags()), m_path);
    m_content->attach(std::move(file));
}

Content& Store::content()
{
    // Replaced or dropped content has no file on purpose; loading would bring the old table back
    // from disk.
    if (!m_inMemory && !m_replaced && !m_dropped && (!m_content || !m_content->file()))
        load();
    return *m_content;
}

Content& Store::current()
{
    Content& rows = content();
    if (rows.file())
        rows.file()->refresh();
    return rows;
}

// An exclusive opening needs a table without openings, and any other needs one that is not
// exclusively open. The count and the flag change only after the file is held, so a failed call
// must not be followed by `close`.
void Store::open(Access access)
{
    using enum OpenFailure::Reason;
    if (m_dropped)
        throw OpenFailure(Missing, m_path, QString("A tábla nem található: %1").arg(m_path));
    // A table made in place of an exclusively opened one comes with a handle of its own.
    if (access == Access::Exclusive ? m_openings > 0 : m_exclusive && !m_replaced)
        throw OpenFailure(InUse, m_path, QString("A tábla már használatban van: %1").arg(m_path));
    try {
        if (TableFile* file = current().file(); file && access == Access::Exclusive)
            file->holdOpen(LockKind::Exclusive);
    } catch (...) {
        relaxHold();
        throw;
    }
    m_exclusive |= access == Access::Exclusive;
    ++m_openings;
}

void Store::close(Access access)
{
    --m_openings;
    m_exclusive &= access != Access::Exclusive;
    relaxHold();
}

void Store::relaxHold()
{
    // The file is let go when nobody uses the table, and otherwise goes back to a shared hold
    // unless an exclusive opening or a claim needs more. The content stays, so the next `load` may
    // reuse it.
    if (m_inMemory || !m_content)
        return;
    if (!isInUse())
        m_content->detach();
    else if (m_content->file() && !m_exclusive && !m_claimed)
        m_content->file()->holdOpen(LockKind::Shared);
}

void Store::claim()
{
    // The lock comes first, so a refused one leaves the table unclaimed.
    if (TableFile* file = content().file())
        file->holdOpen(LockKind::Exclusive);
    m_claimed = true;
}

void Store::replace(std::unique_ptr<Content> content)
{
    // Only the first replacement in a change sets the old content aside; a second one would
    // otherwise overwrite it with content that was not yet stored. `Pending::claimPlace` claims
    // only a table that exists, so without a claim there is nothing to set aside.
    if (m_inChange && !m_replaced && m_claimed)
        m_former = std::move(m_content);
    m_content = std::move(content);
    m_replaced = m_inChange;
    m_dropped = false;
}

void Store::drop()
{
    // Handles that are still open get empty content of the same definition. A table in memory is
    // merely emptied, not marked as dropped.
    replace(std::make_unique<Content>(content().definition(), m_path));
    m_dropped = !m_inMemory;
}

bool Store::hasWritesForDisk() const
{
    return !m_inMemory && (m_replaced || (m_content && m_content->hasWrites()));
}

void Store::prepare(Intent& intent)
{
    if (!m_replaced)
        return m_content->prepareWrites(intent);
    // The memo kind is asked of the former content, as the new table may keep its memos in another
    // kind of file, or have none.
    if (m_former) {
        intent.remove(m_path);
        intent.remove(TagFile::pathFor(m_path));
        if (const MemoKind kind = m_former->format().memoKind; kind != MemoKind::None)
            intent.remove(MemoFile::pathFor(m_path, kind));
    }
    if (m_dropped)
        return;
    // A file that has turned up at a place that was free is not overwritten. The intent is not
    // stored yet, so failing here leaves the disk as it was.
    if (!m_former && File::exists(m_path))
        throw Failure(QString("A tábla már létezik: %1").arg(m_path));
    m_content->prepareWholeTable(intent, m_path);
}

void Store::keep(bool carriedOut)
{
    try {
        if (m_replaced) {
            keepReplacement(carriedOut);
        } else if (m_content && m_content->hasWrites()) {
            m_content->keepWrites();
            if (m_content->file())
                m_content->file()->committed(carriedOut);
        }
    } catch (const Failure&) {
        // The writes are stored. The next read goes to the disk again, and reports what is wrong with it.
    }
}

void Store::keepReplacement(bool carriedOut)
{
    // Cleared before anything can fail, so that `leave` does not take back a replacement that has
    // been committed.
    m_replaced = false;
    m_former.reset();
    m_content->keepWrites();
    if (m_inMemory || m_dropped)
        return;
    m_content->detach();
    // If the intent was not carried out, the content stays without a file, and the next `content`
    // call loads from disk.
    if (carriedOut)
        m_content->attachOwn(openFile());
}

void Store::leave()
{
    // Still set only when the change was not kept: the former content returns, or the table counts
    // as dropped if there was none.
    if (m_replaced) {
        // The handles of a table that never came to be are left with one that is gone.
        m_dropped = !m_former;
        m_content = m_former ? std::move(m_former) : std::make_unique<Content>(m_content->definition(), m_path);
    }
    if (m_content) {
        m_content->discardWrites();
        if (m_content->file())
            m_content->file()->unlock();
    }
    // The flags go first, because `relaxHold` keeps the exclusive hold as long as the claim
    // stands.
    m_inChange = m_claimed = m_replaced = false;
    relaxHold();
}

Opening::Opening(std::shared_ptr<Store> store, const OpenOptions& options)
    : m_store(std::move(store)), m_access(options.access)
{
    m_store->open(m_access);
    try {
        m_openedAs = m_store->content().definition();
        checkUnknownFields(m_openedAs->format, m_store->path(), options);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the opening just counted must be
        // given back here.
        m_store->close(m_access);
        throw;
    }
    m_schema = options.schema ? dressed(m_openedAs->schema.layout, *options.schema) : m_openedAs->schema;
}

std::shared_ptr<Store> Opening::moveTo(std::shared_ptr<Store> store)
{
    // The new store is opened first: if it refuses, this opening stays with the old one. The old
    // store is returned so that `Pending` can move the opening back.
    store->open(m_access);
    m_store->close(m_access);
    return std::exchange(m_store, std::move(store));
}

const Schema& Opening::schema() const
{
    const auto& definition = m_store->content().definition();
    // The opener's schema was fitted to the definition found at opening. After a replacement or a
    // reload with another definition, the table's own schema is given.
    return definition == m_openedAs ? m_schema : definition->schema;
}

TagIndex& Opening::tag(int position) const
{
    const std::vector<Tag>& tags = schema().tags;
    if (position > std::ssize(tags))
        throw Failure(QString("Nincs ilyen index: %1").arg(position));
    // Position 0 asks for an index without parts, whose empty keys leave the rows in record order.
    // Tags count from 1, so position 2 is `tags[1]`.
    return m_store->current().tag(position == 0 ? QStringList() : tags[position - 1].parts);
}

} // namespace talvoro
