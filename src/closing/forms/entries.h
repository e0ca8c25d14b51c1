#pragma once

namespace talvoro {

class Catalogue;

void addClosingEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addClosingForms(Catalogue& catalogue);
void addStatementForms(Catalogue& catalogue);

} // namespace talvoro
