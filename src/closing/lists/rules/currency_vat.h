#pragma once

#include "closing/lists/rules/journal_lists.h"

namespace talvoro {

/// The account that `dev_afa.ini` offers. A missing file is shown, and offers none.
QString currencyPurchaseAccount(Context& context);

/// Writes a general-journal voucher for the VAT of each untreated invoice on accounts that begin with
/// `account`. Answers whether any was written.
bool postCurrencyVat(const JournalLists& journal, const QString& account);

} // namespace talvoro
