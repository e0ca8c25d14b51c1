#pragma once

#include <QString>

namespace talvoro {

class Context;

/// Adds a month's cafeteria items from a sheet (from 1) that has one employee a row. Items that are already
/// there keep their amounts.
[[nodiscard]] bool importCafeteria(Context& context, const QString& path, int sheet, int month);

} // namespace talvoro
