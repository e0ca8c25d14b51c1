/*
 * Builds the binary records of an .xls workbook. While cells are added, each sheet gathers its own
 * records, and styles and texts gather in lists for the whole book, to which cells refer by
 * number. `file` then writes the book's part, with settings, styles, sheet names, references and
 * texts, and behind it the sheets, and packs the stream into a compound file. The numbers given
 * out early must match the order in which the lists are written later.
 */
#include "platform/sheet/xls_builder.h"

#include "platform/sheet/compound_file.h"
#include "platform/sheet/stored_numbers.h"

namespace talvoro::xls {

namespace {

/// The formats of cells follow fifteen that belong to named styles.
constexpr int firstCellFormat = 15;
// Lower numbers belong to built-in formats.
constexpr int firstOwnNumberFormat = 164;
constexpr int longestText = 32'767;

enum Part { WholeBook = 0x05, OneSheet = 0x10 };

Bytes beginning(Part part)
{
    constexpr int build = 0x0DBB;
    constexpr int buildYear = 1996;
    return Bytes().record(Kind::Begin,
                          Bytes().word(version).word(part).word(build).word(buildYear).dword(0).dword(6));
}

// The length takes one byte, so callers keep the text below 256 characters.
Bytes shortText(const QString& text)
{
    return Bytes().byte(int(text.size())).characters(text);
}

Bytes bookSettings()
{
    constexpr int utf16 = 1200;
    constexpr int scrollBarsAndTabs = 0x38;
    Bytes window = Bytes().word(0).word(0).word(16'000).word(9'000);  // place and size
    window.word(scrollBarsAndTabs).word(0).word(0).word(1).word(600); // the first sheet is active
    return Bytes()
        .record(Kind::CodePage, Bytes().word(utf16))
        .record(Kind::BookWindow, window)
        .record(Kind::DateMode, Bytes().word(0));
}

Bytes fontRecord(const CellFont& font)
{
    constexpr int automaticColour = 0x7FFF;
    constexpr int centralEuropean = 238;
    Bytes content;
    // The height is in twentieths of a point: 10 points are 200.
    content.word(font.points * 20).word(font.italic ? 2 : 0).word(automaticColour).word(font.bold ? 700 : 400);
    content.dword(0).byte(centralEuropean).byte(0).append(shortText(font.family.left(31)));
    return Bytes().record(Kind::Font, content);
}

/// The lines, their colours and the fill, as a format record packs them.
Bytes bordersAndFill(const CellStyle& style)
{
    constexpr int black = 8;
    constexpr int noColour = 64;
    constexpr int solid = 1;
    // Both tables are indexed by the enums of `CellStyle`, so their order must follow `Line` and
    // `Fill`.
    constexpr int lines[] = {0, 1, 2, 6};
    constexpr int fills[] = {noColour, 15, 13, 22};
    const auto& [left, right, top, bottom] = style.borders;
    return Bytes()
        .word(lines[int(left)] | lines[int(right)] << 4 | lines[int(top)] << 8 | lines[int(bottom)] << 12)
        .word(black | black << 7)
        .dword(black | black << 7 | (style.fill == CellStyle::Fill::None ? 0 : solid) << 26)
        .word(fills[int(style.fill)] | (noColour + 1) << 7);
}

Bytes formatRecord(const CellStyle& style, int font, int numberFormat, bool ofCell)
{
    constexpr int lockedCell = 0x0001;
    constexpr int lockedNamedStyle = 0xFFF5;
    constexpr int atBottom = 0x20;
    constexpr int allAttributesOwn = 0xFC;
    Bytes content;
    content.word(font).word(numberFormat).word(ofCell ? lockedCell : lockedNamedStyle);
    // The alignment goes in as its enum value, so the order of `Alignment` is part of the file
    // format.
    content.byte(int(style.alignment) | atBottom).word(0).byte(ofCell ? allAttributesOwn : 0);
    return Bytes().record(Kind::CellFormat, content.append(bordersAndFill(style)));
}

// Writes fonts, number formats, cell formats and the named style, in this order. The cell formats
// are built first, because doing so fills the lists of fonts and number formats, and are appended
// after them.
Bytes styleRecords(const std::vector<CellStyle>& styles)
{
    // A book begins with four standard fonts, and no font has the number 4.
    constexpr int standardFonts = 4;
    std::vector<CellFont> fonts(standardFonts);
    std::vector<QString> numberFormats;

    Bytes formats;
    // These fill the places 0 to 14, so the first of `styles` gets the number `firstCellFormat`,
    // as `Builder::cellFormat` promises.
    for (int named = 0; named < firstCellFormat; ++named)
        formats.append(formatRecord({}, 0, 0, false));
    for (const CellStyle& style : styles) {
        const int font = placeIn(fonts, style.font);
        const QString code = style.numberFormat.left(255);
        const int numberFormat = code.isEmpty() ? 0 : firstOwnNumberFormat + placeIn(numberFormats, code);
        // The font at place 3 keeps its number, and the one at place 4 becomes 5.
        formats.append(formatRecord(style, font < standardFonts ? font : font + 1, numberFormat, true));
    }

    Bytes records;
    for (const CellFont& font : fonts)
        records.append(fontRecord(font));
    // Numbers run in list order, matching the places used above: the second code is 165.
    for (int number = firstOwnNumberFormat; const QString& code : numberFormats)
        records.record(Kind::NumberFormat, Bytes().word(number++).word(int(code.size())).characters(code));
    constexpr int builtInNormalStyle = 0xFF00'8000;
    return records.append(formats).record(Kind::Style, Bytes().dword(builtInNormalStyle));
}

/// Lets a formula name any sheet of this book by its index.
Bytes sheetReferences(int sheets)
{
    constexpr int thisBook = 0x0401;
    Bytes references = Bytes().word(sheets);
    // Entry n covers sheet n alone, so `addTotal` can use a sheet's index as its reference.
    for (int sheet = 0; sheet < sheets; ++sheet)
        references.word(0).word(sheet).word(sheet);
    return Bytes()
        .record(Kind::SupportingBook, Bytes().word(sheets).word(thisBook))
        .record(Kind::ExternalSheets, references);
}

// The table of distinct texts; `uses` is the number of cells that show one. A record has a
// greatest length, so the table goes on in `Continue` records, and a long text may be split
// between them.
Bytes sharedTexts(const QStringList& texts, int uses)
{
    Bytes records;
    Kind kind = Kind::SharedTexts;
    Bytes content = Bytes().dword(uses).dword(texts.size());
    const auto endRecord = [&] {
        records.record(std::exchange(kind, Kind::Continue), std::exchange(content, {}));
    };

    for (QStringView rest : texts) {
        // A text's length, flags and first character stay together.
        if (content.size() + 7 > longestRecord)
            endRecord();
        content.word(int(rest.size()));
        // Each further piece of a text starts a new record, with flags of its own but without the
        // length.
        for (;; endRecord()) {
            // One byte goes to the flags and two to each character: 101 free bytes take 50. If the
            // cut would part a surrogate pair, the piece is one shorter.
            qsizetype count = std::min<qsizetype>(rest.size(), (longestRecord - content.size() - 1) / 2);
            if (count < rest.size() && rest[count].isLowSurrogate())
                --count;
            content.characters(rest.first(count));
            rest = rest.sliced(count);
            if (rest.isEmpty())
                break;
        }
    }
    endRecord();
    return records;
}

// The offset has a fixed size, so `file` can measure this record with 0 before it knows the real
// one.
Bytes sheetName(int sheet, int offset)
{
    return Bytes().record(
        Kind::SheetName, Bytes().dword(offset).word(0).append(shortText("Munka" + QString::number(sheet + 1))));
}

} // namespace

int Builder::cellFormat(const CellStyle& style)
{
    return firstCellFormat + placeIn(m_styles, style);
}

// Tries the kinds in turn. A date too early for `storedNumberOf` has no number and is written as
// text. An empty value needs a record only for a format other than the first, which `sheetRecords`
// gives to the columns anyway.
void Builder::addValue(int column, int format, const Value& value)
{
    if (value.type() == ValueType::Logical)
        addCell(Kind::LogicalOrError, column, format, Bytes().byte(value.logical()).byte(0));
    else if (const auto number = storedNumberOf(value))
        addCell(Kind::Number, column, format, Bytes().real(*number));
    else if (const QString text = value.text(); !text.isEmpty())
        addText(column, format, text.left(longestText));
    else if (format != firstCellFormat)
        addCell(Kind::Blank, column, format, {});
}

// The formula is in postfix order: one area for each run of rows, then the function with its
// number of arguments. Two runs on this sheet give two `Area` tokens and a function of 2. `rows`
// may not exceed `argumentsPerFunction`, which the caller checks, and `total` may not be `None`,
// which has no function.
void Builder::addTotal(int column, int format, ColumnTotal total, std::span<const RowRange> rows, Money result)
{
    enum Token { Area = 0x25, AreaOfSheet = 0x3B, Function = 0x42 };
    constexpr int functions[] = {-1, 4, 0, 5, 6, 7}; // in the order of ColumnTotal
    constexpr int relative = 0xC000;

    Bytes formula;
    for (const RowRange& range : rows) {
        if (range.sheet == currentSheet())
            formula.byte(Area);
        else
            formula.byte(AreaOfSheet).word(range.sheet);
        formula.word(range.first).word(range.last).word(column | relative).word(column | relative);
    }
    formula.byte(Function).byte(int(rows.size())).word(functions[int(total)]);
    // The result stands before the formula, as the value the cell shows until it is recalculated.
    // An amount always has a stored number, so the optional is never empty here.
    addCell(Kind::Formula, column, format,
            Bytes().real(*storedNumberOf(result)).word(0).dword(0).word(formula.size()).append(formula));
}

void Builder::addCell(Kind kind, int column, int format, const Bytes& content)
{
    m_sheets.back().records.record(kind, Bytes().word(rowsInSheet()).word(column).word(format).append(content));
}

// A text is stored once, however many cells show it, and its number is its place in `m_texts`. The
// uses are counted apart, because the table states both numbers.
void Builder::addText(int column, int format, const QString& text)
{
    auto known = m_textNumbers.constFind(text);
    if (known == m_textNumbers.cend()) {
        known = m_textNumbers.insert(text, int(m_texts.size()));
        m_texts.append(text);
    }
    ++m_textCells;
    addCell(Kind::SharedText, column, format, Bytes().dword(*known));
}

Bytes Builder::sheetRecords(int sheet, std::span<const int> columnWidths) const
{
    constexpr int usualView = 0x00B6;
    constexpr int selectedAndShown = 0x0600;
    constexpr int automaticGridColour = 64;

    Bytes records = beginning(OneSheet);
    for (int column = 0; column < std::ssize(columnWidths); ++column) {
        // In 256ths of a character. The limit of 255 keeps the product, at most 65,280, within a
        // 16-bit word.
        const int width = std::min(columnWidths[column], 255) * 256;
        records.record(Kind::ColumnWidth,
                       Bytes().word(column).word(column).word(width).word(firstCellFormat).dword(0));
    }
    records.record(Kind::Dimensions,
                   Bytes().dword(0).dword(m_sheets[sheet].rows).word(0).word(int(columnWidths.size())).word(0));
    records.append(m_sheets[sheet].records);
    // Only the first sheet is selected, in agreement with `bookSettings`.
    Bytes window = Bytes().word(usualView | (sheet == 0 ? selectedAndShown : 0));
    window.dword(0).dword(automaticGridColour).dword(0).dword(0);
    return records.record(Kind::SheetWindow, window).record(Kind::End, {});
}

QByteArray Builder::file(std::span<const int> columnWidths) const
{
    const int sheets = int(m_sheets.size());
    Bytes stream = beginning(WholeBook).append(bookSettings()).append(styleRecords(m_styles));
    // Built ahead of the names, because its size is part of every sheet's offset.
    const Bytes afterNames =
        sheetReferences(sheets).append(sharedTexts(m_texts, m_textCells)).record(Kind::End, {});

    // Each name says where its sheet begins, which is behind all the names.
    int firstSheet = stream.size() + afterNames.size();
    // Summed one by one, as the names differ in length: "Munka10" is longer than "Munka9".
    for (int sheet = 0; sheet < sheets; ++sheet)
        firstSheet += sheetName(sheet, 0).size();
    Bytes cells;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // `cells` holds just the earlier sheets here, so its size is this sheet's distance from
        // the first; the name must be written before the sheet is appended.
        stream.append(sheetName(sheet, firstSheet + cells.size()));
        cells.append(sheetRecords(sheet, columnWidths));
    }
    return compoundFileOf(stream.append(afterNames).append(cells).data());
}

} // namespace talvoro::xls
