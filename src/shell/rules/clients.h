#pragma once

#include "framework/context.h"
#include "rows/ceg.h"

namespace talvoro {

/// The name without blanks, cut to 10, with "_" for a point and for all else that is unsafe in a file name.
/// When that is taken, its end gives way to a counter from 0 up.
QString clientFolderName(const QString& clientName, const QStringList& taken);

/// The business years that a client's folder holds, oldest first. A save of the client's that is stored but
/// not yet carried over to its tables, as a year opened while the share went, is finished first.
QStringList yearsOf(Context& context, const QString& konyvtar);

/// Makes a client from the templates, with its first year, and makes the two current. It is listed only once
/// it is whole; after a failure nothing is left of it, and the former client is still the current one.
[[nodiscard]] bool createClient(Context& context, const QString& name, int year);

/// Makes a client and one of its years current, and brings the year up to date with the program. After a
/// failure the former ones stay. No table of theirs may be open.
[[nodiscard]] bool chooseYear(Context& context, const QString& konyvtar, const QString& year);

/// Stores the current client's company record; the list of clients follows its name. With `shown`, the record
/// as the user was shown it, the save is refused when another workstation has stored it since.
[[nodiscard]] bool storeCompany(Context& context, const Ceg& company, const std::optional<Ceg>& shown = {});
/// The company record as another workstation has stored it since it was shown; nothing when nobody has.
std::optional<Ceg> companyStoredElsewhere(Context& context, const Ceg& shown);

} // namespace talvoro
