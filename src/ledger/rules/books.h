#pragma once

#include "framework/tables.h"
#include "rows/fejek.h"
#include "rows/folyo.h"
#include "rows/jogcim.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"

namespace talvoro {

struct EarlierItems;

/// The tables that every posting works with, opened shared: `Books books{context};`
struct Books {
    Context& context;
    TableOf<Fejek> fejek = nuse<Fejek>(context);
    TableOf<Sztukor> sztukor = nuse<Sztukor>(context);
    TableOf<Jogcim> jogcim = nuse<Jogcim>(context);
    TableOf<Tetel> tetel = nuse<Tetel>(context);
    TableOf<Folyo> folyo = nuse<Folyo>(context);
    TableOf<Folyo> folyo_z = nuse<Folyo>(context, "folyo_z");
    /// While a voucher is posted again: its current-account items that the posting has yet to write again.
    EarlierItems* earlierItems = nullptr;
};

/// For the posting of a whole journal. Everybody locks in this order, so nobody waits in a circle.
inline void lockForPosting(Books& books, Change& change, const Table& journal)
{
    change.flc(journal);
    change.flc(books.tetel);
    change.flc(books.folyo);
}

inline bool isCustomerAccount(const QString& account)
{
    return account.startsWith(u"31");
}

inline bool isSupplierAccount(const QString& account)
{
    return account.startsWith(u"45");
}

/// The posting code whose rows need neither a counter account nor an external number.
inline constexpr QStringView bareCode = u"0000";

/// Whether the code's bank and cash rows bring money in. Every other direction is a payment.
inline bool isReceipt(const Jogcim& code)
{
    return code.irany == u"N";
}

inline bool requiresInvoiceReference(const Jogcim& code)
{
    return code.szlahiv_k == u"K" || code.szlahiv_k == u"I";
}

/// Whether a row's `afajel` names a VAT code.
inline bool hasVatCode(const QString& afajel)
{
    return !afajel.isEmpty() && afajel != u"N";
}

} // namespace talvoro
