#pragma once

#include "platform/sheet/workbook.h"

#include <exception>

namespace talvoro {

/// What the reader of either kind of file gives.
struct WorkbookContent {
    std::vector<Sheet> sheets;
    std::size_t active = 0;
};

/// Thrown by the readers; `Workbook` turns it into a message that names the file, with the reason when there is
/// one.
struct DamagedWorkbook : std::exception {
    DamagedWorkbook() = default;
    explicit DamagedWorkbook(QString reason) : reason(std::move(reason)) {}

    QString reason;
};

/// The lists that are read from workbooks hold at most a few thousand rows of a few dozen columns: the invoice
/// converter reads 5000 rows, the cafeteria import 1500. A workbook of more cells than 5000 rows of a hundred
/// columns, or of more texts, is no such list; held in memory it would take the workstation's, and reading it
/// would take more than a second or two.
inline constexpr qsizetype mostCells = 500'000;

/// Counts the cells or the texts that a reader takes, and refuses the workbook past `mostCells`.
class CellCount {
public:
    explicit CellCount(const char* what) : m_what(what) {}

    void add()
    {
        if (++m_count > mostCells)
            throw DamagedWorkbook(QString("Több mint %1 %2 van benne.").arg(mostCells).arg(m_what));
    }

private:
    const char* m_what;
    qsizetype m_count = 0;
};

WorkbookContent readXls(const QByteArray& file);
WorkbookContent readXlsx(const QByteArray& file);

} // namespace talvoro
