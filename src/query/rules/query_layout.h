#pragma once

#include "platform/report/report_layout.h"
#include "query/rules/query_run.h"

namespace talvoro {

/// The layout that prints a result in its stored formats, on paper and as a text list alike.
ReportLayout riport_gen(const Query& query, const QueryResult& result);

} // namespace talvoro
