#pragma once

#include "query/rules/query.h"
#include "rows/sajmenu.h"

namespace talvoro {

/// The path with "_" for each blank of the file's own name, and with the extension.
QString savedFilePath(const QString& chosen, const QString& extension, const QString& prefix = {});

/// The current folder's, the report folder's or the year's; when none has it, the report folder's.
QString savedQueryPath(const Context& context, const QString& name);

void saveQuery(Change& change, Query query, const QString& path);
/// Adds what the file holds to the query. After a `Failure` the query is as it was.
void load_lek_file(Context& context, Query& query, const QString& path);

/// A record form's filter rows. The file's name begins with that of the structure.
void saveFilter(Context& context, const Query& query, const QString& chosen);
void loadFilter(Context& context, Query& query, const QString& path);

/// Stands for the current client's folder in a favourite's tables, as in a menu bar's arguments.
inline constexpr char clientFolderMark[] = "{client}";

void addFavourite(Context& context, const Query& query, const QString& tfile, const QString& savedAs);
/// In their order.
std::vector<Sajmenu> favourites(Context& context);

} // namespace talvoro
