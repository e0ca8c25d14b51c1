#pragma once

#include "framework/context.h"
#include "rows/fejek.h"

namespace talvoro {

/// Which run of a journal's internal numbers a voucher belongs to.
enum class Series {
    Main,        ///< "B26-000003", "X26-00005"; in a cash journal the receipts, "PB26-00001"
    CashPayment, ///< "PK26-00012", counted in `kbizsor`
    Short,       ///< the main run with four digits, as the supplier-invoice feed writes it: "S26-00007"
};

/// The number that the next voucher would get, to be shown: another workstation may take it first. Empty when
/// the journal is full.
QString previewVoucherNumber(const Context& context, const Fejek& head, Series series = Series::Main);

/// Draws the next number under the head's lock, in the `Change` that stores the voucher. Only the serial's
/// counter is raised: `sorszam` and `egyenleg` are the caller's. A full journal is a `Failure`.
QString issueVoucherNumber(const Context& context, Change& change, const Row<Fejek>& head,
                           Series series = Series::Main);

} // namespace talvoro
