/*
 * Registers the shell's forms and commands in the catalogue under the names they are run by, and
 * implements two maintenance commands. Both of those work by announcing an event to whatever has
 * subscribed in the catalogue.
 */
#include "shell/entries.h"

#include "class/desk.h"
#include "framework/context.h"
#include "shell/company_header.h"
#include "shell/rules/structure_check.h"

namespace talvoro {

namespace {

void reindex(Context& context)
{
    {
        // Lives only in this inner block, so the progress display is gone before the closing
        // message appears.
        const Progress progress(context, "Indexelés");
        context.catalogue.announce(Catalogue::Event::Reindex, context);
    }
    context.messagebox2("Indexelés kész!", Icon::Information);
}

void checkStructuresNow(Context& context)
{
    // The workstation's structures come first; if they fail, the second check does not run and no
    // completion is reported.
    if (!checkWorkstationStructures(context) || !checkStructures(context))
        return;
    context.catalogue.announce(Catalogue::Event::YearChosen, context);
    context.messagebox2("Struktúra ellenőrzés kész!", Icon::Information);
}

} // namespace

void addShellEntries(Catalogue& catalogue)
{
    addClientForms(catalogue);
    addCompanyForm(catalogue);
    addHelp(catalogue);
    addLoginForms(catalogue);
    addParameterForms(catalogue);
    addRepairConsole(catalogue);
    addUsersForm(catalogue);
    catalogue.add("cegjel", cegjel);
    catalogue.add("reindex", reindex);
    catalogue.add("structure_check", checkStructuresNow);
    catalogue.add("quit", [](Context& context) { context.desk->close(); });
}

} // namespace talvoro
