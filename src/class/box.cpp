#include "class/box.h"

#include "class/a_form.h"
#include "class/keys.h"

#include <QTimer>
#include <QToolButton>

namespace talvoro {

Box::Box(a_form& form, Binding binding)
    : QWidget(&form), m_form(form), m_binding(std::move(binding)), m_label(new QLabel(&form))
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setObjectName(m_binding.field.name);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    caption(m_binding.field.caption);
    form.m_boxes.push_back(this);
}

Box::~Box()
{
    std::erase(m_form.m_boxes, this);
    if (m_form.m_typedIn == this)
        m_form.m_typedIn = nullptr;
    if (m_form.m_focusAsked == this)
        m_form.m_focusAsked = nullptr;
    delete m_label;
}

Box& Box::caption(const QString& text)
{
    return caption(std::function<QString()>([text] { return text; }));
}

Box& Box::caption(std::function<QString()> text)
{
    m_caption = std::move(text);
    return *this;
}

Box& Box::mask(const Mask& mask)
{
    return maskFrom([mask] { return mask; });
}

Box& Box::maskFrom(std::function<Mask()> mask)
{
    m_mask = std::move(mask);
    return *this;
}

Box& Box::width(int characters)
{
    m_width = characters;
    return *this;
}

Box& Box::tip(const QString& text)
{
    setToolTip(text);
    return *this;
}

Box& Box::skipTab()
{
    return tabStopWhen([] { return false; });
}

Box& Box::skipEnter()
{
    setProperty("skipEnter", true);
    return *this;
}

Box& Box::tabStopWhen(Condition condition)
{
    m_tabStop = std::move(condition);
    return *this;
}

Box& Box::readOnly()
{
    return enabledWhen([] { return false; });
}

Box& Box::enabledWhen(Condition condition)
{
    m_enabled = std::move(condition);
    return *this;
}

Box& Box::visibleWhen(Condition condition)
{
    m_visible = std::move(condition);
    return *this;
}

Box& Box::onLeave(Action action)
{
    m_onLeave = std::move(action);
    return *this;
}

Box& Box::onEnter(Action action)
{
    m_onEnter = std::move(action);
    return *this;
}

bool Box::eventFilter(QObject*, QEvent* event)
{
    const auto takeClick = [this] {
        if (isTypedIn() || !m_form.finishTyping() || !hasFocus())
            return;
        // Digits typed beside those that stand there would make another amount, and a full code would refuse
        // them without a sign: a click selects as the keyboard does. In a free text that has room it places the
        // cursor.
        if (m_binding.field.valueType() != ValueType::Text || !currentMask().takesFreeText() || isFull())
            selectContent();
        enter();
    };
    if (event->type() == QEvent::KeyPress)
        keyComing();
    // Queued, so that the click has ended before an action opens a window.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, takeClick);
    return false;
}

void Box::enter()
{
    if (m_onEnter && m_form.finishTyping())
        m_form.perform(m_onEnter);
}

Box& Box::onChange(Action action)
{
    m_onChange = std::move(action);
    return *this;
}

Box& Box::onKey(const QString& key, Action action)
{
    m_keys.emplace(m_keys.begin(), keyNamed(key), std::move(action));
    return *this;
}

Box& Box::withButton(Action action)
{
    // What the button puts into the box counts as typed, so leaving the box takes it in the usual way.
    const auto press = [this, action] {
        focus();
        m_form.m_typedIn = this;
        action();
    };
    delete m_button;
    m_button = new QToolButton;
    m_button->setText("...");
    m_button->setToolTip("F12");
    m_button->setFocusPolicy(Qt::NoFocus);
    line()->insertWidget(1, m_button);
    connect(m_button, &QToolButton::clicked, this, [this, press] {
        if (m_form.m_typedIn == this || m_form.finishTyping())
            m_form.perform(press);
    });
    return onKey("F12", press);
}

Box& Box::withChooser(Action action)
{
    withButton(std::move(action));
    // A click leaves the focus in the box.
    m_button->setFocusPolicy(Qt::TabFocus);
    m_button->setProperty("boxButton", true);
    return *this;
}

void Box::focus()
{
    m_form.m_focusAsked = this;
    ++m_form.m_focusRequests;
    if (m_form.m_performing == 0)
        m_form.refresh();
}

QString Box::captionText() const
{
    return m_caption();
}

bool Box::isTabStop() const
{
    return m_editable && (!m_tabStop || m_tabStop());
}

QHBoxLayout* Box::line() const
{
    return static_cast<QHBoxLayout*>(layout());
}

Mask Box::currentMask() const
{
    if (m_mask)
        return m_mask();
    const Field& field = m_binding.field;
    return field.valueType() == ValueType::Text ? field.mask : field.displayMask();
}

int Box::widthInCharacters() const
{
    constexpr int ordinaryText = 24;
    constexpr int longestText = 40;
    if (m_width > 0)
        return m_width;
    switch (m_binding.field.valueType()) {
    case ValueType::Date: return 9;
    case ValueType::Timestamp: return 14;
    default: break;
    }
    const int width = currentMask().width() > 0 ? currentMask().width() : m_binding.field.width;
    return width > 0 ? std::min(width, longestText) : ordinaryText;
}

void Box::edited(const Value& value)
{
    if (store(value))
        changed();
}

bool Box::store(const Value& value)
{
    // A refresh that a failing share broke off may not have reached this box yet: a value that is only shown
    // is never stored, whatever the box last knew.
    if (!m_editable || !m_binding.set) {
        m_form.refresh();
        return false;
    }
    markTypedIn();
    if (!isTypedIn())
        return false;
    m_binding.set(value);
    return true;
}

void Box::changed()
{
    m_form.perform(m_onChange);
}

void Box::markTypedIn()
{
    if (m_form.m_typedIn == this || m_form.finishTyping())
        m_form.m_typedIn = this;
}

bool Box::isTypedIn() const
{
    return m_form.m_typedIn == this;
}

void Box::useOwnCaption()
{
    delete m_label;
}

void Box::showCaption(const QString& text)
{
    if (m_label)
        m_label->setText(text);
}

bool Box::takesKey(const QKeySequence& key)
{
    for (const auto& [own, action] : m_keys) {
        if (own == key) {
            bool taken = true;
            m_form.perform([&, run = action] { taken = run(); });
            return taken;
        }
    }
    return false;
}

void Box::refresh()
{
    const bool visible = !m_visible || m_visible();
    m_editable = m_binding.set && (!m_enabled || m_enabled()) && m_form.mayEdit(*this);
    const QString caption = m_caption();
    setVisible(visible);
    if (m_label)
        m_label->setVisible(visible && !caption.isEmpty());
    if (m_button)
        m_button->setEnabled(m_editable);
    showCaption(caption);
    showValue(value(), m_editable);
}

bool Box::leave(Leaving how)
{
    return accepts(how) && m_form.mayLeave(*this, how == Leaving::Onward) && m_onLeave();
}

} // namespace talvoro
