/*
 * Builds an installation folder from a source tree, or renews one that already stands. The ini
 * file goes in first, because the folders read from it decide where all the rest is put. Folders,
 * structure files, layouts, guide and starter tables follow, then the structure checks, and the
 * catalogue's own steps come last. Layouts and guide are rewritten wherever their content differs,
 * while the ini file, printers.mem and rows already in a table are kept.
 */
#include "shell/rules/installer.h"

#include "framework/plain_list.h"
#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "shell/rules/installation.h"
#include "shell/rules/parameters.h"
#include "shell/rules/starter_tables.h"
#include "shell/rules/structure_check.h"
#include "shell/rules/structure_files.h"

namespace talvoro {

namespace {

// A target that exists stays whatever it holds, so settings changed in an installed ini file
// outlive a renewal.
void copyUnlessThere(const QString& source, const QString& folder)
{
    if (const QString target = joinPath(folder, fileNameOf(source)); !fileExists(target))
        writeFile(target, readFile(source));
}

/// Leaves a file that would not change alone: other workstations may be reading it.
void renew(const QString& path, const QByteArray& content)
{
    if (!fileExists(path) || readFile(path) != content)
        writeFile(path, content);
}

// Only adds and rewrites: a file that has gone from the source stays in the target.
void renewTree(const QString& source, const QString& target)
{
    makeFolder(target);
    for (const QString& name : filesIn(source))
        renew(joinPath(target, name), readFile(joinPath(source, name)));
    for (const QString& name : foldersIn(source))
        renewTree(joinPath(source, name), joinPath(target, name));
}

void makeFolders(const Context& context)
{
    for (const Place place : {Place::Year, Place::Asset, Place::Registry})
        makeFolder(templateFolder(context, place));
    for (const QString& folder :
         context.structureFolders() + QStringList{constansFolder(context), context.riportpath})
        makeFolder(folder);
    makeCommitRoot(context.rendszerpath);
}

void installLayouts(const Context& context, const QString& source)
{
    QStringList shipped;
    for (const QString& subsystem : foldersIn(source)) {
        // The subsystem's folder name is dropped, so layouts of all subsystems share one folder
        // and their names must differ.
        renewTree(joinPath(source, subsystem), context.riportpath);
        shipped << filesIn(joinPath(source, subsystem));
    }
    for (const Structure* structure : context.dictionary.structures()) {
        const QString name = structure->name + ".toml";
        const bool hasTables = structure->place != Place::Memory && structure->place != Place::Structure;
        // A structure without a shipped layout gets a generated plain list; "Kv.toml" counts as
        // shipped for "kv".
        if (hasTables && !shipped.contains(name, Qt::CaseInsensitive))
            renew(joinPath(context.riportpath, name), plainListLayout(*structure).toUtf8());
    }
}

void installStarterTable(Context& context, const QString& path, const StarterTable& starter)
{
    Table rows = Table::inMemory(starter.structure->schema);
    for (const Record& row : starter.rows)
        rows.append(row);

    // The upgrade commits a change of its own, so it is done before the one below begins, and the
    // rows then meet a table of the current structure.
    const bool isThere = context.workstation.exists(path);
    if (isThere)
        upgradeTable(context, path, *starter.structure);
    Change change(context.workstation);
    const Table table = isThere ? nuse(context, *starter.structure, path) : change.create(path, rows.schema());
    // An empty table takes all the starter rows. One with rows is left alone, except that a
    // parameter table gains the keys it lacks and keeps its values for the others.
    if (table.recordCount() == 0)
        change.addAll(table, rows);
    else if (holdsParameters(*starter.structure))
        addMissingParameters(change, table, rows);
    change.commit();
}

} // namespace

bool install(Context& context, const QString& folder, const QString& sourceTree)
{
    return context.attempt([&] {
        const QString data = joinPath(sourceTree, "data");
        makeFolder(folder);
        copyUnlessThere(joinPath(data, iniFileName), folder);
        copyUnlessThere(joinPath(data, "printers.mem"), folder);
        readInstallation(context, folder);
        makeFolders(context);

        writeStructureFiles(context);
        installLayouts(context, joinPath(data, "reports"));
        renewTree(joinPath(sourceTree, "docs/guide"), guideFolder(context));
        for (const auto& [path, starter] : readStarterTables(context, joinPath(data, "starter")))
            installStarterTable(context, path, starter);
        if (!checkSharedStructures(context) || !checkWorkstationStructures(context))
            return false;

        // Reached only when both checks went through; the workstation's check is not even begun
        // after the shared one has failed.
        for (const Catalogue::InstallStep& step : context.catalogue.installSteps())
            step(context, data);
        return true;
    });
}

} // namespace talvoro
