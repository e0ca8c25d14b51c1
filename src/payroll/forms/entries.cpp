#include "payroll/forms/entries.h"

namespace talvoro {

void addPayrollEntries(Catalogue& catalogue)
{
    addTimeSheetForm(catalogue);
    addHourForm(catalogue);
    addPayRecordForm(catalogue);
    addItemListForms(catalogue);
    addItemRecordForms(catalogue);
    addCasualWorkForm(catalogue);
    addCafeteriaImportForm(catalogue);
}

} // namespace talvoro
