/*
 * Opens the next business year. NewYear puts its tables together in memory from the template and
 * the current year, OtherFiles copies the template's remaining files, and the tables are then
 * handed to the change that transact commits. The tables wait for that commit, but the other files
 * are written at once, so nyit has to call takeBack when transact answers false.
 */
#include "closing/rules/year_opening.h"

#include "framework/templates.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/periods.h"
#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "rows/setup.h"

#include <QDir>

namespace talvoro {

namespace {

const QStringList carriedOver{"setup", "sztukor", "jogcim",  "kkod",    "fejek",
                              "ceg*",  "ktetel*", "szem_ev", "berkonyv"};
const QStringList begunEmpty{"np?", "nb?", "nv?", "ns?", "?tetel*", "naplo"};

bool isAmong(const QStringList& patterns, const QString& table)
{
    return std::ranges::any_of(patterns,
                               [&](const QString& pattern) { return matchesPattern(table, pattern); });
}

QStringList tablesIn(const QString& folder)
{
    QStringList names;
    for (const QString& file : filesIn(folder, "*.dbf"))
        if (!file.startsWith(savedTablePrefix))
            names << baseNameOf(file).toLower();
    return names;
}

/// The new year's tables, put together in memory.
class NewYear {
public:
    explicit NewYear(Context& context) : m_context(context), m_year(context.year() + 1)
    {
        const QString standard = templateFolder(context, Place::Year);
        if (!folderExists(standard))
            throw Failure("Nincs meg a mintakönyvtár: " + standard);
        for (const QString& name : tablesIn(standard))
            m_tables[name] = open(standard, name).copyToMemory();
        // The template's tables are already in the map, so a table of the current year replaces
        // its namesake. One that is on neither list is passed over, and the template's version, if
        // there is one, stays.
        for (const QString& name : tablesIn(context.datapath)) {
            // The order of the two tests counts: ktetel fits both ktetel* and ?tetel* and keeps
            // its rows, while xtetel fits only the second and begins with its schema alone.
            if (isAmong(carriedOver, name))
                m_tables[name] = open(context.datapath, name).copyToMemory();
            else if (isAmong(begunEmpty, name))
                m_tables[name] = Table::inMemory(open(context.datapath, name).schema());
        }
        // These three rewrite tables in the map, so they come after both loops. The first also
        // asks which journal tables the new year has.
        resetHeads();
        setYearParameters();
        layOutPeriods();
    }

    void store(Change& change, const QString& folder) const
    {
        for (const auto& [name, table] : m_tables)
            change.copy(table, joinPath(folder, name + ".dbf"));
    }

private:
    /// A link among the table's files, its memos too, would carry over into the new year a file that lies
    /// elsewhere: another client's, or the office's users.
    Table open(const QString& folder, const QString& name) const
    {
        for (const QString& file : filesIn(folder, name + ".*"))
            requireOwnFile(joinPath(folder, file));
        const Structure* structure = m_context.dictionary.describing(name);
        Table table = nuse(m_context, joinPath(folder, name + ".dbf"),
                           {.schema = structure ? &structure->schema : nullptr});
        table.requireOwnFiles();
        return table;
    }

    template <RowStruct R>
    std::vector<R> rowsOf() const
    {
        // The keys are the lower-case names from tablesIn, so a row type's name must be lower case
        // to be found. A table that is not there reads as no rows.
        const auto table = m_tables.find(R::type().name);
        return table == m_tables.end() ? std::vector<R>() : TableOf<R>(table->second).rows().values();
    }

    template <RowStruct R>
    void setRows(const std::vector<R>& rows)
    {
        m_tables[R::type().name] = Scratch<R>(rows);
    }

    void resetHeads()
    {
        std::vector<Fejek> heads = rowsOf<Fejek>();
        // A partner journal's head is dropped when the new year has no table for it. Heads of
        // other or unknown kinds stay.
        std::erase_if(heads, [this](const Fejek& head) {
            const JournalKind* kind = findJournalKind(head.naplo);
            return kind && kind->isPartnerJournal() && !m_tables.contains(journalTable(head));
        });
        for (Fejek& head : heads)
            head.egyenleg = head.sorszam = head.bbizsor = head.kbizsor = 0;
        setRows(heads);
    }

    void setYearParameters()
    {
        std::vector<Setup> parameters = rowsOf<Setup>();
        // Opening 2026 from 2025 sets AKTEV to 2026 and ELOEV to 2025; the other parameters keep
        // their values.
        for (Setup& parameter : parameters)
            if (parameter.kod == u"AKTEV" || parameter.kod == u"ELOEV")
                parameter.ertek = QString::number(parameter.kod == u"AKTEV" ? m_year : m_year - 1);
        setRows(parameters);
    }

    void layOutPeriods()
    {
        std::vector<Idoszak> periods = standardPeriods(m_year);
        const int lastStandard = periods.back().honap;
        // Periods that the client added after the standard ones are taken from the current year
        // and moved on by twelve months: one that ends on 2025-12-31 ends on 2026-12-31. Those
        // numbered within the standard range are not taken, as standardPeriods has laid them out
        // for the new year.
        if (tableExists<Idoszak>(m_context))
            for (const Row<Idoszak>& own : nuse<Idoszak>(m_context).rows())
                if (own->honap > lastStandard)
                    periods.push_back(
                        {.honap = own->honap, .tol = own->tol.addMonths(12), .ig = own->ig.addMonths(12)});
        setRows(periods);
    }

    Context& m_context;
    int m_year;
    std::map<QString, Table> m_tables;
};

/// The year's folder and whatever the template holds beside its tables and their tag and memo files. An opening
/// that is not stored takes them back, so that the year is not half there.
class OtherFiles {
public:
    // Whether the folder is new must be settled before copyFrom makes it. The test reads m_folder,
    // which therefore has to stay declared before m_isNew.
    explicit OtherFiles(QString folder) : m_folder(std::move(folder)), m_isNew(!folderExists(m_folder)) {}

    void copyFrom(const Context& context, const QString& standard)
    {
        makeFolderOfClient(context, m_folder);
        const QStringList tables = tablesIn(standard);
        // Files are matched to tables by base name, whatever their extension, so a table's tag and
        // memo files are left out too.
        for (const QString& name : filesIn(standard))
            if (!tables.contains(baseNameOf(name).toLower()) && !name.startsWith(savedTablePrefix)
                && !matchesPattern(name, "*.bak") && !name.startsWith(u'.')) {
                // Noted before it is written, so that takeBack also removes a file whose writing
                // broke off halfway.
                m_copied << joinPath(m_folder, name);
                writeFile(m_copied.back(), readTemplateFile(context, joinPath(standard, name)));
            }
    }

    void takeBack() const
    {
        try {
            for (const QString& path : m_copied)
                removeFile(path);
        } catch (const Failure&) {
            // A share that has gone keeps them; without the year's tables the year is not offered.
        }
        // Removes only an empty folder, so one that still holds a file stays.
        if (m_isNew)
            QDir().rmdir(m_folder);
    }

private:
    QString m_folder;
    bool m_isNew;
    QStringList m_copied;
};

} // namespace

void nyit(Context& context)
{
    const QString year = QString::number(context.year() + 1);
    if (!context.confirm("A " + year + " év nyitása indulhat?"))
        return;
    const QString folder = joinPath(context.cegpath, year);
    // Lives outside the transaction, because its list of copied files is needed after a failed
    // one.
    OtherFiles others(folder);
    const bool opened = context.transact([&](Change& change) {
        // The lock keeps two workstations from opening the same year.
        const auto parameters = nuse<Setup>(context);
        change.flc(parameters);
        // Looked at under the lock: before it, two workstations could both find the year missing.
        if (context.workstation.exists(joinPath(folder, "setup.dbf")))
            throw Failure("Már létezik ez az év!", Failure::Severity::Warning);
        // Built before anything is written to the new folder, so a missing template or an
        // unreadable table stops the opening with nothing to take back.
        const NewYear tables = context.read([&] { return NewYear(context); });
        requireOwnFile(folder);
        others.copyFrom(context, templateFolder(context, Place::Year));
        tables.store(change, folder);
    });
    if (opened)
        context.messagebox2("Nyitás kész!", Icon::Information);
    else
        others.takeBack();
}

} // namespace talvoro
