#pragma once

#include "platform/table/change.h"
#include "platform/table/engine/workstation_state.h"

namespace talvoro {

/// The tables that a running `Change` has in hand. When it goes, whatever was not committed is taken back.
class Change::Pending {
public:
    explicit Pending(std::shared_ptr<Workstation::State> workstation);
    ~Pending();

    Store& join(const std::shared_ptr<Store>& store);
    /// For writing rows.
    Content& contentOf(const Table& table);
    /// For replacing them all: nobody else may have the table open.
    Store& claim(const Table& table);
    /// The place of a new table; one that stands there is claimed.
    std::shared_ptr<Store> claimPlace(const QString& path);
    std::shared_ptr<Store> storeAt(const QString& path) { return m_workstation->storeAt(path); }
    void moveOpening(const std::shared_ptr<Opening>& opening, const std::shared_ptr<Store>& store);

    /// Writes a row or a record into a record's bytes. A number that does not fit spoils the whole `Change`,
    /// even if the caller catches the failure.
    template <typename... Source>
    auto writerOf(Content& content, const Source&... source)
    {
        return [this, &content, &source...](char* record) {
            try {
                content.codec().write(record, source...);
            } catch (const FieldOverflow& overflow) {
                m_spoiledBy = overflow;
                throw;
            }
        };
    }

    std::optional<Failure> commit();

private:
    std::optional<Failure> commitToDisk(const std::vector<Store*>& written);
    void keepAndLeave(bool carriedOut);

    std::shared_ptr<Workstation::State> m_workstation;
    std::vector<std::shared_ptr<Store>> m_stores;
    std::shared_ptr<CommitRoot> m_root;
    /// The openings of renamed tables, each with the store that it came from.
    std::vector<std::pair<std::weak_ptr<Opening>, std::shared_ptr<Store>>> m_moved;
    std::optional<Failure> m_spoiledBy;
};

} // namespace talvoro
