/*
 * Finds and opens the tables that a query reads. If `tfile` stands for several files, the
 * constructor lists those that its patterns match and the user may query, the tick methods mark
 * some of them, and `openMain` opens the marked ones. Otherwise `openMain` opens one main table
 * through `open`, which also serves the joined tables and can hand out a copy in memory.
 */
#include "query/rules/sources.h"

#include "framework/dictionary/place_code.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"

#include <QFileInfo>

namespace talvoro {

QuerySources::QuerySources(Context& context, QString tfile) : tfile(std::move(tfile)), m_context(context)
{
    if (tobbfile())
        feltolt();
}

void QuerySources::feltolt()
{
    m_context.status("File gyűjtögetés:..");
    // A client's folder may have a comma in its own name.
    const QString clientMark = "\n";
    // With the client's folder "C:/Kis, Nagy/", the text "C:/Kis, Nagy/a*,C:/Kis, Nagy/b*" is
    // split at the middle comma alone, and the folder is put back afterwards.
    QStringList patterns =
        QString(tfile).replace(m_context.cegpath, clientMark).split(u',', Qt::SkipEmptyParts);
    QStringList paths;
    for (const QString& part : patterns.replaceInStrings(clientMark, m_context.cegpath)) {
        const QString pattern = joinPath(m_context.datapath, withDefaultExtension(part.trimmed(), ".dbf"));
        for (const QString& name : filesIn(folderOf(pattern), fileNameOf(pattern)))
            paths << joinPath(folderOf(pattern), name);
    }
    // Overlapping patterns such as "a*" and "ab*" find the same file twice.
    paths.removeDuplicates();
    // A file that the user may not read is not even offered.
    paths.removeIf([&](const QString& path) { return !mayQueryFile(m_context, path); });
    // A file that is alone is ticked at once. The size is in units of 1024 bytes with one decimal,
    // so 1536 bytes count as 1.5.
    for (const QString& path : paths)
        filek.append(
            {.fnev = fileNameOf(path),
             .kell = paths.size() == 1,
             .meret = rightAligned(roundTo(Fraction(QFileInfo(path).size(), 1024), 1).shown(1) + u'k', 10),
             .utvonal = folderOf(path)});
    filek.setOrder(Filek::by::név);
    filek.first();
}

void QuerySources::tick(const std::function<bool(const Filek&)>& wanted)
{
    for (Row<Filek> file : filek.rows()) {
        file.fields.kell = wanted(*file);
        filek.replace(file.number(), *file);
    }
}

void QuerySources::tickByMask(const QString& mask)
{
    // A blank inside the mask stands for any one character: "ab 1" becomes "ab?1*". Files already
    // ticked stay so, and an empty mask ticks the whole list.
    const QString pattern = trimmedRight(mask).replace(u' ', u'?') + u'*';
    tick([&](const Filek& file) { return file.kell || matchesPattern(padded(file.fnev, 8), pattern); });
}

int QuerySources::tickedCount() const
{
    return int(std::ranges::count(filek.rows().values(), 1, &Filek::kell));
}

std::vector<Table> QuerySources::openMain(const Query& query)
{
    if (!tobbfile())
        return {open(query, query.tables.front(), sameName(tfile, query.sfile()) ? QString() : tfile)};
    if (tickedCount() == 0)
        throw Failure("Nincs kiválasztott állomány!");
    std::vector<Table> files;
    for (const Row<Filek>& file : filek.rows(Filek::by::név))
        if (file->kell)
            m_context.attempt([&] {
                const QString path = joinPath(file->utvonal, file->fnev);
                requireQueryableFile(m_context, path);
                files.push_back(openForQuery(m_context, path));
            });
    return files;
}

Table QuerySources::open(const Query& query, const QueryTable& table, const QString& name)
{
    // A copy, because the place set for this query's table may replace the structure's own.
    Structure structure = query.structure(table.strunev);
    if (!table.torzshely.isEmpty())
        structure.place = placeOfCode(table.torzshely);
    const QString path = tablePath(m_context, structure, name);
    requireQueryable(m_context, structure);
    requireQueryableFile(m_context, path);
    const Table original = openForQuery(m_context, path, &query.structure(table.strunev).schema);
    // The drives are compared: with the program on "C:", a table on "N:" is remote.
    const bool isRemote = !sameName(path.left(2), m_context.programpath.left(2));
    return keepsCopies && isRemote ? localCopy(original) : original;
}

Table QuerySources::localCopy(const Table& original)
{
    // A path seen for the first time gets an empty entry, which the test below finds out of date.
    Copy& copy = m_copies[original.path()];
    if (renewsCopies || !copy.original.isSameTable(original) || copy.revision != original.revision()) {
        m_context.status("Helyi másolat készítése:" + original.name());
        // The revision is noted before the rows are copied. A change in between leaves the older
        // number here, and the next call copies again.
        copy = m_context.read([&] { return Copy{original, original.revision(), original.copyToMemory()}; });
    }
    return copy.rows;
}

} // namespace talvoro
