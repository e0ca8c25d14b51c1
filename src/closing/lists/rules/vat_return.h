#pragma once

#include "closing/lists/rules/vat_lists.h"

namespace talvoro {

/// The invoice that a credit note modifies.
struct CorrectedInvoice {
    QString szszam;
    Date tkelt;
    Money netto;
    Money afa;
};

/// A row of a 65M sheet, in forints; in thousands for a period that ends before July 2020.
struct SupplierInvoice {
    QString adoszama;
    QString szneve;
    QString szszam;
    Date tkelt;
    Money netto;
    Money afa;
    std::optional<CorrectedInvoice> corrects;
};

/// From July 2020 every invoice is reported, in forints.
bool reportsEveryInvoice(VatPeriod period);

/// Writes the "65" return for the tax authority's form-filling program. Of `lines` it reads `sor`, `alapx` and
/// `afax`.
void writeVatReturn(Context& context, VatPeriod period, const std::vector<SupplierInvoice>& invoices,
                    const std::vector<VatItem>& lines);
/// The same from the posted items.
void writeLedgerVatReturn(Context& context, VatPeriod period, bool onlyWithVat);

} // namespace talvoro
