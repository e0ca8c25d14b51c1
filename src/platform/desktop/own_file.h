#pragma once

#include <QString>

#include <optional>

// A file that the program writes, replaces, renames or copies is that file itself. Through a symbolic link, or
// through one of the several names that one file may have on a disk, a write would change a file that lies
// elsewhere: outside the client's folder that was brought in from another office, or a table that other roads
// know under its own name and guard. So such a file is refused by name, and never gone through.

namespace talvoro {

/// What keeps the program from writing, replacing or copying the file: it is a symbolic link (to a file, a
/// folder or nothing at all), or a file of more than one name. Nothing when it is a file of its own, or is not
/// there.
std::optional<QString> linkAt(const QString& path);

// These throw a `Failure` in those words.

void requireOwnFile(const QString& path);
/// The same for a file that is open: the descriptor's file has one name, and `path` is that name, not a link
/// to it; a link that was there when the file was opened and has since made way for a plain file gives the
/// write to the file that the link led to.
void requireOwnOpenFile(int descriptor, const QString& path);
/// The same for a file of `folder` or of a folder below it: a linked folder on the way must not lead out of it.
void requireOwnFileIn(const QString& path, const QString& folder);

} // namespace talvoro
