#pragma once

#include "class/a_form.h"

class QToolButton;

namespace talvoro {

/// Lets the user build conditions on the rows of a table of the structure, with the selections saved for it.
/// Nothing when the dialog is cancelled; the empty filter lifts the one before.
std::optional<Filter> searchAndFilter(Context& context, const Table& table, const QString& structure);

/// The buttons of the navigation bar, in their order.
enum class Nav { First, Previous, Next, Last, Find, Search, Position, Print, New, Delete, Modify, Exit };

/// One of them. It is shown once it has an action.
class NavButton {
public:
    /// Replaces the bar's own action, and with it the bar's own enabling by the table's position.
    NavButton& does(Action action);
    NavButton& enabledWhen(Condition condition);
    /// A text beside the icon.
    NavButton& caption(const QString& text);
    NavButton& caption(std::function<QString()> text);
    NavButton& tip(const QString& text);
    /// While this holds, it runs although the box that was being typed in would refuse to be left.
    NavButton& cancellingWhen(Condition condition);

private:
    friend class WizardForm;

    bool isUsable() const;
    void show(QToolButton& button, const QString& tip, const QString& key) const;
    void press(a_form& form) const;

    Action m_action;
    QString m_tip;
    Condition m_ownEnabled;
    Condition m_enabled;
    Condition m_cancels;
    std::function<QString()> m_caption;
};

/// The modal window of the voucher forms and queries: a title above its content, and perhaps a navigation bar.
///
///     addNavigationBar(m_journal, "tetel", [this] { egybizbe(); });
///     nav(Nav::Next).does([this] { nextVoucher(); });
///     nav(Nav::New).caption("Új tétel").does([this] { newVoucher(); }).enabledWhen(browsing);
class WizardForm : public a_form {
public:
    WizardForm(Context& context, const QString& caption, QString title = {});

protected:
    /// Binds the bar to `table`, a member of the form. The bar's own actions move it row by row, filter it
    /// ("Find"), search it and close the form; `moved` follows each move.
    void addNavigationBar(Table& table, const QString& structure, Action moved = {});
    NavButton& nav(Nav button) { return m_buttons[static_cast<int>(button)]; }

    void setContent(QWidget* content) override;

private:
    QWidget* makeBar();

    QString m_title;
    std::array<NavButton, static_cast<int>(Nav::Exit) + 1> m_buttons;
};

} // namespace talvoro
