#pragma once

#include "ledger/rules/books.h"
#include "ledger/rules/voucher_draft.h"
#include "rows/idoszak.h"
#include "rows/szallito.h"
#include "rows/vevo.h"
#include "rows/xtetel.h"

namespace talvoro {

/// Checks that a voucher may be saved, dropping its lines that name no account. A fault is a `Failure`, with
/// the line at fault made the current one.
void checkDraft(VoucherDraft& draft, const TableOf<Idoszak>& periods);

/// "V" for an account of customers, "S" for one of suppliers, otherwise empty.
QString partnerKindOf(const QString& account);

/// Marks the line for the current accounts of the partners of the kind ("V" customers, "S" suppliers; any other
/// marks nothing) that the account or code on one of its sides names. A customer on the credit side of a line
/// that already names its invoice is not marked. Whether the line was marked.
bool markPartnerSide(Xbiz& line, const QString& kind, bool onCredit);

/// A journal of the kinds X, N, Z, J, E, K, A, F and Y with its head, and all that is done to its vouchers.
/// Opened on the posted items `tetel` themselves, its vouchers are mended by hand: their internal numbers are
/// typed, and a save writes only their rows, posting nothing and leaving the current accounts alone.
class DoubleEntryJournal {
public:
    enum class Opens { Journals, AlsoPostedItems };

    /// `table` as in "Xtetel", "ftetel0", or "tetel" where it is allowed. A journal without a head is a
    /// `Failure`.
    DoubleEntryJournal(Context& context, const QString& table, Opens opens = Opens::Journals);

    Context& context;
    Books books{context};
    const TableOf<Vevo> vevo = nuse<Vevo>(context);
    const TableOf<Szallito> szallito = nuse<Szallito>(context);

    const TableOf<Xtetel>& rows() const { return m_rows; }
    /// As it is now; the posted items have none.
    Row<Fejek> head() const;
    /// The journal's name as its head gives it, or "Könyvelt tételek".
    QString title() const;
    bool isPostedItems() const { return m_head == 0; }
    /// Whether the journal's kind is one of the letters.
    bool is(const QString& kinds) const { return !isPostedItems() && kinds.contains(m_kind); }
    VoucherPager pager() const { return {m_rows, Xtetel::by::belső, {"bbizszam", "bizkelt"}}; }

    /// The voucher of these records, with its partners' names.
    VoucherDraft egybizbe(const std::vector<RecordNumber>& records) const;
    /// Its number is only a preview until it is saved; among the posted items it is typed.
    VoucherDraft newVoucher() const;

    /// A transfer's line without a text is called one.
    void proposeText(Xbiz& line) const;
    /// A transfer's line without accounts takes the journal's own account on its credit side.
    void proposeCreditAccount(Xbiz& line) const;

    /// The current line's partner's items that it may settle, by invoice reference.
    Scratch<Folyo> openItemsFor(const VoucherDraft& draft) const;
    /// Makes the line settle what is open of the item.
    void settle(Xbiz& line, const Folyo& item) const;

    /// Checks, numbers, stores and posts it.
    [[nodiscard]] bool save(VoucherDraft& draft);
    /// Asks, and deletes it with its posted and current-account items.
    [[nodiscard]] bool remove(const VoucherDraft& draft);
    void postAll();
    /// Turns the previous year's closing journal into the opening voucher, unposted.
    [[nodiscard]] bool atfordit();

private:
    void unpost(Change& change, const QString& bbizszam);
    /// The internal number of a voucher mended among the posted items may name no other voucher.
    void checkTypedNumber(const VoucherDraft& draft) const;

    const TableOf<Idoszak> m_periods = nuse<Idoszak>(context);
    QChar m_kind;
    RecordNumber m_head = 0;
    TableOf<Xtetel> m_rows;
};

} // namespace talvoro
