#pragma once

namespace talvoro {

class Context;

/// Closes the desk's forms, unless one holds an unsaved record that the user wants to keep.
[[nodiscard]] bool closeForms(Context& context);

/// Makes the main window do the same before it closes, be it by "Kilépés" or by its own button.
void askBeforeQuitting(Context& context);

} // namespace talvoro
