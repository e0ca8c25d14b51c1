#pragma once

#include "platform/report/report_data.h"

class QPainter;
class QRectF;

namespace talvoro {

/// Draws the chart with its title, scale and legend. `textSize` is the height of its type in the painter's
/// units. A pie shows the positive values of the first series.
void paintChart(QPainter& painter, const Chart& chart, const QRectF& area, int textSize);

} // namespace talvoro
