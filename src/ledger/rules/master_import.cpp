/*
 * Loads a master table of the same name from another folder into memory and puts such rows in
 * place of the year's own. Reading refuses a bad source by throwing before anything is written,
 * and replacing is a separate step.
 */
#include "ledger/rules/master_import.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

Table readForeignMaster(Context& context, const Structure& master, const QString& folder,
                        const QString& whenMissing, OutsideTexts& texts)
{
    const QString path = joinPath(folder, master.name + ".dbf");
    if (folder.isEmpty() || !fileExists(path))
        throw Failure(whenMissing, Failure::Severity::Warning);

    const Table source = nuse(context, path);
    const QString key = master.keyField();
    if (!source.layout().find(key))
        throw Failure("Az importált táblából hiányzik a kulcsmező: " + key + "\nFájl: " + path);

    Table rows = Table::inMemory(master.schema);
    source.forEach([&](Record row) {
        texts.takeRecord(row, fileNameOf(path) + ' ' + QString::number(rows.recordCount() + 1) + ". sor");
        // The lookup comes before the append, so a row is compared with the rows accepted before
        // it and not with itself.
        if (rows.locate(Order::numbered(1), row[key].text()) != 0)
            throw Failure("Az importált táblában többször szerepel ez a kód: "
                          + (row[key].text().isEmpty() ? QString("(üres)") : row[key].text())
                          + "\nFájl: " + path);
        rows.append(row);
    });
    return rows;
}

bool replaceMaster(Context& context, const Structure& master, const Table& rows)
{
    // Emptying and refilling share one transaction, so a failure between them does not leave the
    // master empty.
    return context.transact([&](Change& change) {
        const Table table = nuse(context, master, {}, Access::Exclusive);
        change.empty(table);
        change.addAll(table, rows);
    });
}

} // namespace talvoro
