/*
 * Prints a report as plain text pages. `Pagination` breaks the report up with `CharacterGrid` as
 * its measure, where one unit is a character across or a row down, and each page is then drawn on
 * a fresh `Sheet` and joined into one text. A sheet only appends to its rows, so the cells of a
 * row must be drawn from left to right.
 */
#include "platform/report/text_pages.h"

#include "platform/report/pagination.h"
#include "platform/value/text.h"

#include <cmath>

namespace talvoro {

namespace {

/// Continuous paper in a matrix printer, which holds 136 characters in condensed print.
class CharacterGrid : public Medium {
public:
    // The width of 80 times the `give` of 1.7 makes the 136 characters of condensed print.
    CharacterGrid()
        : Medium(
            {.width = 80, .height = 64, .give = 1.7, .gap = 2, .padding = 0, .rule = 1, .millimetre = 0.44})
    {}

    double widthOf(QStringView text, const Typeface&) const override { return double(text.size()); }
    double rowHeight(const Typeface&) const override { return 1; }
    // 10 mm come to 2 rows, and 2 mm to none.
    double down(int millimetres) const override { return std::round(millimetres / 4.2); }
    double chartHeight(int) const override { return 0; }
    double heightAt(double) const override { return measures.height; }
    QString pageLabel(int page, int pages) const override
    {
        return QString("%1.oldal / %2").arg(page).arg(pages);
    }
};

class Sheet {
public:
    /// Whatever has overrun its cell pushes the next text on, and is not overwritten.
    void put(double row, double column, const QString& text)
    {
        if (m_rows.size() <= row)
            m_rows.resize(qsizetype(row) + 1);
        QString& line = m_rows[qsizetype(row)];
        // In a row that already has 12 characters, a text meant for column 10 begins at 13, after
        // one blank.
        if (!text.isEmpty())
            line = line.leftJustified(std::max(qsizetype(column), line.size() + !line.isEmpty())) + text;
    }

    void rule(double row, double width, LineRule rule)
    {
        if (rule != LineRule::None)
            put(row, 0, QString(int(width), rule == LineRule::Thick ? u'=' : u'-'));
    }

    QString text() const { return m_rows.join("\r\n").replace(QChar::Nbsp, u' ') + "\r\n"; }

private:
    QStringList m_rows;
};

void draw(Sheet& sheet, const PrintCell& cell)
{
    if (cell.signature)
        sheet.put(cell.textTop - 1, cell.textLeft + 2, QString(std::max(int(cell.textWidth) - 4, 1), u'.'));
    double row = cell.textTop;
    for (const QString& text : cell.rows) {
        const double spare = std::max(cell.textWidth - double(text.size()), 0.0);
        // With 4 characters to spare, a text moves 4 to the right or, centred, 2; one that is too
        // wide starts at the cell's left edge.
        const double before = cell.align == Align::Right ? spare : cell.align == Align::Centre ? spare / 2 : 0;
        // Trailing blanks would lengthen the row and could push the next cell on.
        sheet.put(row++, cell.textLeft + before, trimmedRight(text));
    }
}

} // namespace

TextPages textPages(const Report& report, const Heartbeat& heartbeat)
{
    const CharacterGrid grid;
    const Pagination pages(report, grid, heartbeat);
    TextPages result{.width = int(pages.width())};
    for (int number = 1; number <= pages.count(); ++number, heartbeat()) {
        Sheet sheet;
        for (const PrintLine& line : pages.page(number)) {
            // Rules take rows outside the line: with `top` 5 and `height` 1 they stand in rows 4
            // and 6.
            sheet.rule(line.top - 1, pages.width(), line.above);
            for (const PrintCell& cell : line.cells)
                draw(sheet, cell);
            sheet.rule(line.top + line.height, pages.width(), line.below);
        }
        result.pages << sheet.text();
    }
    return result;
}

} // namespace talvoro
