/*
 * Drives `CashVoucher` step by step, without a form, and checks how it splits VAT, refuses faults,
 * numbers vouchers and stores its lines. `typed` prepares a voucher of one line whose VAT is still
 * to be split, so a test calls `takeBase` before it saves. Refusals are read from `said()`, and
 * stored records from `cashLines` in record order. Within a test, vouchers share the cash book
 * from `book()`, so one sees what another has saved.
 */
#include "cash_office.h"

#include "rows/history.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CashVouchers = CashOffice;

const Date june{2026, 6, 15};

/// A new voucher of one line on the second code, with that gross amount.
CashVoucher typed(CashBook& book, const QString& secondCode, Money gross)
{
    CashVoucher voucher(book, june);
    voucher.bizszam = "P1";
    voucher.osszeg = gross;
    voucher.takeGross();
    voucher.takeFirstCode(**voucher.codeOf("00"));
    voucher.takeSecondCode(**voucher.codeOf(secondCode), {});
    voucher.line().szoveg = "Anyag";
    return voucher;
}

QString split(const CashVoucher& voucher)
{
    // The last part is the total less the base and VAT of the lines, so 0 means that the voucher
    // adds up.
    const Kbiz& line = voucher.line();
    return QString("%1|%2|%3|%4")
        .arg(line.alap.text(), line.afa.text(), line.afajel, voucher.remainder().text());
}

TEST_F(CashVouchers, TheBaseIsSplitOnlyWhenItWasEmptyOrTyped)
{
    {
        CashVoucher voucher = typed(book(), "20", 12'700);
        voucher.takeBase(false);
        EXPECT_EQ(split(voucher), "10000|2700|L|0");
        // Passing through a finished line takes nothing out a second time.
        voucher.takeBase(false);
        EXPECT_EQ(split(voucher), "10000|2700|L|0");
        // A typed amount is a gross one again.
        voucher.line().alap = 10'000;
        voucher.takeBase(true);
        // The 10,000 typed over the base is gross now: 10,000 / 1.27 gives 7,874 and leaves 2,126
        // of VAT. The total is still 12,700, hence the remainder of 2,700 and the refusal by
        // `check()`.
        EXPECT_EQ(split(voucher), "7874|2126|L|2700");
        EXPECT_EQ(voucher.check()->message, "A sorok összege eltér a totáltól!");
    }
    {
        CashVoucher seventy = typed(book(), "20", 10'000);
        seventy.seventyPercent = true;
        seventy.takeBase(false);
        // Only 70 % of the 10,000 goes onto the line: 7,000 splits into 5,512 and 1,488, and 3,000
        // remains for another line. The mark is cleared once used, so a later split does not
        // reduce the amount again.
        EXPECT_EQ(split(seventy), "5512|1488|L|3000");
        EXPECT_FALSE(seventy.seventyPercent);
    }

    // Amounts may be negative, and a half rounds away from zero.
    CashVoucher credit = typed(book(), "21", -127);
    credit.takeBase(false);
    EXPECT_EQ(split(credit), "-100|-27|L|0");
}

TEST_F(CashVouchers, ALineOnAMovementCodeThatTheTableLacksIsNotStored)
{
    // The box keeps a code that was neither found nor picked; the voucher must not go into the book with it,
    // where no list would count its amount.
    for (const auto& [field, code] : {std::pair{"mnem1", "Q9"}, std::pair{"mnem2", "99"}}) {
        CashVoucher voucher = typed(book(), "20", 12'700);
        // The line is split on a good code first, and the unknown code is then written straight
        // into the field. That leaves the code as the only fault `check()` can find.
        voucher.takeBase(false);
        (field == QString("mnem1") ? voucher.line().mnem1 : voucher.line().mnem2) = code;
        ASSERT_TRUE(voucher.check());
        EXPECT_EQ(voucher.check()->message, "Nincs ilyen jogcímkód!");
        EXPECT_EQ(voucher.check()->field, field);
        EXPECT_FALSE(voucher.save());
        EXPECT_THAT(said(), ElementsAre("Nincs ilyen jogcímkód!"));
        EXPECT_THAT(cashLines({"bizszam"}), IsEmpty());
    }
}

TEST_F(CashVouchers, AnotherSecondCodeSplitsTheLineByItsOwnVat)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"20", "20", "10000|2700|L|0"}, // passing through keeps the line
        {"20", "23", "12095|605|5|0"},  // 5 %, deductible
        {"20", "50", "12700|0||0"},     // wages carry no VAT
        {"10", "14", "12700|0|F|0"},    // a payable 0 %
        {"10", "20", "10000|2700|L|0"}, // a revenue's VAT code is not a cost's
    };
    for (const auto& [first, second, expected] : cases) {
        CashVoucher voucher = typed(book(), first, 12'700);
        voucher.takeBase(false);
        // The second argument is the code the line had before. If it is unchanged, the split
        // stays. Otherwise base and VAT are put together again and split at the new rate: 10,000 +
        // 2,700 at 5 % gives 12,095 and 605.
        voucher.takeSecondCode(**voucher.codeOf(second), first);
        EXPECT_EQ(split(voucher), expected) << first << " > " << second;
    }
    CashVoucher revenue = typed(book(), "10", 12'700);
    EXPECT_THAT(revenue.offeredVatCodes().size(), 4);
}

TEST_F(CashVouchers, ANumberInUseIsRefusedWithAnotherProposed)
{
    enter("B/1", june, {{"01", "19", 500}});
    enter("B", {2026, 6, 10}, {{"01", "19", 500}});
    // A number in use gets "/1" added, or its last part counted up, and the proposal may be in use
    // as well. A free number is taken in capitals, so "b/2" becomes "B/2".
    const std::pair<const char*, const char*> cases[] = {{"B", "B/1"}, {"B/1", "B/2"}, {"b/2", "B/2"}};
    for (const auto& [number, proposed] : cases) {
        CashVoucher voucher = typed(book(), "19", 500);
        voucher.bizszam = number;
        const bool taken = voucher.takeNumber();
        EXPECT_EQ(voucher.bizszam, proposed);
        EXPECT_EQ(taken, QString(number) == "b/2");
    }
    // The date in the message is that of the voucher already holding the number: "B" was entered
    // for 10 June and "B/1" for 15 June.
    EXPECT_THAT(said(), ElementsAre("Van már ilyen bizonylatszám 2026.06.10-re!",
                                    "Van már ilyen bizonylatszám 2026.06.15-re!"));

    // "B/1" is proposed for "B": it is in use too, and the save is refused until the number is free.
    CashVoucher voucher = typed(book(), "19", 500);
    voucher.bizszam = "B/1";
    voucher.takeBase(false);
    EXPECT_FALSE(voucher.takeNumber());
    // The refusal has already put the proposal into `bizszam`, so calling `takeNumber` again
    // accepts it.
    EXPECT_EQ(voucher.bizszam, "B/2");
    EXPECT_TRUE(voucher.takeNumber());
    ASSERT_TRUE(voucher.save());
    // `sorszam` follows the order of saving, not the dates: "B" is dated five days before "B/1"
    // and still comes second.
    EXPECT_THAT(cashLines({"bizszam", "sorszam"}), ElementsAre("B/1|1", "B|2", "B/2|3"));
}

TEST_F(CashVouchers, EachRefusalNamesItsFault)
{
    // Each case spoils one thing on a voucher that would otherwise be saved, since exactly one
    // message is expected. For the zero amount, total and line are cleared together, so that they
    // still agree with each other.
    const std::pair<const char*, std::function<void(CashVoucher&)>> cases[] = {
        {"Nincs bizonylatszám!", [](CashVoucher& v) { v.bizszam.clear(); }},
        {"Nincs bizonylat kelt!", [](CashVoucher& v) { v.kelt = {}; }},
        {"Rossz a dátum éve!",
         [](CashVoucher& v) {
             v.kelt = {2025, 12, 31};
         }},
        {"Nincs jogcímkód!", [](CashVoucher& v) { v.line().mnem2.clear(); }},
        {"Nulla az összeg!", [](CashVoucher& v) { v.osszeg = 0, v.line().alap = v.line().afa = 0; }},
        {"Nincs bizonylatszöveg!", [](CashVoucher& v) { v.line().szoveg.clear(); }},
    };
    for (const auto& [message, spoil] : cases) {
        CashVoucher voucher = typed(book(), "20", 1'270);
        voucher.takeBase(false);
        spoil(voucher);
        EXPECT_FALSE(voucher.save());
        EXPECT_THAT(said(), ElementsAre(message));
    }
    EXPECT_THAT(cashLines({"bizszam"}), IsEmpty());
}

TEST_F(CashVouchers, AChangedVoucherOverwritesItsRecordsInOrder)
{
    enter("P1", june,
          {{"00", "20", 1'270, "Első"}, {"00", "21", 2'540, "Második"}, {"00", "30", 127, "Harmadik"}});
    enter("P2", june, {{"00", "90", 300}});

    {
        CashVoucher fewer(book(), "P1");
        // The total is the gross sum of the stored lines: 1,270 + 2,540 + 127 = 3,937.
        EXPECT_EQ(fewer.osszeg, 3'937);
        EXPECT_EQ(fewer.lines.at(1).rkodn2, "Áru beszerzés 27%");
        EXPECT_EQ(fewer.lines.at(1).folyo_jel, "S");
        // `current` counts from 0, so this is the third and last line. Removing it moves `current`
        // back to the line before.
        fewer.current = 2;
        fewer.removeLine();
        EXPECT_EQ(fewer.current, 1);
        // The total does not follow the removed line by itself. It has to be set to 3,937 - 127 =
        // 3,810, or the save would find a difference.
        fewer.osszeg = 3'810;
        ASSERT_TRUE(fewer.save());
        EXPECT_THAT(cashLines({"bizszam", "szoveg", "sorszam", "al_biz"}),
                    ElementsAre("P1|Első|1|1", "P1|Második|1|2", "P2|Tétel|2|1"));
    }

    {
        CashVoucher more(book(), "P1");
        more.current = 1;
        more.addLine();
        // A new line starts with the text of the line it was added from.
        EXPECT_EQ(more.line().szoveg, "Második");
        more.takeSecondCode(**more.codeOf("90"), {});
        more.line().alap = 190;
        more.osszeg = 4'000;
        more.takeBase(true);
        ASSERT_TRUE(more.save());
        // The two old records are overwritten in place. The added line comes after P2's record,
        // but `sorszam` 1 and `al_biz` 3 still tie it to P1.
        EXPECT_THAT(cashLines({"bizszam", "mnem2", "alap", "sorszam", "al_biz"}),
                    ElementsAre("P1|20|1000|1|1", "P1|21|2000|1|2", "P2|90|300|2|1", "P1|90|190|1|3"));
    }
    // Every save adds a record with the voucher's total at that time: U for a new voucher, M for a
    // changed one.
    EXPECT_THAT(lines(nuse<History>(context), {"bizszam", "osszeg", "jel"}),
                ElementsAre("P1|3937|U", "P2|300|U", "P1|3810|M", "P1|4000|M"));
}

TEST_F(CashVouchers, TheNextNumberFollowsTheSavedOneAndTheDayMustExist)
{
    CashVoucher voucher = typed(book(), "19", 500);
    voucher.bizszam = "PK-0099";
    voucher.countsUp = true;
    voucher.keepsText = true;
    voucher.takeBase(false);
    ASSERT_TRUE(voucher.save());
    // Counting up carries through the digits and keeps their width. After the save the same object
    // holds the next voucher, with the date kept and, because of `keepsText`, the text too.
    EXPECT_EQ(voucher.bizszam, "PK-0100");
    EXPECT_EQ(voucher.line().szoveg, "Anyag");
    EXPECT_EQ(voucher.kelt, june);

    voucher.kelt = {2025, 4, 10};
    voucher.takeDate();
    EXPECT_THAT(said(), ElementsAre("Rossz az év!"));
    voucher.kelt = {2026, 4, 10};
    voucher.day = 31;
    // The day is checked against the month in `kelt`, and `kelt` takes it over only if that month
    // has it: 31 is refused for April, 30 is accepted.
    EXPECT_FALSE(voucher.takeDay());
    voucher.day = 30;
    EXPECT_TRUE(voucher.takeDay());
    EXPECT_EQ(voucher.kelt, Date(2026, 4, 30));
    EXPECT_THAT(said(), ElementsAre("Hibás nap: „31”! A(z) 2026.04. hónap 30 napos."));
}

TEST_F(CashVouchers, TheHistoryKeepsItsNewest1001Records)
{
    std::vector<History> records(1'005);
    for (int index = 0; index < 1'005; ++index)
        records[index].bizszam = QString::number(index + 1);
    given(records);
    {
        // Nothing is saved here; opening the book and a voucher is enough to shorten the history.
        // Of the 1,005 records the four oldest go, so the first one left is number 5.
        CashVoucher voucher(book(), june);
    }
    const std::vector<History> kept = stored<History>();
    ASSERT_EQ(kept.size(), 1'001);
    EXPECT_EQ(kept.front().bizszam, "5");
}

} // namespace
} // namespace talvoro::test
