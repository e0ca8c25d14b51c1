/*
 * Reads cafeteria amounts from a workbook into one month's items. An Import object first collects
 * the employees in service by tax number and the item types that have a sheet column. It then
 * walks the rows, finds the employee of each and adds the amounts that are not there yet. The
 * writing runs in one transaction; a row or an amount that cannot be used is reported and passed
 * over.
 */
#include "payroll/rules/cafeteria_import.h"

#include "framework/tables.h"
#include "payroll/rules/employee_month.h"
#include "platform/sheet/workbook.h"
#include "rows/cafet.h"
#include "rows/cafet_szeh.h"
#include "rows/szemely.h"

namespace talvoro {

namespace {

// Rows above this one are not read, and the walk ends at lastRow even if no empty row came before
// it.
constexpr int firstRow = 7;
constexpr int lastRow = 1500;
constexpr int taxNumberColumn = 3;

Sheet readSheet(const QString& path, int number)
{
    try {
        return Workbook(path).sheet(number);
    } catch (const Failure& failure) {
        // Which file it was and why, be it damaged or on a share that has gone away.
        throw Failure("Nem olvasható a munkafüzet!\n" + failure.message());
    }
}

class Import {
public:
    Import(Context& context, int month) : m_context(context), m_ho(zeroPadded(month, 2))
    {
        // Only people without a leaving date can be matched. Should two share a tax number,
        // try_emplace() keeps the first in code order.
        for (const Row<Szemely>& employee : nuse<Szemely>(context).rows(Szemely::by::kód))
            if (employee->kilepett.isEmpty())
                m_employees.try_emplace(employee->adoszam, employee->szekod);
        // A type without a column has no place in the sheet, so it is dropped before the rows are
        // read.
        std::erase_if(m_types, [](const Cafet& type) { return type.xls_oszlop.isEmpty(); });
    }

    void addRows(Change& change, const Sheet& sheet)
    {
        Progress progress(m_context, {});
        for (int row = firstRow; row <= lastRow; ++row) {
            progress.setText(rightAligned(QString::number(row), 10) + " sor ");
            const Value cell = sheet.cell(row, taxNumberColumn);
            // The first row with an empty tax number ends the import; rows below such a gap are
            // not read.
            if (isempty(cell))
                return;
            // A tax number may be stored as a number or as text. A number is written without
            // decimals, so that it equals the text used as the key.
            const QString taxNumber = cell.type() == ValueType::Number ? cell.number().text(0) : cell.text();
            if (const auto employee = m_employees.find(taxNumber); employee != m_employees.end())
                addItems(change, sheet, row, employee->second);
            else
                m_context.messagebox2(taxNumber + " adószám szám nem azonosítható");
        }
    }

private:
    void addItems(Change& change, const Sheet& sheet, int row, const QString& szekod)
    {
        // One row can give several items, one for each type whose column is filled. An amount that
        // is not a number is reported, and the other columns still count.
        for (const Cafet& type : m_types) {
            const QString column = type.xls_oszlop.trimmed();
            const Value amount = sheet.cell(row, column);
            if (isempty(amount))
                continue;
            if (amount.type() == ValueType::Number)
                addIfMissing(change, m_items, {szekod, m_ho, type.cafetkod},
                             {szekod, m_ho, type.cafetkod, amount.number()});
            else
                m_context.messagebox2(QString("Hibás összeg: %1. sor, %2 oszlop").arg(row).arg(column));
        }
    }

    Context& m_context;
    QString m_ho;
    // The initialisers of m_types and m_items use m_context, so it has to be declared before them.
    std::vector<Cafet> m_types = nuse<Cafet>(m_context).rows(Cafet::by::kód).values();
    TableOf<CafetSzeh> m_items = nuse<CafetSzeh>(m_context);
    std::map<QString, QString> m_employees; ///< the codes of those in service, by tax number
};

} // namespace

bool importCafeteria(Context& context, const QString& path, int sheet, int month)
{
    return context.attempt([&] {
        Import import(context, month);
        // The sheet is read before the transaction starts, so an unreadable workbook fails before
        // anything is written.
        const Sheet cells = readSheet(path, sheet);
        if (!context.transact([&](Change& change) { import.addRows(change, cells); }))
            return false;
        context.messagebox2("Kész!");
        return true;
    });
}

} // namespace talvoro
