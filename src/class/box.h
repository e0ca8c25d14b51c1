#pragma once

#include "class/action.h"
#include "class/binding.h"

#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace talvoro {

class a_form;

/// A control that shows one bound value under its caption. What is typed reaches the variable at once; the
/// form's `refresh`, which follows every action, brings the variables back to the screen.
class Box : public QWidget {
public:
    ~Box() override;

    // Each of these returns the box, so they chain inside a layout expression.

    Box& caption(const QString& text);
    Box& caption(std::function<QString()> text);
    Box& mask(const Mask& mask);
    Box& maskFrom(std::function<Mask()> mask);
    /// In characters, where the mask would make it too wide.
    Box& width(int characters);
    Box& tip(const QString& text);
    /// Enter and Tab pass it by; the mouse and Shift+Tab still reach it.
    Box& skipTab();
    /// Enter passes it by, Tab still stops in it: a setting that is seldom changed on the way to the button.
    Box& skipEnter();
    Box& tabStopWhen(Condition condition);
    Box& readOnly();
    Box& enabledWhen(Condition condition);
    Box& visibleWhen(Condition condition);

    /// Runs when the user moves on with Enter or Tab, and when a box that was typed in is left in any other way
    /// but Esc. False keeps the focus here. An action that focuses another box decides where entry goes on.
    Box& onLeave(Action action);
    /// Runs when entry moves on into the box, or the user clicks into it.
    Box& onEnter(Action action);
    /// Runs at every keystroke that gives a valid value, and at every tick or choice.
    Box& onChange(Action action);
    /// "F4", "/", "Return". An action that answers false lets the key do what it otherwise would.
    Box& onKey(const QString& key, Action action);
    /// Adds the "..." button, which F12 presses too.
    Box& withButton(Action action);
    /// The "..." button of a box whose text is chosen in a window of its own, such as a file or a folder: Tab
    /// stops on it after the box, Enter passes it by.
    Box& withChooser(Action action);

    /// Takes the focus with its text selected.
    void focus();

    Value value() const { return m_binding.get(); }
    const Binding& binding() const { return m_binding; }
    QString captionText() const;
    /// As it stands on the screen.
    virtual QString shownText() const = 0;
    bool isEditable() const { return m_editable; }
    bool isTabStop() const;
    /// The box's own mask, else its field's.
    Mask currentMask() const;

    /// For layouts: the caption's label, which is shown and hidden with the box; null when the box has its own.
    QLabel* label() const { return m_label; }

protected:
    friend class a_form;

    enum class Leaving { Onward, Otherwise };

    Box(a_form& form, Binding binding);

    a_form& form() const { return m_form; }
    QHBoxLayout* line() const;
    int widthInCharacters() const;
    bool hasOwnWidth() const { return m_width > 0; }

    /// Takes a value from the user: the variable gets it, then the box's change action runs.
    void edited(const Value& value);
    /// The first half of `edited`; false when the box takes nothing now.
    bool store(const Value& value);
    /// The second half of `edited`.
    void changed();
    /// The same for typing that is no value yet.
    void markTypedIn();
    bool isTypedIn() const;
    void useOwnCaption();

    virtual void showValue(const Value& value, bool editable) = 0;
    virtual void showCaption(const QString& text);
    virtual void selectContent() {}
    /// Whether a character typed beside the text would find no room.
    virtual bool isFull() const { return false; }
    /// The box's own check before it is left; it has told the user when it answers false.
    virtual bool accepts(Leaving) { return true; }
    /// Whether the key was the box's own.
    virtual bool takesKey(const QKeySequence& key);
    /// Before a key reaches the box's own control.
    virtual void keyComing() {}

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enter();
    void refresh();
    bool leave(Leaving how);

    a_form& m_form;
    Binding m_binding;
    QPointer<QLabel> m_label;
    QToolButton* m_button = nullptr;
    std::function<QString()> m_caption;
    std::function<Mask()> m_mask;
    int m_width = 0;
    bool m_editable = true;
    Condition m_enabled;
    Condition m_visible;
    Condition m_tabStop;
    Action m_onEnter;
    Action m_onLeave;
    Action m_onChange;
    std::vector<std::pair<QKeySequence, Action>> m_keys;
};

} // namespace talvoro
