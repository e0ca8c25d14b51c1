#include "framework/kept_files.h"

#include "platform/desktop/path.h"

namespace talvoro {

namespace {

/// The kinds of file that the program keeps, wherever they lie: tables and feeds, memos, tags, saved queries
/// and filters, layouts, ini files, form states and printer settings, the query generator's field lists, the
/// structure's own tables, and the locks, marks and intents of the commits.
const QStringList keptKinds{"dbf", "fpt", "dbt", "tag", "ffa", "zzz", "alk", "sel",  "toml", "ini",
                            "stp", "mem", "gen", "grd", "str", "std", "lck", "lock", "root", "intent"};
/// Files that the program keeps by their name.
const QStringList keptNames{"version.txt"};

bool isKeptKind(const QString& file)
{
    const QString name = fileNameOf(file);
    const qsizetype dot = name.lastIndexOf(u'.');
    return keptNames.contains(name, Qt::CaseInsensitive)
           || (dot > 0 && keptKinds.contains(name.sliced(dot + 1), Qt::CaseInsensitive));
}

/// The installation's folders that hold nothing but the program's files, as they really lie.
QStringList wholeFolders(const Context& context)
{
    QStringList folders;
    for (const QString& folder :
         context.structureFolders() + QStringList{context.riportpath, context.registrypath, context.specspath})
        if (const QString real = realPathOf(folder); !real.isEmpty())
            folders << real;
    return folders;
}

/// Whether a name that a file really has is one that the program keeps.
bool isKeptName(const QString& real, const QStringList& wholeFolders)
{
    return isKeptKind(real) || std::ranges::any_of(wholeFolders, [&](const QString& folder) {
               return real.startsWith(folder + u'/', Qt::CaseInsensitive);
           });
}

/// Whether a file that hard links give several names has one that the program keeps. The names are sought in
/// the program's folder, the system folder with its clients and years, the client's folder and the whole
/// folders, each with the folders below it.
bool hasKeptOtherName(const Context& context, const FileIdentity& file, const QStringList& whole)
{
    QStringList roots;
    for (const QString& folder :
         QStringList{context.programpath, context.rendszerpath, context.cegpath} + whole)
        if (const QString real = realPathOf(folder); !real.isEmpty())
            roots << real;
    roots.removeDuplicates();
    roots.removeIf([&](const QString& root) {
        return std::ranges::any_of(roots, [&](const QString& other) { return root.startsWith(other + u'/'); });
    });
    const std::function<bool(const QString&)> holds = [&](const QString& folder) {
        for (const QString& name : filesIn(folder)) {
            const QString path = folder + u'/' + name;
            if (isKeptName(path, whole) && fileIdentity(path) == file)
                return true;
        }
        return std::ranges::any_of(foldersIn(folder),
                                   [&](const QString& below) { return holds(folder + u'/' + below); });
    };
    return std::ranges::any_of(roots, holds);
}

Failure keptFileRefusal(const QString& path)
{
    return Failure("A(z) " + path + " a program saját állománya, kimenet nem írhatja felül!");
}

} // namespace

bool isKeptFile(const Context& context, const QString& path)
{
    const QString real = realPathOf(path);
    if (real.isEmpty())
        return false;
    const QStringList whole = wholeFolders(context);
    if (isKeptName(real, whole))
        return true;
    const std::optional<FileIdentity> file = fileIdentity(real);
    if (file && file == programIdentity())
        return true;
    return file && nameCountOf(real) > 1 && hasKeptOtherName(context, *file, whole);
}

void requireOutputMayReplace(const Context& context, const QString& path, const QString& ownKind)
{
    const QString real = realPathOf(path);
    const bool isOwnKindAlone =
        !ownKind.isEmpty() && real.endsWith(ownKind, Qt::CaseInsensitive) && nameCountOf(real) == 1;
    if (!real.isEmpty() && !isOwnKindAlone && isKeptFile(context, path))
        throw keptFileRefusal(path);
}

void writeOutput(const Context& context, const QString& path, QByteArrayView content)
{
    requireOutputMayReplace(context, path);
    writeFile(path, content);
}

} // namespace talvoro
