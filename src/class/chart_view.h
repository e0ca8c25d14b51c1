#pragma once

#include "platform/report/report_data.h"

#include <QWidget>

namespace talvoro {

/// A chart in a form, drawn as a report draws it. It is blank until it is given one.
class ChartView : public QWidget {
public:
    ChartView();

    const Chart& chart() const { return m_chart; }
    void setChart(Chart chart);

    QSize sizeHint() const override { return {520, 300}; }
    QSize minimumSizeHint() const override { return {260, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart m_chart;
};

} // namespace talvoro
