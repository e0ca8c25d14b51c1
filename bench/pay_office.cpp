/*
 * Installs the program into a fresh folder, creates a client and records the employees in a single
 * transaction.
 */
#include "pay_office.h"

#include "shell/rules/clients.h"
#include "shell/rules/installer.h"

namespace talvoro::bench {

namespace {

// Returns the context it was given, so the initialiser list can finish the installation before
// `tables` is made from it.
Context& clientIn(Context& context, const WorkFolder& folder)
{
    require(install(context, folder.path(), SOURCE_FOLDER) && createClient(context, "Minta Kft.", 2025),
            "the client is created");
    return context;
}

} // namespace

PayOffice::PayOffice(int employees, const Hire& hire)
    : context(clientIn(screen.context, folder)), tables{context}
{
    require(context.transact([&](Change& change) {
        for (int employee = 1; employee <= employees; ++employee)
            hire(change, tables, zeroPadded(employee, 3));
    }),
            "the year is recorded");
}

} // namespace talvoro::bench
