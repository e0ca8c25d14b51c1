/*
 * Breaks and measures texts purely through the medium's own widthOf, so the same code serves any
 * unit. wrapped cuts each paragraph row by row with firstRowLength until nothing is left.
 */
#include "platform/report/medium.h"

#include <QStringTokenizer>

namespace talvoro {

namespace {

/// Widths are sums of fractions: a text must fit the column that was measured from it.
constexpr double slack = 0.01;

bool isNumber(QStringView word)
{
    return std::ranges::none_of(word, [](QChar character) { return character.isLetter(); });
}

/// How many characters of the paragraph go into its first row.
qsizetype firstRowLength(const Medium& medium, QStringView text, const Typeface& type, double width)
{
    qsizetype fitting = 0;
    for (double used = 0; fitting < text.size(); ++fitting)
        if ((used += medium.widthOf(text.sliced(fitting, 1), type)) > width + slack)
            break;
    if (fitting == text.size())
        return fitting;
    // The search includes the first character that did not fit, so "ab cd" with room for two
    // breaks after "ab". A blank at position 0 is refused, since a row of no length would never
    // end the loop in wrapped.
    if (const qsizetype blank = text.lastIndexOf(u' ', fitting); blank > 0)
        return blank;
    const QStringView word = text.left(text.indexOf(u' ', 1));
    // A number is kept whole even if it is too wide. Other words are cut, with at least one
    // character per row so that the loop advances.
    return isNumber(word) ? word.size() : std::max<qsizetype>(fitting, 1);
}

} // namespace

QStringList Medium::wrapped(const QString& text, const Typeface& type, double width) const
{
    if (!text.contains(u'\n') && widthOf(text, type) <= width + slack)
        return {text};
    QStringList rows;
    for (QStringView paragraph : qTokenize(text, u'\n')) {
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        // Runs at least once, so an empty paragraph still gives an empty row.
        do {
            const qsizetype length = firstRowLength(*this, paragraph, type, width);
            rows << paragraph.first(length).toString();
            paragraph = paragraph.sliced(length).trimmed();
        } while (!paragraph.isEmpty());
    }
    return rows;
}

double Medium::widestRow(const QString& text, const Typeface& type) const
{
    double widest = 0;
    for (const QStringView row : qTokenize(text, u'\n'))
        widest = std::max(widest, widthOf(row, type));
    return widest;
}

double Medium::widestWord(const QString& text, const Typeface& type) const
{
    return widestRow(QString(text).replace(u' ', u'\n'), type);
}

} // namespace talvoro
