#pragma once

#include "framework/tables.h"
#include "rows/ber.h"
#include "rows/berfizve.h"
#include "rows/mertek.h"

namespace talvoro {

/// The liability groups in their fixed order, each at 100 percent, with the pay-record fields that it scales.
Scratch<Mertek> liabilityGroups();

/// A percentage within 0 and 100, with what the user is told when it was outside.
struct Percentage {
    Money value;
    QString complaint;
};
Percentage limitedPercentage(Money typed);

/// The tables of the month's payments, opened when the form opens.
struct PaymentTables {
    explicit PaymentTables(Context& context) : context(context) {}

    Context& context;
    const TableOf<Berfizve> berfizve = nuse<Berfizve>(context, "berfizve");
    const TableOf<Ber> ber = nuse<Ber>(context);
};

/// The pay record with each group's fields scaled to what was paid of them, to four decimals.
Berfizve paidPart(const Ber& record, const TableOf<Mertek>& groups);

/// Whether the month has payment records already.
bool hasPayments(const PaymentTables& tables, const QString& month);

/// Writes the month's payment records from its pay records, every one or none. Records of employees who have
/// no pay record of the month stay as they are.
[[nodiscard]] bool fillPayments(const PaymentTables& tables, const QString& month,
                                const TableOf<Mertek>& groups);

} // namespace talvoro
