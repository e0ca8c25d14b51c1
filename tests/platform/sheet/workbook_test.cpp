/*
 * Reads .xls and .xlsx workbooks and checks the values and types of their cells, and the messages
 * for files that are refused. The parameterised tests run on one fixture of each format with the
 * same expectations. The others make their own input: .xls records put together field by field and
 * wrapped in a compound file, or an .xlsx zipped by a Python script. Cells and sheets are asked
 * for by numbers from 1, while the tables of expected values count from 0, hence the + 1 in the
 * loops.
 */
#include "platform/sheet/workbook.h"

#include "platform/desktop/path.h"
#include "platform/sheet/compound_file.h"
#include "platform/sheet/xls_records.h"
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
    // One table serves both formats. The text 007 keeps its zeros, 8'123'456'789 is more than 32
    // bits hold, a formula that failed gives its error as a text, and Value() stands for an empty
    // cell.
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
    // A column can be given by its letter as well, in lower case too: c is the third.
    EXPECT_EQ(book.sheet(2).cell(2, u"c"), Value(12.34_m));
    EXPECT_THROW(book.sheet(3), Failure);
    EXPECT_THROW(book.sheet("Nincs"), Failure);
}

TEST_P(SavedByLibreOffice, LongTextsSurviveTheRecordBoundaries)
{
    const Workbook book(path);
    for (int row = 1; row <= 120; ++row) {
        // The letters of the tea phrase fit in Latin-1, while ű and ő don't, so the .xls has texts
        // of one byte a character among texts of two. Repeated twelve times, the longer phrase
        // makes 276 characters.
        const QString phrase = row % 3 ? "Árvíztűrő tükörfúrógép." : "Kávé és tea.";
        ASSERT_EQ(book.sheet("SZÖVEGEK").cell(row, 1).text(), QString::number(row) + '.' + phrase.repeated(12));
    }
}

TEST_P(SavedByLibreOffice, ADamagedFileGivesAMessageAndNeverACrash)
{
    const TempFolder folder;
    const QByteArray sound = readFile(path);
    // True only for a Failure whose message names the file. Any other exception passes through and
    // fails the test.
    const auto isRefused = [&](const QByteArray& content) {
        writeFile(folder / "rossz.xls", content);
        try {
            Workbook book(folder / "rossz.xls");
            return false;
        } catch (const Failure& failure) {
            return failure.message().contains("rossz.xls munkafüzet");
        }
    };

    // Cuts the file at every 197th length, starting with an empty one. A refusal is demanded only
    // where more than 512 bytes are missing.
    for (qsizetype size = 0; size < sound.size() - 512; size += 197)
        EXPECT_TRUE(isRefused(sound.first(size))) << size;

    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        // The structure lies at the two ends of the file, the long texts between.
        QByteArray mutated = sound;
        // The sum runs from 8'000 bytes before the end to 3'999 past it, and the modulo wraps the
        // excess to the start: a remainder of 0 hits the last 8'000 bytes, one of 8'000 hits byte
        // 0. Shorter files than 8'000 bytes would take the sum below zero.
        for (int flaw = 0; flaw < 3; ++flaw)
            mutated[(sound.size() + random() % 12'000 - 8'000) % sound.size()] = char(random());
        // A flaw may fall where it does no harm, so a single copy may open; the loop demands only
        // that nothing but a Failure comes out.
        refused += isRefused(mutated);
    }
    EXPECT_GT(refused, 0);
}

/// An .xls file of one sheet whose first column holds these packed numbers, as spreadsheet programs keep small
/// integers and amounts in cents: thirty bits, the second lowest telling an integer from a double's upper end,
/// the lowest asking for hundredths.
QByteArray packedNumbers(const std::vector<std::uint32_t>& numbers)
{
    using namespace xls;
    const auto begin = [](int part) {
        return Bytes().record(Kind::Begin, Bytes().word(version).word(part).dword(0).dword(0).dword(0));
    };
    const auto sheetAt = [](qsizetype offset) {
        return Bytes().record(Kind::SheetName, Bytes().dword(offset).word(0).byte(3).characters(u"Lap"));
    };
    const Bytes end = Bytes().record(Kind::End, {});
    Bytes sheet = begin(0x10);
    for (int row = 0; row < std::ssize(numbers); ++row)
        sheet.record(Kind::PackedNumber, Bytes().word(row).word(0).word(0).dword(numbers[row]));
    sheet.append(end);
    Bytes book = begin(0x05);
    // The SheetName record holds the offset where the sheet begins, which depends on that record's
    // own length. A trial record with offset 0 gives the length, as the offset takes four bytes
    // whatever its value. The sheet then starts after the first record, this one and the end
    // record.
    book.append(sheetAt(book.size() + sheetAt(0).size() + end.size())).append(end).append(sheet);
    return xls::compoundFileOf(book.data());
}

TEST(Workbook, PackedNumbersAreReadToTheCentWithoutFloatingPoint)
{
    constexpr std::uint32_t integer = 2, hundredths = 1;
    // Moves the number above the two flag bits: 7 becomes 7 << 2 | 2 = 30, and 31 with the
    // hundredths flag, which reads as 0.07. The cast to unsigned keeps the bits of a negative
    // number.
    const auto whole = [](std::int32_t number) { return std::uint32_t(number) << 2 | integer; };
    // Without the integer flag the value is the upper half of a double whose lower half is zero:
    // 0x3FF4'0000 is 1.25, and 0x401C'0000 is 7, which the hundredths flag turns into 0.07.
    const std::vector<std::pair<std::uint32_t, Value>> cases{
        {whole(1234), 1234},
        {whole(-35), -35},
        {whole(7) | hundredths, 0.07_m},
        {whole(-5) | hundredths, -0.05_m},
        {whole(123'456'789) | hundredths, 1'234'567.89_m},
        {whole(-123'456'789) | hundredths, -1'234'567.89_m},
        {whole(0) | hundredths, 0},
        {0x3FF4'0000, 1.25_m},
        {0xC006'0000, -2.75_m},
        {0x401C'0000 | hundredths, 0.07_m},
        {0x3FF8'0000 | hundredths, 0.015_m},
        // 7939573464170496 in hundredths, which a division of the double makes ...704.95.
        {0x433C'3500 | hundredths, 79'395'734'641'704.96_m},
        {0xC33C'3500 | hundredths, -79'395'734'641'704.96_m},
        // A double's upper end that is an infinity or a NaN is no number: an empty cell would read as 0.
        {0x7FF0'0000 | hundredths, Value("#NUM!")},
        {0xFFF0'0000, Value("#NUM!")},
        {0x7FF8'0000, Value("#NUM!")},
    };
    std::vector<std::uint32_t> numbers;
    for (const auto& [packed, value] : cases)
        numbers.push_back(packed);
    const TempFolder folder;
    writeFile(folder / "centek.xls", packedNumbers(numbers));
    // Held by value, as the Workbook is a temporary that is gone after this statement.
    const Sheet sheet = Workbook(folder / "centek.xls").activeSheet();
    for (int row = 0; row < std::ssize(cases); ++row)
        EXPECT_EQ(sheet.cell(row + 1, 1), cases[row].second) << Qt::hex << cases[row].first;
}

TEST(Workbook, AStreamOfMoreCellsThanAnyListHoldsIsRefusedInWordsThatNameTheFile)
{
    // Every cell a record of its own: a few megabytes of them would take a gigabyte held, and a minute to read.
    const TempFolder folder;
    // One cell more than the 500000 of the message. The packed 2 is the integer flag alone, so
    // each cell holds 0.
    writeFile(folder / "cellak.xls", packedNumbers(std::vector<std::uint32_t>(500'001, 2)));
    // Opening the book is enough to be refused; no sheet is asked for.
    EXPECT_THAT([&] { Workbook(folder / "cellak.xls"); },
                testing::ThrowsMessage<Failure>(
                    testing::HasSubstr("Nem olvasható a(z) " + (folder / "cellak.xls").toStdString()
                                       + " munkafüzet!\nTöbb mint 500000 cella van benne.")));
}

TEST(Workbook, ReadsTheTerseXlsxOfInvoicingPrograms)
{
    const TempFolder folder;
    // The parts are found through the relationships alone, one target being relative and the other
    // starting with a slash. Cells without a reference follow on from the one before: AB is column
    // 26 + 2 = 28, so the next three are 29, 30 and 31.
    outputOfPython(R"(
import sys, zipfile
link = '<Relationships><Relationship Id="a" Type="x/%s" Target="%s"/></Relationships>'
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('_rels/.rels', link % ('officeDocument', 'xl/book.xml'))
    z.writestr('xl/_rels/book.xml.rels', link % ('worksheet', '/xl/lap.xml'))
    z.writestr('xl/book.xml', '<workbook xmlns:r="r"><sheets><sheet name="Lap" r:id="a"/></sheets></workbook>')
    z.writestr('xl/lap.xml', '''<worksheet><sheetData><row><c t="inlineStr"><is><t>a_x000A_b  </t></is></c>
        <c t="d"><v>2026-03-15T00:00:00Z</v></c></row><row><c r="AB2"><v>1.1773016E+15</v></c><c><v>1E-2</v></c>
        <c><v>NaN</v></c><c><v>-INF</v></c></row>
        </sheetData></worksheet>''')
)",
                   {folder / "lista.xls"});

    const Sheet sheet = Workbook(folder / "lista.xls").activeSheet();
    EXPECT_EQ(sheet.cell(1, 1), Value("a\nb"));
    EXPECT_EQ(sheet.cell(1, 2), Value(Date(2026, 3, 15)));
    // The exponent is written out to all 16 digits, and the value comes as a text, not as a
    // number.
    EXPECT_EQ(sheet.cell(2, u"AB"), Value("1177301600000000"));
    EXPECT_EQ(sheet.cell(2, 29), Value(0.01_m));
    EXPECT_EQ(sheet.cell(2, 30), Value("#NUM!"));
    EXPECT_EQ(sheet.cell(2, 31), Value("#NUM!"));
    // A column name that isn't made of letters gives an empty cell, not an error.
    EXPECT_TRUE(sheet.cell(2, u"1").isNull());
}

} // namespace
} // namespace talvoro::test
