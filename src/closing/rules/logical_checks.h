#pragma once

#include <QString>

namespace talvoro {

class Context;

/// Sets one account's current-account items against its posted items, one by one and day by day.
void checkCurrentAccount(Context& context, const QString& account);

/// Lists the days on which the accounts that begin with `prefix` do not come to zero.
void checkTransferAccounts(Context& context, const QString& prefix);

/// Checks the chart and every posted item into `hiba.txt`, rounds fractional amounts, and lists the vouchers
/// that do not balance.
void checkBookkeeping(Context& context);

} // namespace talvoro
