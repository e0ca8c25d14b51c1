#pragma once

#include "framework/context.h"
#include "ledger/rules/voucher_draft.h"
#include "rows/folyo.h"

namespace talvoro {

/// A legacy posting file of the year folder, or one of the year's own tables, seen as vouchers by their
/// external numbers. Nothing is posted from it, and no other table is written.
class PostingFile {
public:
    PostingFile(Context& context, const QString& name);

    const Table& rows() const { return m_rows; }
    VoucherPager pager() const { return {m_rows, Order::named("bizonylat"), {"bizszam"}}; }
    /// A closing file, which may not be saved into.
    bool isProcessed() const { return m_name.endsWith(u".KKA", Qt::CaseInsensitive); }
    QString baseName() const { return m_name.section(u'.', 0, 0); }
    const Field& field(QStringView name) const { return m_rows.layout()[m_rows.layout().indexOf(name)]; }

    [[nodiscard]] bool save(VoucherDraft& draft);
    /// Asks first.
    [[nodiscard]] bool remove(const VoucherDraft& draft);

private:
    Context& m_context;
    QString m_name;
    Table m_rows;
};

/// Fills the line so that it settles the current-account item: the partner, the invoice, and the item's amount
/// on the other side against the item's account. A customer's invoice is owed on its debit side, a supplier's
/// on its credit side.
void settleItem(Xbiz& line, const Folyo& item);

} // namespace talvoro
