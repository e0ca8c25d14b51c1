#pragma once

class QString;

namespace talvoro {

class Context;

/// Turns the texts of `queries` in the data folder into saved queries of the report folder. docs/queries.md
/// has their form.
void installQueries(Context& context, const QString& dataFolder);

} // namespace talvoro
