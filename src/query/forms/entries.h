#pragma once

namespace talvoro {

class Catalogue;

/// `leker` takes a structure, then a table's name, file patterns or a ready result, then a saved query's name.
/// `szur_form` takes a table and its structure's name, and gives a `Filter`.
void addQueryEntries(Catalogue& catalogue);

void addQueryGenerator(Catalogue& catalogue);
void addFilterDialog(Catalogue& catalogue);

} // namespace talvoro
