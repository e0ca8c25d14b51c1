/*
 * Keeps the keys of a table's rows in order without touching them at each write. Notes of changes
 * gather until `keys` is called. Then the noted records and those past the sound count are read
 * again, and their keys are put in one by one or sorted together.
 */
#include "platform/table/engine/tag_index.h"

#include "platform/table/engine/content.h"

namespace talvoro {

namespace {

/// Putting in one key costs about as much as this many keys' share of a sort.
constexpr std::size_t sortedKeysPerInsert = 16;

} // namespace

TagIndex::TagIndex(Content& content, const QStringList& parts)
    : m_content(content), m_format(content.codec(), parts), m_keys(m_format.size()),
      m_key(m_format.size(), '\0')
{}

void TagIndex::noteChange(RecordNumber number)
{
    // With 3 sound records and 4 notes waiting, the next note drops them all and leaves a full
    // rebuild, so the list cannot grow without end. A record past the sound count needs no note,
    // as `catchUp` reads it anyway.
    if (number == 0 || std::ssize(m_changed) > m_soundCount) {
        m_soundCount = 0;
        m_changed.clear();
    } else if (number <= m_soundCount) {
        m_changed.push_back(number);
    }
}

const SortedKeys& TagIndex::keys()
{
    // Reading the records can bring news of further changes.
    while (!m_changed.empty() || m_soundCount != m_content.count() || m_soundCount != m_keys.recordCount()) {
        try {
            catchUp();
        } catch (...) {
            // The keys may be half updated here, so they are emptied and the next call builds them
            // from the first record.
            m_keys.clear();
            noteChange(0);
            throw;
        }
    }
    return m_keys;
}

void TagIndex::catchUp()
{
    const RecordNumber count = m_content.count();
    // The count and the notes are reset before any record is read, so that a change noted during
    // the reading stays for the next round of `keys`.
    const RecordNumber sound = std::min(std::exchange(m_soundCount, count), count);
    const std::vector<RecordNumber> changed = std::exchange(m_changed, {});
    if (sound == 0)
        m_keys.clear();
    m_keys.resize(count);

    // Of 1000 records, 62 to read give 992 and go in singly; 63 give 1008 and are sorted at the
    // end.
    const bool inBulk =
        (changed.size() + (count - sound)) * sortedKeysPerInsert > static_cast<std::size_t>(count);
    const auto set = inBulk ? &SortedKeys::setUnsorted : &SortedKeys::set;
    for (const RecordNumber number : changed)
        if (number <= sound)
            (m_keys.*set)(number, keyOf(number));
    for (RecordNumber number = sound + 1; number <= count; ++number)
        (m_keys.*set)(number, keyOf(number));
    if (inBulk)
        m_keys.sort();
}

std::optional<std::string_view> TagIndex::keyOf(RecordNumber number)
{
    const char* record = m_content.liveRecord(number);
    if (!record)
        return std::nullopt;
    m_format.write(record, m_key.data());
    return m_key;
}

} // namespace talvoro
