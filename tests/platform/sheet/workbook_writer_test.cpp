/*
 * Fills a WorkbookWriter, saves it as .xls and checks the file from two sides: with Python's xlrd,
 * a reader independent of this program, and in some tests by reading it back through Workbook.
 * seenByXlrd saves what the writer holds at that moment and returns what the script printed, so
 * rows must be added before it is called. googletest makes a new fixture for each test, so each
 * starts with an empty writer and a folder of its own.
 */
#include "platform/sheet/workbook_writer.h"

#include "platform/desktop/path.h"
#include "platform/sheet/workbook.h"
#include "platform/value/failure.h"
#include "support/main/temp_folder.h"

namespace talvoro::test {
namespace {

class WorkbookWriterTest : public testing::Test {
protected:
    /// Saves, and runs the script with the file open in an independent reader as `book`, its first sheet as
    /// `s`.
    QString seenByXlrd(const QString& script) const
    {
        writer.save(path);
        return outputOfPython("import sys, xlrd\nbook = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                              "s = book.sheet_by_index(0)\n"
                                  + script,
                              {path})
            .trimmed();
    }

    const TempFolder folder;
    // Built from folder, so it must stay declared after it.
    const QString path = folder / "lista.xls";
    WorkbookWriter writer;
};

TEST_F(WorkbookWriterTest, CellsKeepTheirTypes)
{
    // The first text looks like a formula but has to stay a text. 43'200 seconds are half a day,
    // hence the .5 in the serial number 46096.5.
    const std::vector<Value> row = {
        "=1+1", "007", -1234.56_m, Date(2026, 3, 15), Timestamp{Date(2026, 3, 15), 43'200}, true};
    writer.setColumns({{"Előleg"}});
    writer.addRow(row);
    // Null, an empty text and an empty date all read as empty, while 0 and false stay values. The
    // dates of .xls count from 1900, so the one from 1899 is written as a text.
    writer.addRow({Value(), "", Date(), Date(1899, 1, 1), 0, false});

    EXPECT_EQ(seenByXlrd("print(*(str(c).split(' (')[0] for c in s.row(1)), s.row_values(2))"),
              "text:'=1+1' text:'007' number:-1234.56 xldate:46096.0 xldate:46096.5 bool:1 "
              "['', '', '', '1899.01.01', 0.0, 0]");
    const Workbook book(path);
    for (int column = 0; column < std::ssize(row); ++column)
        EXPECT_EQ(book.activeSheet().cell(2, column + 1), row[column]);
}

TEST_F(WorkbookWriterTest, AFormattedListHasItsStylesWidthsAndTotals)
{
    using enum CellStyle::Line;
    const CellStyle boxed{.font = {"Times New Roman", 10, true},
                          .alignment = CellStyle::Alignment::Centre,
                          .borders = {Thin, Thin, Medium, Double},
                          .fill = CellStyle::Fill::Yellow};
    writer.addCaptionRow(
        {{}, {"Vevők forgalma a tárgyév első felében", {.font = {"Times New Roman", 14, true}}}});
    writer.setColumns({{}, {"Név"}, {"Összeg", 14, 2}}, boxed);
    writer.addStyledRow({{}, {"Őri Győző"}, {1000.5_m}});
    // This subtotal covers the one row above it, 1000.5, and is not counted again by the totals
    // that follow: their sum is 1000.5 - 200 = 800.5 and their count 2.
    writer.addCaptionRow({{}, {"Részösszeg"}, {.total = ColumnTotal::Sum}});
    writer.addRow({{}, "Kiss", -200});
    for (const auto total : {ColumnTotal::Sum, ColumnTotal::Count, ColumnTotal::Average, ColumnTotal::Minimum,
                             ColumnTotal::Maximum})
        writer.addCaptionRow({{}, {}, {.style = boxed, .total = total}});

    // xlrd gives widths in 1/256 of a character and font heights in 1/20 of a point. The long
    // title doesn't widen its column, which comes out at 12. Row 5, the first of the boxed totals,
    // takes its two decimals from the column, as its style names no number format.
    EXPECT_EQ(seenByXlrd(R"(
print(s.col_values(2, 2), [s.colinfo_map[c].width // 256 for c in range(3)])
for row, column in (0, 1), (5, 2):
    xf = book.xf_list[s.cell_xf_index(row, column)]
    font = book.font_list[xf.font_index]
    print(font.name, font.height // 20, font.weight, book.format_map[xf.format_key].format_str, xf.alignment.hor_align,
          xf.border.top_line_style, xf.border.bottom_line_style, book.colour_map[xf.background.pattern_colour_index])
)"),
              "[1000.5, 1000.5, -200.0, 800.5, 2.0, 400.25, -200.0, 1000.5] [2, 12, 14]\n"
              "Times New Roman 14 700 General 0 0 0 None\n"
              "Times New Roman 10 700 #,##0.00 2 2 6 (255, 255, 0)");
}

TEST_F(WorkbookWriterTest, RowsGoOnToTheNextSheetUnderTheHeadRow)
{
    writer.setColumns({{"Sorszám"}});
    // An .xls sheet has 65'536 rows, so the head row and 65'535 numbers fill the first. The last
    // two numbers and the total go on to the next, and the sum, 65'537 * 65'538 / 2 =
    // 2'147'581'953, covers both sheets.
    for (int number = 1; number <= 65'537; ++number)
        writer.addRow({number});
    writer.addCaptionRow({{.total = ColumnTotal::Sum}});

    EXPECT_EQ(seenByXlrd("print(s.nrows, s.cell_value(65535, 0), book.sheet_by_name('Munka2').col_values(0))"),
              "65536 65535.0 ['Sorszám', 65536.0, 65537.0, 2147581953.0]");
}

TEST_F(WorkbookWriterTest, TextsOfAnyLengthCrossTheRecordBoundaries)
{
    // 20'000 two-byte characters need several records, as one holds at most 8'224 bytes. The emoji
    // take two UTF-16 units each, which a boundary could split, and the growing lengths shift
    // where the boundaries fall.
    QStringList texts{QString("ű").repeated(20'000), QString("😀").repeated(5'000)};
    for (int length = 1; length < 400; ++length)
        texts.append(QString("ő").repeated(length));
    for (const QString& text : texts)
        writer.addRow({text});

    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both huge texts on a failure.
    EXPECT_TRUE(seenByXlrd("print(*s.col_values(0))") == texts.join(u' '));
    const Workbook book(path);
    for (int row = 0; row < texts.size(); ++row)
        ASSERT_TRUE(book.activeSheet().cell(row + 1, 1).text() == texts[row]) << row;
}

TEST_F(WorkbookWriterTest, AFailureLeavesTheOldFile)
{
    // A writer without rows still saves a file that opens, with one empty sheet.
    EXPECT_EQ(seenByXlrd("print(s.nrows)"), "0");
    const QByteArray old = readFile(path);
    EXPECT_THROW(writer.save(folder / "nincs/lista.xls"), Failure);

    // One cell more than the 256 columns of an .xls sheet. The row is accepted and the save
    // throws, and it has to do so without having touched the file already there.
    writer.addRow(std::vector<Value>(257, 1));
    EXPECT_THROW(writer.save(path), Failure);
    EXPECT_EQ(readFile(path), old);
}

} // namespace
} // namespace talvoro::test
