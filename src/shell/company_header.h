#pragma once

namespace talvoro {

class Context;

/// Shows whose books are open, for which year and who is at work: at the head of the desk, and in the main
/// window's title, which no form can cover.
void cegjel(Context& context);

} // namespace talvoro
