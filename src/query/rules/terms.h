#pragma once

#include "query/rules/query.h"

#include <set>

namespace talvoro {

/// One value for each of a query's terms.
using Values = std::vector<Value>;

/// The fields and formulas that a query's columns, conditions and links need, each checked once and given a
/// slot. Only what has been asked for here is ever read from a table.
class Terms {
public:
    struct Term {
        QString table; ///< empty for a computed field over several tables
        Field field;
        std::optional<Expression> formula;
        /// For the messages about the formula: see `Query::originOf`.
        QString origin;
    };

    /// The query must live for as long as terms are asked for; their values do not need it.
    explicit Terms(const Query& query) : m_query(&query) {}

    /// A stored or a computed field. One that is missing or faulty is a `Failure`.
    int slotOf(const QString& table, const QString& name);
    /// A condition in which bare names are the fields of `table`. Throws `ExpressionError`.
    Expression condition(const QString& source, const QString& table);

    /// For the messages about the conditions: see `Query::originOf`.
    QString origin() const { return m_query->originOf(); }
    int size() const { return int(m_terms.size()); }
    const Term& operator[](int slot) const { return m_terms[slot]; }
    const std::set<QString>& tablesUsed() const { return m_tables; }
    /// The slots that a row of the table fills.
    std::vector<int> storedIn(const QString& table) const;
    bool readsOnly(int slot, const QString& table) const;

    /// `row` holds the stored terms.
    Value valueOf(int slot, const Values& row) const;

private:
    std::optional<int> lookUp(const QString& table, const QString& name);
    std::optional<int> resolve(const QString& name, const QString& owner);
    Names namesFor(const QString& owner);
    Term computed(const Kivmezo& field);

    const Query* m_query;
    std::vector<Term> m_terms;
    std::set<QString> m_tables;
    std::vector<const Kivmezo*> m_compiling;
};

} // namespace talvoro
