#pragma once

namespace talvoro {

class Context;

/// Fills an empty table of public-place types from the structure folder's list.
void providePublicPlaceTypes(Context& context);

} // namespace talvoro
