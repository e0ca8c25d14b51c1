#pragma once

#include "platform/table/disk/file.h"

namespace talvoro {

/// The folder whose commit lock and intent file a table is under, as one workstation sees it.
class CommitRoot {
public:
    CommitRoot(std::shared_ptr<const Disk> disk, QString folder);

    static void mark(const QString& folder);
    /// The nearest marked folder at or above this absolute one, else itself.
    static QString folderFor(const QString& folder);

    const std::shared_ptr<const Disk>& disk() const { return m_disk; }
    const QString& folder() const { return m_folder; }

    /// Names the stretch of time, now running, in which nobody commits; 0 when there is none.
    std::uint64_t quietSpell() const { return m_held == LockKind::None ? 0 : m_spell; }
    /// Refuses a commit into a root that has gone since it was found, as a client's folder goes with its share.
    void requireThere() const;
    /// This workstation has stored an intent, and may have failed to carry it out.
    void noteCommit(bool finished);
    /// Makes the lock file where the folder allows it. Merely reading a table never does.
    void provideLockFile();

    /// Holds the commit lock, shared to read and exclusive to commit, with no intent left unfinished.
    class Hold {
    public:
        Hold(CommitRoot& root, LockKind kind);
        ~Hold() { m_root.fallBackTo(m_former); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CommitRoot& m_root;
        LockKind m_former;
    };

private:
    void take(LockKind kind);
    void lock(LockKind kind);
    void fallBackTo(LockKind kind);
    /// Carries out the intent that a commit has left, or says that a stored save waits for it.
    void finishLeftIntent();
    /// Removes the staged files that a commit killed or refused before its intent was stored has left: once no
    /// intent is left, none names them. A root under the folder is its own.
    void removeLeftOvers();
    void removeStagedIn(const QString& folder, bool withSubfolders) const;

    std::shared_ptr<const Disk> m_disk;
    QString m_folder;
    QString m_lockPath;
    File m_lockFile;
    LockKind m_held = LockKind::None;
    std::uint64_t m_spell = 0;
    bool m_isMarked;
    bool m_unfinished = false;
    bool m_tidied = false;
};

} // namespace talvoro
