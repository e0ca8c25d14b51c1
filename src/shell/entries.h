#pragma once

namespace talvoro {

class Catalogue;

void addShellEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.

void addClientForms(Catalogue& catalogue);
void addCompanyForm(Catalogue& catalogue);
void addHelp(Catalogue& catalogue);
void addLoginForms(Catalogue& catalogue);
void addParameterForms(Catalogue& catalogue);
void addRepairConsole(Catalogue& catalogue);
void addUsersForm(Catalogue& catalogue);

} // namespace talvoro
