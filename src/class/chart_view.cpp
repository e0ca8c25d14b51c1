/*
 * Paints the chart it was last given over the whole widget; a new chart only schedules the
 * repaint, which Qt delivers later through `paintEvent`.
 */
#include "class/chart_view.h"

#include "platform/report/chart_painter.h"

#include <QPainter>

namespace talvoro {

ChartView::ChartView()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setChart(Chart chart)
{
    m_chart = std::move(chart);
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintChart(painter, m_chart, rect(), fontInfo().pixelSize());
}

} // namespace talvoro
