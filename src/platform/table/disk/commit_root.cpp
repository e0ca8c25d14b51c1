#include "platform/table/disk/commit_root.h"

#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "platform/table/change.h"
#include "platform/table/disk/intent.h"

namespace talvoro {

namespace {

constexpr auto markName = "/talvoro.root";
constexpr auto lockName = "/talvoro.lock";
/// The commit lock is never held while waiting for a user, but a year's posting or a total takes its time.
constexpr int commitPatienceFactor = 20;
constexpr auto unfinishedSave = "Egy már tárolt mentés még nem került be a táblákba, ezért azok most nem "
                                "olvashatók:\n";

} // namespace

CommitRoot::CommitRoot(std::shared_ptr<const Disk> disk, QString folder)
    : m_disk(std::move(disk)), m_folder(std::move(folder)), m_lockPath(m_folder + lockName),
      m_isMarked(File::exists(m_folder + markName))
{}

void CommitRoot::requireThere() const
{
    // A share that has gone leaves no folder under its path, or the empty one of the local disk beneath it.
    requireFolder(m_folder);
    if (m_isMarked && !fileExists(m_folder + markName))
        throw Failure("Nincs meg a könyvtár: " + m_folder);
}

void CommitRoot::mark(const QString& folder)
{
    requireFolder(folder);
    for (const char* name : {lockName, markName})
        if (!File::exists(folder + name))
            File(std::make_shared<Disk>(), folder + name, File::Mode::Create);
}

QString CommitRoot::folderFor(const QString& folder)
{
    for (QString above = folder; !above.isEmpty(); above.truncate(above.lastIndexOf(u'/')))
        if (File::exists(above + markName))
            return above;
    return folder;
}

void CommitRoot::noteCommit(bool finished)
{
    ++m_spell;
    m_unfinished = !finished;
}

void CommitRoot::provideLockFile()
{
    try {
        File(m_disk, m_lockPath, File::Mode::Create);
    } catch (const OpenFailure&) {
        // A folder that is missing or cannot be written has no commits to keep out.
    }
}

CommitRoot::Hold::Hold(CommitRoot& root, LockKind kind) : m_root(root), m_former(root.m_held)
{
    try {
        if (kind > m_former || root.m_unfinished)
            root.take(std::max(kind, m_former));
    } catch (...) {
        root.fallBackTo(m_former);
        throw;
    }
}

void CommitRoot::take(LockKind kind)
{
    if (kind == LockKind::Shared && !File::exists(m_lockPath) && !Intent::isLeftIn(m_folder))
        return;
    if (m_held == LockKind::None)
        ++m_spell;
    lock(kind);
    while (Intent::isLeftIn(m_folder)) {
        // Two readers that both kept their shared locks would wait for each other.
        if (m_held == LockKind::Shared)
            m_lockFile.lock(LockKind::None, 0, 1);
        lock(LockKind::Exclusive);
        if (Intent::isLeftIn(m_folder))
            finishLeftIntent();
        lock(kind);
    }
    m_unfinished = false;
    if (!m_tidied)
        removeLeftOvers();
}

void CommitRoot::finishLeftIntent()
{
    try {
        Intent::finishLeftIn(m_disk, m_folder);
    } catch (const OpenFailure& failure) {
        if (failure.reason == OpenFailure::Reason::Damaged)
            throw;
        throw Failure(unfinishedSave + failure.message(), failure.severity());
    } catch (const Failure& failure) {
        // The save is stored: what cannot be written now is not the failure of whatever reads next.
        throw Failure(unfinishedSave + failure.message(), failure.severity());
    }
}

void CommitRoot::removeLeftOvers()
{
    // Only a workstation that holds the commit lock alone can tell them from the staged files of a commit that
    // is being prepared. One that cannot have it at once leaves them to the next opening.
    const bool isAlone = m_held == LockKind::Exclusive
                         || m_lockFile.lock(LockKind::Exclusive, 0, 1, std::chrono::milliseconds(0));
    if (!isAlone)
        return;
    m_tidied = true;
    removeStagedIn(m_folder, File::exists(m_folder + markName));
    if (m_held != LockKind::Exclusive)
        m_lockFile.lock(m_held, 0, 1);
}

void CommitRoot::removeStagedIn(const QString& folder, bool withSubfolders) const
{
    for (const QString& name : filesIn(folder, QString("*") + Intent::stagedSuffix)) {
        try {
            File::remove(*m_disk, folder + u'/' + name);
        } catch (const Failure&) {
            // A share that cannot be written here has left nothing to be tidied.
        }
    }
    if (!withSubfolders)
        return;
    // A linked folder is another's, whose commits this lock does not hold off.
    for (const QString& name : foldersIn(folder))
        if (const QString below = folder + u'/' + name; !File::exists(below + markName) && !linkAt(below))
            removeStagedIn(below, true);
}

void CommitRoot::lock(LockKind kind)
{
    if (!m_lockFile.isOpen()) {
        // Through a link the lock would lie on another file: another client's, whose commits it would hold up,
        // or one that it makes outside the folder.
        requireOwnFile(m_lockPath);
        m_lockFile =
            File(m_disk, m_lockPath, File::exists(m_lockPath) ? File::Mode::Existing : File::Mode::Create);
    }
    if (!m_lockFile.lock(kind, 0, 1, m_disk->patience * commitPatienceFactor))
        throw LockFailure("Nem sikerült a táblazárolás!");
    m_held = kind;
}

void CommitRoot::fallBackTo(LockKind kind)
{
    if (kind == LockKind::None)
        m_lockFile = {};
    else if (kind != m_held)
        m_lockFile.lock(kind, 0, 1);
    m_held = kind;
}

} // namespace talvoro
