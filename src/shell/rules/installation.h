#pragma once

#include "framework/context.h"

namespace talvoro {

inline constexpr const char* iniFileName = "talvoro.ini";

/// A key of the section "Defaults" of the workstation's ini file.
QString iniValue(const Context& context, const QString& key);

/// Sets the installation's folders, as the ini file in `programFolder` names them, and the version.
void readInstallation(Context& context, const QString& programFolder);

/// A folder that is missing, or that must be written and cannot be, is a `Failure` that names it.
void requireFolders(const Context& context);
void requireWritableFolder(const QString& folder);

/// Where the user's guide is installed.
QString guideFolder(const Context& context);

/// "1.0.3fa9c2": the release, and a digest of all that the dictionary stores. So a new table or field always
/// sets off the structure check.
QString programVersion(const Dictionary& dictionary);

/// Filters saved in the last run do not outlive it.
void deleteSavedFilters(const Context& context);

} // namespace talvoro
