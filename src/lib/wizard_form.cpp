/*
 * Builds the navigation bar of the voucher windows and runs its buttons. Each `NavButton` holds an
 * action and its conditions; `makeBar` makes a tool button and a hot key for each entry of
 * `faces`, and both end in `press`. The bar looks its `NavButton` up at each press and refresh, so
 * a form can change one after the bar is built. A form's own `does` must follow
 * `addNavigationBar`, which would otherwise overwrite the actions it sets itself.
 */
#include "lib/wizard_form.h"

#include "class/look.h"
#include "class/row_window.h"
#include "lib/dvk_ker_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace talvoro {

namespace {

struct Face {
    Nav button;
    const char* icon;
    const char* tip;
    const char* key;
    bool beginsGroup = false;
};

// The sequence here is the sequence on the bar; `Nav` only says which `NavButton` belongs to an
// entry.
constexpr Face faces[] = {
    {Nav::First, "first", "Első", "Ctrl+Home"},
    {Nav::Previous, "previous", "Előző", "Ctrl+Up"},
    {Nav::Next, "next", "Következő", "Ctrl+Down"},
    {Nav::Last, "last", "Utolsó", "Ctrl+End"},
    {Nav::Find, "filter", "Szűrés", "Ctrl+L", true},
    {Nav::Search, "search", "Keresés", "Ctrl+F"},
    {Nav::Position, "position", "Pozicionálás", "Ctrl+G"},
    {Nav::Print, "print", "Nyomtatás", "Ctrl+P"},
    {Nav::New, "new", "Új tétel", "Ctrl+N", true},
    {Nav::Delete, "delete", "Törlés", "Ctrl+Del"},
    {Nav::Modify, "modify", "Módosítás", "Ctrl+M"},
    {Nav::Exit, "close", "Kilép", "Ctrl+W"},
};

} // namespace

std::optional<Filter> searchAndFilter(Context& context, const Table& table, const QString& structure)
{
    const Argument result = context.run("szur_form", {table, structure});
    const Filter* filter = result.get<Filter>();
    // An empty filter is still a result and lifts the old one; only a missing filter means that
    // the dialog was cancelled.
    return filter ? std::optional(*filter) : std::nullopt;
}

NavButton& NavButton::does(Action action)
{
    m_action = std::move(action);
    // The bar's own condition fits its own move only. Left in place, it would disable the new
    // action on the last row, for example. A condition from `enabledWhen` is kept.
    m_ownEnabled = {};
    return *this;
}

NavButton& NavButton::enabledWhen(Condition condition)
{
    m_enabled = std::move(condition);
    return *this;
}

NavButton& NavButton::caption(const QString& text)
{
    return caption([text] { return text; });
}

NavButton& NavButton::caption(std::function<QString()> text)
{
    m_caption = std::move(text);
    return *this;
}

NavButton& NavButton::tip(const QString& text)
{
    m_tip = text;
    return *this;
}

NavButton& NavButton::cancellingWhen(Condition condition)
{
    m_cancels = std::move(condition);
    return *this;
}

bool NavButton::isUsable() const
{
    // A condition that was not set does not stand in the way, but a missing action does.
    return m_action && (!m_enabled || m_enabled()) && (!m_ownEnabled || m_ownEnabled());
}

void NavButton::show(QToolButton& button, const QString& tip, const QString& key) const
{
    // Without an action the button is hidden, not just disabled, so a form shows only what it
    // supports.
    button.setHidden(!m_action);
    button.setEnabled(isUsable());
    button.setText(m_caption ? m_caption() : QString());
    button.setToolButtonStyle(m_caption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button.setToolTip(QString("%1 (%2)").arg(m_tip.isEmpty() ? tip : m_tip, key));
}

void NavButton::press(a_form& form) const
{
    // Usability is tested again because a hot key comes here without passing the button. The
    // cancelling condition comes before `finishTyping`, so that a box with unfinished text is not
    // asked at all.
    if (isUsable() && ((m_cancels && m_cancels()) || form.finishTyping()))
        form.perform(m_action);
}

WizardForm::WizardForm(Context& context, const QString& caption, QString title)
    : a_form(context, caption), m_title(std::move(title))
{
    setModal();
}

void WizardForm::setContent(QWidget* content)
{
    a_form::setContent(m_title.isEmpty() ? content : Down{heading(m_title), content}.widget());
}

void WizardForm::addNavigationBar(Table& table, const QString& structure, Action moved)
{
    const auto moves = [&](Nav button, Action move, Condition possible = {}) {
        // `moved` runs only after a move that succeeded; a cancelled filter or search leaves the
        // form as it was.
        nav(button).m_action = [move, moved] { return move() && moved(); };
        nav(button).m_ownEnabled = std::move(possible);
    };
    // The step is tried on a copy of the handle, so asking does not move the form's table.
    const Condition hasPrevious = [&table] { return Table(table).previous(); };
    const Condition hasNext = [&table] { return Table(table).next(); };
    moves(
        Nav::First, [&table] { table.first(); }, hasPrevious);
    moves(
        Nav::Previous, [&table] { table.previous(); }, hasPrevious);
    moves(
        Nav::Next, [&table] { skipRows(table, 1); }, hasNext);
    moves(
        Nav::Last, [&table] { table.last(); }, hasNext);
    moves(Nav::Find, [this, &table, structure] {
        const std::optional<Filter> filter = searchAndFilter(context, table, structure);
        if (filter) {
            table.setFilter(*filter);
            // The current row may not pass the new filter, so the handle goes to the first one
            // that does.
            table.first();
        }
        return filter.has_value();
    });
    moves(Nav::Search, [this, &table] {
        const auto found =
            dvk_ker_form(context, table, {.order = Order::numbered(table.order()), .maintenance = false});
        // Only the row is taken over. If the user changed the order in the dialog, the table still
        // keeps its own.
        return found && table.goTo(found->row.number());
    });
    // Leaving is always a cancelling action, so a box with a wrong value cannot hold the window
    // open.
    nav(Nav::Exit).caption("&Kilép").does([this] { release(); }).cancellingWhen([] { return true; });
    setToolbar(makeBar());
}

QWidget* WizardForm::makeBar()
{
    constexpr int groupGap = 10;
    auto* bar = new QWidget;
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(1);
    for (const Face& face : faces) {
        auto* button = new QToolButton;
        button->setIcon(look::icon(face.icon));
        button->setIconSize({20, 20});
        button->setAutoRaise(true);
        // A click must not take the focus from the box being typed in; `press` finishes the typing
        // itself.
        button->setFocusPolicy(Qt::NoFocus);
        if (face.beginsGroup)
            line->addSpacing(groupGap);
        // The stretch pushes "Kilép" to the far end, away from the other buttons.
        if (face.button == Nav::Exit)
            line->addStretch();
        line->addWidget(button);

        const auto press = [this, face] { nav(face.button).press(*this); };
        connect(button, &QToolButton::clicked, this, press);
        hotKey(face.key, press);
        onRefresh([this, face, button] { nav(face.button).show(*button, face.tip, face.key); });
    }
    return bar;
}

} // namespace talvoro
