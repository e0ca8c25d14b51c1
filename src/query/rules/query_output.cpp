/*
 * Sends a finished result to the one output that the query names. deliver turns away an empty
 * result, then makes a Delivery, which only borrows its arguments and lives for that call. The
 * generated report, the text list and the PDF share the layout from riport_gen. The formatted
 * workbook and the text file walk the table themselves and rely on result.columns matching the
 * fields of q1 one for one. File names are fixed, so each run writes to the same names as the one
 * before.
 */
#include "query/rules/query_output.h"

#include "framework/kept_files.h"
#include "framework/output.h"
#include "framework/printing.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "platform/sheet/workbook_writer.h"
#include "query/rules/query_layout.h"

namespace talvoro {

namespace {

QString quotedIfNeeded(QString text)
{
    // The text a;"b comes out as "a;""b", while one without a semicolon, quote or line break is
    // returned unchanged.
    const bool needsQuotes =
        std::ranges::any_of(text, [](QChar c) { return QStringView(u";\"\r\n").contains(c); });
    return needsQuotes ? u'"' + text.replace("\"", "\"\"") + u'"' : text;
}

QString textFileField(const Value& value, const Kivmezo& column, const Field& field)
{
    constexpr int width = 10;
    if (isAmount(column))
        return rightAligned(value.number().text(0), width);
    // Padding comes before quoting, so that the quotes enclose the blanks too.
    if (column.field_type == "C")
        return quotedIfNeeded(value.text().leftJustified(field.width));
    // A type that is not handled here gives an empty field. The separator is still written, which
    // keeps the later columns in their places.
    return field.type == FieldType::Date ? (value.date().isEmpty() ? "    .  .  " : value.text()) : QString();
}

QByteArray textFile(const QueryResult& result)
{
    QStringList fields;
    for (const Kivmezo& column : result.columns)
        fields << quotedIfNeeded(column.lekfej.leftJustified(20));
    QString text = fields.join(u';') + "\r\n";
    result.q1.forEach([&](const Record& row) {
        // The list of headings is reused as the buffer of each row, so its size is the number of
        // columns. Those of width 0 are included here, unlike in the formatted workbook.
        for (int index = 0; index < fields.size(); ++index)
            fields[index] = textFileField(row[index], result.columns[index], row.layout()[index]);
        text += fields.join(u';') + "\r\n";
    });
    return encode(text);
}

/// The list stands one column in from the edge, under its title.
WorkbookWriter formattedWorkbook(const QueryResult& result, const QString& title, Date today)
{
    using Line = CellStyle::Line;
    const auto times = [](int points, bool bold) { return CellFont{"Times New Roman", points, bold}; };
    const auto boxed = [&](Line line, CellStyle::Fill fill) {
        return CellStyle{.font = times(10, true), .borders = CellStyle::Borders::all(line), .fill = fill};
    };

    // Maps sheet columns back to result columns. With widths of 1200, 0 and 800 it holds 0 and 2,
    // while columns and totals get three entries each, the first being the margin.
    std::vector<int> written;
    std::vector<SheetColumn> columns{{.width = 2}};
    std::vector<SheetCell> totals(1);
    for (int index = 0; index < std::ssize(result.columns); ++index) {
        const Kivmezo& column = result.columns[index];
        if (column.width == 0)
            continue;
        written.push_back(index);
        columns.push_back({column.lekfej.trimmed()});
        totals.emplace_back();
        // An X in kezelfunk keeps an amount from being summed. The empty cell added above remains,
        // so the totals stay under their own columns.
        if (isAmount(column) && !column.kezelfunk.contains(u'X'))
            totals.back() = {.style = boxed(Line::Medium, CellStyle::Fill::Yellow), .total = ColumnTotal::Sum};
    }

    WorkbookWriter workbook;
    std::vector<SheetCell> cells(columns.size());
    // The row is as long as the list of columns, which puts the date above the last one.
    cells.back() = {today.text(), {times(9, false)}};
    workbook.addCaptionRow(cells);
    workbook.addCaptionRow({{}, {title, {times(14, true)}}});
    workbook.addCaptionRow({});
    workbook.setColumns(columns, boxed(Line::Medium, CellStyle::Fill::Cyan));
    result.q1.forEach([&](const Record& row) {
        CellStyle style = boxed(Line::Thin, CellStyle::Fill::None);
        // Record numbers count from 1, so this picks out the last row, whose double line closes
        // the table.
        if (row.number() == result.q1.recordCount())
            style.borders.bottom = Line::Double;
        // Cuts the shared buffer back to the empty margin cell; without this the row would grow by
        // the cells of all earlier rows.
        cells.assign(1, {});
        for (const int index : written)
            cells.push_back({row[index], style});
        workbook.addStyledRow(cells);
    });
    workbook.addCaptionRow(totals);
    return workbook;
}

/// The outputs of one result.
class Delivery {
public:
    Delivery(Context& context, const Query& query, const QueryResult& result)
        : m_context(context), m_query(query), m_result(result)
    {}

    void report() const
    {
        const QString special = m_query.options.spec.trimmed();
        // A layout named in the query counts only if it can be found. Otherwise the generated one
        // is written to disk first, because report_out is given no more than a name.
        if (special.isEmpty() || !findLayout(m_context, special, LayoutSearch::WithSpec)) {
            writeLayout();
            return report_out(m_context, "report1", {m_result.q1});
        }
        const Record firm = nuse(m_context, joinPath(m_context.registrypath, "ceg")).record();
        // A special layout is not built from the query, so the title and the filter text go along
        // as data, under cim and szuro, with the firm's record beside them.
        report_out(
            m_context, special,
            {m_result.q1, {{"cim", m_query.options.fejlec}, {"szuro", m_result.szuro}}, {{"ceg", firm}}});
    }

    void lista_gen() const
    {
        // The list is made from the layout in memory, so report1.toml stays as it was.
        writeTextList(m_context, *generatedReport(), path("uj.lst"));
        lista_out(m_context, path("uj.lst"));
    }

    void workbook(bool isFormatted) const
    {
        const QString file = path("report1.xls");
        if (isFormatted) {
            formattedWorkbook(m_result, m_query.options.fejlec, m_context.today()).save(file);
        } else {
            writeWorkbook(m_context, m_result.q1, file);
            m_context.status("report1.xls kész!");
        }
        m_context.status(isFormatted ? "Excel betöltése" : "XLS futtató betöltése");
        open(file);
    }

    void pdf() const
    {
        try {
            writeLayout();
            // The pages come from a newly generated report and not from the layout file just
            // written, though both start from the same query and result.
            writePdf(m_context, *paginate(m_context, generatedReport()), path("report1.pdf"));
        } catch (const Failure& failure) {
            m_context.messagebox2(
                {"Hiba a PDF file generálásakor:\n" + failure.message(), Icon::Stop, "Hiba!"});
            // The user has already been told, so the failure goes on as a cancellation, and the
            // notice of a finished file below is not reached.
            throw Cancelled();
        }
        m_context.notice(path("report1.pdf"));
    }

    void text() const
    {
        writeOutput(m_context, path("report1.csv"), textFile(m_result));
        open(path("report1.csv"));
    }

private:
    QString path(const QString& name) const { return joinPath(m_context.programpath, name); }
    SharedReport generatedReport() const
    {
        return runReport(m_context, riport_gen(m_query, m_result), {m_result.q1});
    }

    void writeLayout() const
    {
        writeFile(generatedLayoutPath(m_context), layoutText(riport_gen(m_query, m_result)).toUtf8());
    }

    /// The notice tells where the file is when no program takes it.
    void open(const QString& file) const
    {
        m_context.notice(file);
        openWithAssociatedProgram(file);
    }

    Context& m_context;
    const Query& m_query;
    const QueryResult& m_result;
};

} // namespace

QString generatedLayoutPath(const Context& context)
{
    // Shares its base name with the "report1" that Delivery::report passes to report_out.
    return joinPath(context.programpath, "report1.toml");
}

void deliver(Context& context, const Query& query, const QueryResult& result, bool formatsWorkbook)
{
    if (result.q1.recordCount() == 0)
        return context.messagebox2("Az eredmény állomány üres!", Icon::Information);
    const Delivery delivery(context, query, result);
    // The option counts from 1, so 3 is Workbook. A number outside the enumeration matches no
    // case, and nothing is sent.
    switch (QueryOutput(query.options.output)) {
    case QueryOutput::Report: return delivery.report();
    case QueryOutput::TextList: return delivery.lista_gen();
    case QueryOutput::Workbook: return delivery.workbook(formatsWorkbook);
    case QueryOutput::Pdf: return delivery.pdf();
    case QueryOutput::Browse: return context.showTable(result.q1, query.options.fejlec);
    case QueryOutput::TextFile: return delivery.text();
    }
}

} // namespace talvoro
