#pragma once

#include "framework/output.h"
#include "partners/rules/partner_accounts.h"
#include "rows/folyo_gyujto.h"

namespace talvoro {

struct DateRange {
    Date first;
    Date last;

    bool holds(Date date) const { return date.isBetween(first, last); }
    bool operator==(const DateRange&) const = default;
};

/// What the bookkeeper asks of the current accounts.
struct BalanceQuery {
    explicit BalanceQuery(Date today);

    int master = Customers;
    QString partner;   ///< empty: every partner
    QString account;   ///< a prefix
    QString reference; ///< a prefix
    DateRange invoiceDates;
    DateRange dueDates;
    DateRange paymentDates;
    bool filtersDueDates = false;
    bool openOnly = true;
    bool unsettledOnly = true;

    QString accountPrefix() const;
};

/// Each invoice followed by its payments, with only its own side's amount and the balance of its reference.
/// Says so when no item meets the query.
std::vector<FolyoGyujto> collectBalances(const PartnerAccounts& accounts, const BalanceQuery& query);

/// Debit less credit.
Money balanceOf(std::span<const FolyoGyujto> rows);

OutputRequest itemisedBalances(std::vector<FolyoGyujto> rows, const BalanceQuery& query);
/// One line for each partner whose balance reaches `least`, the largest first.
OutputRequest balancesByPartner(const std::vector<FolyoGyujto>& rows, const BalanceQuery& query, Money least);

} // namespace talvoro
