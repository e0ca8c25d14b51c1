/*
 * Finds out whether a business year shares its movement codes and opens, starts or copies the
 * matching list. Each function asks the year parameter anew, and openMovementCodes turns the
 * answer into a folder, where an empty one stands for the year folder. The shared list begins as a
 * copy of the year's, and later the year's copy is refilled from the shared one.
 */
#include "cashbook/rules/movement_codes.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

bool sharesMovementCodes(Context& context)
{
    return setup(context, "EGYKO").text().trimmed() == u"Közös";
}

QString sharedCodesPath(const Context& context)
{
    return joinPath(joinPath(context.rendszerpath, context.cegevm), "kkod");
}

TableOf<Kkod> openMovementCodes(Context& context, Access access)
{
    return nuse<Kkod>(context, sharesMovementCodes(context) ? sharedCodesPath(context) : QString(), access);
}

void provideSharedCodes(Context& context)
{
    if (!sharesMovementCodes(context) || tableExists<Kkod>(context, sharedCodesPath(context))
        || !tableExists<Kkod>(context))
        return;
    std::ignore = context.transact([&](Change& change) {
        makeSubfolder(folderOf(sharedCodesPath(context)));
        // Another client's choice of the year may have been quicker.
        if (!tableExists<Kkod>(context, sharedCodesPath(context)))
            change.copy(nuse<Kkod>(context), tablePath<Kkod>(context, sharedCodesPath(context)));
    });
}

void renewYearCopyOfCodes(Context& context)
{
    if (!sharesMovementCodes(context))
        return;
    try {
        // The shared list is opened before the change begins, so a list that cannot be opened ends
        // the renewal before the copy is emptied.
        const TableOf<Kkod> shared = openMovementCodes(context);
        Change change(context.workstation);
        const bool exists = tableExists<Kkod>(context);
        const Table copy =
            exists ? nuse<Kkod>(context, {}, Access::Exclusive) : change.create<Kkod>(tablePath<Kkod>(context));
        if (exists)
            change.empty(copy);
        change.addAll(copy, shared);
        change.commit();
    } catch (const Failure&) {
        // The copy stays as it was; the shared list itself is what the entry and the lists read.
    }
}

} // namespace talvoro
