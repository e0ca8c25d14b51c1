/*
 * Runs a search list over a table handle and returns the chosen row with the order in force at
 * that moment. The table's structure, if found, fills in columns and maintenance that the options
 * leave open.
 */
#include "lib/dvk_ker_form.h"

#include "class/pick_form.h"

namespace talvoro {

namespace {

class SearchForm : public PickForm {
public:
    SearchForm(Context& context, const Table& table, const Structure* structure, const PickOptions& options)
        : PickForm(context, "Keresés", table,
                   options.columns.empty() && structure ? kgrid_init(context, *structure) : options.columns,
                   options, 1)
    {
        setObjectName("dvk_ker_form");
        sizeToContent();
        const Binding order{[this] { return Value(m_table.order()); },
                            [this](const Value& position) { useOrder(position.number().toInt()); },
                            plainField<int>()};
        std::vector<Choice> orders;
        // The size is read before the name is added, so the names get 0, 1, 2 and so on. These are
        // used as order numbers and must match the sequence of `orderNames`.
        for (const QString& name : orderNames(m_table))
            orders.push_back({name, orders.size()});
        layOut(a_combo(order, orders).caption("Sorrend:"),
               options.maintenance && structure && !table.isInMemory() ? structure->name : QString(),
               "&Mégsem");
    }

    std::optional<Found> search()
    {
        // The order is read after `pick` returns, because the user may have changed it in the
        // dialog.
        const std::optional<Record> row = m_table.recordAt(pick());
        return row ? std::optional(Found{*row, Order::numbered(m_table.order())}) : std::nullopt;
    }
};

} // namespace

std::optional<Found> dvk_ker_form(Context& context, Table table, const PickOptions& options)
{
    const Structure* structure = table.isInMemory() ? context.dictionary.find(table.name())
                                                    : context.dictionary.describing(table.name());
    return SearchForm(context, table, structure, options).search();
}

} // namespace talvoro
