#pragma once

#include "platform/table/engine/store.h"

namespace talvoro {

class Workstation::State {
public:
    /// The one store of the table, whether or not its file exists.
    std::shared_ptr<Store> storeAt(const QString& path, std::optional<CodePage> codePage = {});
    std::shared_ptr<CommitRoot> rootOf(const QString& folder);
    void forgetClosedTables();

    const std::shared_ptr<Disk> disk = std::make_shared<Disk>();
    bool isChanging = false;

private:
    /// A table that is read in a forced code page has other text and other keys, so it has a store of its own.
    std::map<std::pair<QString, std::optional<CodePage>>, std::shared_ptr<Store>> m_stores;
    std::map<QString, std::weak_ptr<CommitRoot>> m_roots;
};

} // namespace talvoro
