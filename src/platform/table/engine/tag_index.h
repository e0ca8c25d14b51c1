#pragma once

#include "platform/table/engine/key_format.h"
#include "platform/table/engine/sorted_keys.h"

namespace talvoro {

class Content;

/// One tag of a table, over the rows that are not deleted. A write only leaves word here; the keys are brought
/// up to date when the tag is next used, so a million additions are sorted once.
class TagIndex {
public:
    /// Without parts it is the record order.
    TagIndex(Content& content, const QStringList& parts);

    const KeyFormat& format() const { return m_format; }
    /// The record has changed; 0 when any may have.
    void noteChange(RecordNumber number);
    /// The records after this count are gone.
    void noteCutTo(RecordNumber count) { m_soundCount = std::min(m_soundCount, count); }

    const SortedKeys& keys();

private:
    void catchUp();
    /// Nothing for a deleted row. Good until the next call.
    std::optional<std::string_view> keyOf(RecordNumber number);

    Content& m_content;
    KeyFormat m_format;
    SortedKeys m_keys;
    /// The keys up to this record are right, but for those of `m_changed`.
    RecordNumber m_soundCount = 0;
    std::vector<RecordNumber> m_changed;
    std::string m_key;
};

} // namespace talvoro
