#pragma once

#include "platform/table/engine/content.h"
#include "platform/table/workstation.h"

namespace talvoro {

/// One table of a workstation, shared by all its openings there. It has the files open while an opening or a
/// `Change` uses it, and keeps the tags afterwards.
class Store {
public:
    /// A table in memory.
    Store(const Schema& schema, QString name);
    /// A table on the disk, which need not exist yet.
    Store(QString path, std::optional<CodePage> codePage) : m_path(std::move(path)), m_codePage(codePage) {}

    bool isInMemory() const { return m_inMemory; }
    /// Only a name for a table in memory.
    const QString& path() const { return m_path; }
    const std::shared_ptr<CommitRoot>& root() const { return m_root; }
    bool isInUse() const { return m_openings > 0 || m_inChange; }
    /// For a store that is not in use: its folder may have been moved under another root meanwhile.
    void locate(QString path, std::shared_ptr<CommitRoot> root);

    /// Counts what the running `Change` has done.
    bool exists() const;
    bool isDropped() const { return m_dropped; }
    /// The rows, with all that other workstations have committed.
    Content& current();
    /// The same, without asking the disk for news.
    Content& content();

    /// Throws `OpenFailure`.
    void open(Access access);
    void close(Access access);
    int openings() const { return m_openings; }

    // A store's part in a `Change`.

    bool isInChange() const { return m_inChange; }
    void join() { m_inChange = true; }
    /// Keeps the other workstations from opening the table until the `Change` ends.
    void claim();
    /// Puts other rows in place of the table's, or makes the table. One that exists must have been claimed.
    void replace(std::unique_ptr<Content> content);
    void drop();

    bool hasWritesForDisk() const;
    /// The root must be held exclusively from here to `keep`.
    void prepare(Intent& intent);
    /// After the intent has been stored. It does not throw.
    void keep(bool carriedOut);
    /// Takes back what was not kept, and gives up the locks.
    void leave();

private:
    std::unique_ptr<TableFile> openFile() const;
    void load();
    void keepReplacement(bool carriedOut);
    void relaxHold();

    QString m_path;
    std::optional<CodePage> m_codePage;
    bool m_inMemory = false;
    std::shared_ptr<CommitRoot> m_root;
    std::unique_ptr<Content> m_content;

    int m_openings = 0;
    bool m_exclusive = false;

    bool m_inChange = false;
    bool m_claimed = false;
    bool m_replaced = false;
    bool m_dropped = false;
    /// What the `Change` has replaced, with its file and its locks; null when it makes the table.
    std::unique_ptr<Content> m_former;
};

/// One opening of a table, shared by the copies of a handle.
class Opening {
public:
    Opening(std::shared_ptr<Store> store, const OpenOptions& options);
    ~Opening() { m_store->close(m_access); }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    const std::shared_ptr<Store>& store() const { return m_store; }
    /// Follows a table that is renamed. Gives the store that it had.
    std::shared_ptr<Store> moveTo(std::shared_ptr<Store> store);

    const Schema& schema() const;
    /// Up to date with the other workstations. Position 0 is the record order.
    TagIndex& tag(int position) const;

private:
    std::shared_ptr<Store> m_store;
    Access m_access;
    /// The schema that it was opened with holds until the table is given another.
    std::shared_ptr<const Definition> m_openedAs;
    Schema m_schema;
};

} // namespace talvoro
