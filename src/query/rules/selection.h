#pragma once

#include "query/rules/conditions.h"
#include "query/rules/sources.h"

namespace talvoro {

/// The plan of a query's rows. The masters are read into memory by their keys; the main table then passes by
/// once, with only the fields that the query needs.
class Selection {
public:
    /// Checks every column, condition and link, and reads nothing.
    Selection(const Query& query, const std::vector<Sel>& conditions);

    /// Gives `take` the chosen columns of each joined row that meets the conditions.
    void run(Context& context, QuerySources& sources, const std::function<void(const Values&)>& take);

private:
    struct Join {
        const QueryTable* table;
        int upperSlot;
        int keySlot;
        std::vector<int> slots;
        QHash<QString, std::vector<Values>> rowsByKey;
    };

    void join(const QString& table, std::size_t depth);
    void read(Context& context, const QueryTable& table, const Table& file, const std::function<void()>& visit);
    void load(Context& context, Join& join, const Table& file);
    void passOn(std::size_t join, const std::function<void(const Values&)>& take);
    bool meets(const std::vector<RowCondition>& conditions) const;

    const Query& m_query;
    Terms m_terms{m_query};
    std::vector<int> m_columns;
    std::vector<RowCondition> m_beforeJoins;
    std::vector<RowCondition> m_afterJoins;
    std::vector<Join> m_joins; ///< each after the table that it hangs on
    Values m_row;
    Values m_selected;
};

} // namespace talvoro
