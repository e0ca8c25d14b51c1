#pragma once

#include "class/box.h"
#include "platform/table/table.h"

#include <QPushButton>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The controls. A form makes them through its own `field`, `a_ker`, `a_combo` and the rest.

namespace talvoro {

/// Text, a number, a date or a time under its mask.
class TextBox : public Box {
public:
    TextBox(a_form& form, Binding binding);

    /// Two small arrows, and the keys + and -, move a date by a day or a number by one.
    TextBox& withSpinner();
    /// A number that is typed or spun outside the range is refused.
    TextBox& range(Money least, Money most);
    /// Hides what is typed, and passes it on as it is, blanks at either end included.
    TextBox& password();
    /// Selects the text from this position on entry, by the keyboard, by a click and after a refusal alike: the
    /// month and day of a date whose year seldom changes. A whole date typed over them still takes its year.
    TextBox& selectsFrom(int position);
    /// For the path of a file, which no table holds: any letter of the system's may be typed.
    TextBox& takesAnyLetter();

    QString shownText() const override;
    QLineEdit* editor() const { return m_editor; }
    /// A number box of a day, a month, a page or a count of copies, which takes no decimal mark.
    bool holdsCount() const;
    /// A text box whose mask is wider than its field, as the usual written form of a statistical code is: the
    /// box takes and shows that form, and stores the mask's places without its fixed characters.
    bool storesPlacesOnly() const;

protected:
    void showValue(const Value& value, bool editable) override;
    void selectContent() override;
    bool isFull() const override;
    bool accepts(Leaving how) override;
    bool takesKey(const QKeySequence& key) override;
    void keyComing() override;

private:
    class Typing;

    std::optional<Value> typedValue() const;
    void spin(int step);
    /// How many characters the mask and the field leave; 0 when neither says.
    int room() const;
    /// The whole digits of the value that the box showed, which may be more than its mask's.
    int heldDigits() const;
    void tellLater(const QString& message) const;

    QLineEdit* m_editor;
    std::vector<QToolButton*> m_arrows;
    std::optional<std::pair<Money, Money>> m_range;
    int m_selectedFrom = 0;
    bool m_typingOverPart = false; ///< over the part that `selectsFrom` selects, the month and day
    bool m_storing = false;        ///< while a keystroke's value goes to the variable
    bool m_anyLetter = false;
    bool m_isPassword = false;
    QString m_shown;
    QString m_before;                  ///< the editor's text before the change that is being checked
    std::optional<Value> m_typedOver;  ///< the bound value at the last keystroke
    std::optional<Value> m_heldBefore; ///< the bound value before the first keystroke, which a refusal restores
};

/// A master's code, with its name beside it. F12 and the button open the list, F5 the master's own form.
class LookupBox : public TextBox {
public:
    LookupBox(a_form& form, Binding binding, Table master, const Structure& structure, const Link& link);

    /// Narrows the rows that are offered and accepted. It is asked at each use.
    LookupBox& offering(std::function<Filter()> filter);
    LookupBox& offering(const QString& condition);
    /// The master's field to show; none for an empty name.
    LookupBox& showing(const QString& nameField);
    /// Moving on from the empty box does not open the list.
    LookupBox& mayStayEmpty();

    /// The master's row of the code, when there is one.
    std::optional<Record> masterRow() const;
    QString shownName() const;
    /// Opens the list; false when nothing was chosen.
    bool pick();
    /// Lets go of the master, once the form has closed.
    void closeMaster() { m_master = {}; }

protected:
    void showValue(const Value& value, bool editable) override;
    bool accepts(Leaving how) override;

private:
    Table offered() const;

    Table m_master;
    const Structure& m_structure;
    QString m_nameField;
    std::function<Filter()> m_filter;
    bool m_asksWhenEmpty = true;
    QLabel* m_name;
};

/// A one-letter code beside the list of what the letters mean. Alt+Down, F4 or the space bar opens the list. A
/// typed letter that no item holds gives the list the focus, where the arrows and a letter choose.
class ChoiceBox : public TextBox {
public:
    ChoiceBox(a_form& form, Binding binding, const QStringList& items);

    QString shownItem() const;
    /// Letters that are stored as typed though no item holds them; "*" takes any letter.
    ChoiceBox& alsoTaking(const QString& letters);

protected:
    void showValue(const Value& value, bool editable) override;
    bool takesKey(const QKeySequence& key) override;

private:
    class Letters;

    /// The item in whose text the letter stands earliest, the first such item on a tie; -1 when none holds it.
    int itemHolding(const QString& letter, Qt::CaseSensitivity sensitivity) const;

    QComboBox* m_list;
    QString m_otherLetters;
};

/// Bound to a logical, or to a number that is 1 or 0.
class CheckBox : public Box {
public:
    CheckBox(a_form& form, Binding binding);

    QString shownText() const override;

protected:
    void showValue(const Value& value, bool editable) override;
    void showCaption(const QString& text) override;

private:
    QCheckBox* m_check;
};

/// What a list shows, and what it stores.
struct Choice {
    QString text;
    Value value;
};

/// A drop-down list.
class ComboBox : public Box {
public:
    ComboBox(a_form& form, Binding binding, std::vector<Choice> choices);

    void setChoices(std::vector<Choice> choices);
    QString shownText() const override;

protected:
    void showValue(const Value& value, bool editable) override;
    bool takesKey(const QKeySequence& key) override;

private:
    QComboBox* m_list;
    std::vector<Choice> m_choices;
};

/// Radio buttons, bound to the number of the chosen one, from 1. The arrow keys choose.
class OptionBox : public Box {
public:
    OptionBox(a_form& form, Binding binding, const QStringList& options, Qt::Orientation orientation);

    OptionBox& optionEnabledWhen(int option, Condition condition);
    QString shownText() const override;

protected:
    void showValue(const Value& value, bool editable) override;
    bool takesKey(const QKeySequence& key) override;

private:
    QButtonGroup* m_buttons;
    std::map<int, Condition> m_enabledOptions;
};

/// Several lines of text. Tab leaves it.
class MemoBox : public Box {
public:
    MemoBox(a_form& form, Binding binding);

    QString shownText() const override;

protected:
    void showValue(const Value& value, bool editable) override;

private:
    void take();

    QPlainTextEdit* m_editor;
    QString m_before; ///< the text before the change that is being taken
};

class Button : public QPushButton {
public:
    Button(a_form& form, const QString& caption, Action action);

    /// Stands out as the thing to do.
    Button& primary();
    /// Runs although the box that was being typed in would refuse to be left.
    Button& cancelling();
    Button& skipTab();
    /// Enter passes it by, Tab still stops on it.
    Button& skipEnter();
    Button& tip(const QString& text);
    /// "F5", "Ctrl+S"
    Button& key(const QString& key);
    Button& enabledWhen(Condition condition);
    Button& visibleWhen(Condition condition);

    void focus() { setFocus(); }

private:
    a_form& m_form;
    bool m_cancels = false;
};

} // namespace talvoro
