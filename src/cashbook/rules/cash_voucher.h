#pragma once

#include "cashbook/rules/movement_codes.h"
#include "rows/afak.h"
#include "rows/anal.h"
#include "rows/ceg.h"
#include "rows/history.h"
#include "rows/kbiz.h"
#include "rows/naplo.h"
#include "rows/szallito.h"
#include "rows/vevo.h"

namespace talvoro {

/// The tables that a cash-book voucher reads and writes. The analytic codes and the company record are only
/// required: a year that lacks them is not one to enter vouchers in.
struct CashBook {
    Context& context;
    TableOf<Naplo> naplo = nuse<Naplo>(context);
    TableOf<Kkod> kkod = openMovementCodes(context);
    TableOf<Afak> afak = nuse<Afak>(context);
    TableOf<Vevo> vevo = nuse<Vevo>(context);
    TableOf<Szallito> szallito = nuse<Szallito>(context);
    TableOf<Anal> anal = nuse<Anal>(context);
    TableOf<Ceg> ceg = nuse<Ceg>(context);

    /// The lines of a voucher, in record order.
    std::vector<Row<Naplo>> voucher(const QString& bizszam) const;
};

/// Why a voucher cannot be stored, and which box mends it.
struct CashRefusal {
    QString message;
    QString field;
    int line = 0;
};

/// A cash-book voucher while it is being typed: a gross amount split into lines of two movement codes each.
/// Nothing is stored before `save`.
class CashVoucher {
public:
    /// A new voucher of that date.
    CashVoucher(CashBook& book, Date date);
    /// A stored voucher, to be changed. A number that no line has is a `Failure`.
    CashVoucher(CashBook& book, const QString& bizszam);

    CashBook& book;
    Context& context = book.context;

    QString bizszam;
    Date kelt;
    int day = 0;
    Money osszeg; ///< the gross amount that the lines must add up to
    bool countsUp = false;
    bool keepsText = false;
    bool inOneSum = false; ///< shown and set, and nothing reads it
    bool seventyPercent = false;

    /// Never empty.
    std::vector<Kbiz> lines;
    int current = 0;

    Kbiz& line() { return lines[current]; }
    const Kbiz& line() const { return lines[current]; }
    bool isNew() const { return m_saved.empty(); }
    /// The saved vouchers, newest last.
    TableOf<History>& history() { return m_history; }

    // The head.

    /// Another voucher that has exactly this number, which the number box proposes to change.
    std::optional<Row<Naplo>> holderOf(const QString& number) const;
    /// Tells of a number in use and proposes another one; false then.
    [[nodiscard]] bool takeNumber();
    void takeDate() const;
    [[nodiscard]] bool takeDay();

    // The current line.

    std::optional<Row<Kkod>> codeOf(const QString& mnem) const;
    void takeFirstCode(const Kkod& code);
    /// `before` is the code that stood in the box when it was entered.
    void takeSecondCode(const Kkod& code, const QString& before);
    /// The VAT codes that the second code's direction allows.
    std::vector<Row<Afak>> offeredVatCodes() const;
    void takeGross();
    /// Splits the typed gross into base and VAT. Without `typed`, a base that is there stays as it is.
    void takeBase(bool typed);
    void takeVatCode();
    void takeCustomer(const Vevo& customer);
    void takeSupplier(const Szallito& supplier);
    void clearPartner();

    void addLine();
    void removeLine();

    Money linesTotal() const;
    Money remainder() const { return osszeg - linesTotal(); }

    std::optional<CashRefusal> check() const;
    /// Stores the voucher, with its sequence number and its history record, in one `Change`. A new voucher is
    /// then emptied for the next one.
    [[nodiscard]] bool save();
    /// After a refused save: when another workstation has stored the voucher meanwhile, takes it as it is now,
    /// for the user to correct again.
    bool takeStoredAgain();

private:
    void load(const QString& number);
    Kbiz loaded(const Naplo& row) const;
    void describePartner(Kbiz& line) const;
    std::optional<Row<Afak>> vatCodeFor(const Kkod& code) const;
    void splitGross(Money gross, const Afak& vat);
    void store(Change& change);
    void beginNext();

    std::vector<Row<Naplo>> m_saved;
    /// The saved lines as they were loaded, which the save must find unchanged.
    SeenRows m_seen;
    /// Held for as long as the voucher is typed: one window enters the year's cash book at a time.
    TableOf<History> m_history;
};

} // namespace talvoro
