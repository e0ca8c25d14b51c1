#pragma once

#include "platform/table/disk/commit_root.h"
#include "platform/table/disk/table_format.h"
#include "platform/table/disk/tag_file.h"

#include <map>
#include <unordered_set>

namespace talvoro {

/// The committed records of an open DBF file, kept in step with the other workstations, and the locks on them.
///
/// The locks lie on the file itself. It is only ever replaced under the commit lock by the one workstation that
/// has it open, and it is only ever opened under that lock too.
class TableFile {
public:
    /// How far the table's history has been followed.
    struct Bookmark {
        TagFile::Position position;
        File::Stamp stamp;
    };
    /// Told of each record that another workstation has changed; 0 when any may have been.
    using Listener = std::function<void(RecordNumber)>;

    /// The root must be held. Throws `OpenFailure`.
    TableFile(std::shared_ptr<CommitRoot> root, const QString& path, std::optional<CodePage> codePage);

    const TableFormat& format() const { return m_format; }
    std::vector<Tag> tags() const { return m_tagFile.tags(); }
    void requireOwnOpen() const { m_file.requireOwnOpen(); }
    File openBeside(const QString& path) const { return {m_root->disk(), path}; }
    const QString& path() const { return m_file.path(); }

    const Bookmark& bookmark() const { return m_bookmark; }
    /// Tells the listener what has happened since the bookmark, and from now on.
    void follow(const Bookmark& since, Listener listener);

    /// Catches up with the other workstations' commits.
    void refresh();
    RecordNumber count() const { return m_count; }
    /// Good until the next call on this file.
    const char* record(RecordNumber number);

    /// Shared or exclusive. Throws `OpenFailure`.
    void holdOpen(LockKind kind);
    // Each of these leaves the file refreshed.
    void lockRecord(RecordNumber number);
    void lockForAppending();
    void lockTable();
    void unlock();

    /// The root must be held exclusively from here to `committed`.
    void prepare(Intent& intent, const std::map<RecordNumber, QByteArray>& changed, QByteArrayView added);
    void committed(bool carriedOut);

private:
    struct Page {
        RecordNumber index = -1;
        QByteArray bytes;
    };

    bool isKnownCurrent() const;
    bool isCurrent();
    void catchUp();
    void report(const Bookmark& since) const;
    /// Reads `count` pages from the one numbered `first`, fewer at the end of the records.
    void load(RecordNumber first, RecordNumber count);
    bool lock(std::int64_t offset, std::int64_t size, std::chrono::milliseconds patience);
    void prepareChanged(Intent& intent, const std::map<RecordNumber, QByteArray>& changed);

    std::shared_ptr<CommitRoot> m_root;
    File m_file;
    TagFile m_tagFile;
    TableFormat m_format;
    Listener m_listener;

    RecordNumber m_count = 0;
    Bookmark m_bookmark;
    std::optional<std::uint64_t> m_ticket;
    std::uint64_t m_checkedInSpell = 0;
    bool m_mustCatchUp = false;

    RecordNumber m_recordsPerPage;
    std::vector<Page> m_pages;

    LockKind m_openLock = LockKind::None;
    std::unordered_set<RecordNumber> m_lockedRecords;
    bool m_appendLocked = false;
    bool m_tableLocked = false;

    RecordNumber m_preparedCount = 0;
    TagFile::Position m_preparedPosition;
};

} // namespace talvoro
