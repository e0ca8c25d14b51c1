/*
 * Fills the catalogue with the payroll's forms by calling the add function of each form file, and
 * hooks in the work to be done at a year change and at installation.
 */
#include "payroll/forms/entries.h"

#include "framework/catalogue.h"
#include "payroll/rules/certificate_templates.h"
#include "payroll/rules/public_places.h"

namespace talvoro {

void addPayrollEntries(Catalogue& catalogue)
{
    // Only registered here; it runs when a year is chosen.
    catalogue.on(Catalogue::Event::YearChosen, providePublicPlaceTypes);
    addEmployeeCardForm(catalogue);
    addYearSettingsForm(catalogue);
    addEmployeeDetailForms(catalogue);
    addCodeTableForms(catalogue);
    addTimeSheetForm(catalogue);
    addHourForm(catalogue);
    addPayRecordForm(catalogue);
    addItemListForms(catalogue);
    addItemRecordForms(catalogue);
    addCasualWorkForm(catalogue);
    addCafeteriaImportForm(catalogue);
    addPostingForms(catalogue);
    addLiabilityPaymentForms(catalogue);
    addPensionFundForms(catalogue);
    addPayListForm(catalogue);
    addCertificateForms(catalogue);
    catalogue.onInstall(installCertificateTemplates);
}

} // namespace talvoro
