#pragma once

#include "closing/rules/ledger_cards.h"
#include "rows/fejek.h"
#include "rows/folyo.h"

namespace talvoro {

/// What both kinds of closing work with. While it lives, nobody else posts or reads the cards.
struct ClosingTables {
    Context& context;
    TableOf<Idoszak> idoszak = nuse<Idoszak>(context);
    TableOf<Tetel> tetel = nuse<Tetel>(context);
    TableOf<Karton> karton = nuse<Karton>(context, Access::Exclusive);
    TableOf<Sztukor> sztukor = nuse<Sztukor>(context);
    TableOf<Folyo> folyo = nuse<Folyo>(context, Access::Exclusive);
    TableOf<Folyo> folyo_z = nuse<Folyo>(context, "folyo_z", Access::Exclusive);
    TableOf<Fejek> fejek = nuse<Fejek>(context);
};

enum class Pairing { Skipped, Wanted };

/// Whether the year's periods reach from the opening to the end of that month.
bool hasPeriod(const ClosingTables& tables, int month);

/// Warns of unposted rows; then, in one `Change`, rebuilds the cards to the end of the period, closes the
/// periods so far and pairs the current accounts.
[[nodiscard]] bool closeMonth(ClosingTables& tables, int month, Pairing pairing);

enum class YearEndStep { Costs = 1, Results, BalanceSheet };

/// Writes the unposted entries that bring the step's accounts, as the cards show them, to zero.
void writeClosingEntries(ClosingTables& tables, YearEndStep step);

} // namespace talvoro
