#pragma once

#include "framework/tables.h"
#include "ledger/rules/journals.h"
#include "platform/table/outside_texts.h"
#include "rows/jogcim.h"
#include "rows/nav.h"
#include "rows/navtol.h"
#include "rows/szallito.h"
#include "rows/tetel.h"

// The purchase invoices that the tax authority's online-invoice list holds for the client, fetched through the
// outside query program `qvl_nav.exe`, matched with the suppliers and the supplier journal `ns0`, and taken
// into that journal as vouchers that wait to be completed (`konyvelt` "N").

namespace talvoro {

/// The program that is looked for in each structure folder, under this name on every platform.
inline constexpr QStringView queryProgramName = u"qvl_nav.exe";
/// What it leaves in the client folder.
inline constexpr QStringView digestFileName = u"szamlalista.xml";

/// The slices in which a range of issue dates is fetched: at most 35 days each, none fetched twice.
std::vector<std::pair<Date, Date>> digestSlices(Date first, Date last);

/// The invoices of a digest, from its `invoiceDigest` elements under any root, in any namespace or none. A
/// missing amount is 0, and each invoice whose forint net or VAT is missing is told in `withoutAmount` by its
/// number and the elements it lacks; a missing delivery or payment date is empty. A text that is not
/// well-formed, an invoice without its issue date, an amount or a date that cannot be read, and an answer whose
/// `funcCode` is "ERROR", are a `Failure`. Its texts come as the tables hold them; each that had to change is
/// noted in `texts` when it is given.
std::vector<Navtol> readDigest(const QByteArray& content, const QString& source, OutsideTexts* texts = nullptr,
                               QStringList* withoutAmount = nullptr);

/// "Utalás", "Készpénz", "Bankkártya", "Csekk".
QString paymentModeName(const QString& paymentMethod);

/// A row of the supplier journal that an invoice becomes.
struct InvoicePart {
    Money gross;
    Money vat;
    QString jogcim;
};

/// How an invoice of net `net` and VAT `vat` is booked, by the supplier's `afameg`: one row under
/// `defaultCode`, or a split between it and the supplier's `sjogcim`.
std::vector<InvoicePart> splitInvoice(const Szallito& supplier, Money net, Money vat,
                                      const QString& defaultCode);

/// The form `navtol`'s work: the list of the last query, its grid, and the take-over.
class InvoiceImport {
public:
    /// Opens the tables shared; one that cannot be opened is a `Failure`.
    explicit InvoiceImport(Context& context);

    Context& context;
    TableOf<Fejek> fejek = nuse<Fejek>(context);
    TableOf<PartnerRow> ns0 = nuse<PartnerRow>(context, "ns0");
    TableOf<Tetel> tetel = nuse<Tetel>(context);
    TableOf<Jogcim> jogcim = nuse<Jogcim>(context);
    TableOf<Szallito> szallito = nuse<Szallito>(context);

    enum class GridOrder { Delivery, Supplier };

    /// "Lekérdez": fetches the invoices issued from `first` to `last`, keeps those delivered within `delivered`
    /// when it is given, and rebuilds the grid. Answers false when no new list came, and the old one stays.
    bool query(Date first, Date last, std::optional<std::pair<Date, Date>> delivered = {});
    /// `navfriss`: the grid from the list, so that suppliers added meanwhile are matched.
    void rebuild();
    void setOrder(GridOrder order);

    const Scratch<Navtol>& list() const { return m_list; }
    Scratch<Nav>& grid() { return m_grid; }

    /// `atvesz`: takes the invoice of the grid row into `ns0`, asking first about a cash invoice. Gives the
    /// voucher's internal number, new or from an earlier take-over; nothing when it is not taken.
    std::optional<QString> take(RecordNumber gridRow);

private:
    /// `exehiv`: one slice through the query program. Answers false when it failed, which has been said.
    bool fetch(Date first, Date last, std::vector<Navtol>& into);
    /// Where the program is not installed: a list that lies in the client folder, after a question.
    bool offerLeftList(Date first, Date last, std::vector<Navtol>& into);
    /// Tells which of the listed invoices came without their forint net or VAT, which count as 0.
    void tellWithoutAmount(const std::vector<Navtol>& invoices) const;
    std::vector<Row<Szallito>> suppliersOf(const QString& taxNumber, const QString& groupMember) const;
    /// The internal number of the `ns0` voucher that holds the invoice already; empty when there is none.
    QString takenAs(const QString& invoice, const std::vector<Row<Szallito>>& suppliers) const;
    void fillGrid(std::vector<Nav> rows);
    /// The `ns0` row of one part of the invoice, under the voucher's internal number, waiting to be completed.
    PartnerRow journalRow(const QString& voucher, const Nav& invoice, const Szallito& supplier,
                          const Fejek& head, const InvoicePart& part) const;

    Scratch<Navtol> m_list;
    Scratch<Nav> m_grid;
    OutsideTexts m_texts; ///< of the lists that the query is reading
    GridOrder m_order = GridOrder::Delivery;
    /// "A-1: invoiceVatAmountHUF" for each invoice of the last query that lacks an amount.
    QStringList m_withoutAmount;
};

} // namespace talvoro
