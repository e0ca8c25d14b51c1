#include "platform/table/engine/pending_change.h"

#include "platform/desktop/path.h"
#include "platform/table/disk/intent.h"

namespace talvoro {

namespace {

/// What kept a stored intent from being carried out. The next reader finishes it, or hears why that cannot be
/// done.
std::optional<Failure> tryToCarryOut(Intent& intent)
{
    try {
        intent.carryOut();
        return std::nullopt;
    } catch (const Failure& failure) {
        return failure;
    }
}

} // namespace

Change::Pending::Pending(std::shared_ptr<Workstation::State> workstation)
    : m_workstation(std::move(workstation))
{
    if (std::exchange(m_workstation->isChanging, true))
        throw Failure("Az előző módosítás még nem ért véget.");
}

Change::Pending::~Pending()
{
    for (const auto& store : m_stores)
        store->leave();
    for (const auto& [moved, store] : std::views::reverse(m_moved)) {
        try {
            if (const auto opening = moved.lock())
                opening->moveTo(store);
        } catch (const Failure&) {
            // The table is back under its old name, but somebody else has opened it first.
        }
    }
    m_workstation->isChanging = false;
}

Store& Change::Pending::join(const std::shared_ptr<Store>& store)
{
    if (store->isInChange())
        return *store;
    if (!store->isInMemory()) {
        if (m_root && m_root->folder() != store->root()->folder()) {
            // A root that has gone with its share leaves its folders under no root: that is the reason then.
            m_root->requireThere();
            throw Failure(QString("Egy módosítás nem írhat két különálló mappába:\n%1\n%2")
                              .arg(m_root->folder(), store->root()->folder()));
        }
        m_root = store->root();
    }
    m_stores.push_back(store);
    store->join();
    return *store;
}

Content& Change::Pending::contentOf(const Table& table)
{
    const std::shared_ptr<Store>& store = table.opened().store();
    if (store->isDropped())
        throw Failure(QString("A tábla nem található: %1").arg(store->path()));
    return join(store).content();
}

Store& Change::Pending::claim(const Table& table)
{
    contentOf(table);
    Store& store = *table.opened().store();
    if (store.openings() > 1)
        throw OpenFailure(OpenFailure::Reason::InUse, store.path(),
                          QString("A tábla már használatban van: %1").arg(store.path()));
    store.claim();
    return store;
}

std::shared_ptr<Store> Change::Pending::claimPlace(const QString& path)
{
    auto store = storeAt(path);
    if (join(store).exists())
        store->claim();
    return store;
}

void Change::Pending::moveOpening(const std::shared_ptr<Opening>& opening, const std::shared_ptr<Store>& store)
{
    m_moved.emplace_back(opening, opening->moveTo(store));
}

std::optional<Failure> Change::Pending::commit()
{
    if (m_spoiledBy)
        throw *m_spoiledBy;
    std::vector<Store*> written;
    for (const auto& store : m_stores)
        if (store->hasWritesForDisk())
            written.push_back(store.get());
    if (written.empty()) {
        keepAndLeave(true);
        return std::nullopt;
    }
    return commitToDisk(written);
}

std::optional<Failure> Change::Pending::commitToDisk(const std::vector<Store*>& written)
{
    // A folder that has gone with its share is not made again on the local disk under the share's path: the
    // tables would be stored where no other workstation looks.
    m_root->requireThere();
    for (const Store* store : written)
        requireFolder(folderOf(store->path()));

    const CommitRoot::Hold hold(*m_root, LockKind::Exclusive);
    Intent intent(m_root->disk(), m_root->folder());
    for (Store* store : written)
        store->prepare(intent);
    intent.store();

    std::optional<Failure> unfinished = tryToCarryOut(intent);
    m_root->noteCommit(!unfinished);
    // Still under the commit lock, so that whoever comes next finds the tables free.
    keepAndLeave(!unfinished);
    return unfinished;
}

void Change::Pending::keepAndLeave(bool carriedOut)
{
    m_moved.clear();
    for (const auto& store : std::exchange(m_stores, {})) {
        store->keep(carriedOut);
        store->leave();
    }
}

} // namespace talvoro
