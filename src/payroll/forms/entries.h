/*
 * Declares the functions through which the payroll's forms enter the catalogue.
 */
#pragma once

namespace talvoro {

// A forward declaration is enough, since the catalogue is passed by reference.
class Catalogue;

// Calls all the functions below; one added here must be called there too, or its forms cannot be
// run by name.
void addPayrollEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addEmployeeCardForm(Catalogue& catalogue);
void addYearSettingsForm(Catalogue& catalogue);
void addEmployeeDetailForms(Catalogue& catalogue);
void addCodeTableForms(Catalogue& catalogue);
void addTimeSheetForm(Catalogue& catalogue);
void addHourForm(Catalogue& catalogue);
void addPayRecordForm(Catalogue& catalogue);
void addItemListForms(Catalogue& catalogue);
void addItemRecordForms(Catalogue& catalogue);
void addCasualWorkForm(Catalogue& catalogue);
void addCafeteriaImportForm(Catalogue& catalogue);
void addPostingForms(Catalogue& catalogue);
void addLiabilityPaymentForms(Catalogue& catalogue);
void addPensionFundForms(Catalogue& catalogue);
void addPayListForm(Catalogue& catalogue);
void addCertificateForms(Catalogue& catalogue);

} // namespace talvoro
