/*
 * Copies the standard template folders into a client's own folders. copyTemplate takes the source
 * from templateFolder, makes the target, then passes each file through readTemplateFile, where a
 * guarded table stops the copy with a Failure.
 */
#include "framework/templates.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

QString templateFolder(const Context& context, Place place)
{
    switch (place) {
    case Place::Client: return joinPath(context.rendszerpath, "standard");
    case Place::Year: return joinPath(context.rendszerpath, "standard/evek");
    case Place::Asset: return joinPath(context.rendszerpath, "standard/targyi");
    default: return context.folder(place);
    }
}

QString constansFolder(const Context& context)
{
    return joinPath(context.rendszerpath, "standard/constans");
}

void makeFolderOfClient(const Context& context, const QString& folder)
{
    if (!isCommitRoot(context.cegpath))
        throw Failure("Nincs meg a könyvtár: " + context.cegpath);
    makeSubfolder(folder);
}

void copyTemplate(const Context& context, Place place, const QString& folder)
{
    const QString source = templateFolder(context, place);
    // The source is checked first, so a missing template leaves no empty target folder behind.
    if (!folderExists(source))
        throw Failure("Nincs meg a mintakönyvtár: " + source);
    // A year or asset folder needs the client's folder to be there already; for the other places
    // that folder may be the very one being made, so cegpath is not checked.
    if (place == Place::Year || place == Place::Asset)
        makeFolderOfClient(context, folder);
    else
        makeSubfolder(folder);
    for (const QString& name : filesIn(source))
        if (!name.startsWith(savedTablePrefix))
            writeFile(joinPath(folder, name), readTemplateFile(context, joinPath(source, name)));
}

QByteArray readTemplateFile(const Context& context, const QString& path)
{
    if (const Structure* guarded = guardedTableAt(context, path))
        throw Failure(guardedTableRefusal(*guarded) + "\n" + path);
    return readFile(path);
}

} // namespace talvoro
