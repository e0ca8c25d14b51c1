#pragma once

#include "class/a_form.h"
#include "platform/report/report_data.h"

namespace talvoro {

class ChartView;

/// The items of a list of chart forms, and how the one at a position (from 1) is drawn.
inline constexpr char chartForms[] = "3D sáv,3D oszlop, 3D szalag, Torta";
Chart::Form chartFormAt(int position);

/// The base of the windows that show one business chart for a period. A derived window opens its tables and
/// supplies the figures.
class graf_form : public a_form {
protected:
    /// `definitions` has a row for each chart, with its title in `cim` and its description in `duma`.
    graf_form(Context& context, const QString& caption, Table definitions);

    /// The data of the chart that `grafikon` stands on: a line of headings, then a line for each label with its
    /// values, all separated by tabs. Nothing, once the user has been told, when there is nothing to draw.
    virtual std::optional<QString> query_2() = 0;

    Table grafikon;
    Date tol;
    Date ig;

private:
    void collect();
    Chart shownChart() const;
    void print();

    int m_definition = 0;
    int m_form = 2;
    bool m_hasLegend = true;
    bool m_hasTitle = false;
    std::optional<ReportData> m_collected;
    ChartView* m_view;
};

} // namespace talvoro
