#pragma once

#include "platform/report/report_data.h"
#include "query/rules/sources.h"

namespace talvoro {

struct QueryResult {
    /// In memory, with one field for each of the columns.
    Table q1;
    std::vector<Kivmezo> columns;
    /// The filter in words.
    QString szuro;
    bool isCrossTable = false;
};

/// Refuses columns that make no list, and gives the others their letters and their spacing.
void prepareColumns(Query& query);

/// Runs the query under `conditions`, which are its own with the asked values filled in.
///
/// A special program is a catalogue entry that gets its parameter text. One whose name begins with "pre" runs
/// first; one with "aft_" also gets the result, and may return another table; any other returns the result.
QueryResult collect(Context& context, const Query& query, const std::vector<Sel>& conditions,
                    QuerySources& sources);

/// Rows that somebody else has selected, under those chosen columns whose names they have.
QueryResult readyResult(const Query& query, const Table& rows);

/// Gives the result's columns the formats that the user has set since the run.
void followFormats(QueryResult& result, const Query& query);

/// The first column gives the labels, and the other numeric ones the series.
Chart graf(const QueryResult& result);

} // namespace talvoro
