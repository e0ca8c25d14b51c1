#pragma once

#include "framework/context.h"

namespace talvoro {

/// The folder that a new client's tables of this place are copied from: `standard`, `standard/evek` or
/// `standard/targyi`. The other places have no template, and give their own folder.
QString templateFolder(const Context& context, Place place);

/// `standard/constans`: the tables that every client reads.
QString constansFolder(const Context& context);

/// Makes a folder of the client's years or assets, only inside the client's folder, which only a new client
/// makes. A share that has gone leaves no folder under its path, or an empty one of the local disk, and a
/// folder made there would stand in the share's place: "Nincs meg a könyvtár: " and the client's folder.
void makeFolderOfClient(const Context& context, const QString& folder);

/// Makes the folder inside its parent, or inside the client's for a year or the assets, and copies into it the
/// template's files, without its sub-folders and saved old tables.
void copyTemplate(const Context& context, Place place, const QString& folder);
/// One file of a template, read for a copy in a client's folder as the file that it is: one that is a table
/// that a right guards, under another name or through a link, is refused by name, since its copy would be a
/// plain file that any road opens.
QByteArray readTemplateFile(const Context& context, const QString& path);

/// The structure check keeps a rebuilt table's old files under a name that begins with this. At the front it
/// keeps them out of patterns such as "folyo*", which would count their rows twice.
inline constexpr QStringView savedTablePrefix = u"_save";

} // namespace talvoro
