/*
 * Sets up a firm's books for tests and reads tables back as text, one string a record. The
 * constructor fills customers, a supplier and open items anew for each test, since gtest builds a
 * fresh fixture every time. A test then works on a form and compares what `rowsOf` and `ownItems`
 * find.
 */
#pragma once

#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_journal.h"
#include "partners/forms/entries.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

using testing::ElementsAre;
using testing::IsEmpty;

inline const Date june{2026, 6, 15};
inline const QString longReference = "SZLA-2026/000000000012345";

/// A firm that is the customer "A" and the supplier "ACEL001", with an open invoice on each side.
struct EntryOffice : testing::Test, Office {
    EntryOffice() : Office({addLedgerEntries, addPartnersEntries})
    {
        given<Vevo>(
            {{.vkod = "A", .vneve = "Acél Zrt.", .rneve = "Acél"}, {.vkod = "AB", .vneve = "Ablak Bt."}});
        // `vkod` is what ties this supplier to the customer "A" as one firm.
        given<Szallito>({{.szkod = "ACEL001", .szneve = "Acél Zrt.", .vkod = "A"}});
        given<Folyo>({sale("A", longReference, 1270),
                      sale("AB", "V2", 50),
                      {.ceg = "ACEL001",
                       .szlahiv = "S1",
                       .bbizszam = "S26-000001",
                       .naplo = "S0",
                       .kelt = june,
                       .fizhat = june,
                       .fszsz = "454",
                       .tjel = "K",
                       .kovetel = 2000}});
    }

    static Folyo sale(const QString& customer, const QString& invoice, Money gross)
    {
        return {.ceg = customer,
                .szlahiv = invoice,
                .bbizszam = "V26-000001",
                .naplo = "V0",
                .kelt = june,
                .fizhat = june,
                .fszsz = "311",
                .tjel = "T",
                .tartozik = gross};
    }

    // One amount serves both sides, so the row balances by itself: `row("X1", "384", "311", 50)`
    // debits 384 and credits 311 with 50, under `bizszam` "KX1".
    static Xtetel row(const QString& number, const QString& debit, const QString& credit, Money amount)
    {
        return {.bbizszam = number,
                .bizszam = "K" + number,
                .bizkelt = june,
                .naplo = "X0",
                .szsz = debit,
                .tartozik = amount,
                .eszsz = credit,
                .kovetel = amount};
    }

    /// `fields` as in "szsz tartozik".
    QStringList rowsOf(const QString& table, const QString& fields)
    {
        return lines(nuse(context, *context.dictionary.describing(table), table), fields.split(u' '));
    }

    /// The current-account items that double-entry vouchers have written.
    QStringList ownItems(const QString& fields)
    {
        // `fizmod` is read in front only to pick the rows: "X|A|50" passes the filter and comes
        // back as "A|50". The constructor's items have no `fizmod` and drop out.
        return rowsOf("folyo", "fizmod " + fields).filter("X|").replaceInStrings("X|", "");
    }
};

} // namespace talvoro::test
