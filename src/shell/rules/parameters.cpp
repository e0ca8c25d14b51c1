/*
 * Keeps parameter tables complete without touching values already set, apart from the two that
 * follow the current year.
 */
#include "shell/rules/parameters.h"

#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/path.h"

namespace talvoro {

bool holdsParameters(const Structure& structure)
{
    // Goes by the stored layout, not the name, so a structure laid out like `Setup` counts too.
    return structure.schema.layout.isStoredAs(Setup::type().schema.layout);
}

void addMissingParameters(Change& change, const Table& parameters, const Table& source)
{
    const TableOf<Setup> table(parameters);
    change.flc(table);
    for (const Row<Setup>& row : TableOf<Setup>(source).rows())
        if (!table.contains(row->kod))
            change.add(table, *row);
}

void setParameter(Change& change, const Table& parameters, const QString& key, const Value& value)
{
    const std::optional<Row<Setup>> row = TableOf<Setup>(parameters).find(key);
    if (!row)
        throw Failure("Nincs ilyen paraméter: " + key);
    // An unchanged value causes no write.
    if ((*row)->ertek != value.text())
        change.update(*row, [&](Setup& parameter) { parameter.ertek = value.text(); });
}

bool followsTheYear(const QString& key)
{
    return key == "AKTEV" || key == "ELOEV";
}

void completeYearParameters(Context& context)
{
    const Table parameters = nuse<Setup>(context);
    const Table standard =
        nuse<Setup>(context, joinPath(templateFolder(context, Place::Year), "setup")).copyToMemory();
    Change change(context.workstation);
    // Must come before the two settings below, which fail on a key that the table lacks. In 2024
    // they give "AKTEV" 2024 and "ELOEV" 2023, whatever the template's rows say.
    addMissingParameters(change, parameters, standard);
    setParameter(change, parameters, "AKTEV", context.year());
    setParameter(change, parameters, "ELOEV", context.year() - 1);
    change.commit();
}

} // namespace talvoro
