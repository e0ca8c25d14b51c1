/*
 * Sets up a context on a temporary folder with a fixed clock, makes its folders and replaces the
 * output dialogs by ones that keep what they are sent. The functions for another workstation open
 * the same table file through a Workstation of their own, so that their locks and changes meet
 * those of the context as a second program's would.
 */
#include "support/context/bare_context.h"

#include "platform/desktop/path.h"

namespace talvoro::test {

BareContext::BareContext()
{
    using namespace std::chrono_literals;
    context.clock = [] { return Timestamp{Date(2026, 6, 15), 10 * 3600}; };
    // A row locked by LockedElsewhere is given up after a short wait instead of holding up the
    // test.
    context.workstation.setLockPatience(50ms);
    context.fkod = "01";
    context.fkodnev = "Próba Piroska";
    context.programpath = folder.path();
    context.rendszerpath = folder / "adat";
    context.strukturapath = folder / "struktura";
    context.riportpath = folder / "riport";
    context.registrypath = folder / "registry";
    // Entered before the loop, which asks the context for its folders, and before `cegpath` is
    // used.
    context.enter(folder / "adat/Minta", "2026");
    for (const Place place : {Place::Year, Place::Asset, Place::Structure, Place::Registry})
        makeFolder(context.folder(place));
    makeFolder(context.riportpath);
    writeFile(folder / "printers.mem", readFile(sourcePath("data/printers.mem")));
    makeCommitRoot(context.rendszerpath);
    makeCommitRoot(context.cegpath);

    for (const char* dialog : {"outputbox2", "report_out"})
        context.catalogue.add(dialog, [this](Context&, const Arguments& arguments) {
            printed.push_back(arguments.required<OutputRequest>(0));
        });
    for (const char* dialog : {"outputdos", "lista_out"})
        context.catalogue.add(dialog,
                              [this](Context&, const Arguments& arguments) { listed << arguments[0].text(); });
}

Table BareContext::openOrCreate(const Structure& structure, const QString& name)
{
    const QString path = tablePath(context, structure, name);
    // A table that exists is kept with its rows, so a second `given` adds to them.
    if (!context.workstation.exists(path)) {
        Change change(context.workstation);
        change.create(path, structure.schema);
        change.commit();
    }
    return nuse(context, structure, name);
}

LockedElsewhere::LockedElsewhere(const Table& table, RecordNumber number)
    : m_table(m_workstation.open(table.path()))
{
    // The change is not committed, so the lock stays until this object is destroyed.
    m_change.rlc(m_table, number);
}

void changeElsewhere(const Table& table, RecordNumber number, const std::function<void(Record&)>& edit)
{
    Workstation other;
    const Table theirs = other.open(table.path());
    Change change(other);
    std::optional<Record> row = change.rlc(theirs, number);
    if (!row)
        throw Failure(QString("Nincs %1. rekord: %2").arg(number).arg(table.path()));
    // When `edit` throws, the commit is not reached.
    edit(*row);
    change.update(theirs, number, *row);
    change.commit();
}

QStringList lines(const Table& table, const QStringList& fields)
{
    QStringList all;
    table.forEach([&](const Record& record) {
        QStringList values;
        for (const QString& field : fields)
            values << record[field].text();
        all << values.join(u'|');
    });
    return all;
}

} // namespace talvoro::test
