/*
 * Enters one small set of vouchers and checks the cash book's lists and the VAT return against
 * figures worked out by hand. The fixture saves the vouchers through `enter`, and `run` passes a
 * list number and a date range to `naplofok`. The tests then look at the last print for rows,
 * totals and values, at `said()` for messages, and at the XML file through `readReturn`. The last
 * test reaches the same lists through the dialog, so it covers the way from the menu name to the
 * layout.
 */
#include "cash_office.h"

#include "cashbook/rules/cash_lists.h"
#include "platform/desktop/path.h"
#include "rows/bankok.h"
#include "support/report/printed.h"

#include <QXmlStreamReader>

namespace talvoro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The text of each field by its code.
std::map<QString, QString> readReturn(const QString& path)
{
    std::map<QString, QString> values;
    QXmlStreamReader reader(readFile(path));
    QString code;
    while (!reader.atEnd()) {
        // A start element other than `mezo` clears the code, so its text is dropped. The code
        // stays set after a field closes, which is why whitespace between elements must be
        // skipped. Text that arrives in several pieces is joined by `+=`.
        if (reader.readNext() == QXmlStreamReader::StartElement)
            code = reader.name() == u"mezo" ? reader.attributes().value("eazon").toString() : QString();
        else if (reader.isCharacters() && !reader.isWhitespace() && !code.isEmpty())
            values[code] += reader.text();
    }
    // The reader is also at its end after an error, so without this check a broken file would pass
    // for a short one.
    EXPECT_FALSE(reader.hasError());
    return values;
}

/// March, worked out by hand: a sale of 12,700 with 27 %; a purchase of 12,700 at 27 % and 1,050 at 5 %; a
/// voucher that both takes 500 in and pays 200 out.
class CashLists : public CashOffice {
protected:
    CashLists()
    {
        qputenv("HOME", context.programpath.toUtf8());
        enter("V1", {2026, 3, 2}, {{"01", "10", 12'700, "Eladás", "VEVO1"}});
        // 12,700 splits into 10,000 and 2,700, and 1,050 into 1,000 and 50, so the voucher's total
        // is 13,750.
        enter("V2", {2026, 3, 5},
              {{"00", "20", 12'700, "Anyag", "SZALL01"}, {"00", "23", 1'050, "Áru", "SZALL01"}});
        enter("V3", {2026, 3, 10}, {{"01", "19", 500, "Bérleti díj"}, {"00", "90", 200, "Posta"}});
        // Lies outside the default March range. It serves the filter test and the month without
        // VAT.
        enter("V4", {2026, 4, 1}, {{"02", "60", 1'000, "Befizetés"}});
    }

    bool run(int list, Date kelt1 = {2026, 3, 1}, Date kelt2 = {2026, 3, 31}, const QString& filter = {})
    {
        // The last argument is true for list 1 alone; the tests expect the "Nyomtatva" line on
        // that list and not on list 2.
        return naplofok(context, {list, kelt1, kelt2, filter, true, list == 1});
    }
};

TEST_F(CashLists, TheVoucherListPutsEachLineAgainstItsMoney)
{
    ASSERT_TRUE(run(1));
    // The first line of a voucher carries its number and its total in `kovetel`; further lines
    // have 0 in both. V3 adds up to 500 + 200 = 700, whichever way the money goes.
    EXPECT_THAT(printedLines({"sorszam", "bizszam", "mnem1", "tartozik", "kovetel"}),
                ElementsAre("1|V1|01|12700|12700", "2|V2|00|12700|13750", "0|V2|00|1050|0", "3|V3|01|500|700",
                            "0|V3|00|200|0"));
    EXPECT_THAT(lastPrint(), Prints("Összesen 27 150 27 150"));
    EXPECT_THAT(lastPrint(), Prints("Nyomtatva: 2026.06.15"));

    // A first code without a column moves no money.
    given<Kkod>({{.mnem = "09", .jelentes = "Átvezetés", .afakod = "0", .partner = "N"}});
    enter("V5", {2026, 3, 20}, {{"09", "19", 400}});
    ASSERT_TRUE(run(1, {2026, 3, 20}, {2026, 3, 20}));
    EXPECT_THAT(printedLines({"sorszam", "bizszam", "tartozik", "kovetel"}), ElementsAre("1|V5|0|0"));

    // A filter keeps the lines of which either code begins with it.
    ASSERT_TRUE(run(1, {2026, 1, 1}, {2026, 12, 31}, "6"));
    // Only V4 has a code beginning with 6, its second code 60. Numbering counts the listed
    // vouchers, so it gets 1.
    EXPECT_THAT(printedLines({"sorszam", "bizszam", "tartozik", "kovetel"}), ElementsAre("1|V4|1000|1000"));
}

TEST_F(CashLists, TheCodeTotalsCountEachLineUnderBothCodes)
{
    ASSERT_TRUE(run(2));
    // First codes sum gross amounts with no VAT: 00 has 12,700 + 1,050 + 200 = 13,950. Second
    // codes show the split amounts.
    EXPECT_THAT(printedLines({"rovrov", "mnem", "alap", "afa", "osszesen"}),
                ElementsAre("Pénztár ki|00|13950|0|13950", "Pénztár be|01|13200|0|13200",
                            "Értékesítés|10|10000|2700|12700", "Egyéb bev.|19|500|0|500",
                            "Anyag|20|10000|2700|12700", "Áru|23|1000|50|1050", "Egyéb kiad.|90|200|0|200"));
    EXPECT_THAT(lastPrint(), testing::Not(Prints("Nyomtatva")));
}

TEST_F(CashLists, TheVatListAndTheReturnAgree)
{
    ASSERT_TRUE(run(3));
    EXPECT_THAT(
        printedLines({"irany", "afajel", "sor", "bbizszam", "bizszam", "alap", "afa"}),
        ElementsAre("F|H|07|    1|V1|10000|2700", "L|5|64|    2|V2|1000|50", "L|L|66|    2|V2|10000|2700"));
    const std::map<QString, Value>& values = printed.back().data.values;
    // The summary is in rounded thousands: a VAT of 2,700 gives 3, and the deductible base of
    // 10,000 + 1,000 gives 11.
    EXPECT_EQ(values.at("alapf"), Value(Money(10)));
    EXPECT_EQ(values.at("afaf"), Value(Money(3)));
    EXPECT_EQ(values.at("alapl"), Value(Money(11)));
    EXPECT_EQ(values.at("afal"), Value(Money(3)));

    given<Bankok>({{"11700000", "OTP Bank"}});
    // No folder can exist below `/dev/null`, so the file is expected in the program folder, where
    // the fixture points HOME.
    setLocalParameter("ADATC", "/dev/null/sehol");
    ASSERT_TRUE(run(4));
    const QString path = joinPath(context.programpath, "MintaKft_2665_0303.xml");
    ASSERT_THAT(said(), ElementsAre(path + " kész!"));
    const auto fields = readReturn(path);
    const std::pair<const char*, const char*> expected[] = {
        {"0B0001C0007BA", "10"}, {"0B0001C0007CA", "3"},     {"0C0001C0064BA", "1"},
        {"0C0001C0066BA", "10"}, {"0C0001C0066CA", "3"},     {"0F0001D0105BA", "1"},
        {"0F0001D0105CA", "2"},  {"0F0001D0105DA", "11000"}, {"0F0001D0105EA", "2750"},
    };
    for (const auto& [code, value] : expected)
        EXPECT_EQ(fields.contains(code) ? fields.at(code) : "-", value) << code;
    // The 50 of VAT at 5 % rounds to 0 thousands, and the field is left out instead of being
    // written as 0.
    EXPECT_FALSE(fields.contains("0C0001C0064CA"));

    // April has no VAT. The return's summary finds nothing, and the return says so and writes no file.
    EXPECT_FALSE(run(3, {2026, 4, 1}, {2026, 4, 30}));
    // `said()` hands over only the messages since its last call, so the two that follow both come
    // from the return.
    EXPECT_THAT(said(), ElementsAre("Nincs találat!"));
    EXPECT_FALSE(run(4, {2026, 4, 1}, {2026, 4, 30}));
    EXPECT_THAT(said(), ElementsAre("Nincs találat!", "Nincs ÁFA!"));
    EXPECT_FALSE(fileExists(joinPath(context.programpath, "MintaKft_2665_0404.xml")));
}

TEST_F(CashLists, TheListDialogReachesTheCashBookByName)
{
    Driver ui(*this);
    for (const auto& [kind, layout] :
         {std::pair("Y1", "nap_bizlist"), {"Y2", "nap_kodlist"}, {"Y3", "afa_tet"}}) {
        ui.open("nlista", {kind});
        if (QString(kind) == "Y3") {
            ui.fill("Időszak", "03");
            ui.fill("-", "03");
        }
        ui.press("Mehet");
        ASSERT_FALSE(printed.empty()) << kind;
        // `printed` keeps the earlier prints of this loop, so the layout of the last one shows
        // that this kind printed anew.
        EXPECT_EQ(printed.back().layout, layout);
        ui.keys("<Esc>");
    }
    given<Bankok>({{"11700000", "OTP Bank"}});
    setLocalParameter("ADATC", "/dev/null/sehol");
    ui.open("nlista", {"Y3"});
    ui.fill("Időszak", "03");
    ui.fill("-", "03");
    ui.press("XML állomány  az ÁNYK-nak");
    EXPECT_THAT(said(), ElementsAre(joinPath(context.programpath, "MintaKft_2665_0303.xml") + " kész!"));
}

} // namespace
} // namespace talvoro::test
