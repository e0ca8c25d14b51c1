#include "platform/table/disk/table_file.h"

#include "platform/table/change.h"
#include "platform/table/disk/intent.h"

namespace talvoro {

namespace {

// The locked bytes lie far behind any data: one for having the table open, one for appending, and after it one
// for each record. The table lock covers all but the first.
constexpr std::int64_t openByte = std::int64_t{1} << 48;
constexpr std::int64_t appendByte = openByte + 2;
constexpr std::int64_t tableLockSize = std::int64_t{1} << 32;
/// The system searches a file's locks one by one, so many of them cost more than the writes do.
constexpr std::size_t recordLocksBeforeTableLock = 256;

constexpr qsizetype pageSize = 4096;
constexpr std::size_t mostPages = 4096;
/// A page asked for right after the one before it is read with the pages that follow, in one call: a scan over
/// a large table then makes a sixteenth of the calls into the system.
constexpr RecordNumber pagesReadAhead = 16;

} // namespace

TableFile::TableFile(std::shared_ptr<CommitRoot> root, const QString& path, std::optional<CodePage> codePage)
    : m_root(std::move(root)), m_file(m_root->disk(), path), m_tagFile(m_root->disk(), path),
      m_format(TableFormat::of(m_file, codePage)),
      m_recordsPerPage(std::max<qsizetype>(pageSize / m_format.recordSize(), 1))
{
    holdOpen(LockKind::Shared);
    catchUp();
}

void TableFile::follow(const Bookmark& since, Listener listener)
{
    m_listener = std::move(listener);
    if (since.position.serial == 0)
        m_listener(0);
    else
        report(since);
}

bool TableFile::isKnownCurrent() const
{
    return m_tableLocked || m_openLock == LockKind::Exclusive
           || (m_checkedInSpell != 0 && m_checkedInSpell == m_root->quietSpell());
}

bool TableFile::isCurrent()
{
    if (m_mustCatchUp)
        return false;
    if (isKnownCurrent())
        return true;
    // A table without a tag file has only ever been written by other programs, which draw no tickets.
    if (m_tagFile.ticket() != m_ticket || (!m_ticket && m_file.stamp() != m_bookmark.stamp))
        return false;
    m_checkedInSpell = m_root->quietSpell();
    return true;
}

void TableFile::refresh()
{
    if (!isCurrent())
        catchUp();
}

void TableFile::catchUp()
{
    m_mustCatchUp = true;
    auto ticket = m_tagFile.ticket();
    const CommitRoot::Hold hold(*m_root, LockKind::Shared);
    if (m_root->quietSpell() != 0)
        ticket = m_tagFile.ticket();

    const RecordNumber count = m_format.countIn(m_file);
    const Bookmark former = std::exchange(m_bookmark, {m_tagFile.position(), m_file.stamp()});
    m_count = count;
    if (former.position != m_bookmark.position || former.stamp != m_bookmark.stamp)
        m_pages.clear();
    if (m_listener)
        report(former);
    m_ticket = ticket;
    m_checkedInSpell = m_root->quietSpell();
    m_mustCatchUp = false;
}

void TableFile::report(const Bookmark& since) const
{
    if (since.position == m_bookmark.position && since.stamp == m_bookmark.stamp)
        return;
    for (const RecordNumber number :
         m_tagFile.changesBetween(since.position, m_bookmark.position).value_or(std::vector{0}))
        m_listener(number);
}

const char* TableFile::record(RecordNumber number)
{
    const RecordNumber index = (number - 1) / m_recordsPerPage;
    const std::size_t slot = index % mostPages;
    if (slot >= m_pages.size() || m_pages[slot].index != index) {
        const std::size_t before = (index + mostPages - 1) % mostPages;
        const bool isScan = index > 0 && before < m_pages.size() && m_pages[before].index == index - 1;
        const RecordNumber pages = isScan ? pagesReadAhead : 1;
        load(index, pages);
        if (!isCurrent()) {
            // A commit has begun meanwhile, so the page may hold half of a record.
            m_pages.clear();
            const CommitRoot::Hold hold(*m_root, LockKind::Shared);
            catchUp();
            load(index, pages);
        }
    }
    const QByteArray& bytes = m_pages[slot].bytes;
    const qsizetype offset = (number - 1) % m_recordsPerPage * m_format.recordSize();
    if (offset + m_format.recordSize() > bytes.size()
        || (bytes[offset] != TableFormat::liveMark && bytes[offset] != TableFormat::deletedMark))
        throwDamaged(path(), QString("Olvashatatlan rekord: %1").arg(number));
    return bytes.constData() + offset;
}

void TableFile::load(RecordNumber first, RecordNumber count)
{
    const qsizetype size = m_recordsPerPage * m_format.recordSize();
    // Pages past the end of the records are not read, and a run does not wrap around the slots.
    const RecordNumber lastIndex = std::max<RecordNumber>((m_count - 1) / m_recordsPerPage, first);
    count = std::min({count, lastIndex - first + 1, static_cast<RecordNumber>(mostPages - first % mostPages)});
    m_pages.resize(std::max(m_pages.size(), first % mostPages + count));
    std::vector<std::span<char>> pieces;
    for (RecordNumber index = first; index < first + count; ++index) {
        Page& page = m_pages[index % mostPages];
        page.index = -1;
        page.bytes.resize(size);
        pieces.emplace_back(page.bytes.data(), size);
    }
    std::int64_t left = m_file.read(m_format.offsetOf(first * m_recordsPerPage + 1), pieces);
    for (RecordNumber index = first; index < first + count; ++index) {
        Page& page = m_pages[index % mostPages];
        page.bytes.resize(std::clamp<std::int64_t>(left, 0, size));
        left -= size;
        page.index = index;
    }
}

void TableFile::holdOpen(LockKind kind)
{
    if (kind == m_openLock)
        return;
    using enum OpenFailure::Reason;
    if (kind == LockKind::Exclusive && !m_file.isWritable())
        throw OpenFailure(Denied, path(), QString("A tábla csak olvasható: %1").arg(path()));
    if (!m_file.lock(kind, openByte, 1))
        throw OpenFailure(InUse, path(), QString("A táblát más is használja: %1").arg(path()));
    m_mustCatchUp |= kind == LockKind::Exclusive;
    m_openLock = kind;
}

bool TableFile::lock(std::int64_t offset, std::int64_t size, std::chrono::milliseconds patience)
{
    if (!m_file.lock(LockKind::Exclusive, offset, size, patience))
        return false;
    refresh();
    return true;
}

void TableFile::lockRecord(RecordNumber number)
{
    if (m_tableLocked || m_openLock == LockKind::Exclusive || m_lockedRecords.contains(number))
        return refresh();
    if (!lock(appendByte + number, 1, m_root->disk()->patience))
        throw LockFailure("Nem sikerült a rekordzárolás!", Failure::Severity::Warning);
    m_lockedRecords.insert(number);
    if (m_lockedRecords.size() % recordLocksBeforeTableLock == 0)
        m_tableLocked = lock(appendByte, tableLockSize, {});
}

void TableFile::lockForAppending()
{
    if (m_tableLocked || m_appendLocked)
        return;
    m_appendLocked = lock(appendByte, 1, m_root->disk()->patience);
    if (!m_appendLocked)
        throw LockFailure("Nem sikerült a rekordzárolás!", Failure::Severity::Warning);
}

void TableFile::lockTable()
{
    m_tableLocked = m_tableLocked || lock(appendByte, tableLockSize, m_root->disk()->patience);
    if (!m_tableLocked)
        throw LockFailure("Nem sikerült a táblazárolás!");
}

void TableFile::unlock()
{
    m_file.lock(LockKind::None, appendByte, tableLockSize);
    m_lockedRecords.clear();
    m_appendLocked = m_tableLocked = false;
}

void TableFile::prepare(Intent& intent, const std::map<RecordNumber, QByteArray>& changed, QByteArrayView added)
{
    const RecordNumber countedOn = m_count;
    catchUp();
    // The intent writes by name, so into a file put in this one's place it would write at this one's offsets.
    if (m_count < countedOn || (m_count > countedOn && !added.isEmpty()) || !m_file.isAtItsPath())
        throw Failure(QString("A táblát közben egy másik program módosította: %1").arg(path()));
    for (const QString& file : {path(), TagFile::pathFor(path())})
        intent.admit(file);
    m_ticket = m_tagFile.drawTicket();

    m_preparedCount = m_count + added.size() / m_format.recordSize();
    prepareChanged(intent, changed);
    if (!added.isEmpty())
        intent.extend(m_file, m_format.offsetOf(m_count + 1), added, TableFormat::endMark);
    intent.write(path(), TableFormat::countOffset, TableFormat::countBytes(m_preparedCount));

    const auto numbers = std::views::keys(changed);
    m_preparedPosition = m_tagFile.prepareLog(intent, {numbers.begin(), numbers.end()});
}

void TableFile::prepareChanged(Intent& intent, const std::map<RecordNumber, QByteArray>& changed)
{
    // Neighbouring records go in one write.
    for (auto next = changed.begin(); next != changed.end();) {
        const RecordNumber first = next->first;
        QByteArray run;
        for (RecordNumber number = first; next != changed.end() && next->first == number; ++next, ++number)
            run += next->second;
        intent.write(path(), m_format.offsetOf(first), run);
    }
}

void TableFile::committed(bool carriedOut)
{
    m_pages.clear();
    m_mustCatchUp = true;
    if (!carriedOut)
        return;
    // Our own writes are in our tags already, however many they were.
    m_count = m_preparedCount;
    m_bookmark = {m_preparedPosition, m_file.stamp()};
    m_mustCatchUp = false;
}

} // namespace talvoro
