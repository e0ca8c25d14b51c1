#pragma once

#include <QByteArray>

// The container of an .xls file, whose stream "Workbook" holds the records.

namespace talvoro::xls {

QByteArray compoundFileOf(const QByteArray& workbookStream);
/// Throws `DamagedWorkbook`.
QByteArray workbookStreamOf(const QByteArray& compoundFile);

} // namespace talvoro::xls
