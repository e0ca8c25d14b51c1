/*
 * Lets the user compose a filter for a table that the caller passes in, and returns it as a
 * Filter. The conditions live in a query of the dialog's own, which the builder panel edits and
 * which can be saved to or loaded from a file. On OK, the filter is tried on the table before it
 * is handed back. The accepted rows are then remembered on the form that was active when the
 * dialog was made, so the next call from there starts with them.
 */
#include "class/desk.h"
#include "class/dialogs.h"
#include "query/forms/controls.h"
#include "query/forms/entries.h"
#include "query/forms/filter_builder.h"
#include "query/rules/conditions.h"
#include "query/rules/saved_query.h"

namespace talvoro {

namespace {

/// The rows that a form's filter was last made of, for as long as that form is open.
class RememberedRows : public QObject {
public:
    // Finds the store by name among the owner's direct children, or makes it there on first use.
    // The name contains the structure, so one form keeps separate rows for each structure it
    // filters. As a child, the store dies with its form.
    static std::vector<Sel>& of(QObject& owner, const QString& structure)
    {
        const QString name = "_sel of " + structure;
        // The cast rests on the name alone, so no other child of the form may use this one.
        auto* kept = static_cast<RememberedRows*>(owner.findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
        if (!kept) {
            kept = new RememberedRows;
            kept->setParent(&owner);
            kept->setObjectName(name);
        }
        return kept->m_rows;
    }

private:
    // Starts with one blank row, which the builder needs.
    std::vector<Sel> m_rows{Sel()};
};

class FilterDialog : public a_form {
public:
    FilterDialog(Context& context, const Arguments& arguments)
        : a_form(context, "Szűrő feltételek beállítása"), m_table(arguments.required<Table>(0)),
          m_query(context, arguments[1].text())
    {
        setModal();
        // The rows are copied, so edits that end in a cancel do not reach the remembered ones.
        if (m_caller)
            m_query.conditions = RememberedRows::of(*m_caller, m_query.sfile());
        const save_open files(
            *this, [this] { save(); }, [this] { open(); }, [this] { m_query.conditions = {Sel()}; });
        Down{m_builder.panel(), Across{files.save, files.open, files.startAnew, stretch,
                                       a_btn_ok([this] { apply(); }).key("F9"), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    static constexpr const char* title = "Szűrő állomány";
    static constexpr const char* kind = "Szűrő állomány (*.sel)";

    void apply()
    {
        const Filter filter = filterOf(m_query);
        Table probe = m_table;
        // The trial adds the new filter to the one already on the table, so rows that the table
        // hides do not count as matches. Only the new part is returned.
        probe.setFilter(m_table.filter() && filter);
        // An empty filter skips the trial, so it is accepted even on a table without rows.
        if (!filter.isEmpty() && !context.read([&] { return hasRows(probe); }))
            throw Failure("Nincs a feltételnek megfelelő rekord!\nPróbálja másként!");
        // Remembered only after the trial has passed; a refused filter leaves the earlier rows in
        // place.
        if (m_caller)
            RememberedRows::of(*m_caller, m_query.sfile()) = m_query.conditions;
        accept(filter);
    }

    /// A formula can fail on any row, and had better do so here than in the caller's grid.
    bool hasRows(Table rows) const
    {
        const auto isFormula = [this](const Sel& row) {
            return row.generalt || (m_query.fieldOf(row) && m_query.fieldOf(row)->gen_mezo);
        };
        // Finding the first match would leave later rows untested, so with a formula present the
        // whole table is walked first. Plain field conditions go without that cost.
        if (std::ranges::any_of(m_query.conditions, isFormula))
            rows.forEach([](const Record&) {});
        return rows.first();
    }

    void save()
    {
        const QString chosen = chooseFileToSave(context, title, kind, context.programpath);
        if (chosen.isEmpty())
            return;
        saveFilter(context, m_query, chosen);
        context.messagebox2("Mentés rendben!", Icon::Information);
    }

    void open()
    {
        if (const QString chosen = chooseFile(context, title, kind, context.programpath); !chosen.isEmpty())
            loadFilter(context, m_query, chosen);
    }

    // Taken while the dialog is being constructed. QPointer turns null if that form is destroyed,
    // which the checks on m_caller rely on.
    const QPointer<a_form> m_caller = desk().activeForm();
    Table m_table;
    Query m_query;
    // Holds a reference to m_query and so has to be declared after it.
    szur m_builder{*this, m_query, field_choi::Links::Disabled};
};

} // namespace

void addFilterDialog(Catalogue& catalogue)
{
    addForm<FilterDialog>(catalogue, "szur_form");
}

} // namespace talvoro
