/*
 * Joins three layers into one sequence of record numbers: the file's records, the tail of added
 * ones behind them, and m_changed, whose bytes win over both. A write is built in m_draft, and
 * addDraft or putDraft moves it into a layer. prepareWrites or prepareWholeTable then hands the
 * layers to an Intent, and keepWrites or discardWrites ends the round. Changed and discarded rows
 * go through noteChange, which moves the revision on and tells the tag indexes.
 */
#include "platform/table/engine/content.h"

#include "platform/desktop/path.h"
#include "platform/table/disk/intent.h"
#include "platform/table/workstation.h"

#include <QRandomGenerator>

namespace talvoro {

std::shared_ptr<const Definition> Definition::of(TableFormat format, std::vector<Tag> tags)
{
    // The layout is copied here, before the next line moves the format away.
    Schema schema{format.layout, std::move(tags)};
    return std::make_shared<Definition>(Definition{std::move(format), std::move(schema)});
}

Content::Content(std::shared_ptr<const Definition> definition, const QString& path)
    : m_definition(std::move(definition)), m_path(path), m_memos(format().memoKind),
      m_codec(format(), m_memos, path,
              [this] {
                  if (m_file)
                      m_file->lockForAppending();
              }),
      m_draft(format().blankRecord),
      // Another content may take this one's place under a handle, and must not repeat its revisions.
      m_revision(QRandomGenerator::global()->generate64())
{}

void Content::attach(std::unique_ptr<TableFile> file)
{
    if (format().memoKind != MemoKind::None) {
        const QString path = MemoFile::pathFor(file->path(), format().memoKind);
        if (!File::exists(path))
            throwDamaged(file->path(), QString("Hiányzik a memófájlja: %1").arg(fileNameOf(path)));
        m_memos.open(file->openBeside(path));
    }
    file->follow(m_bookmark, [this](RecordNumber number) { noteChange(number); });
    m_file = std::move(file);
}

void Content::attachOwn(std::unique_ptr<TableFile> file)
{
    // Following then starts where the new file stands, not at the bookmark of an earlier one.
    m_bookmark = file->bookmark();
    attach(std::move(file));
}

void Content::requireOwnFiles() const
{
    if (m_file)
        m_file->requireOwnOpen();
    m_memos.requireOwnOpen();
}

void Content::detach()
{
    if (m_file)
        m_bookmark = m_file->bookmark();
    m_file.reset();
    m_memos.close();
    m_tail.clear();
    m_tailCount = m_keptTailCount = 0;
}

// The number must lie between 1 and count(); it is not checked here. With 100 records in the file
// and 50 bytes to a record, number 103 begins at byte 100 of the tail.
const char* Content::record(RecordNumber number)
{
    if (const auto changed = m_changed.find(number); changed != m_changed.end())
        return changed->second.constData();
    return number <= fileCount() ? m_file->record(number) : m_tail.constData() + tailOffsetOf(number);
}

const char* Content::liveRecord(RecordNumber number)
{
    if (number < 1 || number > count())
        return nullptr;
    const char* bytes = record(number);
    return *bytes == TableFormat::deletedMark ? nullptr : bytes;
}

TagIndex& Content::tag(const QStringList& parts)
{
    for (const auto& [known, index] : m_tags)
        if (known == parts)
            return *index;
    try {
        // The index is held by pointer, so references given out earlier stay good when the vector
        // grows.
        return *m_tags.emplace_back(parts, std::make_unique<TagIndex>(*this, parts)).second;
    } catch (const ExpressionError& error) {
        // The key names a field that the file lacks, or holds under a garbled name.
        if (!m_file)
            throw;
        throwDamaged(m_path, "Az index kulcsa nem képezhető a tábla mezőiből:\n" + error.message());
    }
}

void Content::noteChange(RecordNumber number)
{
    // Far enough that no change of the count can make up for it.
    m_revision += std::uint64_t{1} << 32;
    for (const auto& [parts, index] : m_tags)
        index->noteChange(number);
}

const char* Content::lock(RecordNumber number)
{
    // A number beyond the count gets a second chance after a refresh, which is why the count is
    // asked again below. The bytes are fetched only once the record is locked; rows of the tail
    // take no lock.
    if (m_file && number > count())
        m_file->refresh();
    if (number >= 1 && number <= fileCount())
        m_file->lockRecord(number);
    return liveRecord(number);
}

const char* Content::lockedRecord(RecordNumber number)
{
    if (const char* bytes = lock(number))
        return bytes;
    throw Failure(QString("A rekordot időközben törölték.\nTábla: %1").arg(baseNameOf(m_path).toLower()),
                  Failure::Severity::Warning);
}

void Content::remove(RecordNumber number)
{
    if (const char* bytes = lock(number)) {
        *draftOf(bytes) = TableFormat::deletedMark;
        putDraft(number);
    }
}

char* Content::draftOf(const char* record)
{
    // One buffer serves all writes, so a `fill` must not start another write on the same content.
    // Calling data() also parts the buffer from bytes in m_changed that may still share its
    // memory.
    char* draft = m_draft.data();
    std::copy_n(record, m_draft.size(), draft);
    return draft;
}

RecordNumber Content::addDraft()
{
    // Grown in place rather than appended to, which would copy a long table in memory into fresh pages each
    // time it outgrew its room.
    const qsizetype at = m_tail.size();
    m_tail.resize(at + m_draft.size());
    std::ranges::copy(m_draft, m_tail.data() + at);
    ++m_tailCount;
    return count();
}

void Content::putDraft(RecordNumber number)
{
    if (std::ranges::equal(std::as_const(m_draft), QByteArrayView(record(number), m_draft.size())))
        return;
    // Kept rows stay untouched beneath m_changed so that they can come back, while a row not yet
    // kept is overwritten in place. Without a file, and with 10 of 12 rows kept, row 10 goes to
    // m_changed and row 11 into the tail.
    if (number <= fileCount() + m_keptTailCount)
        m_changed[number] = m_draft;
    else
        std::ranges::copy(m_draft, m_tail.data() + tailOffsetOf(number));
    noteChange(number);
}

void Content::prepareWrites(Intent& intent)
{
    m_file->prepare(intent, m_changed, m_tail);
    m_memos.prepareAdded(intent);
}

void Content::prepareWholeTable(Intent& intent, const QString& path)
{
    // The header counts all rows but only the tail is written, so this is for a content without a
    // file and with nothing waiting in m_changed.
    QByteArray header = format().header;
    std::ranges::copy(TableFormat::countBytes(count()), header.begin() + TableFormat::countOffset);
    intent.replace(path, {header, m_tail, TableFormat::endMark});
    if (format().memoKind != MemoKind::None)
        m_memos.prepareWhole(intent, MemoFile::pathFor(path, format().memoKind));
    if (const std::vector<Tag>& tags = m_definition->schema.tags; !tags.empty())
        intent.replace(TagFile::pathFor(path), {TagFile::newFile(tags)});
    else
        intent.remove(TagFile::pathFor(path));
}

void Content::keepWrites()
{
    if (m_file) {
        m_tail.clear();
        m_tailCount = 0;
    } else {
        for (const auto& [number, bytes] : m_changed)
            std::ranges::copy(bytes, m_tail.data() + tailOffsetOf(number));
    }
    m_keptTailCount = m_tailCount;
    m_changed.clear();
    m_memos.keepAdded();
}

void Content::discardWrites()
{
    // This comes before the test because a `fill` can throw after a memo was added, when no record
    // has been written.
    m_memos.discardAdded();
    if (!hasWrites())
        return;
    // The map is emptied first, so that record() gives the old bytes again by the time the indexes
    // hear of the change.
    for (const auto& [number, bytes] : std::exchange(m_changed, {}))
        noteChange(number);
    m_tailCount = m_keptTailCount;
    m_tail = m_tail.first(m_tailCount * format().recordSize());
    // When 3 added rows are cut off, the count falls by 3, yet the revision still rises, by
    // 4294967296 less 3.
    noteChange(count() + 1);
    for (const auto& [parts, index] : m_tags)
        index->noteCutTo(count());
}

} // namespace talvoro
