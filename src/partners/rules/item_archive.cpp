/*
 * Moves the settled items of a closed year into a table of their own, and packs the item tables.
 * `foly_arch` asks its questions and tests the year first, then does the whole move in one
 * transaction, where a failed condition throws.
 */
#include "partners/rules/item_archive.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "rows/folyo.h"

namespace talvoro {

namespace {

bool isNextYearOpened(const Context& context)
{
    // The presence of the stock table in the next year's folder is taken as the sign that the year
    // has been opened.
    const QString nextYear = joinPath(context.cegpath, QString::number(context.year() + 1));
    return fileExists(joinPath(nextYear, "karton.dbf"));
}

void moveSettledItems(Context& context, Change& change, const QString& archive)
{
    // The existing archive table is itself the record that the year was archived, so this test
    // must come before `create`.
    if (context.workstation.exists(archive))
        throw Failure("Ebben az évben már archivált!Csak másik éveben teheti meg!");
    // Exclusive access keeps others from adding rows between the copying and the emptying, which
    // would be lost.
    const auto settled = nuse<Folyo>(context, "folyo_z", Access::Exclusive);
    if (settled.rows().empty())
        throw Failure("Nem volt mit archiválni!");
    change.addAll(change.create<Folyo>(archive), settled);
    change.empty(settled);
}

} // namespace

QString archiveTable(const Context& context)
{
    return "folyo_" + context.shortYear();
}

void foly_arch(Context& context)
{
    if (!context.confirm("Elolvasta a folyószámla archiválásra vonatkozó szabályokat a leírásban, és "
                         "tisztában van használátával?"))
        return;
    if (!isNextYearOpened(context))
        throw Failure("Szerintem ez nem egy lezárt év, itt nem javaslom az archiválást!");
    if (!context.confirm("Elmentette az állományokat?"))
        return;
    const QString archive = tablePath<Folyo>(context, archiveTable(context));
    if (context.transact([&](Change& change) { moveSettledItems(context, change, archive); }))
        context.messagebox2("Kész a " + archive);
}

void packCurrentAccounts(Context& context)
{
    for (const char* name : {"folyo", "folyo_z"}) {
        const auto items = nuse<Folyo>(context, name, Access::Exclusive);
        // Each table has its own change, so the first is packed and committed before the second is
        // opened.
        Change change(context.workstation);
        change.pack(items);
        change.commit();
    }
}

} // namespace talvoro
