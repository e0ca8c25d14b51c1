#pragma once

#include "framework/tables.h"
#include "rows/idoszak.h"
#include "rows/karton.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"

namespace talvoro {

/// The days that a closing covers.
struct ClosedRange {
    Date openingDay;
    Date end;
    std::vector<Idoszak> periods;
};

/// Each account's turnover by period, in the cards' order. The items that are left out are reported.
std::vector<Karton> totalCards(Context& context, const TableOf<Tetel>& tetel, const TableOf<Sztukor>& sztukor,
                               const ClosedRange& range);

/// Debit less credit, by account.
using AccountBalances = std::map<QString, Money>;

/// Over the periods 0 to 13, of every account that has a card.
AccountBalances yearBalances(const TableOf<Karton>& karton);
/// Over every period, also those that the user has added.
AccountBalances cardBalances(const TableOf<Karton>& karton);

} // namespace talvoro
