#pragma once

#include "framework/context.h"
#include "rows/open_invoice.h"

namespace talvoro {

/// "Számlák kijelölése". Gives the marked invoices, each with the amount to pay in `marad`; none when it is
/// cancelled.
std::vector<OpenInvoice> szla_val(Context& context, const std::vector<OpenInvoice>& invoices,
                                  const QString& partnerName);

/// Offers a partner's only open invoice; answers whether it was taken.
bool confirmInvoice(Context& context, const OpenInvoice& invoice);

} // namespace talvoro
