#pragma once

#include "framework/output.h"
#include "partners/rules/partner_accounts.h"

namespace talvoro {

struct AgeingRequest {
    /// Which side's items count only up to the reference date.
    enum Cut : int { BothSides = 1, DebitSide, CreditSide };

    int master = Customers;
    QString firstPartner;
    QString lastPartner;
    Date referenceDate;
    QString accountPrefix = "31";
    /// The last day of each bucket but the sixth.
    std::array<int, 5> limits{30, 60, 90, 180, 360};
    int cut = BothSides;
    bool withSettled = false;
    bool bucketsOverpayments = true;
    bool recordsOverpayments = true;
};

using Buckets = std::array<Money, 6>;

/// What one partner owes, and what has been paid beyond that, which is negative.
struct AgedBalance {
    QString ceg;
    QString name;
    Money tart;
    Money kov;
    Buckets overdue;
    Buckets overpaid;

    Money egyenl() const { return tart + kov; }
    Money overdueTotal() const;
    Money notYetDue() const { return tart - overdueTotal(); }
};

/// An item of an overpaid group.
struct OverpaidItem {
    Folyo item;
    RecordNumber rec = 0;
    int bucket = 0; ///< from 0
    Money kulonb;   ///< the group's difference, on its last item only
};

/// A collection keeps the request that it was made with, so its headings always match its figures.
struct Ageing {
    AgeingRequest request;
    std::vector<AgedBalance> gyujtov;
    std::vector<OverpaidItem> kovresz;

    AgedBalance total() const;
    QString cegtip() const;
};

Ageing collectAgeing(const PartnerAccounts& accounts, const AgeingRequest& request);

OutputRequest ageingByPartner(const Ageing& ageing);
OutputRequest ageingTotals(const Ageing& ageing);

struct AgeingListOptions {
    bool totalsOnly = false;
    bool withPartners = true;
    bool withOverpayments = true;
};

/// Writes the text list and gives its path.
QString writeAgeingList(Context& context, const Ageing& ageing, const AgeingListOptions& options);

} // namespace talvoro
