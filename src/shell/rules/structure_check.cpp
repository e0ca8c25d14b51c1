#include "shell/rules/structure_check.h"

#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

QString versionFile(const QString& yearFolder)
{
    return joinPath(yearFolder, "version.txt");
}

Failure notRebuilt(const QString& path, const Failure& reason)
{
    return Failure("Nem alakítható át a(z) " + path + " adattábla!\n" + reason.message());
}

/// An earlier save may hold the only copy of a field that has since been dropped, so none is overwritten.
QString freeSaveName(const QString& path)
{
    for (int count = 1;; ++count) {
        const QString name =
            savedTablePrefix.toString() + (count > 1 ? QString::number(count) : "") + '_' + baseNameOf(path);
        if (!fileExists(joinPath(folderOf(path), name + ".dbf")))
            return name;
    }
}

class StructureCheck {
public:
    explicit StructureCheck(Context& context) : m_context(context), m_progress(context, "Struktúra ellenőrzés")
    {}

    bool wentThrough() const { return m_wentThrough; }

    void check(Place place, const QString& folder)
    {
        step([&] { makeFolder(folder); });
        for (const Structure* structure : m_context.dictionary.structures())
            if (structure->place == place)
                for (const QString& name : structure->created)
                    step([&] { createIfMissing(*structure, folder, name); });
        upgradeAll(folder, place);
    }

    /// Without a place, the folder may hold tables of any.
    void upgradeAll(const QString& folder, std::optional<Place> place = {})
    {
        // A client's folder may have come from another office, with links that lead out of it: each is named
        // before anything reads the file that it leads to.
        const bool isClients = place == Place::Client || place == Place::Year || place == Place::Asset;
        for (const QString& file : filesIn(folder, "*.dbf"))
            if (const Structure* structure = describing(baseNameOf(file), place))
                step([&] {
                    const QString path = joinPath(folder, file);
                    if (const std::optional<QString> link = isClients ? linkAt(path) : std::nullopt)
                        throw notRebuilt(path, Failure(*link));
                    upgradeTable(m_context, path, *structure);
                });
    }

    void checkShared()
    {
        for (const Place place : {Place::System, Place::Registry, Place::Client, Place::Year, Place::Asset})
            check(place, templateFolder(m_context, place));
        upgradeAll(constansFolder(m_context));
        stampVersion(templateFolder(m_context, Place::Year));
    }

    void stampVersion(const QString& yearFolder)
    {
        if (m_wentThrough)
            step([&] { writeFile(versionFile(yearFolder), m_context.verz.toUtf8()); });
    }

private:
    /// The system's folders are made inside the system folder; a client's folder only by a new client.
    void makeFolder(const QString& folder) const
    {
        const QString& client = m_context.cegpath;
        if (!client.isEmpty() && folder == client)
            requireFolder(folder);
        else if (!client.isEmpty() && folder.startsWith(client + u'/'))
            makeFolderOfClient(m_context, folder);
        else
            makeSubfolder(folder);
    }

    void step(const std::function<void()>& work)
    {
        m_progress.advance();
        m_wentThrough &= m_context.attempt(work);
    }

    /// Two places may each have a table of one name, as the client and the registry have `ceg`.
    const Structure* describing(const QString& table, std::optional<Place> place) const
    {
        if (table.startsWith(savedTablePrefix))
            return nullptr;
        const Structure* likeliest = m_context.dictionary.describing(table);
        if (!likeliest || !place || likeliest->place == place)
            return likeliest;
        for (const Structure* structure : m_context.dictionary.structures())
            if (structure->place == place && structure->describes(table))
                return structure;
        return nullptr;
    }

    /// A client's new table begins with the template's rows.
    void createIfMissing(const Structure& structure, const QString& folder, const QString& name)
    {
        const QString path = joinPath(folder, name + ".dbf");
        if (m_context.workstation.exists(path))
            return;
        const QString model = joinPath(templateFolder(m_context, structure.place), name + ".dbf");
        const Table rows = m_context.workstation.exists(model)
                               ? nuse(m_context, structure, model).copyToMemory()
                               : Table::inMemory(structure.schema);
        Change change(m_context.workstation);
        change.addAll(change.create(path, structure.schema), rows);
        change.commit();
    }

    Context& m_context;
    Progress m_progress;
    bool m_wentThrough = true;
};

} // namespace

bool checkSharedStructures(Context& context)
{
    StructureCheck check(context);
    check.checkShared();
    return check.wentThrough();
}

bool checkWorkstationStructures(Context& context)
{
    StructureCheck check(context);
    check.check(Place::Program, context.programpath);
    return check.wentThrough();
}

bool checkStructures(Context& context)
{
    StructureCheck check(context);
    check.checkShared();
    for (const Place place : {Place::Client, Place::Year, Place::Asset})
        check.check(place, context.folder(place));
    check.stampVersion(context.datapath);
    return check.wentThrough();
}

bool needsStructureCheck(const Context& context)
{
    const QString file = versionFile(context.datapath);
    return !fileExists(file) || readTextFile(file).trimmed() != context.verz;
}

void upgradeTable(Context& context, const QString& path, const Structure& structure)
{
    if (nuse(context, path).layout().isStoredAs(structure.schema.layout))
        return;
    // The file that a link leads to is another's, and would be rebuilt and copied under this table's name.
    if (const std::optional<QString> link = linkAt(path))
        throw notRebuilt(path, Failure(*link));
    const Table table = nuse(context, path, {.access = Access::Exclusive});
    // A copy of a table that a right guards would be a plain table that any road opens, the query generator's
    // and the console's too: so the guarded one keeps no old files.
    const QString keepOldAs = isGuardedFile(context, path) ? QString() : freeSaveName(path);
    try {
        Change change(context.workstation);
        change.restructure(table, structure.schema, keepOldAs);
        change.commit();
    } catch (const Failure& failure) {
        throw notRebuilt(path, failure);
    }
}

} // namespace talvoro
