/*
 * Edits a table of parameters in which each row describes its own box: type, caption, page,
 * choices or limits. The constructor reads the rows into `m_parameters`, and the boxes then read
 * and write the `entered` value of those elements directly. On OK, `store` writes the values that
 * differ from `stored` in one transaction; if that fails, the form stays open and
 * `takeStoredAgain` brings in what others have changed.
 */
#include "class/a_form.h"
#include "shell/entries.h"
#include "shell/rules/parameters.h"

#include <QTabWidget>

#include <deque>

namespace talvoro {

namespace {

constexpr int pageCount = 4;

/// What the save is told when another workstation has stored a parameter since the form showed it.
const SeenRows::Refusals parameterStoredMeanwhile{"A paramétert időközben módosították.",
                                                  "A paramétert időközben törölték."};

struct Parameter {
    Setup row;
    RecordNumber number = 0;
    // The members are initialised in this order, each from the one before, so giving just the row
    // and its number yields a parameter with nothing changed.
    Value stored = parameterValue(row.tip, row.ertek);
    Value entered = stored;

    // A page number out of range still finds a tab: 0 goes to page 1 and 7 to page 4.
    int page() const { return std::clamp(row.lap, 1, pageCount); }
};

std::vector<Choice> choicesOf(const Setup& row)
{
    std::vector<Choice> choices;
    for (const QString& item :
         {row.ertek1, row.ertek2, row.ertek3, row.ertek4, row.ertek5, row.ertek6, row.ertek7, row.ertek8})
        if (!item.isEmpty())
            choices.push_back({item, item});
    return choices;
}

/// The editor of `setup` and of `u_setup`: each row says which box it needs and on which page.
class ParameterForm : public a_form {
public:
    ParameterForm(Context& context, const QString& table)
        : a_form(context, context.dictionary[table].caption), m_table(nuse(context, context.dictionary[table]))
    {
        setModal();
        // Rows whose value comes out as null get no box.
        for (const Row<Setup>& row : m_table.rows())
            if (const Parameter parameter{*row, row.number()}; !parameter.stored.isNull())
                m_parameters.push_back(parameter);
        if (m_parameters.empty())
            throw Failure("Nincs beállítható paraméter!", Failure::Severity::Warning);

        const Pages pages{
            {"Általános", page(1)}, {"Számlák", page(2)}, {"Zárás, ÁFA", page(3)}, {"Egyéb", page(4)}};
        // Page 1 is the tab with index 0. A page without parameters is hidden, not left out, so
        // the indexes stay fixed.
        for (int number = 1; number <= pageCount; ++number)
            static_cast<QTabWidget*>(pages.widget())
                ->setTabVisible(number - 1, std::ranges::count(m_parameters, number, &Parameter::page) > 0);
        Down{pages, Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}.attachTo(this);
    }

private:
    Item page(int number)
    {
        std::vector<Item> lines;
        for (Parameter& parameter : m_parameters) {
            if (parameter.page() != number)
                continue;
            Box& box = boxFor(parameter).caption(parameter.row.megnev).tip(parameter.row.kod);
            if (followsTheYear(parameter.row.kod))
                box.readOnly();
            lines.insert(lines.end(), {box, br});
        }
        return Down{Form(lines), stretch};
    }

    Box& boxFor(Parameter& parameter)
    {
        const Setup& row = parameter.row;
        const ValueType type = parameter.stored.type();
        // The binding refers to the element of `m_parameters`, not to a copy. Text is edited as
        // the column `ertek` describes it, while other types get a plain field of their own type.
        const Binding binding{[&parameter] { return parameter.entered; },
                              [&parameter](const Value& value) { parameter.entered = value; },
                              type == ValueType::Text ? m_table.layout()[m_table.layout().indexOf(u"ertek")]
                                                      : plainField(type, false)};
        if (row.tip.toUpper() == "A")
            return a_combo(binding, choicesOf(row));
        TextBox& box = a_textbox(binding);
        if (type == ValueType::Text)
            box.width(30);
        if (type == ValueType::Number && !row.ertek3.isEmpty())
            box.mask(row.ertek3);
        // For numbers the columns that hold choices elsewhere hold the limits: 1 and 12 allow 1 to
        // 12, while equal limits, such as 0 and 0, set none.
        if (type == ValueType::Number && leadingNumber(row.ertek1) < leadingNumber(row.ertek2))
            box.range(leadingNumber(row.ertek1), leadingNumber(row.ertek2));
        return box;
    }

    /// Only what was changed here is written, so another workstation's changes to other parameters stay; one
    /// that it has stored since the form showed it refuses the save.
    void store()
    {
        const auto storeChanged = [this](Change& change) {
            SeenRows changed(m_table);
            for (const Parameter& parameter : m_parameters)
                if (parameter.entered != parameter.stored)
                    changed.see(parameter.number, toRecord(parameter.row));
            // `row` still holds what was read, since entries go to `entered`, and so it can serve
            // as the seen state. All changed rows are locked before the first is written.
            changed.lock(change, parameterStoredMeanwhile);
            for (const Parameter& parameter : m_parameters)
                if (parameter.entered != parameter.stored)
                    setParameter(change, m_table, parameter.row.kod, parameter.entered);
        };
        if (context.transact(storeChanged))
            accept();
        else
            takeStoredAgain();
    }

    /// Shows what another workstation has stored meanwhile in place of what was entered here; the other entries
    /// stay for the next save.
    void takeStoredAgain()
    {
        for (Parameter& parameter : m_parameters) {
            const std::optional<Row<Setup>> now = m_table.at(parameter.number);
            // Rebuilding the parameter resets both values: if 10 was shown, 12 entered here and 15
            // stored elsewhere, the box's value is now 15 and no longer counts as changed.
            if (now
                && SeenRows(m_table, parameter.number, toRecord(parameter.row)).standing()
                       != SeenRows::Standing::AsSeen)
                parameter = {now->fields, parameter.number};
        }
    }

    TableOf<Setup> m_table;
    // The boxes hold references to the elements, so these must stay in place once the pages are
    // built; later changes are assigned into them.
    std::deque<Parameter> m_parameters;
};

} // namespace

void addParameterForms(Catalogue& catalogue)
{
    // The name serves both as the entry in the catalogue and as the table that the form opens.
    for (const QString table : {"setup", "u_setup"})
        addForm<ParameterForm>(catalogue, table, table);
}

} // namespace talvoro
