#pragma once

#include <QString>

namespace talvoro {

/// The number that follows in a series of invoices or statements: "0100" after "0099", "124/A" after "123/A",
/// "2026/16" after "2026/15". A leading business year is not the serial.
QString nextExternalNumber(const QString& number, const QString& businessYear);

} // namespace talvoro
