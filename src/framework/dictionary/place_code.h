#pragma once

#include "framework/dictionary/structure.h"

namespace talvoro {

/// The letter that stands for a folder in the structure files and in saved queries; some places have none.
QString placeCode(Place place);
/// Any other letter means the year's folder.
Place placeOfCode(const QString& code);

} // namespace talvoro
