/*
 * Turns an output request into what a test can look at: plain text, a PDF or pictures. Text and
 * PDF both start from `reportOf`, which finds the layout and runs the report on the request's
 * data. `keepPrintouts` hooks into the output dialogs, so that a test's printouts are also saved
 * as PDF files while it runs.
 */
#include "support/report/printed.h"

#include "framework/context.h"
#include "platform/desktop/path.h"
#include "platform/report/text_pages.h"
#include "support/main/temp_folder.h"

namespace talvoro::test {

namespace {

// Compares base names without regard to case, so a request may give a path or an extension. It
// also serves `readLayout` as its way to look up layouts.
std::optional<QString> shippedLayout(const QString& name)
{
    for (const QString& path : shippedLayouts())
        if (baseNameOf(path).compare(baseNameOf(name), Qt::CaseInsensitive) == 0)
            return path;
    return std::nullopt;
}

SharedReport reportOf(Context& context, const OutputRequest& request)
{
    return runReport(context, layoutNamed(context, request.layout), request.data);
}

// Both sides are simplified, so line breaks and column gaps count as one space: "Total 5" is found
// where the page has "Total" and "5" far apart on a line.
MATCHER_P(HoldsWords, part, (negation ? "does not print \"" : "prints \"") + part.toStdString() + '"')
{
    return arg.simplified().contains(part.simplified());
}

} // namespace

QStringList shippedLayouts()
{
    const QString root = sourcePath("data/reports");
    QStringList paths;
    // Looks exactly one folder deep: a layout directly in the root or further down is not found.
    for (const QString& subsystem : foldersIn(root))
        for (const QString& name : filesIn(joinPath(root, subsystem), "*.toml"))
            paths << joinPath(joinPath(root, subsystem), name);
    return paths;
}

ReportLayout layoutNamed(const Context& context, const QString& name)
{
    // The source tree comes first, so a shipped layout is read from there even if the office has
    // one of the same name.
    if (const auto path = shippedLayout(name))
        return readLayout(*path, shippedLayout);
    if (auto layout = loadLayout(context, name, LayoutSearch::WithSpec))
        return *std::move(layout);
    throw Failure("There is no layout " + name);
}

QString printedText(const Report& report)
{
    // A form feed marks each page break, so a test can split the text into pages.
    return textPages(report).pages.join(u'\f').remove(u'\r');
}

QString printedText(Context& context, const OutputRequest& request)
{
    return printedText(*reportOf(context, request));
}

void savePdf(Context& context, const OutputRequest& request, const QString& path)
{
    writePdf(context, *paginate(context, reportOf(context, request)), path);
}

void savePictures(Context& context, const OutputRequest& request, const QString& stem)
{
    savePdf(context, request, stem + ".pdf");
    // Draws at most the first three pages, at 80 dots per inch; the PDF stays beside the pictures.
    outputOf("pdftoppm", {"-png", "-r", "80", "-l", "3", stem + ".pdf", stem});
}

void keepPrintouts(BareContext& fixture)
{
    const QString shots = qEnvironmentVariable("TALVORO_SHOTS");
    if (shots.isEmpty())
        return;
    const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
    Catalogue& catalogue = fixture.context.catalogue;
    for (const char* dialog : {"outputbox2", "report_out"}) {
        const Catalogue::Entry* entry = catalogue.find(dialog);
        if (!entry)
            continue;
        // The entry is captured by value: `entry` points into the catalogue, where this wrapper is
        // about to take its place.
        catalogue.add(dialog, [&fixture, shown = *entry,
                               stem = joinPath(shots, test)](Context& context, const Arguments& arguments) {
            shown(context, arguments);
            const OutputRequest& request = arguments.required<OutputRequest>(0);
            // The number is the size of `printed` once the dialog has run, in two digits: with 3
            // printouts, test "Sums" and layout "ledger" give "Sums-03-ledger.pdf".
            const QString path = QString("%1-%2-%3.pdf")
                                     .arg(stem)
                                     .arg(fixture.printed.size(), 2, 10, QChar(u'0'))
                                     .arg(baseNameOf(request.layout));
            // A failed PDF fails the test here and does not reach the code that opened the dialog,
            // which would take it for its own error.
            try {
                savePdf(context, request, path);
            } catch (const Failure& failure) {
                ADD_FAILURE() << path.toStdString() << ": " << failure.message().toStdString();
            }
        });
    }
}

testing::Matcher<QString> Prints(const QString& part)
{
    return HoldsWords(part);
}

} // namespace talvoro::test
