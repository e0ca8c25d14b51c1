#include "platform/sheet/workbook.h"

#include "platform/desktop/path.h"
#include "platform/value/failure.h"
#include "support/main/temp_folder.h"

#include <random>

namespace talvoro::test {
namespace {

class SavedByLibreOffice : public testing::TestWithParam<const char*> {
protected:
    const QString path = sourcePath("tests/platform/sheet/fixtures/invoices.") + GetParam();
};

INSTANTIATE_TEST_SUITE_P(Workbook, SavedByLibreOffice, testing::Values("xls", "xlsx"));

TEST_P(SavedByLibreOffice, CellsComeWithTheirTypesAndFormulasWithTheirResults)
{
    const std::vector<std::vector<Value>> rows = {
        {"Őri Győző", "Félkövér szó", Value(), "007"},
        {1200, -35, 12.34_m, 0.1235_m, 8'123'456'789, 5},
        {Date(2026, 3, 15), Timestamp{Date(2026, 3, 15), 14 * 3600 + 5 * 60 + 59}},
        {1177.34_m, "Őri Győző úr", Date(2026, 4, 14), "#DIV/0!", Value()},
    };
    const Workbook book(path);
    const Sheet& sheet = book.activeSheet();

    EXPECT_EQ(sheet.name(), "Számlák");
    EXPECT_EQ(sheet.lastRow(), 4);
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < std::ssize(rows[row]); ++column)
            EXPECT_EQ(sheet.cell(row + 1, column + 1), rows[row][column]) << row << ',' << column;
    }
    EXPECT_EQ(book.sheet(2).cell(2, u"c"), Value(12.34_m));
    EXPECT_THROW(book.sheet(3), Failure);
    EXPECT_THROW(book.sheet("Nincs"), Failure);
}

TEST_P(SavedByLibreOffice, LongTextsSurviveTheRecordBoundaries)
{
    const Workbook book(path);
    for (int row = 1; row <= 120; ++row) {
        const QString phrase = row % 3 ? "Árvíztűrő tükörfúrógép." : "Kávé és tea.";
        ASSERT_EQ(book.sheet("SZÖVEGEK").cell(row, 1).text(), QString::number(row) + '.' + phrase.repeated(12));
    }
}

TEST_P(SavedByLibreOffice, ADamagedFileGivesAMessageAndNeverACrash)
{
    const TempFolder folder;
    const QByteArray sound = readFile(path);
    const auto isRefused = [&](const QByteArray& content) {
        writeFile(folder / "rossz.xls", content);
        try {
            Workbook book(folder / "rossz.xls");
            return false;
        } catch (const Failure& failure) {
            return failure.message().contains("rossz.xls munkafüzet");
        }
    };

    for (qsizetype size = 0; size < sound.size() - 512; size += 197)
        EXPECT_TRUE(isRefused(sound.first(size))) << size;

    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        // The structure lies at the two ends of the file, the long texts between.
        QByteArray mutated = sound;
        for (int flaw = 0; flaw < 3; ++flaw)
            mutated[(sound.size() + random() % 12'000 - 8'000) % sound.size()] = char(random());
        refused += isRefused(mutated);
    }
    EXPECT_GT(refused, 0);
}

TEST(Workbook, ReadsTheTerseXlsxOfInvoicingPrograms)
{
    const TempFolder folder;
    outputOfPython(R"(
import sys, zipfile
link = '<Relationships><Relationship Id="a" Type="x/%s" Target="%s"/></Relationships>'
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('_rels/.rels', link % ('officeDocument', 'xl/book.xml'))
    z.writestr('xl/_rels/book.xml.rels', link % ('worksheet', '/xl/lap.xml'))
    z.writestr('xl/book.xml', '<workbook xmlns:r="r"><sheets><sheet name="Lap" r:id="a"/></sheets></workbook>')
    z.writestr('xl/lap.xml', '''<worksheet><sheetData><row><c t="inlineStr"><is><t>a_x000A_b  </t></is></c>
        <c t="d"><v>2026-03-15T00:00:00Z</v></c></row><row><c r="AB2"><v>1.1773016E+15</v></c><c><v>1E-2</v></c></row>
        </sheetData></worksheet>''')
)",
                   {folder / "lista.xls"});

    const Sheet sheet = Workbook(folder / "lista.xls").activeSheet();
    EXPECT_EQ(sheet.cell(1, 1), Value("a\nb"));
    EXPECT_EQ(sheet.cell(1, 2), Value(Date(2026, 3, 15)));
    EXPECT_EQ(sheet.cell(2, u"AB"), Value("1177301600000000"));
    EXPECT_EQ(sheet.cell(2, 29), Value(0.01_m));
    EXPECT_TRUE(sheet.cell(2, u"1").isNull());
}

} // namespace
} // namespace talvoro::test
