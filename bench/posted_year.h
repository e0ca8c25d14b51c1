#pragma once

#include "closing/rules/ledger_cards.h"
#include "rows/tetel.h"

namespace talvoro::bench {

/// The year of posted vouchers on which the closing and the ledger lists are measured: every voucher moves one
/// amount between two of `accounts` accounts, spread evenly over the year.
namespace posted_year {

constexpr int accounts = 400;

QString accountNumber(int index);
Tetel voucher(int index, int count);

/// How long the command `ledger bal` takes over the same `count` vouchers, written as its journal into
/// `folder`, and the balances that it prints.
double ledgerBalance(const QString& folder, int count, AccountBalances& balances);

} // namespace posted_year

} // namespace talvoro::bench
