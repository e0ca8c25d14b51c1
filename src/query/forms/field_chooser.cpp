/*
 * Shows the fields offered by the query's current table in a grid, with a combo box for the tables
 * walked through so far. The query owns the path. Links and the combo box only change it there,
 * and the next refresh rebuilds the rows and, if the path has changed, the levels. The grid's
 * cursor indexes both the shown rows and the query's offered fields, which are kept in the same
 * order. Mouse and drag events arrive through an event filter, which turns them into link steps,
 * drags and drops.
 */
#include "query/forms/field_chooser.h"

#include "query/forms/controls.h"

namespace talvoro {

field_choi::field_choi(a_form& form, Query& query, Links links) : m_form(form), m_query(query), m_links(links)
{
    // The combo box's value is the depth of the path, so picking level 1 from three tables deep
    // returns to the first table. Its choices stay empty until followQuery() runs.
    m_path = &form.a_combo(Binding{[this] { return Value(m_query.path().size()); },
                                   [this](const Value& level) { m_query.returnTo(level.number().toInt()); },
                                   plainField<int>()},
                           std::vector<Choice>());
    m_path->caption("Választék").width(20).tip("Választás a táblák között").skipTab();
    form.onRefresh([this] { followQuery(); });

    // Record numbers start at 1, while m_shown is indexed from 0.
    const auto link = [this](const Record& row) { return Value(linkOf(m_shown[row.number() - 1])); };
    m_grid = &form.a_kgrid(m_shown, m_current, {{"fejlec", "Mező neve", 20}, {link, "Kapcsolat", 13}});
    m_grid->rowsShown(9).onActivate([this] { onPick(); }).onMove([this] { onMove(); });
    m_grid->onKey("Right", [this] { return enterLink(); }).onKey("Left", [this] { goBack(); });
    m_grid->setToolTip("Dupla kattintással válassza ki a mezőt!");
    m_grid->setAcceptDrops(true);
    // Both are watched because eventFilter() takes drops from the grid and mouse events from its
    // viewport.
    m_grid->installEventFilter(this);
    m_grid->findChild<QAbstractScrollArea*>()->viewport()->installEventFilter(this);
    onRightClick(form, *m_grid, [this] { showComment(); });
}

Item field_choi::panel(const Item& below)
{
    Button& back = pictureButton(m_form, "previous", "Előző tábla", [this] { goBack(); });
    back.visibleWhen([this] { return m_query.path().size() > 1; });
    return Down{Across{*m_path, back}, m_grid, below};
}

// Checks the cursor against what the query offers now, not against the rows last drawn, so an
// index left over from a longer list gives nothing.
std::optional<int> field_choi::current() const
{
    const std::vector<int> offered = m_query.offered();
    return m_current < std::ssize(offered) ? std::optional(offered[m_current]) : std::nullopt;
}

// The rows are rebuilt on every refresh, since the offered fields can change while the path stays
// the same. The cursor and the combo box are left alone unless the path differs or the cursor has
// run past the last row.
void field_choi::followQuery()
{
    m_shown.clear();
    for (const int field : m_query.offered())
        m_shown.push_back(m_query.kivmezo[field]);
    if (m_shownPath == m_query.path() && m_current < std::ssize(m_shown))
        return;
    m_shownPath = m_query.path();
    m_current = 0;
    // Levels are numbered from 1 to match path().size(), which the combo box is bound to: with two
    // tables they are 1 and 2.
    std::vector<Choice> levels;
    for (const QString& table : m_shownPath)
        levels.push_back({m_query.table(table)->fejlec, levels.size() + 1});
    m_path->setChoices(std::move(levels));
}

// Empty means that the field cannot be followed. enterLink() relies on this too, so disabling
// links hides them and blocks them at once.
QString field_choi::linkOf(const Kivmezo& field) const
{
    if (m_links == Links::Disabled || !m_query.leadsOn(field))
        return {};
    return "» " + m_query.structure(field.torzskapcs).caption;
}

// False when there is no field or no link to follow, in which case the query is not touched.
bool field_choi::enterLink()
{
    const std::optional<int> field = current();
    if (!field || linkOf(m_query.kivmezo[*field]).isEmpty())
        return false;
    m_query.stru_le(*field);
    return true;
}

void field_choi::showComment()
{
    if (const std::optional<int> field = current(); field && !m_query.kivmezo[*field].comment.isEmpty())
        m_form.context.messagebox2({m_query.kivmezo[*field].comment, Icon::Information, "Mező információ"});
}

/// The right button moves to the row too, so that its comment is the one shown.
void field_choi::mousePressed(const QMouseEvent& event)
{
    m_pressedAt = m_grid->mapFromGlobal(event.globalPosition().toPoint());
    // Gives the list index of the topmost visible row. With the cursor at 12 on the fourth visible
    // row, it is 12 - 3 = 9, so a press on visible row 5 selects 14.
    const int firstShown = m_current - int(m_grid->shownRows().indexOf(m_grid->currentRow()));
    for (int row = 0; row < m_grid->shownRows().size() && event.button() == Qt::RightButton; ++row)
        if (m_grid->cellRect(row, 0).contains(m_pressedAt))
            m_form.perform([&] { m_current = firstShown + row; });
}

bool field_choi::eventFilter(QObject* watched, QEvent* event)
{
    constexpr int dragthreshold = 8;
    const auto* mouse = watched == m_grid ? nullptr : dynamic_cast<QMouseEvent*>(event);
    // Tells whether the press began in the body of a column: the area from its header to the last
    // shown row, less the header. With no rows shown, the last row is -1, the header again, so
    // nothing matches.
    const auto pressedIn = [this](int column) {
        const QRect head = m_grid->cellRect(-1, column);
        const QRect rows = head.united(m_grid->cellRect(int(m_grid->shownRows().size()) - 1, column));
        return rows.contains(m_pressedAt) && !head.contains(m_pressedAt);
    };
    if (mouse && event->type() == QEvent::MouseButtonPress) {
        mousePressed(*mouse);
    } else if (mouse && event->type() == QEvent::MouseButtonRelease) {
        // A click follows the link only if it also began in the link column.
        if (mouse->button() == Qt::LeftButton && pressedIn(1))
            m_form.perform([this] { enterLink(); });
        // A double click's second press arrives as an event of its own type, so its release must
        // not reuse the first press.
        m_pressedAt = {};
    } else if (mouse && event->type() == QEvent::MouseMove && mouse->buttons() == Qt::LeftButton) {
        // A drag begins past the threshold: 5 pixels across and 4 down make 9 and start it, while
        // 8 in all do not.
        const QPoint moved = m_grid->mapFromGlobal(mouse->globalPosition().toPoint()) - m_pressedAt;
        if (onDrop && pressedIn(0) && moved.manhattanLength() > dragthreshold)
            dragFieldsFrom(*m_grid);
    } else if (auto* drop = watched == m_grid ? dynamic_cast<QDropEvent*>(event) : nullptr) {
        // Drag enter and drag move events derive from QDropEvent, so they are answered here as
        // well. A drag from another application has no source and is refused, as is one from this
        // grid.
        drop->setAccepted(onDrop && drop->source() && drop->source() != m_grid);
        if (event->type() == QEvent::Drop && drop->isAccepted())
            m_form.perform(onDrop);
        return true;
    }
    return false;
}

} // namespace talvoro
