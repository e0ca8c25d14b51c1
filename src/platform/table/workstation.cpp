#include "platform/table/workstation.h"

#include "platform/desktop/path.h"
#include "platform/table/engine/workstation_state.h"

#include <QDir>

namespace talvoro {

namespace {

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QDir().absoluteFilePath(resolvePath(path)));
}

} // namespace

std::shared_ptr<Store> Workstation::State::storeAt(const QString& path, std::optional<CodePage> codePage)
{
    const QString file = absolutePath(withDefaultExtension(path, ".dbf"));
    std::shared_ptr<Store>& store = m_stores[{file.toLower(), codePage}];
    // The handles that outlive a dropped table have nothing to do with the next table of its name.
    if (!store || (store->isDropped() && !store->isInChange()))
        store = std::make_shared<Store>(file, codePage);
    if (!store->isInUse())
        store->locate(file, rootOf(folderOf(file)));
    return store;
}

std::shared_ptr<CommitRoot> Workstation::State::rootOf(const QString& folder)
{
    const QString top = CommitRoot::folderFor(folder);
    auto root = m_roots[top].lock();
    if (!root)
        m_roots[top] = root = std::make_shared<CommitRoot>(disk, top);
    return root;
}

void Workstation::State::forgetClosedTables()
{
    std::erase_if(m_stores, [](const auto& entry) { return !entry.second->isInUse(); });
}

Workstation::Workstation() : m_state(std::make_shared<State>()) {}

Workstation::~Workstation() = default;

Table Workstation::open(const QString& path, const OpenOptions& options)
{
    // A failure on the way that is no failure to open, such as a full disk met while finishing a change that
    // another workstation left, or a lock that could not be had, keeps its own words.
    Table table(std::make_shared<Opening>(m_state->storeAt(path, options.codePage), options));
    table.first();
    return table;
}

bool Workstation::exists(const QString& path)
{
    return m_state->storeAt(path)->exists();
}

void Workstation::setLockPatience(std::chrono::milliseconds patience)
{
    m_state->disk->patience = patience;
}

void Workstation::forgetClosedTables()
{
    m_state->forgetClosedTables();
}

void Workstation::setWriteGate(std::function<bool()> allows)
{
    m_state->disk->allowsWrite = std::move(allows);
}

void makeCommitRoot(const QString& folder)
{
    CommitRoot::mark(absolutePath(folder));
}

bool isCommitRoot(const QString& folder)
{
    const QString absolute = absolutePath(folder);
    return CommitRoot::folderFor(absolute) == absolute && File::exists(absolute + "/talvoro.root");
}

struct CommittedState::Hold {
    explicit Hold(std::shared_ptr<CommitRoot> held) : root(std::move(held)), lock(*root, LockKind::Shared) {}

    std::shared_ptr<CommitRoot> root;
    CommitRoot::Hold lock;
};

CommittedState::CommittedState(Workstation& workstation, const QString& folder)
{
    const auto root = workstation.m_state->rootOf(absolutePath(folder));
    root->provideLockFile();
    m_hold = std::make_unique<Hold>(root);
}

CommittedState::~CommittedState() = default;

} // namespace talvoro
