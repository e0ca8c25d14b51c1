/*
 * Runs the rules that fill and read a client's master tables against new books: voucher numbers,
 * periods, VAT return rows, the starting chart with its codes, and the 2012 VAT change. The tests
 * compare stored rows, returned values and the messages the user was given. Steps that add rows
 * are run twice, because a repeat must leave the tables as the first run did.
 */
#include "ledger/rules/periods.h"
#include "ledger/rules/sample_books.h"
#include "ledger/rules/vat_codes.h"
#include "ledger/rules/voucher_numbers.h"
#include "rows/afa65.h"
#include "rows/afak.h"

namespace talvoro::test {
namespace {

TEST_F(Ledger, NumbersFollowTheKindUntilTheyNoLongerFit)
{
    using enum Series;
    // The number is the counter plus one, so 2 gives 000003. A cash payment counts on `kbizsor`,
    // here 11, and gives 00012. In the last two cases the next number no longer fits and the
    // preview is empty.
    const std::tuple<const char*, int, Series, const char*> cases[] = {
        {"B", 2, Main, "B26-000003"}, {"P", 0, Main, "PB26-00001"},    {"P", 0, CashPayment, "PK26-00012"},
        {"X", 4, Main, "X26-00005"},  {"X", 9999, Main, "X26-010000"}, {"S", 6, Short, "S26-00007"},
        {"P", 9999, Main, ""},        {"V", 99'999, Main, ""}};
    for (const auto& [kind, counter, series, number] : cases)
        EXPECT_EQ(previewVoucherNumber(context, {.naplo = kind, .bkod = "0", .bbizsor = counter, .kbizsor = 11},
                                       series),
                  number);

    const Row<Fejek> cash = head("P");
    // One step below the limit: the first issue takes 9999, the second is refused and its change
    // fails. `bbizsor` stays 0 because the two series of this journal count apart.
    inChange([&](Change& change) { change.update(cash, [](Fejek& full) { full.kbizsor = 9998; }); });
    const auto issue = [&](Change& change) { issueVoucherNumber(context, change, cash, CashPayment); };
    EXPECT_TRUE(context.transact(issue));
    EXPECT_FALSE(context.transact(issue));
    EXPECT_THAT(said(), ElementsAre("Betelt a napló sorszáma!"));
    EXPECT_EQ(head("P")->bbizsor, 0);
}

TEST_F(Ledger, AYearGetsItsPeriodsAndReturnRowsOnce)
{
    for (int choice = 0; choice < 2; ++choice) {
        providePeriods(context);
        provideVatReturnRows(context);
    }
    const auto idoszak = nuse<Idoszak>(context);
    EXPECT_EQ(idoszak.recordCount(), 14);
    // The fourteen periods are numbered 0 to 13. The first of January falls in 0, not in 1, and a
    // date in the following year falls in 13.
    for (const auto& [date, period] :
         {std::pair{Date(2026, 1, 1), 0}, {Date(2026, 2, 28), 2}, {Date(2027, 5, 31), 13}})
        EXPECT_EQ(periodOf(idoszak, date).value()->honap, period);

    const auto returnRows = nuse<Afa65>(context, "afa65_26");
    for (const Afak& code : stored<Afak>())
        EXPECT_TRUE(code.sor.isEmpty() || returnRows.findOrBlank(code.sor).irany == code.irany)
            << code.kod.toStdString();
}

TEST_F(Ledger, StarterRowsAgreeWithTheChart)
{
    const auto isUsable = [&](const QString& account) {
        return account.isEmpty() || books.sztukor.findOrBlank(account).gyujto_jel == "K";
    };
    Sztukor previous;
    for (const Sztukor& account : books.sztukor.rows(Sztukor::by::kód).values()) {
        SCOPED_TRACE(account.szszam.toStdString());
        // Depends on the rows coming in key order: an account marked K must not be followed
        // directly by a longer number, so 3111 right after a K account 311 fails.
        EXPECT_FALSE(previous.gyujto_jel == "K" && account.szszam.size() > previous.szszam.size());
        // Tested in both directions: 52 must close to an account in 8, while 5 and 529 must not.
        EXPECT_EQ(account.zaro_szsz.startsWith(u'8'),
                  account.szszam.size() == 2 && account.szszam.startsWith(u'5'));
        EXPECT_TRUE(isUsable(account.zaro_szsz));
        previous = account;
    }
    for (const Jogcim& code : stored<Jogcim>())
        EXPECT_TRUE(isUsable(code.eszsz) && isUsable(code.aszsz) && nuse<Afak>(context).contains(code.afa_jel))
            << code.jogcim.toStdString();
    for (const JournalKind& kind : journalKinds()) {
        const Fejek first = *head(QChar(kind.letter));
        EXPECT_EQ(faultOfNewHead(first), "");
        EXPECT_TRUE(isUsable(first.fszsz) && tableExists<Xtetel>(context, journalTable(first)));
    }
}

TEST_F(Ledger, TheRateChangeOf2012AddsItsCodesAndMovesThePostingCodes)
{
    EXPECT_FALSE(context.attempt([&] { afa27(context); }));
    EXPECT_THAT(said(), ElementsAre("Csak 2012 szabad átírni!"));

    changeYear(2012);
    inChange([&](Change& change) { change.remove(nuse<Afak>(context).rows()); });
    given<Afak>({{.kod = "5", .szaz = 25, .irany = "F"}, {.kod = "3", .szaz = 25, .irany = "L"}});
    const auto vatOf = [&](const char* code) { return nuse<Jogcim>(context).findOrBlank(code).afa_jel; };

    user.willAnswer({Answer::No});
    afa27(context);
    EXPECT_EQ(stored<Afak>().size(), 2);

    // After the refusal above, the first call adds the two 27 percent codes and the second adds
    // nothing, so four rows remain.
    afa27(context);
    afa27(context);
    EXPECT_THAT(lines(nuse<Afak>(context), {"kod", "szaz", "irany"}),
                ElementsAre("5|25|F", "3|25|L", "6|27|F", "7|27|L"));
    EXPECT_EQ(vatOf("S05") + vatOf("V05") + vatOf("V18"), "672");
}

} // namespace
} // namespace talvoro::test
