#pragma once

#include "framework/context.h"
#include "platform/table/seen_rows.h"

#include <source_location>

namespace talvoro {

/// A table that could not be opened. The user is told which, and then who asked for it.
class NuseFailure : public Failure {
public:
    NuseFailure(const OpenFailure& cause, const std::source_location& caller);

    const QString& origin() const { return m_origin; }

private:
    QString m_origin;
};

/// A record form's save over a record that another workstation has stored or deleted since it was shown.
inline const SeenRows::Refusals recordStoredMeanwhile{"A rekordot időközben módosították.",
                                                      "A tételt közben törölték egy másik munkahelyen!"};
/// A voucher form's save over a voucher that another workstation has stored or deleted since it was loaded.
inline const SeenRows::Refusals voucherStoredMeanwhile{"A bizonylatot időközben módosították.",
                                                       "A bizonylatot időközben törölték."};

/// Where a table of the structure lies: under the structure's own file name, or under `name`, which may also be
/// a whole path.
QString tablePath(const Context& context, const Structure& structure, const QString& name = {});

/// A text as the table's fixed-width field holds it, with its trailing blanks: messages and files that quote a
/// stored value show it so. A field that the table lacks leaves the text as it is.
QString asStored(const Table& table, QStringView field, const QString& text);

/// Whether the user may read the rows of the structure's tables outside their own form: those that a rights
/// item guards take that item's rights to open and to query.
bool mayQuery(const Context& context, const Structure& structure);
/// Refuses with "Nincs joga a lekérdezéshez!" a structure that the user may not query.
void requireQueryable(const Context& context, const Structure& structure);
/// The same for a file that the user has named: it is known by its name, and by the file itself however its
/// path is spelt or linked.
void requireQueryableFile(const Context& context, const QString& path);
bool mayQueryFile(const Context& context, const QString& path);

// A table that a rights item guards (`Structure::rightsCode`) is known by its file itself, its device and
// inode, so that no other name reaches it: no link, symbolic or hard, no other folder's spelling, no other
// table's name. `nuse` opens it only under its own name in its own folder, whoever asks, and its own roads
// check the right.

/// The table that a rights item guards whose file the path leads to, by the file itself; null for none. Its
/// `rightsCode` is the item that guards it.
const Structure* guardedTableAt(const Context& context, const QString& path);
/// The same for an open table; null for one in memory.
const Structure* guardedTableOf(const Context& context, const Table& table);
/// Whether the file, by its name or by the file itself, is one of the tables that a rights item guards.
bool isGuardedFile(const Context& context, const QString& path);
/// What is said when a guarded table is asked for outside its own window, or under another name.
QString guardedTableRefusal(const Structure& structure);

/// Opens a table of the structure, in record order: no tag is built until one is used. Throws `NuseFailure`,
/// which the operation that is running shows; so a set of tables can simply be members that are initialised
/// with it.
Table nuse(Context& context, const Structure& structure, const QString& name = {},
           Access access = Access::Shared, std::source_location caller = std::source_location::current());

/// Opens a table that the dictionary does not know, such as another program's file.
Table nuse(Context& context, const QString& path, const OpenOptions& options = {},
           std::source_location caller = std::source_location::current());

/// `nuse<Tetel>(context)`, `nuse<Btetel>(context, "nb0")`.
template <RowStruct R>
TableOf<R> nuse(Context& context, const QString& name = {}, Access access = Access::Shared,
                std::source_location caller = std::source_location::current())
{
    return TableOf<R>(nuse(context, context.dictionary.of<R>(), name, access, caller));
}

template <RowStruct R>
TableOf<R> nuse(Context& context, Access access, std::source_location caller = std::source_location::current())
{
    return nuse<R>(context, {}, access, caller);
}

template <RowStruct R>
QString tablePath(const Context& context, const QString& name = {})
{
    return tablePath(context, context.dictionary.of<R>(), name);
}

template <RowStruct R>
bool tableExists(Context& context, const QString& name = {})
{
    return context.workstation.exists(tablePath<R>(context, name));
}

/// What a parameter row's text means under its type letter; null for an unknown letter.
Value parameterValue(const QString& tip, const QString& ertek);
/// A parameter of the business year, in the type that its row states; null when there is no such row.
Value setup(Context& context, const QString& key);
/// The same for a parameter of this workstation.
Value u_setup(Context& context, const QString& key);

/// Fills a field of a result in memory from a master: each row whose `keyField` is found in the master's tag
/// gets the master's `sourceField` into its `targetField`. Answers whether any row did.
bool seek_fill(const Table& master, const Order& tag, const QString& sourceField, Table& result,
               const QString& keyField, const QString& targetField);

/// The rows whose key begins with `prefix` and that meet the condition, as a table in memory.
Table xseek_select(const Table& table, const Order& tag, const Key& prefix, const Filter& condition = {});

} // namespace talvoro
