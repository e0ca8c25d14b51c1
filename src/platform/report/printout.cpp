/*
 * Draws the pages that Pagination lays out, on a painter, a paged device or into a PDF. All three
 * ways end in `paint`, which scales the painter so that LinePainter can work in the paper's fine
 * units whatever the device. `print` opens the device and turns its pages, and `pdf` runs `print`
 * on a writer that fills a buffer in memory.
 */
#include "platform/report/printout.h"

#include "platform/report/chart_painter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace talvoro {

namespace {

constexpr double thinRule = 0.4;
constexpr double thickRule = 1.1;
constexpr QColor shadeColour(232, 236, 241);

/// Draws lines in points on a painter that counts in the paper's fine units.
class LinePainter {
public:
    LinePainter(QPainter& painter, const Paper& paper, const Pagination& pages)
        : m_painter(painter), m_paper(paper), m_pages(pages)
    {}

    /// The shades go first, so that none covers the rule of the line above.
    void draw(const PrintPage& lines)
    {
        for (const PrintLine& line : lines)
            if (line.shade)
                m_painter.fillRect(fine({0, line.top, m_pages.width(), line.height}), shadeColour);
        for (const PrintLine& line : lines)
            draw(line);
    }

private:
    void draw(const PrintLine& line)
    {
        const QRectF area(0, line.top, m_pages.width(), line.height);
        // A chart is there whenever the height is not 0, since Report::filled clears the height
        // when there is none.
        if (line.chartHeight)
            paintChart(m_painter, *m_pages.report().chart(), fine(area), 9 * Paper::fineness);
        rule(area.left(), area.right(), area.top(), line.above);
        rule(area.left(), area.right(), area.bottom(), line.below);
        for (const PrintCell& cell : line.cells) {
            frame(cell, QRectF(cell.left, line.top, cell.width, line.height));
            for (int row = 0; row < cell.rows.size(); ++row)
                text(cell, cell.rows[row], cell.textTop + row * m_paper.rowHeight(cell.type));
        }
    }

    static QRectF fine(const QRectF& area)
    {
        return {area.topLeft() * Paper::fineness, area.size() * Paper::fineness};
    }

    void usePen(double width)
    {
        m_painter.setPen(QPen(Qt::black, width * Paper::fineness, Qt::SolidLine, Qt::FlatCap));
    }

    void rule(double left, double right, double y, LineRule rule)
    {
        if (rule == LineRule::None)
            return;
        usePen(rule == LineRule::Thick ? thickRule : thinRule);
        m_painter.drawLine(QPointF(left, y) * Paper::fineness, QPointF(right, y) * Paper::fineness);
    }

    void frame(const PrintCell& cell, const QRectF& area)
    {
        if (cell.box) {
            usePen(thinRule);
            m_painter.drawRect(fine(area));
        }
        if (cell.ruleBelow)
            rule(cell.textLeft, cell.textLeft + cell.textWidth, area.bottom() - thinRule, LineRule::Thin);
        if (cell.signature) {
            // The line for signing is at most 84% of the cell and at most 70 mm long: in a cell
            // 200 points wide, half of it is 84 rather than 99.2. It runs one point above the
            // text, in the room that placeDown adds.
            const double half = std::min(cell.width * 0.42, m_paper.down(35));
            rule(area.center().x() - half, area.center().x() + half, cell.textTop - 1, LineRule::Thin);
        }
    }

    /// A number that is wider than its cell is squeezed into it.
    void text(const PrintCell& cell, QString text, double top)
    {
        if (text.isEmpty())
            return;
        const double width = m_paper.widthOf(text, cell.type);
        const double spare = std::max(cell.textWidth - width, 0.0);
        const double before = cell.align == Align::Right ? spare : cell.align == Align::Centre ? spare / 2 : 0;
        const QPointF baseline = QPointF(cell.textLeft + before, top + cell.type.size * 0.93) * Paper::fineness;
        text.replace(QChar::Nbsp, u' ');
        m_painter.setFont(m_paper.font(cell.type));
        // An overrun of up to one point is drawn as it is.
        if (width <= cell.textWidth + 1)
            return m_painter.drawText(baseline, text);
        m_painter.save();
        m_painter.translate(baseline);
        // Only the width shrinks: text 50 wide in a room of 40 is drawn at 0.8. The origin now
        // lies at the start of the baseline, so the left edge stays in place.
        m_painter.scale(std::max(cell.textWidth, 1.0) / width, 1);
        m_painter.drawText(QPointF(), text);
        m_painter.restore();
    }

    QPainter& m_painter;
    const Paper& m_paper;
    const Pagination& m_pages;
};

} // namespace

// The pagination keeps references to the report and the paper, so both members are declared before
// it and outlive it.
Printout::Printout(std::shared_ptr<const Report> report, const Heartbeat& heartbeat)
    : m_report(std::move(report)), m_paper(m_report->layout().landscape), m_pages(*m_report, m_paper, heartbeat)
{}

void Printout::paint(QPainter& painter, int page, const QRectF& sheet) const
{
    const PrintPage lines = m_pages.page(page);
    // The smaller ratio keeps the whole page inside `sheet` when the proportions differ.
    const double point = std::min(sheet.width() / sheetSize().width(), sheet.height() / sheetSize().height());
    // The size of one fine unit on the device. On a portrait sheet of 1190 by 1684 a point is 2,
    // so columns 515 wide give 0.1. Wider columns make it smaller, which is why Pagination may
    // fill a page that is higher in the same ratio.
    const double unit = point * m_paper.measures.width / m_pages.width() / Paper::fineness;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Moved before scaling, as this offset is in the device's own units.
    painter.translate(sheet.topLeft() + QPointF(Paper::margin, Paper::margin) * point);
    painter.scale(unit, unit);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    LinePainter(painter, m_paper, m_pages).draw(lines);
    painter.restore();
}

void Printout::print(QPagedPaintDevice& device, const std::vector<int>& pages, const Heartbeat& heartbeat) const
{
    const Failure failure("A nyomtatás nem sikerült!");
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(m_report->layout().landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&device))
        throw failure;
    for (std::size_t at = 0; at < pages.size(); ++at, heartbeat()) {
        // The painter begins on a first page, so a new one is asked for only from the second on;
        // otherwise a blank page would lead.
        if (at > 0 && !device.newPage())
            throw failure;
        paint(painter, pages[at], QRectF(0, 0, device.width(), device.height()));
    }
    if (!painter.end())
        throw failure;
}

QByteArray Printout::pdf(const std::vector<int>& pages, const Heartbeat& heartbeat) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(m_report->title());
    writer.setCreator("Talvoro");
    // Without margins of the writer's own, its width and height span the full sheet, and those of
    // Paper are the only ones.
    writer.setPageMargins({});
    print(writer, pages, heartbeat);
    return buffer.data();
}

} // namespace talvoro
