#pragma once

#include "query/forms/field_chooser.h"

namespace talvoro {

/// The panel in which a query's conditions are composed, row by row. A member of its form.
class szur {
public:
    szur(a_form& form, Query& query, field_choi::Links links);

    Item panel();

private:
    Sel& row();
    bool holdsField() { return !row().fejlec.isEmpty(); }
    Item rowBoxes();

    void add(Sel condition);
    void felt_add();
    void addExpression();
    void addBlankRow();
    void removeRow();
    void fillValue();

    a_form& m_form;
    Query& m_query;
    field_choi m_chooser;
    int m_current = 0;
    QString m_expression;
    Box* m_value = nullptr;
};

/// Asks for the values that the query leaves open. Gives its conditions with them, or nothing when cancelled.
std::optional<std::vector<Sel>> last_filt(Context& context, const Query& query);

} // namespace talvoro
