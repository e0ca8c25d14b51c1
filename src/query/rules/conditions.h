#pragma once

#include "query/rules/terms.h"

namespace talvoro {

inline constexpr char relationItems[] =
    "= egyenlő,# nem egyenlő,< kisebb,> nagyobb,$ tartalmazza,% nem tartalmazza,: felsorolás,^ kivéve -''-,"
    "- üres,* nem üres,1 jobbról 1=,2 jobbról 2=";

bool takesValue(const Sel& row);
bool takesList(const Sel& row);
/// Whether its value is left to be asked for at each run.
bool isAsked(const Sel& row);
/// A new row about the field.
Sel conditionOn(const Kivmezo& field);

/// The rows as the head of a list says them.
QString felt_hu(const std::vector<Sel>& rows);

/// Filter rows that have been checked and joined by their connectives. A value is never part of an expression.
class RowCondition {
public:
    /// `taken` points into `rows`. A faulty row is a `Failure` that names it.
    RowCondition(Terms& terms, const std::vector<Sel>& rows, const std::vector<int>& taken);

    bool holds(const Terms& terms, const Values& row) const;
    bool readsOnly(const Terms& terms, const QString& table) const;

private:
    using Test = std::function<bool(const Terms&, const Values&)>;
    using AnyOf = std::vector<Test>;
    using AllOf = std::vector<AnyOf>;

    Test expressionTest(Terms& terms, const Sel& row, int number);
    Test fieldTest(Terms& terms, const Sel& row, int number);

    std::vector<AllOf> m_alternatives;
    std::vector<int> m_slots;
};

/// What a row must meet: a condition for each table, or one for all when a "Vagy" stands between two tables.
std::vector<RowCondition> felt_gen(Terms& terms, const std::vector<Sel>& rows);

/// The query's conditions as a filter on its main table.
Filter filterOf(const Query& query);

} // namespace talvoro
