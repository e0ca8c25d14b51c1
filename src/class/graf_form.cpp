/*
 * Draws a chart from the definition, period and form chosen by the user. collect() turns the text
 * from query_2() into a Chart and keeps it in m_collected with the title and dates it was made
 * for. The view and print() both go through shownChart(), which adds the current form, legend and
 * title to that kept data.
 */
#include "class/graf_form.h"

#include "class/chart_view.h"
#include "framework/output.h"

namespace talvoro {

namespace {

Chart chartOf(const QString& data)
{
    const QStringList lines = QString(data).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    // The first heading stands above the labels and is no series. A tab at the end of the line
    // leaves one empty heading, dropped below: "Month, A, B" with a closing tab gives the series A
    // and B.
    QStringList headings = lines.value(0).split(u'\t').mid(1);
    if (headings.endsWith(QString()))
        headings.removeLast();

    Chart chart;
    for (const QString& heading : headings)
        chart.series.push_back({heading.trimmed()});
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u'\t');
        chart.labels << cells[0].trimmed();
        // The column is advanced before it is read, so the first series takes cell 1, after the
        // label. A cell that cannot be parsed counts as 0, which keeps each series as long as the
        // labels.
        for (int column = 0; Chart::Series & series : chart.series)
            series.values.push_back(Money::parse(cells.value(++column)).value_or(0));
    }
    return chart;
}

} // namespace

Chart::Form chartFormAt(int position)
{
    switch (position) {
    case 1: return Chart::Form::Bars;
    case 2: return Chart::Form::Columns;
    case 4: return Chart::Form::Pie;
    // Position 3 ends here, and so does any number outside the list.
    default: return Chart::Form::Lines;
    }
}

graf_form::graf_form(Context& context, const QString& caption, Table definitions)
    : a_form(context, caption), grafikon(std::move(definitions)), tol(context.today().year(), 1, 1),
      ig(context.today()), m_view(new ChartView)
{
    std::vector<Choice> charts;
    grafikon.forEach([&](const Record& row) {
        charts.push_back({row["cim"].text(), row.number()});
        // The second definition is preselected, or the first if it is the only one; from the third
        // row on the choice stays.
        if (charts.size() <= 2)
            m_definition = row.number();
    });
    grafikon.goTo(m_definition);
    onRefresh([this] { m_view->setChart(m_collected ? shownChart() : Chart()); });

    QLabel& description = a_label([this] { return grafikon.record()["duma"].text(); });
    description.setWordWrap(true);
    Box& content = a_combo(m_definition, charts).caption("Grafikon tartalma").width(40);
    // The table's current row must follow the choice, since the description and the title in
    // collect() are read from it.
    content.onChange([this] { grafikon.goTo(m_definition); });
    Box& form = a_combo(m_form, QString(chartForms) + ",Vonal").caption("Grafikon formája");
    form.onLeave([this] { collect(); });

    Down{
        Form{Across{a_date(tol).caption("Időszak"), a_date(ig).caption("–")}, br, content, br,
             Across{form, a_btn("&Leválogat", [this] { collect(); }).primary()}},
        description, m_view,
        Across{a_check(m_hasLegend, "Jelmagyarázat"), a_check(m_hasTitle, "&Címe"), stretch,
               a_btn("&Nyomtatás", [this] { print(); }).enabledWhen([this] { return m_collected.has_value(); }),
               a_btn_cancel("&Kilép")}}
        .attachTo(this);
}

void graf_form::collect()
{
    // Cleared first, so that a query without a result leaves no earlier chart on view and the
    // print button goes dead.
    m_collected.reset();
    const Value title = grafikon.record()["cim"];
    if (const std::optional<QString> data = query_2())
        m_collected = {.values = {{"cim", title}, {"tol", tol}, {"ig", ig}}, .chart = chartOf(*data)};
}

Chart graf_form::shownChart() const
{
    // Works on a copy, so the collected data stays as it was. m_collected must hold a value: the
    // refresh tests it, and the print button is enabled only then.
    Chart chart = *m_collected->chart;
    chart.form = chartFormAt(m_form);
    chart.hasLegend = m_hasLegend;
    chart.title = m_hasTitle ? m_collected->values.at("cim").text() : QString();
    return chart;
}

void graf_form::print()
{
    // The dates and title are those of the collection, even if the boxes have changed since.
    output(context, "stat1", {.values = m_collected->values, .chart = shownChart()});
}

} // namespace talvoro
