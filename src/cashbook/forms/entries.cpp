/*
 * Registers the cash book's forms, lists and takeover commands in the catalogue under the names by
 * which they are run. Nothing is opened here: the commands are stored as functions and receive
 * their context when called.
 */
#include "cashbook/forms/entries.h"

#include "cashbook/rules/cash_lists.h"
#include "cashbook/rules/dos_takeover.h"
#include "cashbook/rules/movement_codes.h"
#include "class/dialogs.h"
#include "framework/catalogue.h"

namespace talvoro {

void addCashbookEntries(Catalogue& catalogue)
{
    addCodeForms(catalogue);
    addVoucherForm(catalogue);
    addBrowser(catalogue);
    addJournalForm(catalogue);

    // Runs when a year is chosen, not during registration.
    catalogue.on(Catalogue::Event::YearChosen, provideSharedCodes);

    // The list dialog gives the list, the period, the filter and its two ticks.
    catalogue.add("naplofok", [](Context& context, const Arguments& arguments) {
        // The arguments are read by position, so their order must match what the list dialog
        // passes.
        return naplofok(context, {.list = arguments[0].integer(1),
                                  .kelt1 = arguments[1].date(),
                                  .kelt2 = arguments[2].date(),
                                  .filter = arguments[3].text(),
                                  .onlyWithVat = arguments[4].logical(),
                                  .withDate = arguments[5].logical()});
    });

    // Turns a takeover function into a command that asks for the folder first. An empty answer
    // ends the command before anything is taken over.
    const auto fromDosFolder = [](bool (*takeOver)(Context&, const QString&)) {
        return [takeOver](Context& context) {
            if (const QString folder = chooseFolder(context, "A DOS program adatainak mappája");
                !folder.isEmpty())
                takeOver(context, folder);
        };
    };
    catalogue.add("nf_conv_naplo", fromDosFolder(takeOverCashBook));
    catalogue.add("nf_conv", fromDosFolder(takeOverCodes));
    catalogue.add("jav_biz", [](Context& context) { jav_biz(context); });
}

} // namespace talvoro
