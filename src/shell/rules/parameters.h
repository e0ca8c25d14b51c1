#pragma once

#include "framework/context.h"
#include "rows/setup.h"

namespace talvoro {

/// Whether it is `setup` or `u_setup`.
bool holdsParameters(const Structure& structure);

/// Adds the rows of `source` whose key the table lacks.
void addMissingParameters(Change& change, const Table& parameters, const Table& source);

/// A key that the table lacks is a `Failure`.
void setParameter(Change& change, const Table& parameters, const QString& key, const Value& value);

/// Whether the program sets the parameter itself whenever a year is chosen.
bool followsTheYear(const QString& key);

/// Gives the current year the template's rows that it lacks, and its own "AKTEV" and "ELOEV".
void completeYearParameters(Context& context);

} // namespace talvoro
