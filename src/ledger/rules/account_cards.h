#pragma once

#include "framework/tables.h"
#include "rows/card_account.h"
#include "rows/card_period.h"
#include "rows/tetel.h"

namespace talvoro {

/// The ledger cards as the last monthly closing left them, and the posted items as they are now.
class AccountCards {
public:
    explicit AccountCards(Context& context);

    /// In account order; the periods in period order within it.
    Scratch<CardAccount> kk;
    Scratch<CardPeriod> karton;
    const TableOf<Tetel> tetel;

    /// The records of the posted items that touch the account, by date.
    std::vector<RecordNumber> tetelgy(const QString& account);

private:
    void indexItems();

    Context& m_context;
    /// Paging through the accounts reads the items once, and again only after a posting.
    QHash<QString, std::vector<std::pair<Date, RecordNumber>>> m_items;
    std::optional<std::uint64_t> m_indexedRevision;
};

} // namespace talvoro
