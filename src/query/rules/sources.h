#pragma once

#include "query/rules/query.h"
#include "rows/filek.h"

namespace talvoro {

/// Where a query's rows come from: the main table's file or files, and the linked masters.
class QuerySources {
public:
    /// `tfile` is a table's name, or file patterns separated by commas; empty for the structure's own table.
    QuerySources(Context& context, QString tfile);

    const QString tfile;
    /// The files that fit the patterns, in the order of their names.
    Scratch<Filek> filek;
    /// Whether a table on another drive is read through a copy, and whether each run copies it again.
    bool keepsCopies = false;
    bool renewsCopies = false;

    bool tobbfile() const { return tfile.contains(u'*') || tfile.contains(u','); }

    /// Sets each file's tick to what `wanted` says of the file.
    void tick(const std::function<bool(const Filek&)>& wanted);
    /// Adds those whose names begin like the mask, where "?" and a blank stand for any character.
    void tickByMask(const QString& mask);
    int tickedCount() const;

    /// A ticked file that cannot be opened is reported and left out.
    std::vector<Table> openMain(const Query& query);
    Table open(const Query& query, const QueryTable& table, const QString& name = {});

private:
    struct Copy {
        Table original;
        std::uint64_t revision = 0;
        Table rows;
    };

    void feltolt();
    Table localCopy(const Table& original);

    Context& m_context;
    std::map<QString, Copy> m_copies;
};

} // namespace talvoro
