#pragma once

#include "ledger/forms/entries.h"
#include "partners/forms/entries.h"
#include "partners/rules/voucher_save.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// Posting codes of the starter rows.
namespace code {
inline const QString sale = "V27";
inline const QString purchase = "S27";
inline const QString reverseCharge = "SFOR";
inline const QString receipt = "VEVO";
inline const QString payment = "SZAL";
inline const QString cashSale = "KPEL";
inline const QString cashCost = "KPAN";
} // namespace code

struct TypedLine {
    QString code;
    Money amount;
    QString partner;
    QString reference;
};

/// A new client with the customers "A" and "AB" and the supplier "A". The forms of other subsystems only note
/// in `opened` that they were asked for.
struct VoucherOffice : testing::Test, Office {
    VoucherOffice();

    /// Passes through the current line's boxes as the form does.
    static void type(Voucher& voucher, const TypedLine& line);
    static Voucher typed(VoucherJournal& journal, const QString& number, const std::vector<TypedLine>& lines);
    /// Saves a new voucher, and a change to a stored row.
    void enter(const QString& journal, const QString& number, const std::vector<TypedLine>& lines);
    void modify(const QString& journal, RecordNumber row, const TypedLine& line);
    void remove(const QString& journal, RecordNumber row);

    void setCurrency(const QString& journal, const QString& currency, Money rate);
    /// `fields` as in "szsz tartozik".
    QStringList rowsOf(const QString& table, const QString& fields);
    /// Debits equal credits, and the heads' balances equal their journals' rows.
    void expectSoundBooks();

    QStringList opened;
};

} // namespace talvoro::test
