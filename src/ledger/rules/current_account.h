#pragma once

#include "ledger/rules/books.h"

// What the ledger itself needs of the current accounts.

namespace talvoro {

enum class Side { Debit, Credit };

/// Puts the amount on that side of a new item, and names the side in `tjel`.
void setOwnAmount(Folyo& item, Side side, Money amount);
/// The item's amount as it was posted. The other side only marks how much of it has been matched.
Money ownAmount(const Folyo& item);

/// Removes the voucher's posted items and its open current-account items. Settled items stay.
void tetel_del(Books& books, Change& change, const QString& bbizszam);

/// Moves every settled group that holds an item of the voucher back among the open items, as a whole.
void folyo_vissza(Books& books, Change& change, const QString& bbizszam);

} // namespace talvoro
