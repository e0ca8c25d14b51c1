/*
 * Registers the programs that write the returns, for each return year. Each entry keeps its own
 * year, form code and writer; when run, it works out the month, picks that year's form for it and
 * calls the writer.
 */
#include "returns/rules/entries.h"

#include "framework/context.h"
#include "returns/rules/m_sheet/run.h"
#include "returns/rules/years.h"

namespace talvoro {
namespace {

/// The form is the program's, in whichever business year it runs; the dates are the business year's.
template <typename Form>
auto program(int year, const QString& formCode, Form ReturnForms::*form,
             void (*write)(Context&, const QString&, const Form&, const ReturnMonth&))
{
    // The captures are copies, because the entry is run after the loop that made it has ended.
    return [=](Context& context, const Arguments& arguments) {
        const ReturnMonth month(context.year(), arguments[0].text("01"));
        write(context, formCode, formsOf(year, month.first.month()).*form, month);
    };
}

} // namespace

void addReturnsEntries(Catalogue& catalogue)
{
    for (const int year : returnYears()) {
        // 2025 gives "2508", and a year such as 2009 keeps its zero: "0908".
        const QString code08 = zeroPadded(year % 100, 2) + "08";
        const QString code58 = zeroPadded(year % 100, 2) + "58";
        catalogue.add("exp" + code08 + 'm', program(year, code08, &ReturnForms::m, writeMSheets));
        catalogue.add("exp" + code08 + 'a', program(year, code08, &ReturnForms::a, writeASheet));
        catalogue.add("exp" + code58, program(year, code58, &ReturnForms::selfEmployed, writeReturns58));
    }
}

} // namespace talvoro
