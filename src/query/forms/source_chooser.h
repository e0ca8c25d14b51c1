#pragma once

#include "class/search.h"
#include "query/rules/sources.h"

namespace talvoro {

/// The panel in which the files of a query's main table are ticked. A member of its form.
class file_val {
public:
    file_val(a_form& form, QuerySources& sources) : m_form(form), m_sources(sources) {}

    Item panel();

private:
    a_form& m_form;
    QuerySources& m_sources;
    IncrementalSearch m_search{m_form, m_sources.filek, "Keresendő:"};
    QString m_mask = "????????";
};

} // namespace talvoro
