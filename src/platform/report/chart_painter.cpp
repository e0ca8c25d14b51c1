/*
 * Paints a chart as standing bars, lying bars, lines or a pie into a given rectangle. The scale is
 * worked out first from all the values; then title, legend and axis labels each take their strip
 * from the plot area, and the data fills what remains. Since every point is computed from that
 * shrinking area, the strips must be taken before anything is placed by value. Nearly all
 * distances are multiples of the text size, so the drawing grows and shrinks with it.
 */
#include "platform/report/chart_painter.h"

#include "platform/report/paper.h"

#include <QPainter>

#include <cmath>

namespace talvoro {

namespace {

/// They differ in lightness too, for a printer without colour.
QColor colourOf(qsizetype index)
{
    static const QRgb colours[] = {0x2f5f98, 0xf0a43c, 0x4d9e6a, 0xb5413b, 0x9ec3e6, 0x6f4f96,
                                   0xd9d27a, 0x3a3f47, 0xe59aa8, 0x2a8f9d, 0x8c6239, 0xb9bec6};
    // The colours start again after the twelfth, so index 12 looks like index 0.
    return colours[index % std::ssize(colours)];
}

Money valueAt(const Chart::Series& series, qsizetype label)
{
    // A series shorter than the labels is filled up with zeros.
    return label < std::ssize(series.values) ? series.values[label] : Money();
}

double ratio(Money part, Money whole)
{
    // The whole must not be zero. `Scale` sees to that by having at least two different ticks, and
    // `pie` by returning early.
    return double(part.units()) / double(whole.units());
}

/// Round steps that take in zero and every value.
struct Scale {
    explicit Scale(const Chart& chart)
    {
        // Both limits start at zero, which keeps the base line of the bars on the scale even when
        // all values lie on one side of it.
        Money least = 0;
        Money most = 0;
        for (const Chart::Series& series : chart.series) {
            for (const Money value : series.values) {
                least = std::min(least, value);
                most = std::max(most, value);
            }
        }
        Money step = 0.01_m;
        // The step runs through 0.01, 0.02, 0.05, 0.1 and so on until a seventh of the range no
        // longer exceeds it. For values from -30 to 100 that is 130 / 7, about 18.6, so 10 is too
        // small and 20 is taken.
        for (int round = 0; (most - least).units() / 7 > step.units(); ++round)
            step = round % 3 == 1 ? Money::fromUnits(step.units() / 2 * 5) : step * 2;
        // When all values are zero, or there are none, the scale runs from 0 to 1 so that its span
        // can be divided by.
        if (least == most)
            most = step = 1;
        // Ticks grow outwards from zero, so zero is always one of them. With a step of 20, values
        // from -30 to 100 get ticks from -40 to 100.
        for (ticks = {0}; ticks.front() > least;)
            ticks.insert(ticks.begin(), ticks.front() - step);
        while (ticks.back() < most)
            ticks.push_back(ticks.back() + step);
        for (const Money tick : ticks)
            labels << tick.shown(step.decimals());
    }

    /// From 0 at the lowest tick to 1 at the highest.
    double share(Money value) const { return ratio(value - ticks.front(), ticks.back() - ticks.front()); }

    std::vector<Money> ticks;
    QStringList labels;
};

class ChartPainter {
public:
    ChartPainter(QPainter& painter, const Chart& chart, const QRectF& area, int textSize)
        : m_painter(painter), m_chart(chart), m_scale(chart), m_em(textSize), m_font(standardFont),
          m_plot(area.adjusted(m_em, m_em / 2, -m_em, -m_em / 2))
    {
        m_font.setPixelSize(textSize);
        m_font.setHintingPreference(QFont::PreferNoHinting);
    }

    // The axes come before the data, so the bars and lines cover the grid. A chart without labels
    // or series still gets its title.
    void draw()
    {
        title();
        if (m_chart.labels.isEmpty() || m_chart.series.empty())
            return;
        if (m_chart.form == Chart::Form::Pie)
            return pie();
        QStringList names;
        for (const Chart::Series& series : m_chart.series)
            names << series.name;
        // A legend whose names are all empty would only waste room.
        if (m_chart.hasLegend && !names.join(QString()).isEmpty())
            legend(names);
        isLying() ? lyingAxes() : standingAxes();
        for (int index = 0; index < std::ssize(m_chart.series); ++index)
            m_chart.form == Chart::Form::Lines ? line(index) : bars(index);
    }

private:
    bool isLying() const { return m_chart.form == Chart::Form::Bars; }
    int labelCount() const { return int(m_chart.labels.size()); }
    double rowHeight() const { return m_em * 1.4; }

    double widest(const QStringList& texts) const
    {
        double width = 0;
        for (const QString& text : texts)
            width = std::max(width, QFontMetricsF(m_font).horizontalAdvance(text));
        return width;
    }

    void text(const QRectF& area, Qt::Alignment align, const QString& text)
    {
        m_painter.setPen(Qt::black);
        // A text too long for its area ends in an ellipsis. The extra unit of width keeps one that
        // was measured to fit exactly from being shortened by a rounding difference.
        m_painter.drawText(area, int(align | Qt::AlignVCenter) | Qt::TextDontClip,
                           QFontMetricsF(m_painter.font()).elidedText(text, Qt::ElideRight, area.width() + 1));
    }

    void title()
    {
        if (!m_chart.title.isEmpty()) {
            QFont large = m_font;
            large.setBold(true);
            large.setPixelSize(int(m_em * 1.25));
            m_painter.setFont(large);
            text({m_plot.left(), m_plot.top(), m_plot.width(), 2 * m_em}, Qt::AlignHCenter, m_chart.title);
            m_plot.adjust(0, 2.2 * m_em, 0, 0);
        }
        // `text` measures with the painter's current font, so the normal one must be set here,
        // with or without a title, before any label is written.
        m_painter.setFont(m_font);
        m_plot.adjust(0, m_em / 2, 0, 0);
    }

    void legend(const QStringList& names)
    {
        // The 2.5 text sizes hold the gap, the colour box and a little slack: names start 2.3 from
        // the plot's edge. The cap of 40 percent protects the plot, and longer names are
        // shortened.
        const double width = std::min(widest(names) + 2.5 * m_em, m_plot.width() * 0.4);
        // Entries that do not fit the height are left out from the end.
        const qsizetype shown = std::min(names.size(), qsizetype(m_plot.height() / rowHeight()));
        m_plot.adjust(0, 0, -width, 0);
        const double left = m_plot.right() + m_em;
        for (qsizetype index = 0; index < shown; ++index) {
            // Centres the rows on the plot: with four entries the first starts two rows above the
            // middle.
            const double top = m_plot.center().y() + (index - shown / 2.0) * rowHeight();
            m_painter.fillRect(QRectF(left, top + 0.3 * m_em, 0.8 * m_em, 0.8 * m_em), colourOf(index));
            text({left + 1.3 * m_em, top, width - 2.3 * m_em, rowHeight()}, Qt::AlignLeft, names[index]);
        }
    }

    /// `along` counts labels from the first one's edge.
    QPointF pointAt(double along, Money value) const
    {
        const double place = along / labelCount();
        const double share = m_scale.share(value);
        // Lying charts run values to the right and labels downwards. Standing ones need 1 - share,
        // because y grows downwards while values grow upwards.
        return m_plot.topLeft()
               + (isLying() ? QPointF(share * m_plot.width(), place * m_plot.height())
                            : QPointF(place * m_plot.width(), (1 - share) * m_plot.height()));
    }

    void gridLine(Money tick)
    {
        // The zero line is black to stand out as the base of the bars.
        m_painter.setPen(QPen(tick.isZero() ? QColor(Qt::black) : QColor(208, 212, 218), m_em / 16));
        m_painter.drawLine(pointAt(0, tick), pointAt(labelCount(), tick));
    }

    /// Every so many labels are written when they would run into each other.
    static int stride(double needed, double given) { return int(std::ceil(needed / std::max(given, 0.01))); }

    void textBefore(QPointF point, double width, const QString& label)
    {
        text({point.x() - width - m_em / 2, point.y() - m_em, width, 2 * m_em}, Qt::AlignRight, label);
    }

    void textUnder(QPointF point, double width, const QString& label)
    {
        text({point.x() - width / 2, point.y() + m_em / 4, width, rowHeight()}, Qt::AlignHCenter, label);
    }

    void standingAxes()
    {
        const double scaleWidth = widest(m_scale.labels);
        // The scale's strip goes first, because the room for each label, and so whether labels
        // must be turned, depends on the width left.
        m_plot.adjust(scaleWidth + m_em / 2, 0, 0, 0);
        const double slot = m_plot.width() / labelCount();
        const bool isTurned = widest(m_chart.labels) + m_em / 2 > slot;
        // Turned labels may take up to a third of the height; longer ones are shortened.
        const double turnedWidth = std::min(widest(m_chart.labels), m_plot.height() / 3);
        m_plot.adjust(0, 0, 0, -(isTurned ? turnedWidth : m_em) - m_em / 2);
        for (int index = 0; index < m_scale.labels.size(); ++index) {
            gridLine(m_scale.ticks[index]);
            textBefore(pointAt(0, m_scale.ticks[index]), scaleWidth, m_scale.labels[index]);
        }
        // Labels that are not turned all fit their slots, so only turned ones may be skipped. Rows
        // 14 high in slots of 5 give a stride of 3.
        for (int index = 0; index < labelCount(); index += isTurned ? stride(rowHeight(), slot) : 1) {
            m_painter.save();
            // The origin moves to the foot of the label's slot. After a quarter turn to the left,
            // "before the point" means below the axis, so the text reads upwards and ends at the
            // axis.
            m_painter.translate(pointAt(index + 0.5, m_scale.ticks.front()));
            m_painter.rotate(isTurned ? -90 : 0);
            isTurned ? textBefore({}, turnedWidth, m_chart.labels[index])
                     : textUnder({}, slot, m_chart.labels[index]);
            m_painter.restore();
        }
    }

    void lyingAxes()
    {
        const double labelWidth = std::min(widest(m_chart.labels), m_plot.width() / 3);
        const double tickWidth = widest(m_scale.labels) + m_em;
        // Tick texts are centred on their lines, so the last one needs half its width free on the
        // right.
        m_plot.adjust(labelWidth + m_em / 2, 0, -tickWidth / 2, -rowHeight());
        const int tickStride = stride(tickWidth, m_plot.width() / double(m_scale.ticks.size() - 1));
        for (int index = 0; index < m_scale.labels.size(); ++index) {
            // Each tick keeps its line even when its text is skipped for lack of room.
            gridLine(m_scale.ticks[index]);
            if (index % tickStride == 0)
                textUnder(pointAt(labelCount(), m_scale.ticks[index]), tickWidth, m_scale.labels[index]);
        }
        for (int index = 0; index < labelCount(); index += stride(rowHeight(), m_plot.height() / labelCount()))
            textBefore(pointAt(index + 0.5, m_scale.ticks.front()), labelWidth, m_chart.labels[index]);
    }

    void bars(int index)
    {
        // The series share 0.7 of a label's slot, with 0.15 free on either side. Two series get
        // 0.35 each: 0.15 to 0.5 and 0.5 to 0.85.
        const double thickness = 0.7 / double(m_chart.series.size());
        for (int label = 0; label < labelCount(); ++label) {
            const double along = label + 0.15 + index * thickness;
            const QRectF bar(pointAt(along, 0),
                             pointAt(along + thickness, valueAt(m_chart.series[index], label)));
            // The rectangle runs from zero to the value and may have a negative width or height,
            // as a standing bar above zero does, so it is normalized first.
            m_painter.fillRect(bar.normalized(), colourOf(index));
        }
    }

    void line(int index)
    {
        QPolygonF points;
        for (int label = 0; label < labelCount(); ++label)
            points << pointAt(label + 0.5, valueAt(m_chart.series[index], label));
        m_painter.setPen(QPen(colourOf(index), m_em / 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The brush fills only the round markers; a polyline is not filled.
        m_painter.setBrush(colourOf(index));
        m_painter.drawPolyline(points);
        for (const QPointF& point : points)
            m_painter.drawEllipse(point, m_em / 6, m_em / 6);
    }

    void pie()
    {
        // Qt measures pie angles in sixteenths of a degree.
        constexpr int fullCircle = 360 * 16;
        const auto sliceOf = [&](int label) {
            // Only the first series is shown, and a negative value counts as an empty slice.
            return std::max<Money>(valueAt(m_chart.series.front(), label), 0);
        };
        Money whole;
        for (int label = 0; label < labelCount(); ++label)
            whole += sliceOf(label);
        if (whole.isZero())
            return;
        QStringList names;
        // Each share is rounded by itself, so the percentages need not add up to exactly 100.
        for (int label = 0; label < labelCount(); ++label)
            names << roundTo(Fraction(sliceOf(label)) * 100 / whole, 1).shown(1) + "%  "
                         + m_chart.labels[label];
        if (m_chart.hasLegend)
            legend(names);

        // The largest circle that fits, measured after the legend has taken its strip.
        QRectF circle(QPointF(), QSizeF(1, 1).scaled(m_plot.size(), Qt::KeepAspectRatio));
        circle.moveCenter(m_plot.center());
        m_painter.setPen(QPen(Qt::white, m_em / 10));
        Money drawn;
        for (int label = 0; label < labelCount(); ++label) {
            // Both edges come from the running total, so each slice starts where the last one
            // ended and rounding leaves no gaps. The `+=` in the next line must run after this
            // one.
            const int from = int(ratio(drawn, whole) * fullCircle);
            const int to = int(ratio(drawn += sliceOf(label), whole) * fullCircle);
            m_painter.setBrush(colourOf(label));
            // Starts at the top and goes clockwise, which Qt expresses by a negative span. Values
            // 1 and 3 give a first slice from 1440 spanning -1440 and a second from 0 spanning
            // -4320.
            m_painter.drawPie(circle, fullCircle / 4 - from, from - to);
        }
    }

    QPainter& m_painter;
    const Chart& m_chart;
    Scale m_scale;
    // Must stay declared before `m_plot`, whose initial value is computed from it.
    double m_em;
    QFont m_font;
    QRectF m_plot; ///< what is left of the area after the title, the legend and the labels
};

} // namespace

// Saving and restoring gives the caller its painter back with the pen, brush, font and render
// hints as they were. The text size is in the painter's own units.
void paintChart(QPainter& painter, const Chart& chart, const QRectF& area, int textSize)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ChartPainter(painter, chart, area, textSize).draw();
    painter.restore();
}

} // namespace talvoro
