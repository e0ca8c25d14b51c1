#pragma once

#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"

#include <limits>

// What the output dialogs do, without their windows. Each shows its progress in the status window; whatever
// cannot be done is a Failure, and leaves an old file as it was.

namespace talvoro {

class Context;
class Printout;
class Report;

enum class LayoutSearch {
    Standard, ///< the current folder, the report folder, the program's own
    WithSpec, ///< the report folder's "spec" too, before the report folder
};

/// `name` may have a folder before it; ".toml" is assumed.
std::optional<QString> findLayout(const Context& context, const QString& name,
                                  LayoutSearch search = LayoutSearch::Standard);

/// The layout of that name, else the plain list of the structure of that name.
std::optional<ReportLayout> loadLayout(const Context& context, const QString& name,
                                       LayoutSearch search = LayoutSearch::Standard);

using SharedReport = std::shared_ptr<const Report>;

/// Runs the layout over the data, with the client, the year and the date. A record "ceg" of the data stands in
/// for the client's.
SharedReport runReport(Context& context, ReportLayout layout, const ReportData& data);

/// The report on A4 sheets.
std::shared_ptr<const Printout> paginate(Context& context, const SharedReport& report);

struct PageRange {
    int first = 1;
    int last = std::numeric_limits<int>::max();
};

/// "Nincs ilyen oldal!": a range of pages that holds none of the output's.
class NoSuchPage : public Failure {
public:
    NoSuchPage() : Failure("Nincs ilyen oldal!", Severity::Warning) {}
};

/// Those of the range that exist; `NoSuchPage` when none does.
std::vector<int> pagesIn(const Printout& printout, PageRange range);

void writePdf(Context& context, const Printout& printout, const QString& path, PageRange range = {});
void writeDocument(Context& context, const Report& report, const QString& path);
/// Plain text in UTF-8, with a form feed between two pages.
void writeText(Context& context, const Report& report, const QString& path);
/// A list for a matrix printer, in condensed print when it is wide.
void writeTextList(Context& context, const Report& report, const QString& path);

/// The rows that the handle moves over, in typed cells under their captions.
void writeWorkbook(Context& context, const Table& table, const QString& path);

/// Sends a finished text list, or some of its pages, to "LPT1", "LPT2" or "LPT3".
void printList(Context& context, const QString& path, const QString& port, int copies = 1,
               std::optional<PageRange> range = {});

} // namespace talvoro
