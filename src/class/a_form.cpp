/*
 * Builds a window's controls out of bindings and runs what they do through perform, which has
 * failures shown and then refreshes the form. A refresh takes over the line grids' positions, runs
 * the registered updates and lastly lets the boxes show their variables. m_typedIn names the box
 * that still has to be left, and leave clears it or puts it back. openForm hands a finished form
 * to the desk, or waits in exec when it is modal.
 */
#include "class/a_form.h"

#include "class/desk.h"
#include "class/keys.h"

#include <QApplication>
#include <QScopeGuard>

namespace talvoro {

a_form::a_form(Context& context, const QString& caption) : context(context), m_layout(new QVBoxLayout(this))
{
    setCaption(caption);
    setFocusPolicy(Qt::NoFocus);
    m_layout->setContentsMargins(10, 8, 10, 8);
    m_layout->setSpacing(4);
}

a_form::~a_form()
{
    // The controls take themselves off the form's lists, so they go while those are still there.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

Argument a_form::exec()
{
    // Cleared first, so that a form closed by release alone gives an empty result.
    m_result = {};
    desk().exec(*this);
    return m_result;
}

void a_form::release()
{
    desk().release(*this);
}

void a_form::accept(Argument result)
{
    m_result = std::move(result);
    release();
}

bool a_form::refresh()
{
    // An update that asks for a refresh while one is running gets true at once instead of
    // recursing, and before the start nothing is shown yet.
    if (m_refreshing || !m_started)
        return true;
    bool shown = false;
    {
        m_refreshing = true;
        const auto done = qScopeGuard([this] { m_refreshing = false; });
        shown = context.attempt([this] {
            followLineGrids();
            for (const auto& update : m_updates)
                update();
            for (Box* box : m_boxes)
                box->refresh();
        });
    }
    // A focus request is carried out after the boxes have been refreshed, and while another form
    // is active it stays in m_focusAsked for a later refresh. The refreshing flag is already down
    // here, so a refresh that the focus change sets off is not swallowed.
    if (m_focusAsked && desk().activeForm() == this)
        giveFocusTo(*std::exchange(m_focusAsked, nullptr));
    else
        moveFocusOffDeadControl();
    return shown;
}

void a_form::followLineGrids()
{
    for (const auto& follow : m_lineGridFollowers)
        follow();
}

bool a_form::perform(const Action& action)
{
    // The action may use the index of a line grid's current line, so the index first catches up
    // with the row the grid stands on.
    followLineGrids();
    ++m_performing;
    const bool done = context.attempt([&] { return action(); });
    --m_performing;
    // What the form could not show after the action has been told as a failure, and a save that the action
    // leads to does not go on as if nothing had been said.
    const bool shown = refresh();
    return done && shown;
}

bool a_form::finishTyping()
{
    // A grid with the focus ends its own typing first. When it refuses, the box is not left either
    // and the caller's action must not go on.
    if (auto* grid = dynamic_cast<Grid*>(QApplication::focusWidget()); grid && isAncestorOf(grid))
        if (!grid->finishTyping())
            return false;
    return !m_typedIn || leave(*m_typedIn, false);
}

bool a_form::leave(Box& box, bool onward)
{
    return perform([&] {
        // The box's own action may open a window or press a button, which must not leave the box once more.
        m_typedIn = nullptr;
        // The count tells whether the box's own action asked for the focus while it was being
        // left. If so, that request stands, and a refused box does not pull the focus back.
        const int requests = m_focusRequests;
        bool left = false;
        context.attempt([&] { left = box.leave(onward ? Box::Leaving::Onward : Box::Leaving::Otherwise); });
        // A box that refused counts as being typed in again, so the next finishTyping has to leave
        // it once more.
        m_typedIn = left ? nullptr : &box;
        if (!left && requests == m_focusRequests)
            box.focus();
        return left;
    });
}

std::optional<Binding> a_form::bindDescribed(const void* member) const
{
    for (const Described& described : m_described)
        if (const int field = described.type->fieldAt(described.row, member); field >= 0)
            return bindField([row = described.row] { return row; }, *described.type, *described.structure,
                             field);
    return std::nullopt;
}

void a_form::describe(void* row, const RowType& type, const Structure& structure)
{
    m_described.push_back({row, &type, &structure});
}

Box& a_form::addField(Binding binding)
{
    // The order decides when several rules apply: a link wins over a list of choices, and both win
    // over the box that the field's type would give.
    if (binding.rules && binding.rules->link)
        return addLookup(std::move(binding), {}, {});
    if (binding.rules && !binding.rules->choices.isEmpty())
        return a_comker(binding, binding.rules->choices).alsoTaking(binding.rules->typed);
    if (binding.field.type == FieldType::Logical)
        return addCheck(std::move(binding), {});
    if (binding.field.type == FieldType::Memo)
        return *new MemoBox(*this, std::move(binding));
    return a_textbox(binding);
}

LookupBox& a_form::addLookup(Binding binding, const QString& master, Table table)
{
    Link link = binding.rules ? binding.rules->link.value_or(Link()) : Link();
    // Another master replaces the field's link as a whole, so nothing else that the link held is
    // carried over. The same name in other letter case keeps it.
    if (!master.isEmpty() && master.compare(link.master, Qt::CaseInsensitive) != 0)
        link = {master};
    const Structure& structure = context.dictionary[link.master];
    if (!table.isOpen())
        table = nuse(context, structure);
    // A plain variable has no dictionary entry, so its box takes over the description of the
    // master's key field.
    if (!binding.rules)
        binding.field = Field(structure.schema.layout[structure.schema.layout.indexOf(structure.keyField())]);
    return *new LookupBox(*this, std::move(binding), std::move(table), structure, link);
}

CheckBox& a_form::addCheck(Binding binding, const QString& caption)
{
    if (!caption.isEmpty())
        binding.field.caption = caption;
    return *new CheckBox(*this, std::move(binding));
}

ComboBox& a_form::addCombo(Binding binding, const QStringList& items)
{
    const bool storesText = binding.field.valueType() == ValueType::Text;
    std::vector<Choice> choices;
    // For "LPT1,LPT2" a text field stores "LPT1" or "LPT2", while a number stores 1 or 2, as
    // choices.size() is still 0 when the first item is added.
    for (const QString& item : items)
        choices.push_back({item, storesText ? Value(item) : Value(choices.size() + 1)});
    return a_combo(binding, std::move(choices));
}

QLabel& a_form::a_label(std::function<QString()> text)
{
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    onRefresh([label, text] { label->setText(text()); });
    return *label;
}

QLabel& a_form::heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("heading", true);
    return *label;
}

Button& a_form::a_btn_cancel(const QString& caption)
{
    return a_btn(caption, [this] { release(); }).cancelling();
}

Grid& a_form::a_kgrid(Table& table, Columns columns)
{
    return *new Grid(*this, table, std::move(columns));
}

Grid& a_form::addLineGrid(std::function<Table()> lines, int& current, Columns columns)
{
    // The grid moves a copy of the lines. Whichever of the two has moved since the last look leads the other.
    struct Mirror {
        Table table;
        RecordNumber agreed = 0;
    };
    auto mirror = std::make_shared<Mirror>(Mirror{lines()});
    // With current at 2, the refresh puts the table on row 3 and agrees on 3. If the user then
    // moves the grid to row 5, this sets agreed to 5 and current to 4. An agreed of 0 means that
    // no refresh has run yet, so the grid's first position does not overwrite the index.
    m_lineGridFollowers.push_back([mirror, &current] {
        if (!mirror->table.atEnd() && mirror->table.recordNumber() != mirror->agreed && mirror->agreed != 0)
            current = (mirror->agreed = mirror->table.recordNumber()) - 1;
    });
    onRefresh([mirror, lines, &current] {
        mirror->table = lines();
        mirror->table.goTo(current + 1);
        mirror->agreed = current + 1;
    });
    // The grid works on the mirror's own table, which the two closures above keep alive for as
    // long as the form holds them.
    return a_kgrid(mirror->table, std::move(columns));
}

Item a_form::visibleWhen(Condition condition, const Item& item)
{
    // A box combines the condition with its own handling of visibility, while other widgets are
    // simply switched at each refresh.
    if (auto* box = dynamic_cast<Box*>(item.widget()))
        box->visibleWhen(std::move(condition));
    else
        onRefresh([condition, widget = item.widget()] { widget->setVisible(condition()); });
    return item;
}

Item a_form::enabledWhen(Condition condition, const Item& item)
{
    onRefresh([condition, widget = item.widget()] { widget->setEnabled(condition()); });
    return item;
}

void a_form::hotKey(const QString& key, Action action)
{
    m_hotKeys.emplace(m_hotKeys.begin(), keyNamed(key), std::move(action));
}

void a_form::requireRight(int rights_code)
{
    if (!context.hasRight(rights_code, Right::Open))
        throw Failure("Nincs joga a belépéshez!");
}

void a_form::setPad(const QString& caption, std::vector<Bar> bars)
{
    m_pad = {caption, {}, std::move(bars)};
}

void a_form::setToolbar(QWidget* strip)
{
    // Index 0 puts the strip on top even when the content has been laid out already.
    m_layout->insertWidget(0, strip);
    m_layout->setContentsMargins(10, 3, 10, 8);
}

void a_form::setContent(QWidget* content)
{
    m_layout->addWidget(content, 1);
}

Argument openForm(const QString& name, std::unique_ptr<a_form> form)
{
    form->setObjectName(name.toLower());
    Desk& desk = form->desk();
    // A modal form is still owned here and is destroyed once exec returns. Otherwise the desk
    // takes it over, and the empty result comes back while the window is still open.
    if (form->isModalForm() || desk.hasModalForm())
        return form->exec();
    desk.open(std::move(form));
    return {};
}

} // namespace talvoro
