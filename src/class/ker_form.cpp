/*
 * Lets the user pick a record from a table and choose the order in which it is listed. `ker_form`
 * builds the dialog and returns what is picked; F8 in it leads through `chooseOrder` to the second
 * dialog. The constructor restores the column widths kept for the structure, and `closing` stores
 * them when they have changed. An order is a number throughout: 0 is the order of entry and the
 * table's tags follow from 1, which is also their place in `orderNames`.
 */
#include "class/dialogs.h"
#include "class/pick_form.h"
#include "rows/kerform.h"

#include <QLabel>

namespace talvoro {

namespace {

class KerForm : public PickForm {
public:
    KerForm(Context& context, Table table, const Structure& structure, const PickOptions& options)
        : PickForm(context,
                   structure.caption.isEmpty() ? structure.name + " keresés"
                                               : structure.caption + " -ből keresés",
                   std::move(table), options.columns.empty() ? kgrid_init(context, structure) : options.columns,
                   options, 2),
          m_structure(options.columns.empty() ? structure.name : QString())
    {
        setObjectName("ker_form");
        sizeToContent();
        layOut(Across{a_label([this] { return orderNames(m_table)[m_table.order()]; }),
                      a_btn("Sorrend  [F8]", [this] { askOrder(); }).key("F8").skipTab()},
               options.maintenance ? structure.name : QString(), "&Mégse");
        restoreWidths();
    }

private:
    // Cancelling the choice applies the present order again.
    void askOrder() { useOrder(chooseOrder(context, m_table).value_or(m_table.order())); }

    // The widths are a convenience: a file that cannot be read or written only means that they are forgotten.

    void restoreWidths()
    try {
        if (m_structure.isEmpty() || !tableExists<Kerform>(context))
            return;
        for (const Row<Kerform>& row : nuse<Kerform>(context).rows(Kerform::by::struktúra, m_structure))
            m_widths[row->oszlop] = row->szelesseg;
        m_grid.setDraggedWidths(m_widths);
    } catch (const Failure&) {
    }

    void closing() override
    try {
        // `m_widths` still holds what was loaded, so closing without having dragged a column
        // writes nothing.
        if (m_structure.isEmpty() || m_grid.draggedWidths() == m_widths)
            return;
        Change change(context.workstation);
        const TableOf<Kerform> widths = tableExists<Kerform>(context)
                                            ? nuse<Kerform>(context)
                                            : change.create<Kerform>(tablePath<Kerform>(context));
        // The old rows go first, or each column stored before would end up with two widths.
        change.remove(widths.rows(Kerform::by::struktúra, m_structure));
        for (const auto& [column, width] : m_grid.draggedWidths())
            change.add(widths, {m_structure, column, width});
        // Reached only when all rows have been removed and added; a failure on the way skips it.
        change.commit();
    } catch (const Failure&) {
    }

    QString m_structure; ///< whose columns are shown; empty when they are the caller's own
    std::map<int, int> m_widths;
};

class OrderForm : public a_form {
public:
    // The options count from 1 and the orders from 0: order 0 shows as option 1, and `choose`
    // takes the 1 off again.
    OrderForm(Context& context, const Table& table) : a_form(context, "Sorrend"), m_option(table.order() + 1)
    {
        setObjectName("sorrend");
        sizeToContent();
        const Action choose = [this] { accept(m_option - 1); };
        Down{options(m_option, orderNames(table)).caption("Sorrend:").onKey("Return", choose),
             Across{stretch, a_btn_ok(choose), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    int m_option;
};

} // namespace

RecordNumber ker_form(Context& context, Table table, const Structure& structure, const PickOptions& options)
{
    return KerForm(context, std::move(table), structure, options).pick();
}

QStringList orderNames(const Table& table)
{
    // Stands for order 0. The tags have to follow in the schema's order, as the position in this
    // list is the order's number: two tags make three names, for 0 to 2.
    QStringList names{"Rögzítés sorrendje"};
    for (const Tag& tag : table.schema().tags)
        names << tag.name.left(1).toUpper() + tag.name.mid(1);
    return names;
}

std::optional<int> chooseOrder(Context& context, const Table& table)
{
    const Argument chosen = OrderForm(context, table).exec();
    // An empty result means that the dialog was cancelled, which differs from choosing order 0.
    return chosen.isGiven() ? std::optional(chosen.integer()) : std::nullopt;
}

} // namespace talvoro
