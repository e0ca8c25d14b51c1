#pragma once

namespace talvoro {

class Context;

/// Makes the next business year from the year template and this year's masters, whole or not at all.
void nyit(Context& context);

} // namespace talvoro
