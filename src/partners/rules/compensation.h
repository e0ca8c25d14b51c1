#pragma once

#include "ledger/rules/double_entry_journal.h"
#include "partners/rules/invoice_payments.h"
#include "rows/offset_item.h"

namespace talvoro {

/// One of the two lists that are set against each other.
struct OffsetList {
    Scratch<OffsetItem> rows;

    /// What the marked items give, less their remainders.
    Money total() const;
    /// Stores an item's mark and remainder. An unmarked one keeps no remainder.
    void set(RecordNumber number, OffsetItem item);
    void markAll(const std::function<bool(bool wasMarked)>& marked);
};

/// Builds a voucher of a compensation (Y) or correction (F) journal from one partner's open items.
class Compensation {
public:
    enum class Mode { Compensation, CustomerCorrection, SupplierCorrection, None };

    Compensation(Context& context, const QString& journalTable);

    DoubleEntryJournal journal;
    const Mode mode;
    /// The invoices, and what is set against them.
    OffsetList folyos;
    OffsetList folyov;
    QString supplierCode;
    QString customerCode;
    QString partnerName;
    Date bizkelt = journal.context.today();

    QString title() const;
    QString firstTitle() const;
    QString secondTitle() const;

    /// Each fills both lists anew.
    void choose(const Szallito& supplier);
    void choose(const Vevo& customer);

    /// By how much the list exceeds the other; negative when it falls short.
    Money excessOf(const OffsetList& list) const;
    /// Leaves the list's excess open on its current item.
    void leaveExcessOpen(OffsetList& list);

    /// Writes and posts the voucher, marks its invoices paid as far as it settles them, offers its report and
    /// gives its number.
    std::optional<QString> confirm();

private:
    void fillLists();
    Xtetel journalRow(const OffsetItem& item, const Fejek& head) const;
    InvoiceKey invoiceOf(const OffsetItem& item) const;
};

} // namespace talvoro
