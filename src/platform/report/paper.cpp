/*
 * Measures text for an A4 page by adding up the widths of single characters, taken from enlarged
 * fonts. A Face is made when a typeface is first asked for and then kept, and both the measuring
 * and the font given out for drawing come from it, so they agree.
 */
#include "platform/report/paper.h"

#include <QFont>
#include <QFontMetricsF>

namespace talvoro {

namespace {

Medium::Measures a4(bool landscape)
{
    // A4 is 595 by 842 points; with a margin of 40 on both sides, portrait leaves 515 by 762.
    const double shorter = 595 - 2 * Paper::margin;
    const double longer = 842 - 2 * Paper::margin;
    return {.width = landscape ? longer : shorter,
            .height = landscape ? shorter : longer,
            .give = 1.15,
            .gap = 9,
            .padding = 1.4,
            .rule = 0,
            .millimetre = 72 / 25.4};
}

QFont fontOf(const Typeface& type)
{
    QFont font(type.font.isEmpty() ? standardFont : type.font);
    // Where the standard font is missing, this one has the same widths.
    font.setFamilies({font.family(), "Arial"});
    font.setPixelSize(std::max(type.size, 1) * Paper::fineness);
    font.setBold(type.bold);
    font.setItalic(type.italic);
    font.setUnderline(type.underline);
    font.setStrikeOut(type.strike);
    // widthOf adds up characters one by one, which kerning between pairs would contradict.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without ligatures, a search in the PDF finds "fizetés".
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

/// A long list measures millions of characters, so the widths of the Latin ones are kept.
struct Paper::Face {
    explicit Face(const Typeface& type) : type(type), font(fontOf(type)), metrics(font)
    {
        for (char16_t character = u' '; character < widths.size(); ++character)
            widths[character] = metrics.horizontalAdvance(QChar(character));
    }

    double widthOf(QChar character) const
    {
        return character.unicode() < widths.size() ? widths[character.unicode()]
                                                   : metrics.horizontalAdvance(character);
    }

    Typeface type;
    QFont font;
    QFontMetricsF metrics;
    // Characters below the space keep a width of 0; those from 0x180 on are measured at each call.
    std::array<double, 0x180> widths{};
};

Paper::Paper(bool landscape) : Medium(a4(landscape)) {}

Paper::~Paper() = default;

const Paper::Face& Paper::face(const Typeface& type) const
{
    for (const auto& face : m_faces)
        if (face->type == type)
            return *face;
    // Each Face has an allocation of its own, so references handed out earlier stay valid when the
    // vector grows.
    return *m_faces.emplace_back(std::make_unique<Face>(type));
}

const QFont& Paper::font(const Typeface& type) const
{
    return face(type).font;
}

double Paper::widthOf(QStringView text, const Typeface& type) const
{
    const Face& measured = face(type);
    double width = 0;
    for (const QChar character : text)
        width += measured.widthOf(character);
    // Back from the enlarged units to points: 1800 becomes 90.
    return width / fineness;
}

QString Paper::pageLabel(int page, int pages) const
{
    return QString("%1 / %2. oldal").arg(page).arg(pages);
}

} // namespace talvoro
