/*
 * Tests the forms that edit a person's monthly allowances and deductions as a list, the forms for
 * single items, and the import of cafeteria amounts from a workbook. Each test fills the tables,
 * works the form through the driver, and then compares messages and stored rows. Rows are compared
 * in the order the table yields them, so the expectations also show which records were written
 * anew. Storing a list is all or nothing: a locked or changed record leaves the tables as they
 * were.
 */
#include "pay_office.h"

#include "payroll/rules/cafeteria_import.h"
#include "platform/desktop/path.h"
#include "platform/report/zip_archive.h"
#include "platform/sheet/workbook_writer.h"
#include "support/report/printed.h"

namespace talvoro::test {
namespace {

using testing::ElementsAre;

using Items = PayOffice;

TEST_F(Items, AllowancesAreReplacedWhollyOrNotAtAll)
{
    given<Berpot>({{"001", "03", "01", 100, 100}, {"001", "03", "05", 200}, {"001", "04", "05", 300}});
    ui.open("potlek", {"001", "03"});
    // Makes the first item, code 01, the current one, so that this is the one deleted.
    ui.clickCell(0, 0);
    ui.press("Töröl");
    ui.focus("Kód");
    ui.keys("<Enter>Túlóra 2<Enter>2.5<Enter>");
    ui.fill("Kód", "ZZ");
    ui.fill("Érték", "-4");
    {
        // The lock lasts until the end of this block. The form must keep its entries after the
        // refusal, because the second press stores them without anything being typed again.
        const LockedElsewhere lock(tables.berpot, 2);
        ui.press("Tárol");
        EXPECT_THAT(said(), ElementsAre("Nem sikerült a rekordzárolás!"));
        EXPECT_THAT(rows<Berpot>("ertek"), ElementsAre("100", "200", "300"));
    }
    ui.press("Tárol");
    EXPECT_FALSE(ui.isOpen("potlek"));
    // April's row is untouched and now comes first, as March's items were written anew behind it.
    // The 05 that was not edited is among them, and the deleted 01 is gone.
    EXPECT_THAT(rows<Berpot>("ho jogkod ertek"),
                ElementsAre("04|05|300", "03|05|200", "03|04|2.5", "03|ZZ|-4"));
}

TEST_F(Items, TabGoesFromTheCodeToTheValueAndAnItemWithoutOneIsNotDroppedUnsaid)
{
    ui.open("potlek", {"001", "03"});
    // The list of an empty code given up leaves the code to be typed.
    ui.keys("<Tab>");
    ASSERT_EQ(ui.caption(), "Jövedelmek -ből keresés");
    ui.keys("<Esc>");
    EXPECT_EQ(ui.focused(), "Kód");
    ui.keys("05<Tab>");
    EXPECT_EQ(ui.focused(), "Érték");
    ui.keys("<Shift+Tab>");
    EXPECT_EQ(ui.focused(), "Kód");
    ui.keys("<Tab><Tab>");
    EXPECT_EQ(ui.focused(), "Tárol");

    // The answer has to be waiting before the key that raises the question. No leaves the list
    // open with the cursor in the field that lacks a value.
    user.willAnswer({Answer::No});
    ui.keys("<Enter>");
    EXPECT_THAT(said(), ElementsAre("Érték nélkül nem tárolom ezt a tételt: 05 Jutalom. Tárolhatom a "
                                    "listát nélküle?"));
    EXPECT_TRUE(ui.isOpen("potlek"));
    EXPECT_EQ(ui.focused(), "Érték");
    ui.keys("7<Enter><Alt+T>");
    EXPECT_FALSE(ui.isOpen("potlek"));
    EXPECT_THAT(rows<Berpot>("jogkod ertek"), ElementsAre("05|7"));

    // A deduction takes an amount or a percentage.
    ui.open("blevon", {"001", "03"});
    // No answer is queued this time, and the list closes without the item.
    ui.keys("01<Enter><Alt+T>");
    EXPECT_THAT(said(), ElementsAre("Érték nélkül nem tárolom ezt a tételt: 01 Letiltás, egyéb levonás. "
                                    "Tárolhatom a listát nélküle?"));
    EXPECT_FALSE(ui.isOpen("blevon"));
}

TEST_F(Items, AListStoredElsewhereMeanwhileIsShownAgainAndNotReplaced)
{
    given<Berpot>({{"001", "03", "01", 100}});
    ui.open("potlek", {"001", "03"});
    ui.fill("Kód", "ZZ");
    ui.fill("Érték", "7");
    // Changes the record behind the open form, which still shows 100.
    changeElsewhere(tables.berpot, 1, [](Record& item) { item.set("ertek", 150); });
    ui.press("Tárol");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_THAT(rows<Berpot>("jogkod ertek"), ElementsAre("01|150"));
    ASSERT_TRUE(ui.isOpen("potlek"));
    // The form has loaded the stored list afresh, so the ZZ line typed before is lost and has to
    // be entered again.
    EXPECT_EQ(ui.gridRows().size(), 2) << "the stored item and the empty line";
    EXPECT_THAT(ui.gridRows().value(0).toStdString(), testing::HasSubstr("150"));
    ui.fill("Kód", "ZZ");
    ui.fill("Érték", "7");
    ui.press("Tárol");
    EXPECT_FALSE(ui.isOpen("potlek"));
    EXPECT_THAT(rows<Berpot>("jogkod ertek"), ElementsAre("01|150", "ZZ|7"));

    // A deduction of any month that the list may replace.
    given<Berlev>({{"001", "10", "01", 2}, {"001", "12", "01", 2}});
    ui.open("blevon", {"001", "10"});
    // The second record belongs to December although the form was opened for October. It still
    // blocks storing, because a list of deductions can replace later months as well.
    changeElsewhere(tables.berlev, 2, [](Record& item) { item.set("ertek", 5); });
    ui.press("Tárol");
    EXPECT_THAT(said(), ElementsAre("A rekordot időközben módosították."));
    EXPECT_THAT(rows<Berlev>("ho ertek"), ElementsAre("10|2", "12|5"));
    // The refusal has brought the form up to date, so the same press now succeeds.
    ui.press("Tárol");
    EXPECT_FALSE(ui.isOpen("blevon"));
    EXPECT_THAT(said(), testing::IsEmpty());
}

TEST_F(Items, DeductionsGoIntoTheMonthsTickedOnTheCurrentLine)
{
    given<Berlev>(
        {{"001", "02", "01", 1}, {"001", "10", "01", 2}, {"001", "12", "01", 3}, {"001", "11", "02", 4}});
    ui.open("blevon", {"001", "10"});
    ui.press("Tárol");
    // Storing an unchanged list writes nothing: December keeps its 3 and does not take over
    // October's 2.
    EXPECT_THAT(rows<Berlev>("ertek"), ElementsAre("1", "2", "3", "4"));

    ui.open("blevon", {"001", "10"});
    ui.keys("05<Enter>100<Enter>");
    // Goes back to the line with code 01, whose months decide where the list goes. That code
    // stands in October and December, so both receive the whole list: December's 3 becomes 2 and
    // 05 is added to each. November has only code 02 and is left alone.
    ui.clickCell(0, 0);
    ui.press("Tárol");
    EXPECT_THAT(rows<Berlev>("ho levkod ertek szaz"),
                ElementsAre("02|01|1|0", "11|02|4|0", "10|01|2|0", "10|05|0|100", "12|01|2|0", "12|05|0|100"));

    ui.open("blevon", {"001", "10"});
    ui.press("Mind");
    ui.press("Tárol");
    // October, November and December get two items each, and November's former 02 is replaced.
    // February lies before the month opened and keeps its single row.
    EXPECT_THAT(rows<Berlev>("ho"), ElementsAre("02", "10", "10", "11", "11", "12", "12"));
}

TEST_F(Items, SingleItemsGetTwoDigitMonthsAndNoRepeatedKey)
{
    ui.open("berlev", {"berlev", "001"});
    ui.keys("<Ins>7<Enter>01<Enter>900<PgDown><Esc>");
    EXPECT_THAT(rows<Berlev>("szekod ho ertek"), ElementsAre("001|07|900"));

    given<CafetSzeh>({{"001", "02", "01", 1}, {"001", "03", "01", 2}});
    ui.open("cafet_szeh", {"", "001", "03"});
    EXPECT_EQ(ui.value("Összeg"), "2");
    // Month 2 is meant as "02", where this person already has code 01, so the record is refused
    // with one message. Month 4 is free and is stored as "04".
    ui.keys("<Ins>01<Enter>001<Enter>2<Enter>5<PgDown>");
    EXPECT_EQ(said().size(), 1);
    ui.fill("Hónap", "4");
    ui.keys("<PgDown>");
    EXPECT_THAT(rows<CafetSzeh>("ho osszeg"), ElementsAre("02|1", "03|2", "04|5"));
    EXPECT_THAT(printedText(context, {"cafet_szeh", {tables.cafet_szeh}}), Prints("001 04 01 5 0 0"));
    EXPECT_THAT(printedText(context, {"berlev", {tables.berlev}}), Prints("001 07 01 900"));
}

struct CafeteriaImport : PayOffice {
    CafeteriaImport() { given<Cafet>({{"10", "Bérlet", "D"}, {"11", "Mozi", "E"}}); }

    // Uses the folder of the base class, which exists by the time members are initialised.
    QString path = joinPath(folder.path(), "cafeteria.xls");
};

TEST_F(CafeteriaImport, AddsWhatIsMissingAndReportsTheRest)
{
    WorkbookWriter book;
    // Six heading rows, so the data begins in row 7. The columns D and E belong to the codes 10
    // and 11 set up in the fixture.
    for (int row = 1; row < 7; ++row)
        book.addRow({"fejléc"});
    book.addRow({{}, {}, "8222222222", 1, 1}); // has a leaving date
    book.addRow({{}, {}, 8'123'456'789, "sok", 700});
    // The 700 from row 8 is already stored for this person, month and code, so the 800 must not
    // replace it. The 0 creates no record.
    book.addRow({{}, {}, "8123456789", 0, 800});
    book.addRow({"vége"});
    // Stands below the closing row, so its 900 must not be imported; no row with code 10 is
    // expected.
    book.addRow({{}, {}, "8123456789", 900});
    book.save(path);

    ui.open("caf_imp");
    ui.willChooseFile(path);
    ui.keys("<Enter><Enter><Enter><Enter>");
    EXPECT_THAT(said(), ElementsAre("8222222222 adószám szám nem azonosítható",
                                    "Hibás összeg: 8. sor, D oszlop", "Kész!"));
    EXPECT_THAT(rows<CafetSzeh>("szekod ho cafet_kod osszeg"), ElementsAre("001|03|11|700"));

    // Sheet 2 does not exist in this workbook. The last argument is the month.
    EXPECT_FALSE(importCafeteria(context, path, 2, 4));
    // Cutting the file to 600 bytes leaves a workbook that cannot be read. Neither failure may add
    // a record, so the count stays at one.
    writeFile(path, readFile(path).left(600));
    EXPECT_FALSE(importCafeteria(context, path, 1, 4));
    // Each says which file it was and why.
    const QStringList told = said();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], "Nem olvasható a munkafüzet!\nA munkafüzetben nincs 2. munkalap!");
    EXPECT_TRUE(told[1].startsWith("Nem olvasható a munkafüzet!\nNem olvasható a(z) " + path))
        << told[1].toStdString();
    EXPECT_EQ(stored<CafetSzeh>().size(), 1);
}

TEST_F(CafeteriaImport, TakesTheStoredValueOfAnXlsxFormula)
{
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto relation = [&](const char* type, const char* target) -> QByteArray {
        return "<Relationships><Relationship Id='r1' Type='" + relations + '/' + type + "' Target='" + target
               + "'/></Relationships>";
    };
    // The smallest package needed here: the relations lead from the root to the workbook and on to
    // its sheet. Adding the x turns the path into cafeteria.xlsx, and the import below uses the
    // changed path. The sheet starts at row 7, with no heading rows before it.
    writeFile(
        path += 'x',
        zipArchive({{"_rels/.rels", relation("officeDocument", "xl/workbook.xml")},
                    {"xl/_rels/workbook.xml.rels", relation("worksheet", "sheet.xml")},
                    {"xl/workbook.xml", "<workbook xmlns:r='" + relations
                                            + "'><sheets><sheet name='A' r:id='r1'/></sheets></workbook>"},
                    {"xl/sheet.xml", "<worksheet><sheetData><row r='7'><c r='C7'><v>8123456789</v></c>"
                                     "<c r='D7'><f>2*6</f><v>12</v></c></row></sheetData></worksheet>"}}));
    EXPECT_TRUE(importCafeteria(context, path, 1, 12));
    // The 12 at the end is the value stored beside the formula 2*6, and the 12 in front is the
    // month.
    EXPECT_THAT(rows<CafetSzeh>("ho cafet_kod osszeg"), ElementsAre("12|10|12"));
}

} // namespace
} // namespace talvoro::test
