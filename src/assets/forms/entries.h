#pragma once

namespace talvoro {

class Catalogue;

void addAssetsEntries(Catalogue& catalogue);

// Its parts, each in the file of its forms.
void addRegisterForms(Catalogue& catalogue);
void addAssetRunForms(Catalogue& catalogue);

} // namespace talvoro
