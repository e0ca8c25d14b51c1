#pragma once

#include "framework/tables.h"
#include "rows/vat_item.h"

namespace talvoro {

/// Months of the business year.
struct VatPeriod {
    int year = 0;
    int ho1 = 1;
    int ho2 = 12;

    /// The one that is due today, by the client's filing frequency.
    static VatPeriod due(Context& context);

    bool exists() const { return 1 <= ho1 && ho1 <= ho2 && ho2 <= 12; }
    Date first() const { return {year, ho1, 1}; }
    Date last() const { return lastday({year, ho2, 1}); }
    bool holds(Date date) const { return date.isBetween(first(), last()); }
};

/// The period's items under their return lines; one on a highlighted line stands under its code's line too.
/// Empty, once the user has been told, when there is none.
std::vector<VatItem> afa_t(Context& context, VatPeriod period, bool onlyWithVat);
/// One row for each direction, line and flag. `alapx` and `afax` add the VAT codes' groups, each rounded to
/// thousands on its own.
std::vector<VatItem> lineTotals(const std::vector<VatItem>& items);

/// "afa_tet", "afa_tsor", "afa_t1" or "afa_tszsz". Answers whether there was a list.
bool printVatList(Context& context, const QString& list, VatPeriod period, bool onlyWithVat);

/// The invoices under the threshold of those partners whose VAT reaches it in all. `list` is "2MFt", "1MFt" or
/// "100eFt".
void listPartnersOverThreshold(Context& context, bool customers, const QString& list, Date tol, Date ig);

} // namespace talvoro
