#pragma once

#include "platform/table/disk/table_file.h"
#include "platform/table/engine/tag_index.h"

namespace talvoro {

/// What a table is, apart from its rows.
struct Definition {
    TableFormat format;
    Schema schema;

    static std::shared_ptr<const Definition> of(TableFormat format, std::vector<Tag> tags);
};

/// The rows of a table as this workstation sees them: those of its file, if it has one, under the writes that
/// are not yet kept. A table in memory and one that a `Change` is making have no file.
class Content {
public:
    Content(std::shared_ptr<const Definition> definition, const QString& path);
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    const std::shared_ptr<const Definition>& definition() const { return m_definition; }
    const TableFormat& format() const { return m_definition->format; }
    RecordCodec& codec() { return m_codec; }

    TableFile* file() const { return m_file.get(); }
    /// Takes the rows from this file, keeping as much of the tags as is still true.
    void attach(std::unique_ptr<TableFile> file);
    /// The same, for the file that has just been made of these very rows.
    void attachOwn(std::unique_ptr<TableFile> file);
    /// Lets go of the rows, but not of the tags.
    void detach();
    /// Refuses rows whose table or memo file, as it is open, is a link to another (`File::requireOwnOpen`).
    void requireOwnFiles() const;

    // Reading.

    RecordNumber count() const { return fileCount() + m_tailCount; }
    /// Grows whenever the rows change.
    std::uint64_t revision() const { return m_revision + count(); }
    /// Good until the next call that reads or writes a record.
    const char* record(RecordNumber number);
    /// Null when the row is deleted or does not exist.
    const char* liveRecord(RecordNumber number);
    TagIndex& tag(const QStringList& parts);

    // Writing. `fill` is given the bytes of the record; when it throws, nothing is written.

    template <std::invocable<char*> Fill>
    RecordNumber add(Fill fill)
    {
        if (m_file)
            m_file->lockForAppending();
        fill(draftOf(format().blankRecord.constData()));
        return addDraft();
    }

    template <std::invocable<char*> Fill>
    void change(RecordNumber number, Fill fill)
    {
        fill(draftOf(lockedRecord(number)));
        putDraft(number);
    }

    /// A row that is deleted already stays so.
    void remove(RecordNumber number);
    /// Null when the row is deleted or does not exist.
    const char* lock(RecordNumber number);
    /// Throws where `lock` gives null.
    const char* lockedRecord(RecordNumber number);

    // Ending the writes.

    bool hasWrites() const { return !m_changed.empty() || m_tailCount > m_keptTailCount; }
    void prepareWrites(Intent& intent);
    void prepareWholeTable(Intent& intent, const QString& path);
    void keepWrites();
    void discardWrites();

private:
    RecordNumber fileCount() const { return m_file ? m_file->count() : 0; }
    qsizetype tailOffsetOf(RecordNumber number) const
    {
        return (number - fileCount() - 1) * format().recordSize();
    }
    char* draftOf(const char* record);
    RecordNumber addDraft();
    void putDraft(RecordNumber number);
    void noteChange(RecordNumber number);

    std::shared_ptr<const Definition> m_definition;
    QString m_path;
    std::unique_ptr<TableFile> m_file;
    TableFile::Bookmark m_bookmark;
    MemoFile m_memos;
    RecordCodec m_codec;

    /// The records behind the file's. Without a file, the first of them are the kept ones.
    QByteArray m_tail;
    RecordNumber m_tailCount = 0;
    RecordNumber m_keptTailCount = 0;
    /// New bytes for kept records.
    std::map<RecordNumber, QByteArray> m_changed;
    QByteArray m_draft;

    std::vector<std::pair<QStringList, std::unique_ptr<TagIndex>>> m_tags;
    std::uint64_t m_revision;
};

} // namespace talvoro
