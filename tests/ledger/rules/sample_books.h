/*
 * Supplies the fixture and sample rows the ledger tests share. `Ledger` opens `Books` on the
 * context it gets from `Office`, stores rows in a journal, posts them and reads the results back
 * as text lines. The row builders give complete vouchers whose amounts agree, and `with` changes
 * one field for a special case.
 */
#pragma once

#include "ledger/rules/partner_posting.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

using testing::ElementsAre;
using testing::IsEmpty;

inline const Date march3(2026, 3, 3);

/// A new client's books.
struct Ledger : testing::Test, Office {
    Row<Fejek> head(const QString& kind) const { return *books.fejek.find({kind, "0"}); }

    /// Adds the rows to the first journal of the kind and posts all of it.
    void post(const QString& kind, const std::vector<PartnerRow>& rows = {})
    {
        // With no rows given, the journal is posted as it stands, which is how tests repeat a run.
        // The head is looked up again for the posting, not kept from before the rows were stored.
        given(rows, journalTable(*head(kind)));
        EXPECT_TRUE(postPartnerJournal(books, *head(kind)));
    }

    void inChange(const std::function<void(Change&)>& work) { EXPECT_TRUE(context.transact(work)); }

    QStringList postedItems() const { return lines(books.tetel, {"szsz", "tartozik", "eszsz", "kovetel"}); }
    QStringList openItems() const
    {
        return lines(books.folyo, {"ceg", "szlahiv", "fszsz", "tjel", "tartozik", "kovetel"});
    }
    /// One character a row: its flag, or "-".
    QString flags(const QString& journal)
    {
        // Unflagged rows still take a place, so the position in the text tells which row it is:
        // "-K" means the second of two was posted.
        QString all;
        for (const PartnerRow& row : stored<PartnerRow>(journal))
            all += row.konyvelt.isEmpty() ? "-" : row.konyvelt;
        return all;
    }

    // Built from the `context` of a base class, which is complete before any member of `Ledger` is
    // constructed.
    Books books{context};
};

/// 10 000 and its VAT.
inline PartnerRow sale(const QString& voucher, const QString& invoice, const QString& code = "V27")
{
    // `osszeg` includes the VAT: 12700 less 2700 leaves the 10000 that goes to 9113. A test that
    // changes one of these amounts must change the others to match.
    return {.bbizszam = voucher,
            .bizszam = invoice,
            .bizkelt = march3,
            .ekelt = march3 + 8,
            .jogcim = code,
            .bevet = 12'700,
            .osszeg = 12'700,
            .afa = 2700,
            .afajel = "H",
            .fszsz = "9113",
            .aszsz = "4671",
            .vevo = "ALFA",
            .fizmod = "U"};
}

/// 1000 and its VAT.
inline PartnerRow purchase(const QString& voucher, const QString& invoice)
{
    return {.bbizszam = voucher,
            .bizszam = invoice,
            .bizkelt = march3,
            .jogcim = "SSZO",
            .kiad = 1270,
            .osszeg = 1270,
            .afa = 270,
            .afajel = "L",
            .szamlafa = 270,
            .fszsz = "529",
            .aszsz = "4661",
            .szallito = "BETA"};
}

/// Of the customer's invoice "SZ-1".
inline PartnerRow receipt(const QString& voucher, Money amount, const QString& code = "VEVO")
{
    return {.bbizszam = voucher,
            .bizkelt = march3,
            .jogcim = code,
            .bevet = amount,
            .osszeg = amount,
            .fszsz = "311",
            .vevo = "ALFA",
            .szlahiv = "SZ-1"};
}

template <typename R, typename T>
R with(R row, T R::*member, const std::type_identity_t<T>& value)
{
    row.*member = value;
    return row;
}

} // namespace talvoro::test
