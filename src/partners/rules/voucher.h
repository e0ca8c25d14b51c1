#pragma once

#include "partners/rules/invoice_payments.h"
#include "partners/rules/voucher_journal.h"
#include "rows/afak.h"
#include "rows/bbiz.h"
#include "rows/szallito.h"
#include "rows/vevo.h"

namespace talvoro {

/// A partner voucher while it is being typed: its boxes, and what leaving each of them does to the current
/// line. Nothing but the exchange rate is stored before `saveVoucher`.
class Voucher {
public:
    /// A new voucher of that date.
    Voucher(VoucherJournal& journal, Date date);
    /// One row of a stored voucher, to be modified.
    Voucher(VoucherJournal& journal, const Row<PartnerRow>& row);

    VoucherJournal& journal;
    const TableOf<Afak> afak = nuse<Afak>(journal.context);
    const TableOf<Vevo> vevo = nuse<Vevo>(journal.context);
    const TableOf<Szallito> szallito = nuse<Szallito>(journal.context);

    QString bbizszam; ///< of a new voucher, only a preview
    QString bizszam;
    Date bizkelt;
    Date ekelt;
    Date afakelt;
    int day = 0;
    bool penzforgal = false;
    Money total; ///< what the lines must add up to, unless it is 0
    bool keepsText = false;
    bool countsUp = false;

    /// Never empty.
    std::vector<Bbiz> lines;
    int current = 0;

    Bbiz& line() { return lines[current]; }
    const Bbiz& line() const { return lines[current]; }
    bool isNew() const { return !m_modified; }
    /// The stored row that it modifies, as it was loaded.
    const std::optional<Row<PartnerRow>>& modified() const { return m_modified; }
    /// What its save must find unchanged.
    const SeenRows& seen() const { return m_seen; }
    /// After a refused save: when another workstation has stored the modified row meanwhile, takes the row as
    /// it is now, for the user to correct again.
    bool takeStoredAgain();

    void addLine();
    void removeLine();
    /// Empties it for the next voucher; the dates stay.
    void beginNext();

    // The head of the voucher.

    void warnOfRepeatedNumber() const;
    void warnOfOtherYear(Date date) const;
    void takeDate();
    [[nodiscard]] bool takeDay();
    void takeSecondDate();

    // The current line.

    Filter offeredCodes() const;
    void takeCode(const Jogcim& code);
    bool needsReference() const;
    /// The head keeps the last rate used.
    void takeRate();
    void takeAmount();
    void takeVatCode();
    /// Its partner, when the box names one; an empty supplier box stands for the supplier of the posting code.
    std::optional<Row<Szallito>> typedSupplier() const;
    void takeSupplier(const Szallito& supplier);
    void takeCustomer(const Vevo& customer);
    /// The customer's or the supplier's, whichever the posting code asks for.
    QString& partnerCode();
    void clearPartner();
    QString partnerName() const;

    // The invoices that a bank or cash line pays.

    struct Offer {
        std::vector<OpenInvoice> invoices; ///< without those that stand on a line already
        bool isSingle = false;             ///< the partner has no other open invoice
    };
    Offer offeredInvoices() const;
    void payInFull(OpenInvoice invoice);
    /// The first fills the current line, and each further one a copy of it.
    void payMarked(const std::vector<OpenInvoice>& invoices);

    // Totals.

    Money sumOf(Money Bbiz::*amount) const;
    Money grossTotal() const;
    Money remainder() const { return total.isZero() ? Money() : total - grossTotal(); }
    void moveAmountToTotal();
    /// Puts the remainder into an empty amount box.
    void completeTotal();

private:
    void load(const Row<PartnerRow>& row);
    Bbiz blankLine() const;
    Jogcim code() const;
    Money rate() const;
    PartnerSide partnerSide() const;
    void split(Money gross);
    void fillFrom(const OpenInvoice& invoice);
    Money amountInCurrency(const OpenInvoice& invoice) const;
    void takeTerms(int days, const QString& fizmod);
    void takePartner(const QString& name, const QString& ownAccount);
    void beginTextWith(const QString& shortName);

    std::optional<Row<PartnerRow>> m_modified;
    SeenRows m_seen;
    /// A cash voucher's number tells its direction, so a modified row is at first offered only such codes.
    std::optional<bool> m_offersReceipts;
};

} // namespace talvoro
