#pragma once

#include "platform/sheet/workbook.h"

#include <exception>

namespace talvoro {

/// What the reader of either kind of file gives.
struct WorkbookContent {
    std::vector<Sheet> sheets;
    std::size_t active = 0;
};

/// Thrown by the readers; `Workbook` turns it into a message that names the file.
struct DamagedWorkbook : std::exception {};

WorkbookContent readXls(const QByteArray& file);
WorkbookContent readXlsx(const QByteArray& file);

} // namespace talvoro
