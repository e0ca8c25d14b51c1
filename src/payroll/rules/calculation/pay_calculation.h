#pragma once

#include "framework/user_interface.h"
#include "rows/ber.h"
#include "rows/berjogv.h"
#include "rows/berjov.h"
#include "rows/berlev.h"
#include "rows/berlevt.h"
#include "rows/berpot.h"
#include "rows/cafet_ev.h"
#include "rows/cafet_szeh.h"
#include "rows/ev.h"
#include "rows/evpar.h"
#include "rows/ledolgoz.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "rows/szjatabl.h"

#include <array>

namespace talvoro {

struct AllowanceItem {
    Berpot item;
    Berjov type; ///< blank for an unknown code
};

struct CafeteriaItem {
    CafetSzeh item;
    std::optional<CafetEv> rates;
    bool isPaidInCash = false;
};

struct DeductionItem {
    Berlev item;
    std::optional<Berlevt> type;
};

/// A month's items, each kind in key order.
struct PayItems {
    std::vector<AllowanceItem> allowances;
    std::vector<CafeteriaItem> cafeteria;
    std::vector<DeductionItem> deductions;
};

/// Everything that one employee's pay for one month depends on.
struct PayInputs {
    int year = 0;
    int month = 0;

    Szemely szemely;
    SzemEv szem_ev;
    Berjogv berjogv;
    bool claimsYoungMothersExemption = false;

    Evpar evpar;                    ///< the set in force in the month
    std::vector<Szjatabl> szjatabl; ///< all the year's bands, in the table's order
    QString frameParameter;         ///< "MUNKE"
    std::array<Ev, 12> calendar;
    std::array<Ledolgoz, 12> timeRecords; ///< blank for a month that has none

    std::vector<Ber> earlierPay; ///< the opening record included
    Ber ber;                     ///< the month's record as it stands
    PayItems items;

    const Ev& ev() const { return calendar[month - 1]; }
    const Ledolgoz& ledolgoz() const { return timeRecords[month - 1]; }
};

struct PayResult {
    Ber ber;        ///< the fields that are not calculated keep their values
    PayItems items; ///< with their calculated amounts
    std::vector<Message> warnings;
};

/// Gross to net. It opens no table, reads no clock and shows nothing. Inputs from which no pay follows are a
/// `Failure`.
PayResult calculatePay(const PayInputs& in);

/// "Nem számfejthető:" and the reason, as a `Failure`.
[[noreturn]] void refusePay(const QString& reason);

} // namespace talvoro
