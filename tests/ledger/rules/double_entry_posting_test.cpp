/*
 * Posts rows of a double-entry journal and checks the ledger rows, the open items and the flags
 * left on the journal. postRows stores the rows, posts them within one change and passes on
 * whether all were posted; the tests then read the shared books.
 */
#include "ledger/rules/double_entry_posting.h"
#include "ledger/rules/sample_books.h"

namespace talvoro::test {
namespace {

struct DoubleEntryPosting : Ledger {
    bool postRows(const QString& journal, const std::vector<Xtetel>& rows)
    {
        bool allPosted = false;
        const auto table = given(rows, journal);
        inChange([&](Change& change) { allPosted = postDoubleEntryJournal(books, change, table); });
        return allPosted;
    }
};

Xtetel entry(const char* debit, const char* credit, const char* customer = "", const char* supplier = "")
{
    // Debit 1 and credit 2 differ, so an open item shows which side of the row it came from.
    return {.bizkelt = march3,
            .szsz = debit,
            .tartozik = 1,
            .eszsz = credit,
            .kovetel = 2,
            .vevo = customer,
            .szallito = supplier};
}

TEST_F(DoubleEntryPosting, TheItemFollowsThePartnersAccount)
{
    postRows("xtetel",
             {entry("311", "912", "V"), entry("384", "311", "V"), entry("454", "384", "V", "S"),
              entry("454", "311", "V", "S"), entry("529", "454", "", "S"), entry("529", "384", "V", "S")});
    // Five items from six rows: the fourth, 454 against 311 with both partners, gives the
    // customer's item alone, and the last, which touches neither partner account, gives none.
    EXPECT_THAT(openItems(),
                ElementsAre("V||311|T|1|0", "V||311|K|0|2", "S||454|T|1|0", "V||311|K|0|2", "S||454|K|0|2"));
}

TEST_F(DoubleEntryPosting, AnUnknownAccountStopsOnlyItsRow)
{
    EXPECT_FALSE(postRows(
        "xtetel", {entry("311", "999", "V"), with(entry("384", ""), &Xtetel::ki, "07"), entry("", "381")}));
    EXPECT_THAT(said(), ElementsAre("Nincs ilyen számlaszám:999"));
    EXPECT_EQ(flags("xtetel"), "-KK");
    // A ki that the row brings, 07, is kept; an empty one becomes 01.
    EXPECT_THAT(lines(books.tetel, {"ki", "mikor"}), ElementsAre("07|2026.06.15 10:00", "01|2026.06.15 10:00"));
    EXPECT_THAT(openItems(), IsEmpty());
}

TEST_F(DoubleEntryPosting, CorrectionsAndOpeningRowsReachTheCurrentAccount)
{
    const Xtetel row = with(entry("491", "454", "", "S"), &Xtetel::szlahiv, "12345678901234567890");
    postRows("ftetel0", {with(row, &Xtetel::naplo, "F0")});
    postRows("ntetel", {row});
    // The ledger row keeps the first 16 of the 20 characters, the current account all of them.
    EXPECT_THAT(lines(books.tetel, {"szlahiv"}), ElementsAre("1234567890123456"));
    EXPECT_THAT(lines(books.folyo, {"naplo", "szlahiv", "fizhat"}),
                ElementsAre("F0|12345678901234567890|", "N0|12345678901234567890|2026.03.03"));
}

} // namespace
} // namespace talvoro::test
