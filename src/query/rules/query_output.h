#pragma once

#include "query/rules/query_run.h"

namespace talvoro {

/// The layout that the last report or PDF was made with.
QString generatedLayoutPath(const Context& context);

/// "Kész": sends the result to the query's output. Files are written into the current folder.
void deliver(Context& context, const Query& query, const QueryResult& result, bool formatsWorkbook = true);

} // namespace talvoro
