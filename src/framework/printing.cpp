/*
 * Finds a layout, runs it over the data into a `Report` and turns that into the forms of output.
 * Control goes from `loadLayout` to `runReport`; a PDF then needs `paginate` first, while the
 * document and text writers take the report itself. A workbook is made straight from a table, and
 * `printList` works on a list file that is already written. The PDF, document and plain text
 * writers have their whole content ready before the target is written, so a failure on the way
 * leaves an old file alone.
 */
#include "framework/printing.h"

#include "framework/plain_list.h"
#include "framework/tables.h"
#include "framework/text_list.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "platform/report/document_writer.h"
#include "platform/report/printout.h"
#include "platform/report/text_pages.h"
#include "platform/sheet/workbook_writer.h"

#include <QCoreApplication>

namespace talvoro {

namespace {

/// The status window, kept moving by the report engine.
class Working {
public:
    Working(Context& context, const QString& text, std::int64_t total = 0) : m_progress(context, text, total) {}
    Heartbeat heartbeat()
    {
        // The callback points into this object, so it may run only while the object lives. A
        // temporary among a call's arguments lasts until the end of the full expression, which
        // covers the call itself.
        return [this] { m_progress.advance(); };
    }

private:
    Progress m_progress;
};

Layout withColumnHeads(const Structure& structure)
{
    std::vector<Field> fields = structure.schema.layout.fields();
    // Changes a copy of the fields; a field without a header in the rules keeps its own caption.
    for (Field& field : fields)
        if (const QString& header = structure.rulesOf(field.name).header; !header.isEmpty())
            field.caption = header;
    return fields;
}

/// Blank until the client has one.
Record companyRecord(Context& context)
{
    const Structure* structure = context.dictionary.find("ceg");
    // Without a "ceg" structure the record still gets its name field, which `surroundingsOf` reads
    // whatever happened here.
    Record company(structure ? structure->schema.layout : Layout{{"cégnév"}});
    const QString path = joinPath(context.cegpath, "ceg");
    if (!context.cegpath.isEmpty() && context.workstation.exists(path))
        company.copyFieldsFrom(nuse(context, path).record());
    return company;
}

Surroundings surroundingsOf(Context& context, const ReportData& data)
{
    Record company = companyRecord(context);
    if (const auto given = data.records.find("ceg"); given != data.records.end()) {
        // Starts again from a blank record, so that a field missing from the given one stays empty
        // instead of showing the client's own value.
        company = Record(company.layout());
        company.copyFieldsFrom(given->second);
    }
    return {.client = company["cégnév"].text(),
            .year = context.cegevm,
            .now = context.now(),
            .records = {{"ceg", company}},
            .fieldsOf = [&context](const QString& entry) {
                const Structure* structure = context.dictionary.find(entry);
                return structure ? std::optional(withColumnHeads(*structure)) : std::nullopt;
            }};
}

/// The printer's code page has no typographic signs.
QString typewritten(QString text)
{
    // „Kft.” – 2 comes out as "Kft." - 2.
    for (const QChar dash : QStringView(u"–—−"))
        text.replace(dash, u'-');
    for (const QChar quote : QStringView(u"„”"))
        text.replace(quote, u'"');
    return text;
}

} // namespace

std::optional<QString> findLayout(const Context& context, const QString& name, LayoutSearch search)
{
    QStringList folders{context.programpath, context.riportpath, QCoreApplication::applicationDirPath()};
    if (search == LayoutSearch::WithSpec)
        folders.insert(1, joinPath(context.riportpath, "spec"));
    return findInFolders(folders, withDefaultExtension(name, ".toml"));
}

std::optional<ReportLayout> loadLayout(const Context& context, const QString& name, LayoutSearch search)
{
    // A layout file wins over the plain list of a structure with the same name. The layout that it
    // builds on is sought in the report folder alone, whichever search was asked for.
    if (const auto path = findLayout(context, name, search))
        return readLayout(
            *path, [&](const QString& base) { return findInFolders({context.riportpath}, base + ".toml"); });
    if (const Structure* structure = context.dictionary.find(name))
        return parseLayout(plainListLayout(*structure), name);
    return std::nullopt;
}

SharedReport runReport(Context& context, ReportLayout layout, const ReportData& data)
{
    const Surroundings surroundings = surroundingsOf(context, data);
    Working working(context, "Riport készítés");
    // Declared outside the `if` so that it is held until the report has been built. Only rows from
    // a table on disk have a folder to take it for.
    std::optional<CommittedState> state;
    if (data.rows.isOpen() && !data.rows.isInMemory())
        state.emplace(context.workstation, folderOf(data.rows.path()));
    return std::make_shared<Report>(std::move(layout), data, surroundings, working.heartbeat());
}

std::shared_ptr<const Printout> paginate(Context& context, const SharedReport& report)
{
    return std::make_shared<Printout>(report, Working(context, "Oldalak tördelése").heartbeat());
}

std::vector<int> pagesIn(const Printout& printout, PageRange range)
{
    std::vector<int> pages;
    // Of three pages, the range 0 to 5 gives 1, 2 and 3, and 4 to 9 gives none and throws. Cutting
    // the end to the page count also keeps the open default, the largest int, from overflowing the
    // counter.
    for (int page = std::max(range.first, 1); page <= std::min(range.last, printout.pageCount()); ++page)
        pages.push_back(page);
    if (pages.empty())
        throw NoSuchPage();
    return pages;
}

void writePdf(Context& context, const Printout& printout, const QString& path, PageRange range)
{
    // Picked first, so a range without pages throws before anything is drawn or written; their
    // number is also the total of the progress.
    const std::vector<int> pages = pagesIn(printout, range);
    writeFile(path, printout.pdf(pages, Working(context, "PDF készítés", std::ssize(pages)).heartbeat()));
}

void writeDocument(Context& context, const Report& report, const QString& path)
{
    writeFile(path, documentOf(report, Working(context, "Dokumentum készítés").heartbeat()));
}

void writeText(Context& context, const Report& report, const QString& path)
{
    writeFile(path,
              textPages(report, Working(context, "Lista készítés").heartbeat()).pages.join(u'\f').toUtf8());
}

void writeTextList(Context& context, const Report& report, const QString& path)
{
    constexpr int normalWidth = 80;
    TextList list(context, path);
    const TextPages text = textPages(report, Working(context, "Lista készítés").heartbeat());
    // The print is chosen by the width of the whole list, not page by page: 80 characters stay
    // normal, 81 make every page condensed. Each page is given normal print as its last argument,
    // so condensed print does not carry over.
    for (const QString& page : text.pages) {
        list.write(text.width > normalWidth ? list.pr_kesk : list.pr_norml, typewritten(page), list.pr_norml);
        list.endPage();
    }
    list.save();
}

void writeWorkbook(Context& context, const Table& table, const QString& path)
{
    std::vector<SheetColumn> columns;
    for (const Field& field : table.layout().fields()) {
        // Only a number with decimals that is not currency gets a fixed count: two decimals give
        // 2, while whole numbers, texts and currency get -1. The cells below follow the same order
        // of fields as these columns.
        const bool isAmount =
            field.valueType() == ValueType::Number && field.decimals && field.type != FieldType::Currency;
        columns.push_back({.header = field.caption.isEmpty() ? field.name : field.caption,
                           .decimals = isAmount ? field.decimals : -1});
    }
    WorkbookWriter workbook;
    workbook.setColumns(std::move(columns));
    Progress progress(context, "Excel tábla készítés", table.recordCount());
    table.forEach([&](const Record& record) {
        std::vector<Value> values;
        for (int field = 0; field < record.layout().size(); ++field)
            values.push_back(record[field]);
        workbook.addRow(values);
        progress.advance();
    });
    workbook.save(path);
}

void printList(Context& context, const QString& path, const QString& port, int copies,
               std::optional<PageRange> range)
{
    QByteArray list = readFile(path);
    // The condition also replaces the list with the chosen pages. Without a range the list goes on
    // whole, even when it is empty.
    if (range && (list = pagesOfList(list, range->first, range->last)).isEmpty())
        throw NoSuchPage();
    // Each copy begins on a sheet of its own, even where the list does not end its last page.
    const bool endsPage = list.endsWith("\f") || list.endsWith("\f\r");
    const QByteArray copy = endsPage ? list : list + "\f\r";
    // The last copy goes out as it stands, with no page end added. Three copies of a list A
    // without one become A\f\rA\f\rA, and a single copy is just A.
    sendToPort(deviceOfPort(context, port), copy.repeated(copies - 1) + list);
}

} // namespace talvoro
