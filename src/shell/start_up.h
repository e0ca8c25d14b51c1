#pragma once

#include "platform/desktop/single_copy_guard.h"

#include <memory>

namespace talvoro {

class Context;

/// The current folder when it holds the ini file, else the one that the program itself lies in.
QString findProgramFolder();

/// Takes the program from its ini file to a logged-in user who has been offered the clients. Gives the guard,
/// to be kept until the program ends; nothing when it must end now, and the user knows why.
std::unique_ptr<SingleCopyGuard> startUp(Context& context, const QString& programFolder);

} // namespace talvoro
