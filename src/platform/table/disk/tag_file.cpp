/*
 * Stores the tag names and a ring of changed record numbers in one file of fixed layout, its
 * numbers in little-endian order. prepareLog places the entries of a commit behind the last serial
 * and hands them to an Intent together with the new serial; changesBetween later walks from one
 * Position to another and gives the record numbers it passes. Only ticket and drawTicket open the
 * file, so until one of them has done so, tags and position answer as for an empty log.
 */
#include "platform/table/disk/tag_file.h"

#include "platform/desktop/path.h"
#include "platform/table/disk/intent.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace talvoro {

namespace {

// The ticket, the count of all entries ever logged, the tags as lines of text, then a ring of entries.
constexpr int ticketAt = 0, serialAt = 8, tagsAt = 16, ringAt = 4096;
constexpr std::uint64_t ringEntries = 8192;
/// A record number, and the stamp of the commit that changed it.
constexpr int entrySize = 8, stampAt = 4;

// Serials start at 1: 1 and 8193 both land on offset 4096, and 8192 on 69624, the last slot.
// Serial 0 means an empty log and must not come here, since the subtraction would wrap round.
std::int64_t offsetOfEntry(std::uint64_t serial)
{
    return ringAt + (serial - 1) % ringEntries * entrySize;
}

template <typename T>
QByteArray bytesOf(T number)
{
    QByteArray bytes(sizeof number, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

} // namespace

TagFile::TagFile(std::shared_ptr<const Disk> disk, const QString& tablePath)
    : m_disk(std::move(disk)), m_path(pathFor(tablePath))
{}

QString TagFile::pathFor(const QString& tablePath)
{
    return resolvePath((tablePath.endsWith(".dbf", Qt::CaseInsensitive) ? tablePath.chopped(4) : tablePath)
                       + ".tag");
}

QByteArray TagFile::describe(const std::vector<Tag>& tags)
{
    QString text;
    for (const Tag& tag : tags)
        text += (QStringList{tag.name, tag.unique ? "unique" : "regular"} + tag.parts).join(u'\t') + u'\n';
    return text.toUtf8();
}

QByteArray TagFile::newFile(const std::vector<Tag>& tags)
{
    auto& random = *QRandomGenerator::system();
    // The serial starts at 1, with an entry for record number 0 already in the ring, so a fresh
    // file has a position with a stamp of its own. The size test keeps at least one NUL behind the
    // text, where tags() stops reading.
    const QByteArray start = bytesOf(random.generate64()) + bytesOf<quint64>(1) + describe(tags);
    if (start.size() >= ringAt)
        throw Failure("Túl sok az index.");
    return start.leftJustified(ringAt, '\0') + bytesOf<RecordNumber>(0) + bytesOf(random.generate());
}

std::vector<Tag> TagFile::tags() const
{
    std::vector<Tag> tags;
    const QByteArray text = isOpen() ? m_file.read(tagsAt, ringAt - tagsAt) : QByteArray();
    for (const QString& line : QString::fromUtf8(text.constData()).split(u'\n')) {
        const QStringList words = line.split(u'\t');
        if (words.size() > 2)
            tags.push_back({words[0], words.mid(2), words[1] == "unique"});
    }
    return tags;
}

template <typename T>
T TagFile::numberAt(std::int64_t offset) const
{
    char bytes[sizeof(T)] = {};
    m_file.read(offset, bytes, sizeof bytes);
    return qFromLittleEndian<T>(bytes);
}

std::optional<std::uint64_t> TagFile::ticket()
{
    if (!isOpen()) {
        if (!File::exists(m_path))
            return std::nullopt;
        m_file = File(m_disk, m_path);
    }
    return numberAt<quint64>(ticketAt);
}

std::uint64_t TagFile::drawTicket()
{
    if (!isOpen())
        m_file = File(m_disk, m_path, File::Mode::Create);
    const quint64 ticket = QRandomGenerator::system()->generate64();
    m_file.write(ticketAt, bytesOf(ticket));
    return ticket;
}

TagFile::Position TagFile::position() const
{
    const quint64 serial = isOpen() ? numberAt<quint64>(serialAt) : 0;
    return {serial, serial == 0 ? 0 : numberAt<quint32>(offsetOfEntry(serial) + stampAt)};
}

std::optional<std::vector<RecordNumber>> TagFile::changesBetween(Position from, Position to) const
{
    // The entry at `from` must still be in the ring: a distance of 8191 leaves it in place, 8192
    // overwrites it. Equal positions also give nothing, not an empty list.
    if (from.serial == 0 || to.serial <= from.serial || to.serial - from.serial >= ringEntries
        || numberAt<quint32>(offsetOfEntry(from.serial) + stampAt) != from.stamp)
        return std::nullopt;
    std::vector<RecordNumber> changed;
    for (std::uint64_t serial = from.serial; serial != to.serial;)
        if (const auto number = numberAt<RecordNumber>(offsetOfEntry(++serial)); number > 0)
            changed.push_back(number);
    return changed;
}

TagFile::Position TagFile::prepareLog(Intent& intent, std::vector<RecordNumber> changed)
{
    // Added records need no entry, since the table's count shows them; but each commit leaves its stamp.
    // A full turn of the ring is enough to tell everybody that too much has changed.
    changed.resize(std::clamp<std::size_t>(changed.size(), 1, ringEntries));
    Position next{position().serial, QRandomGenerator::system()->generate()};
    std::map<std::int64_t, QByteArray> runs;
    QByteArray* run = nullptr;
    for (const RecordNumber number : changed) {
        // From serial 8190, three changes go to offsets 69616, 69624 and 4096, so the wrap begins
        // a second run. Entries side by side share one run.
        const std::int64_t offset = offsetOfEntry(++next.serial);
        if (!run || offset == ringAt)
            run = &runs[offset];
        *run += bytesOf(number) + bytesOf(next.stamp);
    }
    for (const auto& [offset, entries] : runs) {
        // The file is only as long as the ring has been used. These zeros are written at once, not
        // through the intent, but they lie behind all that the current serial reaches.
        if (const std::int64_t size = m_file.size(); offset + entries.size() > size)
            m_file.write(size, QByteArray(offset + entries.size() - size, '\0'));
        intent.note(m_path, offset, entries);
    }
    intent.note(m_path, serialAt, bytesOf<quint64>(next.serial));
    return next;
}

} // namespace talvoro
