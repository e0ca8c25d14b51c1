#pragma once

#include "query/rules/query.h"

// The modal dialogs that edit one field, format or condition of a query.

namespace talvoro {

/// Defines a computed field; false when it is cancelled.
bool kifgen(Context& context, const Query& query, Kivmezo& field);
/// Builds the free expression of a filter row.
void editCondition(Context& context, const Query& query, Sel& row);

/// Chooses `totaltype` or `totaltype2`.
void calcul(Context& context, Kivmezo& column, int Kivmezo::*calculation);
void groups(Context& context, Kivmezo& column);
void printwhen(Context& context, Kivmezo& column);

/// The look of a column of the query.
void properties(Context& context, Query& query, int column);
/// The look of the title, the date or the column heads.
void properties(Context& context, Query& query, Kivmezo& format, const QString& name);

} // namespace talvoro
