/*
 * Turns a name typed by a user into an open table, and refuses what a right guards. The form of
 * the name and the guard on it are checked before any folder is searched, and the path that is
 * found is checked for a guard again. A name may also be that of a structure, which is then opened
 * through the dictionary.
 */
#include "shell/rules/named_table.h"

#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "rows/login.h"

#include <QRegularExpression>

namespace talvoro {

namespace {

std::optional<QString> findTable(const Context& context, const Structure* structure, const QString& file)
{
    QStringList folders{context.datapath,    context.torzspath,       context.eszkozpath, context.rendszerpath,
                        context.programpath, constansFolder(context), context.riportpath, context.registrypath};
    // The structure's own folder goes to the front, since another folder may have a file of the
    // same name.
    if (structure)
        folders.prepend(context.folder(structure->place));
    return findInFolders(folders, file);
}

} // namespace

Table openNamedTable(Context& context, const QString& name)
{
    // Accented letters pass, but points and slashes do not, so the name cannot lead to another
    // folder. "NB0.DBF" has become "nb0" by then.
    static const QRegularExpression plainName(R"(^\w+$)", QRegularExpression::UseUnicodePropertiesOption);
    const QString table = name.toLower().remove(QRegularExpression(R"(\.dbf$)"));
    if (!table.contains(plainName))
        throw Failure("Csak az adattábla nevét adja meg, könyvtár nélkül!");
    const Structure* structure = context.dictionary.describing(table);
    // The plain view edits every field without the form's checks, so a table that a right guards is opened by
    // none.
    if (table.endsWith("login") || (structure && structure->rightsCode != 0))
        throw Failure(guardedTableRefusal(
            structure && structure->rightsCode != 0 ? *structure : context.dictionary.of<Login>()));

    // A structure's name counts only when no structure describes a file so named.
    if (const Structure* named = context.dictionary.find(table); !structure && named && !named->files.isEmpty())
        return nuse(context, *named);
    const std::optional<QString> path = findTable(context, structure, table + ".dbf");
    if (!path)
        throw Failure("Nem találom a(z) " + table + " adattáblát!", Failure::Severity::Warning);
    if (const Structure* guarded = guardedTableAt(context, *path))
        throw Failure(guardedTableRefusal(*guarded));
    return structure ? nuse(context, *structure, *path) : nuse(context, *path);
}

} // namespace talvoro
