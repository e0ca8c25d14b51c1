// How a form answers the keyboard, and the way that the focus takes through it.

#include "class/a_form.h"
#include "class/desk.h"
#include "class/keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>

namespace talvoro {

namespace {

// Declared ahead because the two overloads call each other: a layout hands over its widgets, and a
// plain container widget hands over its layout.
void collectControls(QWidget* widget, std::vector<QWidget*>& controls);

/// The "..." button that chooses a box's text in a window of its own.
bool isBoxButton(const QWidget* widget)
{
    return widget && widget->property("boxButton").toBool();
}

void collectControls(const QLayout& layout, std::vector<QWidget*>& controls)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        // A spacer is neither a widget nor a layout, and adds nothing.
        if (item->widget())
            collectControls(item->widget(), controls);
        else if (item->layout())
            collectControls(*item->layout(), controls);
    }
}

/// The controls in the order in which they were laid out, those of the pages that are not on top included.
void collectControls(QWidget* widget, std::vector<QWidget*>& controls)
{
    // Qt also reports a widget as hidden before it has first been shown. The attribute tells that
    // case from an explicit hide, so a form that is still being built already has its controls.
    if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    if (const auto* pages = qobject_cast<QTabWidget*>(widget)) {
        // The pages' layouts are walked, not the pages themselves: the tab widget hides the pages
        // that are not on top, and the test above would drop them.
        for (int page = 0; page < pages->count(); ++page)
            if (pages->isTabEnabled(page) && pages->widget(page)->layout())
                collectControls(*pages->widget(page)->layout(), controls);
    } else if (dynamic_cast<Box*>(widget)) {
        controls.push_back(widget);
        // The search stops at the box, so its inner editor is never listed. Only its "..." button
        // follows, directly after the box, and step() relies on that order.
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            if (isBoxButton(button))
                controls.push_back(button);
    } else if (dynamic_cast<Grid*>(widget) || widget->focusPolicy() != Qt::NoFocus) {
        controls.push_back(widget);
    } else if (widget->layout()) {
        collectControls(*widget->layout(), controls);
    }
}

std::vector<QWidget*> controlsOf(const a_form& form)
{
    std::vector<QWidget*> controls;
    collectControls(*form.layout(), controls);
    return controls;
}

template <typename T>
T* enclosing(QWidget* widget)
{
    // The search starts at the widget itself, so a Box is its own enclosing box; a null widget
    // gives null.
    for (; widget; widget = widget->parentWidget())
        if (auto* found = dynamic_cast<T*>(widget))
            return found;
    return nullptr;
}

/// Going back also reaches the boxes that going on passes by. Enter passes by what is marked so, and the
/// "..." buttons of the boxes, which Tab reaches after their box.
bool isStop(const QWidget& control, bool onward, bool byEnter)
{
    if (!control.isEnabled() || (onward && byEnter && control.property("skipEnter").toBool()))
        return false;
    // Relies on the button lying inside a Box. Going on, the button is reached only by Tab, and
    // only if its box is a tab stop; going back, being enabled is enough.
    if (isBoxButton(&control))
        return !onward || (!byEnter && enclosing<Box>(control.parentWidget())->isTabStop());
    if (const auto* box = dynamic_cast<const Box*>(&control))
        return onward ? box->isTabStop() : box->isEditable();
    return (control.focusPolicy() & Qt::TabFocus) != 0 && !(onward && control.property("skipTab").toBool());
}

/// The box that the focus stands in; none on its "..." button, which is a button of its own.
Box* boxWith(QWidget* focused)
{
    return isBoxButton(focused) ? nullptr : enclosing<Box>(focused);
}

bool usesArrowsAndEnter(QWidget* focused)
{
    return enclosing<QPlainTextEdit>(focused) || enclosing<QTextEdit>(focused);
}

} // namespace

void a_form::giveFocusTo(QWidget& control)
{
    // Every tab page around the control is brought to the front first, from the inside out, since
    // a control on a hidden page cannot take the focus at once. Only the page itself has an index
    // in its tab widget; the widgets inside it give -1.
    for (QWidget* inner = &control; inner && inner != this; inner = inner->parentWidget())
        if (auto* pages = enclosing<QTabWidget>(inner->parentWidget()); pages && pages->indexOf(inner) >= 0)
            pages->setCurrentWidget(inner);
    control.setFocus(Qt::TabFocusReason);
    if (auto* box = dynamic_cast<Box*>(&control))
        box->selectContent();
    // The search starts at the form and goes outwards, so it finds the scroll area that the frame
    // put around the form.
    if (auto* area = enclosing<QScrollArea>(this))
        area->ensureWidgetVisible(&control, 0, 0);
}

void a_form::focusFirst()
{
    refresh();
    // A form that is not the active one must not pull the focus away from the one that is.
    if (desk().activeForm() != this)
        return;
    ++m_focusRequests;
    giveFocusTo(firstStop());
}

QWidget& a_form::firstStop()
{
    // A form whose boxes are all read-only, such as a voucher that has just been stored, still has a button
    // that Enter passes by; the focus stands on it, where it is seen, and not on the bare form.
    const std::vector<QWidget*> controls = controlsOf(*this);
    // The first pass looks for a stop as Enter would going on; only if there is none does the
    // second accept what going back accepts.
    for (const bool onward : {true, false})
        if (const auto first = std::ranges::find_if(
                controls, [onward](const QWidget* control) { return isStop(*control, onward, true); });
            first != controls.end())
            return **first;
    // The form itself stands for "no stop"; moveFocusOffDeadControl() compares with it and then
    // leaves the focus alone.
    return *this;
}

void a_form::moveFocusOffDeadControl()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused) || desk().activeForm() != this)
        return;
    const Box* box = boxWith(focused);
    const bool dead = box ? !box->isEditable() : !focused->isEnabled() || focused->focusPolicy() == Qt::NoFocus;
    // Only boxes and buttons count as dead. Any other control, such as a grid, keeps the focus
    // even when it is disabled.
    if (!dead || (!box && !dynamic_cast<QAbstractButton*>(focused)))
        return;
    if (QWidget& stop = firstStop(); &stop != focused && &stop != this)
        giveFocusTo(stop);
}

void a_form::moveOn()
{
    refresh();
    step(QApplication::focusWidget(), true, true);
}

void a_form::step(QWidget* from, bool onward, bool byEnter)
{
    // Counted even if the focus ends up not moving, so that leaveAndStep() can tell that an action
    // run in between has already asked for a move.
    ++m_focusRequests;
    std::vector<QWidget*> controls = controlsOf(*this);
    if (!onward)
        std::ranges::reverse(controls);
    // A box's "..." button lies inside the box, and is a control of its own after it.
    auto here = std::ranges::find(controls, from);
    // The focus usually stands in an editor inside the box, which is not in the list, so the
    // control around it is taken. The exact search has to come first: a "..." button also has its
    // box as an ancestor, and Tab from it would find the box and return to the button.
    if (here == controls.end())
        here = std::ranges::find_if(controls,
                                    [from](const QWidget* control) { return control->isAncestorOf(from); });
    const auto stops = [onward, byEnter](const QWidget* control) { return isStop(*control, onward, byEnter); };
    auto next = std::find_if(here == controls.end() ? controls.begin() : here + 1, controls.end(), stops);
    // Going on does not wrap round: after the last stop the form's passedLastBox() decides.
    if (next == controls.end() && onward) {
        perform([this] { passedLastBox(); });
        return;
    }
    // Going back does wrap. With A, B and C the reversed list is C, B, A; nothing follows A, so
    // the search from the start gives C.
    if (next == controls.end())
        next = std::ranges::find_if(controls, stops);
    if (next == controls.end())
        return;
    giveFocusTo(**next);
    if (auto* box = dynamic_cast<Box*>(*next); box && onward)
        box->enter();
}

void a_form::leaveAndStep(QWidget* focused, bool onward, bool byEnter)
{
    // Finishing or leaving a box may itself send the focus somewhere; the count taken here shows
    // that afterwards.
    const int requests = m_focusRequests;
    Box* box = boxWith(focused);
    // finishTyping() is passed over only when going on from the very box that was typed in, which
    // leave() then deals with, or when there is no such box and the focus is in none. If either
    // call gives false, the focus stays.
    if (m_typedIn != box || !onward)
        if (!finishTyping())
            return;
    if (box && onward && box->isEditable() && !leave(*box, true))
        return;
    // Both conditions are needed: a request that ended in the same box still lets the step go on.
    // Without this check, step() would override the place that the action chose.
    const bool sentElsewhere =
        m_focusRequests != requests && enclosing<Box>(QApplication::focusWidget()) != box;
    if (desk().activeForm() == this && !sentElsewhere)
        step(box ? box : focused, onward, byEnter);
}

// The first taker ends the search: the grid, the box, the form's hot keys, the buttons' access
// keys, and last the navigation. A hot key on Tab or Esc therefore replaces the usual meaning.
bool a_form::handleKey(QKeyEvent* event)
{
    const QKeySequence key = keyOf(*event);
    QWidget* focused = QApplication::focusWidget();
    // With the focus outside the form, or nowhere, the form stands in for it; step() then starts
    // at the first control.
    if (!isAncestorOf(focused))
        focused = this;

    if (auto* grid = enclosing<Grid>(focused); grid && grid->takesKey(event))
        return true;
    if (auto* box = boxWith(focused); box && box->takesKey(key))
        return true;
    for (const auto& [hot, action] : m_hotKeys) {
        bool taken = hot == key;
        // An action that returns false declines the key, and the search goes on to later entries
        // for the same key and then to the steps below.
        if (taken)
            perform([&, run = action] { taken = run(); });
        if (taken)
            return true;
    }
    if (QAbstractButton* button = buttonWithAccessKey(key)) {
        button->click();
        return true;
    }
    return handleNavigation(key, focused);
}

bool a_form::handleNavigation(const QKeySequence& key, QWidget* focused)
{
    const bool keepsEnter = usesArrowsAndEnter(focused);
    const bool keepsArrows = !enclosing<TextBox>(focused) && !qobject_cast<QAbstractButton*>(focused);
    // Return presses push buttons and "..." buttons only. On another kind of button, such as a
    // check box, it moves on like Enter in a box.
    auto* button =
        isBoxButton(focused) ? qobject_cast<QAbstractButton*>(focused) : qobject_cast<QPushButton*>(focused);

    // The order matters: Return on a button must be tested before the Return that moves on, or the
    // button would never be pressed.
    if (isKey(key, "Esc"))
        perform([this] { escape(); });
    else if (isKey(key, "Return") && button)
        button->click();
    else if (isKey(key, "Tab"))
        leaveAndStep(focused, true, false);
    else if ((isKey(key, "Return") && !keepsEnter) || (isKey(key, "Down") && !keepsArrows))
        leaveAndStep(focused, true, true);
    else if (isKey(key, "Shift+Tab") || (isKey(key, "Up") && !keepsArrows))
        leaveAndStep(focused, false, false);
    else if (isKey(key, "Ctrl+PgDown") || isKey(key, "Ctrl+PgUp"))
        turnPage(isKey(key, "Ctrl+PgDown") ? 1 : -1);
    else
        return false;
    return true;
}

void a_form::turnPage(int by)
{
    auto* pages = findChild<QTabWidget*>();
    if (!pages || !finishTyping())
        return;
    // Adding the count keeps the remainder from going negative: of three pages, going back from
    // page 0 gives (0 - 1 + 3) % 3 = 2, and going on from page 2 gives 6 % 3 = 0.
    pages->setCurrentIndex((pages->currentIndex() + by + pages->count()) % pages->count());
    std::vector<QWidget*> controls;
    collectControls(pages->currentWidget(), controls);
    const auto first =
        std::ranges::find_if(controls, [](const QWidget* control) { return isStop(*control, true, true); });
    if (first != controls.end())
        giveFocusTo(**first);
}

QAbstractButton* a_form::buttonWithAccessKey(const QKeySequence& key) const
{
    // Alt must be the only modifier. "&Nyomtatás" answers to Alt+N, but only while its button is
    // visible and enabled, so a button on a page behind does not react.
    if (key[0].keyboardModifiers() != Qt::AltModifier)
        return nullptr;
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key)
            return button;
    return nullptr;
}

} // namespace talvoro
