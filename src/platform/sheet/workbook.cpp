/*
 * Holds the sheets of a workbook that has been read, and finds sheets and cells in them. The
 * constructor reads the whole file, picks the reader by its first bytes, and turns a reader's
 * `DamagedWorkbook` into a message with the path. Afterwards there is at least one sheet and the
 * active index is valid, which `activeSheet` relies on.
 */
#include "platform/sheet/workbook.h"

#include "platform/desktop/path.h"
#include "platform/sheet/workbook_content.h"
#include "platform/value/failure.h"
#include "platform/value/text.h"

namespace talvoro {

Value Sheet::cell(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? Value() : found->second;
}

Value Sheet::cell(int row, QStringView column) const
{
    return cell(row, columnNumber(column));
}

void Sheet::setCell(int row, int column, const Value& value)
{
    // Null and empty text are not stored, so they do not count in `lastRow`, nor do they clear a
    // cell set earlier. The hint at the end makes insertion cheap when cells come row by row.
    if (value.type() == ValueType::Text && value.text().endsWith(u' '))
        setCell(row, column, trimmedRight(value.text()));
    else if (!value.isNull() && value != "")
        m_cells.insert_or_assign(m_cells.end(), {row, column}, value);
}

// Counts in base 26 with digits 1 to 26: "AC" is 1 * 26 + 3 = 29. Empty text, more than three
// letters or any other character gives 0.
int columnNumber(QStringView letters)
{
    letters = letters.trimmed();
    int number = 0;
    for (const QChar letter : letters) {
        const int place = letter.toUpper().unicode() - u'A' + 1;
        if (letters.size() > 3 || place < 1 || place > 26)
            return 0;
        number = number * 26 + place;
    }
    return number;
}

Workbook::Workbook(const QString& path)
{
    const QByteArray file = readOutsideFile(path);
    try {
        // A ZIP archive, and so an .xlsx, begins with "PK"; all else goes to the .xls reader.
        WorkbookContent content = file.startsWith("PK") ? readXlsx(file) : readXls(file);
        if (content.sheets.empty())
            throw DamagedWorkbook();
        m_sheets = std::move(content.sheets);
        m_active = content.active < m_sheets.size() ? content.active : 0;
    } catch (const DamagedWorkbook& damaged) {
        throw Failure("Nem olvasható a(z) " + path + " munkafüzet!\n"
                      + (damaged.reason.isEmpty()
                             ? QString("Sérült, jelszóval védett vagy nem támogatott formátumú.")
                             : damaged.reason));
    }
}

const Sheet& Workbook::sheet(int number) const
{
    if (number < 1 || number > std::ssize(m_sheets))
        throw Failure("A munkafüzetben nincs " + QString::number(number) + ". munkalap!");
    return m_sheets[number - 1];
}

const Sheet& Workbook::sheet(const QString& name) const
{
    // Case does not matter, and the first match wins.
    for (const Sheet& sheet : m_sheets) {
        if (sheet.name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet;
    }
    throw Failure("A munkafüzetben nincs " + name + " nevű munkalap!");
}

} // namespace talvoro
