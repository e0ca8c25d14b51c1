/*
 * Turns the record stream of an .xls workbook into the sheets and cell values of a
 * `WorkbookContent`. `readXls` takes that stream out of the compound file, and `XlsReader` goes
 * through the records of the book first, then through those of one sheet after another. Cells
 * refer by number to the texts and formats gathered from the book, and the sheets are found by
 * offsets from there, so this order must stay. Damaged input ends the reading with
 * `DamagedWorkbook`.
 */
#include "platform/sheet/compound_file.h"
#include "platform/sheet/stored_numbers.h"
#include "platform/sheet/workbook_content.h"
#include "platform/sheet/xls_records.h"

#include <bit>

namespace talvoro {

namespace {

using xls::Kind;
using xls::Record;

/// Thirty bits of an integer or of a double's upper end, perhaps in hundredths, as the exact decimal text: the
/// point moves in the digits, since a double divided by 100 may miss the last cent.
QString unpacked(std::uint32_t packed)
{
    // Bit 1 tells an integer from a double, and bit 0 asks for hundredths. The integer 12345 in
    // hundredths is stored as 12345 * 4 + 3 = 49383: shifting by two gives back 12345, and the
    // point moves to make 123.45. The shift is done on a signed number, so negative values keep
    // their sign.
    const QString decimal = packed & 2
                                ? QString::number(std::int32_t(packed) >> 2)
                                : shortestDecimal(std::bit_cast<double>(std::uint64_t(packed & ~3U) << 32));
    return packed & 1 ? pointMovedLeft(decimal, 2) : decimal;
}

Value errorText(int code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

class XlsReader {
public:
    explicit XlsReader(QByteArray stream) : m_stream(std::move(stream)) {}

    WorkbookContent read()
    {
        readPart(0, [&](Record& record) { readAboutBook(record); });
        for (std::size_t sheet = 0; sheet < m_sheetOffsets.size(); ++sheet)
            readPart(m_sheetOffsets[sheet], [&](Record& record) { readCell(record, m_content.sheets[sheet]); });
        return std::move(m_content);
    }

private:
    struct Place {
        int row = 0;
        int column = 0;
    };

    /// The records from a beginning to its end, without those of the charts that lie between.
    void readPart(qsizetype offset, const std::function<void(Record&)>& read) const
    {
        if (Record first(m_stream, offset); first.kind() != Kind::Begin || first.word() != xls::version)
            throw DamagedWorkbook();
        // The check above has moved `offset` behind the first Begin, hence the depth of 1. A
        // nested Begin raises it to 2, which hides the records that follow until the matching End;
        // that End is handed to `read`, where it matches no case. A stream that stops before the
        // last End makes `Record` throw.
        for (int depth = 1; depth > 0;) {
            Record record(m_stream, offset);
            depth += (record.kind() == Kind::Begin) - (record.kind() == Kind::End);
            if (depth == 1)
                read(record);
        }
    }

    void readAboutBook(Record& record)
    {
        switch (record.kind()) {
        case Kind::Password: throw DamagedWorkbook();
        case Kind::DateMode: m_formats.daysFrom1904 = record.word() != 0; break;
        case Kind::BookWindow:
            record.skip(10);
            m_content.active = record.word();
            break;
        case Kind::NumberFormat: {
            const int number = record.word();
            m_formats.codes[number] = record.characters(record.word());
            break;
        }
        case Kind::CellFormat:
            record.skip(2);
            // A cell names its format by position in this list, so no record of this kind may be
            // passed over.
            m_formats.ofCellFormat.push_back(record.word());
            break;
        case Kind::SheetName:
            // The offset and the sheet are appended together, since `read` uses one index for both
            // lists.
            m_sheetOffsets.push_back(record.dword());
            record.skip(2);
            m_content.sheets.emplace_back(record.characters(record.byte()));
            break;
        case Kind::SharedTexts:
            record.skip(4);
            // An overstated count ends with the bytes of the record.
            for (auto count = record.dword(); count > 0 && record.bytesLeft() > 0; --count) {
                m_textCount.add();
                m_texts.append(record.characters(record.word()));
            }
            break;
        default: break;
        }
    }

    void readCell(Record& record, Sheet& sheet)
    {
        switch (record.kind()) {
        case Kind::SharedText:
        case Kind::Text:
        case Kind::Number:
        case Kind::PackedNumber:
        case Kind::LogicalOrError:
        case Kind::Formula:
            // The file counts rows and columns from 0, the sheet from 1. Braces evaluate from left
            // to right, so the row is read before the column. The place stays in a member because
            // a `FormulaText` record does not carry its own: it fills the cell of the formula
            // before it.
            m_place = {record.word() + 1, record.word() + 1};
            m_cells.add();
            sheet.setCell(m_place.row, m_place.column, valueIn(record));
            break;
        // One row, a first column, then a format and a packed number, six bytes in all, for each
        // cell. With three cells, 20 bytes are left after the place, then 14, 8 and 2, where the
        // loop stops.
        case Kind::PackedNumbers:
            // The number of the last column closes the record.
            for (m_place = {record.word() + 1, record.word() + 1}; record.bytesLeft() > 2; ++m_place.column) {
                m_cells.add();
                sheet.setCell(m_place.row, m_place.column, valueIn(record));
            }
            break;
        case Kind::FormulaText:
            sheet.setCell(m_place.row, m_place.column, record.characters(record.word()));
            break;
        default: break;
        }
    }

    Value valueIn(Record& record) const
    {
        const int format = record.word();
        switch (record.kind()) {
        case Kind::SharedText:
            if (const qsizetype number = record.dword(); number < m_texts.size())
                return m_texts[number];
            throw DamagedWorkbook();
        case Kind::Text: return record.characters(record.word());
        case Kind::Number: return m_formats.valueOf(std::bit_cast<double>(record.qword()), format);
        case Kind::LogicalOrError: {
            const int code = record.byte();
            return record.byte() ? errorText(code) : Value(code != 0);
        }
        case Kind::Formula: return storedResult(record.qword(), format);
        default: return m_formats.valueOfDecimal(unpacked(record.dword()), format);
        }
    }

    /// A result that is no number hides in the bits of an impossible one; a text follows in its own record.
    Value storedResult(std::uint64_t bits, int format) const
    {
        enum { Logical = 1, Error = 2 };
        if (bits >> 48 != 0xFFFF)
            return m_formats.valueOf(std::bit_cast<double>(bits), format);
        // The lowest byte holds the kind and the third byte the value: 0xFFFF000000010001 is kind
        // 1 with code 1, a logical true. Other kinds give an empty value, which a `FormulaText`
        // record may then replace.
        const int kind = bits & 0xFF;
        const int code = bits >> 16 & 0xFF;
        return kind == Logical ? Value(code != 0) : kind == Error ? errorText(code) : Value();
    }

    const QByteArray m_stream;
    WorkbookContent m_content;
    std::vector<qsizetype> m_sheetOffsets;
    QStringList m_texts;
    CellCount m_textCount{"szöveg"};
    CellCount m_cells{"cella"}; ///< of every sheet
    NumberFormats m_formats;
    Place m_place;
};

} // namespace

WorkbookContent readXls(const QByteArray& file)
{
    return XlsReader(xls::workbookStreamOf(file)).read();
}

} // namespace talvoro
