#pragma once

#include "closing/lists/rules/ledger_lists.h"

namespace talvoro {

void listAccountCards(Context& context, const LedgerSelection& selection, const std::vector<AccountCard>& cards,
                      bool monthly, bool dense);
/// The turnover of the cost accounts by secondary account. The wide list carries the accounts' names.
void listCostCentres(Context& context, const LedgerSelection& selection, int depth, bool wide);

} // namespace talvoro
