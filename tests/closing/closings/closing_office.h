/*
 * Sets up an office with the ledger and closing entries for tests of the closing. Tests put
 * vouchers into it, which are posted at once, close a month directly by the rules, and read tables
 * back as lines of text. Posting takes its own message away with `said()`, so a test then sees
 * only what is said later.
 */
#pragma once

#include "closing/forms/entries.h"
#include "closing/rules/closing.h"
#include "ledger/forms/entries.h"
#include "rows/xtetel.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

using testing::ElementsAre;
using testing::IsEmpty;

struct ClosingOffice : testing::Test, Office {
    ClosingOffice() : Office({addLedgerEntries, addClosingEntries}) {}

    /// Posts a general voucher of one row, on 10 March.
    void book(const QString& debit, const QString& credit, Money amount, const QString& customer = {})
    {
        given<Xtetel>({{.bbizszam = "X" + context.shortYear() + "-9" + zeroPadded(++vouchers, 4),
                        .bizkelt = Date(context.year(), 3, 10),
                        .naplo = "X0",
                        .szsz = debit,
                        .tartozik = amount,
                        .eszsz = credit,
                        .kovetel = amount,
                        .vevo = customer,
                        .szlahiv = "1"}});
        postAll();
    }

    /// A profit of 1 700 000, an overdrawn bank account and an overpaid tax.
    void bookYear()
    {
        // Income of 5 000 000 less costs of 1 200 000 and 2 100 000 makes the profit; 384 is only
        // ever credited here.
        book("381", "411", 3'000'000);
        book("311", "9113", 5'000'000, "A");
        book("381", "311", 2'000'000, "A");
        book("511", "454", 1'200'000);
        book("541", "384", 2'100'000);
        book("461", "381", 100'000);
    }

    void postAll()
    {
        context.run("ujra");
        EXPECT_EQ(said().size(), 1);
    }

    bool close(int month)
    {
        ClosingTables tables{context};
        return closeMonth(tables, month, Pairing::Wanted);
    }

    /// `fields` as in "szsz tartozik".
    QStringList rowsOf(const QString& table, const QString& fields)
    {
        return lines(nuse(context, *context.dictionary.describing(table), table), fields.split(u' '));
    }

    QStringList cards() { return rowsOf("karton", "szszam idoszak tartozik kovetel"); }

    // Counts through one test: the first voucher of 2026 is X26-90001, the next X26-90002.
    int vouchers = 0;
};

} // namespace talvoro::test
