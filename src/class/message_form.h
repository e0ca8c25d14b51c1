#pragma once

#include "framework/context.h"

namespace talvoro {

/// Shows the message box on the context's desk and waits. Leaving a question with Esc answers no.
Answer showMessage(Context& context, const Message& message);

} // namespace talvoro
