#pragma once

namespace talvoro {

class Catalogue;

void addPayrollEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addTimeSheetForm(Catalogue& catalogue);
void addHourForm(Catalogue& catalogue);
void addPayRecordForm(Catalogue& catalogue);
void addItemListForms(Catalogue& catalogue);
void addItemRecordForms(Catalogue& catalogue);
void addCasualWorkForm(Catalogue& catalogue);
void addCafeteriaImportForm(Catalogue& catalogue);

} // namespace talvoro
