/*
 * Runs a lookup list in which typing in the search box steers the grid and choosing closes the
 * form with the row's record number. The table is ordered and positioned first, then a code typed
 * beforehand is looked up, and after that the keys and the grid are connected. The search and the
 * grid work on the form's own `m_table`.
 */
#include "class/pick_form.h"

namespace talvoro {

PickForm::PickForm(Context& context, const QString& caption, Table table, Columns columns,
                   const PickOptions& options, int usualTag)
    : a_form(context, caption), m_table(positioned(std::move(table), options, usualTag)),
      m_grid(a_kgrid(m_table, std::move(columns)))
{
    showTyped(options.near);
    m_search.box().onKey("Return", [this] { choose(); });
    m_grid.rowsShown(14).steeredFrom(m_search.box());
    m_grid.onMove([this] { m_search.clear(); }).onActivate([this] { choose(); });
    for (const auto& [key, position] : {std::pair{"F1", 1}, {"F6", 1}, {"F2", 2}, {"F3", 3}, {"F4", 4}})
        hotKey(key, [this, position] { useOrder(position); });
}

// Seeks the key in the first tag's order and only then sets the order to be shown. `usualTag` is
// cut to the tags there are: 2 gives 1 in a table with one tag, and 0 in one with none. A key with
// only empty parts starts at the first row; a key without parts leaves the position as it was
// handed in.
Table PickForm::positioned(Table table, const PickOptions& options, int usualTag)
{
    const int tags = std::ssize(table.schema().tags);
    const bool startsNearKey = tags > 0 && !std::ranges::all_of(options.near.parts, isempty);
    if (startsNearKey) {
        table.setOrder(Order::numbered(1));
        if (!table.seek(options.near, Match::Nearest))
            table.last();
    }
    table.setOrder(options.order.value_or(Order::numbered(std::min(tags, usualTag))));
    if (!startsNearKey && !options.near.parts.empty())
        table.first();
    return table;
}

void PickForm::showTyped(const Key& near)
{
    if (near.parts.size() != 1 || near.parts.front().type() != ValueType::Text || m_table.schema().tags.empty())
        return;
    const QString typed = near.parts.front().text().trimmed();
    // The search runs on a second handle, so the order chosen for the list stays as it is.
    Table byCode = m_table;
    byCode.setOrder(Order::numbered(1));
    if (typed.isEmpty())
        return;
    if (seekTyped(byCode, typed))
        m_table.goTo(byCode.recordNumber());
    else
        m_search.type(typed);
}

void PickForm::layOut(const Item& orders, const QString& maintainedBy, const QString& cancelCaption)
{
    // The lambdas copy `maintainedBy`, since they run long after this call and its reference
    // parameters are gone.
    Down{Across{m_search.box(), stretch, orders}, m_grid,
         Across{
             a_btn("Karban&tart [F5]", [=, this] { maintain(maintainedBy); }).key("F5").enabledWhen([=, this] {
                 return context.catalogue.find(maintainedBy) != nullptr;
             }),
             stretch, a_btn("&Kiválaszt", [this] { choose(); }).primary(), a_btn_cancel(cancelCaption)}}
        .attachTo(this);
}

// A position beyond the last tag, such as F4 with two tags, leaves the order alone but still
// repeats the search and returns to the box.
void PickForm::useOrder(int position)
{
    if (position <= std::ssize(m_table.schema().tags))
        m_table.setOrder(Order::numbered(position));
    m_search.seekAgain();
    m_search.box().focus();
}

// Without a row, or while the search text does not lead to it, nothing happens and the list stays
// open.
void PickForm::choose()
{
    if (!m_table.atEnd() && m_search.leadsToTheRow())
        accept(m_table.recordNumber());
}

// New rows get the highest record numbers: if 40 rows have become 41, the list goes to record 41.
void PickForm::maintain(const QString& form)
{
    const RecordNumber rowsBefore = m_table.recordCount();
    context.run(form, {m_table.name()});
    // Whoever adds a row from here means to choose it.
    if (m_table.recordCount() > rowsBefore)
        m_table.goTo(m_table.recordCount());
    useOrder(m_table.order());
}

} // namespace talvoro
