/*
 * Joins the controls in which a value is picked, the several-line text box and the push button to
 * their form. What the user does goes through `edited`, which hands the value to the bound
 * variable and runs the change action; `showValue` goes the other way. The pickers listen to
 * signals that Qt does not emit for a value set by code, so showing a value does not store it
 * again, while the text box has to block its signal. A key typed for a one-letter code passes an
 * event filter before the editor or the list sees it.
 */
#include "class/a_form.h"
#include "class/keys.h"
#include "class/look.h"
#include "class/typed_text.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

namespace talvoro {

namespace {

QComboBox* makeList()
{
    auto* list = new QComboBox;
    // The width follows the items, also when they are added or replaced after the list was made.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMaxVisibleItems(16);
    list->setFixedHeight(look::boxHeight);
    return list;
}

bool opensList(const QKeySequence& key)
{
    return isKey(key, "Alt+Down") || isKey(key, "F4") || isKey(key, "Space");
}

} // namespace

/// Letters typed into the code box and into its list, before either takes them.
class ChoiceBox::Letters : public QObject {
public:
    // The box is the parent, so the filter is deleted with it and the reference stays valid for
    // the filter's whole life.
    explicit Letters(ChoiceBox& box) : QObject(&box), m_box(box) {}

private:
    // True swallows the key; false lets it go on to the control that was to receive it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString letter = key->text();
        // Only a plain visible character is a candidate for a code. Blanks pass through, since the
        // space bar opens the list, and so do combinations with Ctrl or Alt, which are commands.
        if (letter.size() != 1 || !letter.front().isPrint() || letter.front().isSpace()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const bool isOther =
            m_box.m_otherLetters == u"*" || m_box.m_otherLetters.contains(letter, Qt::CaseInsensitive);
        if (watched == m_box.m_list) {
            // In the list a letter only chooses, so its case does not matter.
            if (const int item = m_box.itemHolding(letter, Qt::CaseInsensitive); item >= 0) {
                // The item's data is its code, which need not be the letter typed: among
                // "Könyvelhető" and "Gyűjtő", "y" stands at 3 and at 1, so the second item wins
                // and "G" is stored.
                m_box.edited(m_box.m_list->itemData(item).toString());
                m_box.focus();
            } else if (isOther) {
                takeOther(letter);
            } else {
                refuse(letter);
            }
            return true;
        }
        // A letter that no item holds is no code: the list takes over, and the stored code stays. The box types
        // capitals, so "Y" is held by no item of "Könyvelhető,Gyűjtő". An item whose code is a small letter,
        // such as "n" of " nincs", takes its letter in either case.
        const bool isHeld = m_box.itemHolding(letter.toUpper(), Qt::CaseSensitive) >= 0;
        if (!isHeld && m_box.isEditable()) {
            const int small = m_box.m_list->findData(letter.toLower(), Qt::UserRole, Qt::MatchExactly);
            if (small >= 0 && m_box.m_list->itemData(small).toString().front().isLower()) {
                // Stored directly and swallowed here, because the editor would turn the letter
                // into a capital that no item holds.
                m_box.edited(m_box.m_list->itemData(small).toString());
                return true;
            }
        }
        // This has to follow the test for a small code, or such a letter would be refused before
        // it was looked up.
        if (!isHeld && !isOther && m_box.isEditable()) {
            m_box.m_list->setFocus(Qt::OtherFocusReason);
            refuse(letter);
            return true;
        }
        // A letter that an item holds, or that `alsoTaking` allows, is typed into the editor in
        // the usual way.
        return false;
    }

    /// The letter is not stored, and the user is told what may be chosen instead.
    void refuse(const QString& letter)
    {
        QStringList items;
        for (int item = 0; item < m_box.m_list->count(); ++item)
            items << m_box.m_list->itemText(item);
        QString text = u'„' + letter + "” nem választható: " + items.join(", ");
        // The codes that are typed and not listed are among what may be chosen.
        if (!m_box.m_otherLetters.isEmpty() && m_box.m_otherLetters != u"*") {
            QStringList letters;
            for (const QChar typed : m_box.m_otherLetters)
                letters << typed;
            text += "; begépelhető még: " + letters.join(", ");
        }
        m_box.form().context.status(text);
    }

    /// A letter of its own is stored as the box would take it typed: as the tables can hold it, or not at all.
    void takeOther(const QString& letter)
    {
        // The check answers with the capital, so "x" is offered as "X"; anything but a single
        // character gets no value.
        const TypedText typed = takeTyped({}, letter, 1, [](const QString& text) {
            return text.size() == 1 ? std::optional(text.toUpper()) : std::nullopt;
        });
        // The message waits until the key has been dealt with. It is copied, as `typed` is gone by
        // then, and the call is dropped if the box is deleted first.
        if (!typed.message.isEmpty())
            QTimer::singleShot(0, &m_box, [&box = m_box, message = typed.message] {
                box.form().context.messagebox2(message);
            });
        if (typed.text) {
            m_box.edited(*typed.text);
            m_box.focus();
        }
    }

    ChoiceBox& m_box;
};

ChoiceBox::ChoiceBox(a_form& form, Binding binding, const QStringList& items)
    : TextBox(form, std::move(binding)), m_list(makeList())
{
    // The parameter has been moved from by now, so the field is read through the box's own
    // binding. Only a text field gets the mask.
    if (this->binding().field.valueType() == ValueType::Text)
        mask("!");
    // The code is the first character after trimming: " nincs" is shown as "nincs" and stored as
    // "n".
    for (const QString& item : items)
        m_list->addItem(item.trimmed(), item.trimmed().left(1));
    // This keeps Tab and clicks from landing in the list; `setFocus` still works, and the letter
    // filter uses it to hand the list the keyboard.
    m_list->setFocusPolicy(Qt::NoFocus);
    line()->addWidget(m_list);
    auto* letters = new Letters(*this);
    // One filter serves both controls and tells them apart by `watched`. Qt asks the filter
    // installed last first, so this one comes before those already on the editor.
    editor()->installEventFilter(letters);
    m_list->installEventFilter(letters);
    connect(m_list, &QComboBox::activated, this, [this] {
        edited(m_list->currentData().toString());
        focus();
    });
}

QString ChoiceBox::shownItem() const
{
    return m_list->currentText();
}

ChoiceBox& ChoiceBox::alsoTaking(const QString& letters)
{
    m_otherLetters = letters;
    return *this;
}

int ChoiceBox::itemHolding(const QString& letter, Qt::CaseSensitivity sensitivity) const
{
    int found = -1;
    qsizetype earliest = 0;
    for (int item = 0; item < m_list->count(); ++item) {
        const qsizetype at = m_list->itemText(item).indexOf(letter, 0, sensitivity);
        // The strict comparison keeps the first item on a tie. For "t" in "Könyvelhető" and
        // "Gyűjtő" the positions are 9 and 4, so the second item replaces the first.
        if (at >= 0 && (found < 0 || at < earliest)) {
            found = item;
            earliest = at;
        }
    }
    return found;
}

void ChoiceBox::showValue(const Value& value, bool editable)
{
    TextBox::showValue(value, editable);
    // While the code is being typed, the list follows the letter wherever it stands in an item's text.
    const bool isTyped = isTypedIn() && !value.text().isEmpty();
    // A stored code is looked up by the items' codes, without regard to case. An empty value goes
    // that way too, since `itemHolding` would find an empty string at position 0 of the first
    // item. When nothing matches, -1 leaves the list blank.
    m_list->setCurrentIndex(isTyped ? itemHolding(value.text(), Qt::CaseSensitive)
                                    : m_list->findData(value.text(), Qt::UserRole, Qt::MatchFixedString));
    m_list->setEnabled(editable);
    // One letter fills the box, so the next one replaces it; once the box has been left meanwhile, a selection
    // would make it look as active as the box that has the focus.
    if (editor()->hasFocus())
        QTimer::singleShot(0, editor(), [editor = editor()] {
            if (editor->hasFocus())
                editor->selectAll();
        });
}

bool ChoiceBox::takesKey(const QKeySequence& key)
{
    if (TextBox::takesKey(key))
        return true;
    if (opensList(key))
        m_list->showPopup();
    if (opensList(key))
        return true;
    // In the list that has taken over, the arrows choose the item.
    const int step = isKey(key, "Down") ? 1 : isKey(key, "Up") ? -1 : 0;
    if (step == 0 || !m_list->hasFocus())
        return false;
    // With no item chosen the index is -1, so Down takes the first item, while Up gives -2 and
    // changes nothing. At either end the key is still swallowed.
    const int next = m_list->currentIndex() + step;
    if (next >= 0 && next < m_list->count())
        edited(m_list->itemData(next).toString());
    return true;
}

CheckBox::CheckBox(a_form& form, Binding binding) : Box(form, std::move(binding)), m_check(new QCheckBox)
{
    // The caption becomes the text of the tick box itself, through `showCaption`.
    useOwnCaption();
    line()->addWidget(m_check);
    // Focus given to the box goes on to the control inside it, which is what takes the keys.
    setFocusProxy(m_check);
    connect(m_check, &QCheckBox::clicked, this, [this](bool ticked) {
        edited(this->binding().field.valueType() == ValueType::Logical ? Value(ticked) : Value(ticked ? 1 : 0));
    });
}

QString CheckBox::shownText() const
{
    return Value(m_check->isChecked()).text();
}

void CheckBox::showValue(const Value& value, bool editable)
{
    m_check->setChecked(value.logical());
    m_check->setEnabled(editable);
}

void CheckBox::showCaption(const QString& text)
{
    m_check->setText(text);
}

ComboBox::ComboBox(a_form& form, Binding binding, std::vector<Choice> choices)
    : Box(form, std::move(binding)), m_list(makeList())
{
    line()->addWidget(m_list);
    setFocusProxy(m_list);
    setChoices(std::move(choices));
    // A copy is passed, because the change action that `edited` runs may call `setChoices` and so
    // destroy the choice itself. The index is valid only while the list and `m_choices` have the
    // same order.
    connect(m_list, &QComboBox::activated, this, [this](int index) { edited(Value(m_choices[index].value)); });
}

// Rows of the list and entries of `m_choices` share their indices, so both are replaced together.
// The bound value is left alone; the next `showValue` selects its row again.
void ComboBox::setChoices(std::vector<Choice> choices)
{
    m_choices = std::move(choices);
    m_list->clear();
    for (const Choice& choice : m_choices)
        m_list->addItem(choice.text);
}

QString ComboBox::shownText() const
{
    return m_list->currentText();
}

void ComboBox::showValue(const Value& value, bool editable)
{
    // A value that no choice has leaves the list blank and stays in the variable. If two choices
    // have the same value, the first is shown.
    const auto chosen = std::ranges::find(m_choices, value, &Choice::value);
    m_list->setCurrentIndex(chosen == m_choices.end() ? -1 : int(chosen - m_choices.begin()));
    m_list->setEnabled(editable);
    if (hasOwnWidth())
        m_list->setFixedWidth(look::widthOf(*this, widthInCharacters()) + 30);
}

bool ComboBox::takesKey(const QKeySequence& key)
{
    if (Box::takesKey(key))
        return true;
    if (opensList(key)) {
        m_list->showPopup();
        return true;
    }
    if (!isKey(key, "Down") && !isKey(key, "Up"))
        return false;
    // The arrows step through the closed list without opening it. From a blank list, index -1,
    // Down takes the first choice; past either end nothing is stored, but the key counts as used.
    const int next = m_list->currentIndex() + (isKey(key, "Down") ? 1 : -1);
    if (next >= 0 && next < m_list->count())
        edited(Value(m_choices[next].value));
    return true;
}

OptionBox::OptionBox(a_form& form, Binding binding, const QStringList& options, Qt::Orientation orientation)
    : Box(form, std::move(binding)), m_buttons(new QButtonGroup(this))
{
    line()->setDirection(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    line()->setSpacing(orientation == Qt::Vertical ? 2 : 10);
    for (int number = 0; const QString& option : options) {
        auto* button = new QRadioButton(option);
        // The ids start at 1, as the bound number does, so 0 belongs to no button.
        m_buttons->addButton(button, ++number);
        line()->addWidget(button);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int option) { edited(option); });
}

// The condition is kept under the button's number and asked again at each `showValue`; a second
// one for the same number replaces the first.
OptionBox& OptionBox::optionEnabledWhen(int option, Condition condition)
{
    m_enabledOptions[option] = std::move(condition);
    return *this;
}

QString OptionBox::shownText() const
{
    return m_buttons->checkedButton() ? m_buttons->checkedButton()->text() : QString();
}

void OptionBox::showValue(const Value& value, bool editable)
{
    for (QAbstractButton* button : m_buttons->buttons()) {
        const auto condition = m_enabledOptions.find(m_buttons->id(button));
        button->setEnabled(editable && (condition == m_enabledOptions.end() || condition->second()));
    }
    QAbstractButton* chosen = m_buttons->button(value.number().toInt());
    if (chosen)
        chosen->setChecked(true);
    // The keyboard enters the group at the chosen button, or at the first one when the number
    // belongs to none.
    setFocusProxy(chosen ? chosen : m_buttons->button(1));
}

bool OptionBox::takesKey(const QKeySequence& key)
{
    if (Box::takesKey(key))
        return true;
    const int step = isKey(key, "Down") || isKey(key, "Right") ? 1
                     : isKey(key, "Up") || isKey(key, "Left")  ? -1
                                                               : 0;
    if (step == 0)
        return false;
    // Disabled options are stepped over, and a number without a button ends the search, so the
    // choice does not wrap round. With option 2 of 3 disabled, Down moves from 1 to 3; from 3 it
    // does nothing.
    for (int option = value().number().toInt() + step; m_buttons->button(option); option += step) {
        if (m_buttons->button(option)->isEnabled()) {
            edited(option);
            focus();
            break;
        }
    }
    return true;
}

MemoBox::MemoBox(a_form& form, Binding binding) : Box(form, std::move(binding)), m_editor(new QPlainTextEdit)
{
    line()->addWidget(m_editor);
    setFocusProxy(m_editor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The editor's own height hint is ignored: it takes what the layout leaves, but not less than
    // the minimum below.
    m_editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_editor->setMinimumHeight(3 * look::boxHeight);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { take(); });
}

// Runs on each change with the whole text. Only a text that was accepted reaches the variable and
// becomes `m_before`, which is therefore what a refusal can go back to.
void MemoBox::take()
{
    const QString text = m_editor->toPlainText();
    const TypedText typed = takeTypedLines(text);
    if (typed.text != text) {
        // Back to what stood there, or on to the text as the table holds it, with the cursor where it was.
        const QSignalBlocker notTheUser(m_editor);
        QTextCursor cursor = m_editor->textCursor();
        // The cursor moves by the difference in length: a fourth character typed after "abc" and
        // refused gives 4 + (3 - 4) = 3. When characters behind the cursor are lost the sum can be
        // negative, hence the clamp below.
        const int position = cursor.position() + int(typed.text.value_or(m_before).size() - text.size());
        m_editor->setPlainText(typed.text.value_or(m_before));
        cursor = m_editor->textCursor();
        cursor.setPosition(std::clamp(position, 0, int(m_editor->toPlainText().size())));
        m_editor->setTextCursor(cursor);
    }
    if (!typed.message.isEmpty())
        QTimer::singleShot(0, this, [this, message = typed.message] { form().context.messagebox2(message); });
    if (typed.text) {
        m_before = *typed.text;
        edited(*typed.text);
    }
}

QString MemoBox::shownText() const
{
    return m_editor->toPlainText();
}

void MemoBox::showValue(const Value& value, bool editable)
{
    const QSignalBlocker notTheUser(m_editor);
    m_editor->setReadOnly(!editable);
    // A difference in outer blanks alone does not count. Setting the text again would drop a blank
    // that has just been typed and send the cursor to the start.
    if (m_editor->toPlainText().trimmed() != value.text().trimmed())
        m_editor->setPlainText(value.text());
    // Read from the editor and not from the value, as the two may differ in those blanks.
    m_before = m_editor->toPlainText();
}

Button::Button(a_form& form, const QString& caption, Action action) : QPushButton(caption, &form), m_form(form)
{
    // A click leaves the focus in the box, where typing goes on afterwards.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Access keys belong to the active form alone, so the form looks for them, not the whole window.
    setShortcut({});
    // The typing is finished first, so that the action finds the typed value in its variable; if
    // the box refuses, the click does nothing. `m_cancels` is read at the click, so `cancelling`
    // can be chained on afterwards.
    connect(this, &QPushButton::clicked, this, [this, action] {
        if (m_cancels || m_form.finishTyping())
            m_form.perform(action);
    });
}

Button& Button::primary()
{
    setProperty("primary", true);
    return *this;
}

Button& Button::cancelling()
{
    m_cancels = true;
    return *this;
}

Button& Button::skipTab()
{
    setProperty("skipTab", true);
    return *this;
}

Button& Button::skipEnter()
{
    setProperty("skipEnter", true);
    return *this;
}

Button& Button::tip(const QString& text)
{
    setToolTip(text);
    return *this;
}

Button& Button::key(const QString& key)
{
    // The key is added to the tip that is there, "Save" becoming "Save  [F5]". `tip` replaces the
    // whole text, so it has to be called before this.
    setToolTip(toolTip().isEmpty() ? key : toolTip() + "  [" + key + "]");
    m_form.hotKey(key, [this] {
        // Worked out before the click, whose action may disable or hide the button. A button that
        // cannot be used answers false, so the key is not reported as used.
        const bool usable = isEnabled() && isVisibleTo(&m_form);
        if (usable)
            click();
        return usable;
    });
    return *this;
}

Button& Button::enabledWhen(Condition condition)
{
    m_form.enabledWhen(std::move(condition), *this);
    return *this;
}

Button& Button::visibleWhen(Condition condition)
{
    m_form.visibleWhen(std::move(condition), *this);
    return *this;
}

} // namespace talvoro
