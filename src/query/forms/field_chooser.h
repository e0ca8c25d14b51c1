#pragma once

#include "class/a_form.h"
#include "query/rules/query.h"

namespace talvoro {

/// Shows the fields of one of a query's tables, and walks the links between them. A member of its form.
class field_choi : private QObject {
public:
    enum class Links { Followed, Disabled };

    field_choi(a_form& form, Query& query, Links links);

    /// Enter or a double click on a field.
    Action onPick;
    /// The user has moved to another field.
    Action onMove;
    /// Something has been dragged onto the fields.
    Action onDrop;

    /// Points into `kivmezo`.
    std::optional<int> current() const;
    /// `below` stands under the fields.
    Item panel(const Item& below);
    void focus() { m_grid->focus(); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressed(const QMouseEvent& event);

    void followQuery();
    QString linkOf(const Kivmezo& field) const;
    bool enterLink();
    void goBack() { m_query.returnTo(int(m_query.path().size()) - 1); }
    void showComment();

    a_form& m_form;
    Query& m_query;
    Links m_links;
    QStringList m_shownPath;
    std::vector<Kivmezo> m_shown;
    int m_current = 0;
    QPoint m_pressedAt;
    ComboBox* m_path;
    Grid* m_grid;
};

} // namespace talvoro
