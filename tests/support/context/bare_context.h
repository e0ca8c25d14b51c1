#pragma once

#include "framework/output.h"
#include "framework/tables.h"
#include "support/context/scripted_user.h"
#include "support/main/temp_folder.h"

namespace talvoro::test {

/// A context with a scripted user, on empty folders, on 15 June 2026 at 10:00, for the business year 2026.
/// What is sent to the output dialogs is kept in `printed` and `listed`.
class BareContext {
public:
    BareContext();

    /// Stores the rows in the structure's table, or in the table `name`, which is created when it is missing.
    template <RowStruct R>
    TableOf<R> given(const std::vector<R>& rows, const QString& name = {})
    {
        const TableOf<R> table(openOrCreate(context.dictionary.of<R>(), name));
        Change change(context.workstation);
        for (const R& row : rows)
            change.add(table, row);
        change.commit();
        return table;
    }

    /// What the table holds, in record order.
    template <RowStruct R>
    std::vector<R> stored(const QString& name = {})
    {
        return nuse<R>(context, name).rows().values();
    }

    /// The texts of the message boxes since the last call.
    QStringList said() { return user.said(); }

    TempFolder folder;
    ScriptedUser user;
    Context context{user};
    std::vector<OutputRequest> printed;
    QStringList listed;

private:
    Table openOrCreate(const Structure& structure, const QString& name);
};

/// Another workstation that holds a row's lock for as long as this lives.
class LockedElsewhere {
public:
    LockedElsewhere(const Table& table, RecordNumber number);

private:
    Workstation m_workstation;
    Table m_table;
    Change m_change{m_workstation};
};

/// Another workstation corrects the row as `edit` says and stores it, as a user there would.
void changeElsewhere(const Table& table, RecordNumber number, const std::function<void(Record&)>& edit);

/// The table's rows as "field|field|...", one text a row, for comparing with what is expected.
QStringList lines(const Table& table, const QStringList& fields);

} // namespace talvoro::test
