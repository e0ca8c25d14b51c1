#pragma once

#include "closing/lists/rules/vat_lists.h"
#include "rows/cash_line.h"
#include "rows/code_total.h"

namespace talvoro {

/// What the list dialog asks of the cash book.
struct CashListRequest {
    int list = 1; ///< 1 voucher list, 2 totals by code, 3 VAT list, 4 the "65" return
    Date kelt1;
    Date kelt2;
    QString filter; ///< the beginning of a code, for the voucher list
    bool onlyWithVat = true;
    bool withDate = false; ///< the day of printing in the page head
};

/// The voucher list: each voucher's total on its first line, and each line's gross on the other side.
std::vector<CashLine> voucherList(Context& context, Date kelt1, Date kelt2, const QString& filter);
/// Each line counts under both of its codes.
std::vector<CodeTotal> codeTotals(Context& context, Date kelt1, Date kelt2);
/// The lines of the months that carry a VAT code, ordered for the list by VAT code.
std::vector<VatItem> cashVatItems(Context& context, VatPeriod period, bool onlyWithVat);
/// The return's lines: per line of the VAT codes, base and VAT in thousands.
std::vector<VatItem> cashVatLines(const std::vector<VatItem>& items);

/// Prints one of the lists, or writes the return. False when there was nothing to list.
bool naplofok(Context& context, const CashListRequest& request);

} // namespace talvoro
