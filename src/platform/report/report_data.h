#pragma once

#include "platform/table/table.h"

#include <map>

namespace talvoro {

struct Chart {
    enum class Form { Columns, Bars, Lines, Pie };
    struct Series {
        QString name;
        std::vector<Money> values; ///< one for each label
    };

    Form form = Form::Columns;
    QString title;
    QStringList labels;
    std::vector<Series> series;
    bool hasLegend = true;
};

/// What a layout is drawn from. Rules compute it; one layout then serves every kind of output.
struct ReportData {
    /// Printed in the handle's order, under its filter.
    Table rows;
    /// Headings, periods and totals, by lower-case name: `{{"cim", title}, {"tol", from}}`.
    std::map<QString, Value> values;
    /// Single rows whose fields the layout names with a point: "szemely.szeneve".
    std::map<QString, Record> records;
    std::optional<Chart> chart;
};

} // namespace talvoro
