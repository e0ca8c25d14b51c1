#pragma once

#include "framework/context.h"

namespace talvoro {

// An output that the user names (a list, a document, a workbook, a return, a saved query) may go anywhere, but
// it never replaces a file that the program keeps: a table, memo, tag, lock, ini file, layout, saved query or
// filter, version file, the program itself, nor anything in the installation's structure, report and registry
// folders. Such a file is known by itself, by where it really lies and by every name that a hard link gives it,
// however the path spells it.

/// Whether the path leads to a file that the program keeps. A file that is not there is nobody's.
bool isKeptFile(const Context& context, const QString& path);

/// Refuses, with words that name the file, an output over a file that the program keeps. An output that is
/// itself of a kind that the program keeps, such as a saved query, names that kind, ".alk", and may replace a
/// file of its own kind that has no other name.
void requireOutputMayReplace(const Context& context, const QString& path, const QString& ownKind = {});

/// Writes an output as `writeFile` does, but never over a file that the program keeps.
void writeOutput(const Context& context, const QString& path, QByteArrayView content);

} // namespace talvoro
