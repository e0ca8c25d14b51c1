#include "class/a_form.h"
#include "class/dialogs.h"
#include "class/keys.h"
#include "class/look.h"
#include "class/name_label.h"
#include "class/typed_text.h"
#include "platform/value/figure.h"
#include "platform/value/text.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

namespace talvoro {

namespace {

constexpr int currencyDecimals = 4;

/// Asks for the width of its mask, and gives way down to a few characters when the window is short of room.
class Editor : public QLineEdit {
public:
    void setCharacters(int characters)
    {
        if (std::exchange(m_characters, characters) != characters)
            updateGeometry();
    }

    QSize sizeHint() const override { return sized(m_characters); }
    QSize minimumSizeHint() const override { return sized(std::min(m_characters, 14)); }

private:
    QSize sized(int characters) const
    {
        constexpr int frame = 14;
        return {look::widthOf(*this, characters) + frame + (characters < 8 ? 4 : 0), look::boxHeight};
    }

    int m_characters = 0;
};

/// How many decimals a number box keeps: those of its mask, or more when the value it holds has them.
int decimalsKept(const Mask& mask, const QString& shown)
{
    return std::max(mask.decimals(), readFigure(shown, currencyDecimals).amount.value_or(0).decimals());
}

/// A day, a month, a page or a number of copies: a whole number of a few digits that is no amount, for neither
/// its field nor its mask keeps decimals, and its mask does not group thousands as an amount's does. It takes
/// no decimal mark, as it takes no letter.
bool holdsCount(const Field& field, const Mask& mask)
{
    constexpr int longestCount = 6;
    return (field.type == FieldType::Numeric || field.type == FieldType::Integer) && field.decimals == 0
           && mask.decimals() == 0 && !mask.groupsDigits() && mask.wholeDigits() <= longestCount;
}

/// The longest text that a date box takes: "2026. 03. 31. " with blanks around, and a time after it.
int longestDate(bool withTime)
{
    return withTime ? 26 : 16;
}

/// What a number box lets through while it is typed: signs, digits, points, commas and blanks, each as it is
/// typed, so that the figure that leaving the box reads, or refuses, is the one that was typed. A point that
/// can no longer be a group is the decimal mark, and turns into the comma as it is typed, so that the box shows
/// how it reads it. A count takes digits and a sign alone. Nothing, for a character that no figure holds.
std::optional<QString> conformNumber(QString typed, const Mask& mask, int heldDigits, bool count)
{
    static const QRegularExpression marks(R"(^[-+\d.,\s]*$)");
    static const QRegularExpression countDigits(R"(^[-+]?\d*-?$)");
    if (!(count ? countDigits : marks).match(typed).hasMatch())
        return std::nullopt;
    const int room = std::max(mask.wholeDigits(), heldDigits);
    const qsizetype point = typed.lastIndexOf(u'.');
    if (point >= 0 && !typed.contains(u',') && typed.count(u'.') == 1) {
        // Whether the point may still be a group once three digits follow it, and the box has room for them. A
        // lone point of a box with three or more decimals reads as the decimal mark when the box is left, but a
        // second point may still make both of them groups.
        const QString asGroup = typed.left(point) + ".001";
        const std::optional<Money> grouped = readFigure(asGroup, 0).amount;
        const bool mayGroup = grouped && readFigure(QString(asGroup).remove(u'.'), 0).amount == grouped
                              && (room == 0 || QString::number(abs(*grouped).whole()).size() <= room)
                              && digitsOf(typed.mid(point)).size() <= 3;
        if (!mayGroup && grouped)
            typed[point] = u',';
    }
    return typed;
}

/// Whether a figure has more whole digits than its box shows, or than the value that the box held.
bool isTooWide(Money amount, const Mask& mask, int heldDigits)
{
    const int room = std::max(mask.wholeDigits(), heldDigits);
    return room > 0 && QString::number(abs(amount).whole()).size() > room;
}

/// Dates are typed as digits, and the points appear by themselves; or in any of the forms that a date is read
/// in, "2026. 03. 31." and "2026-03-31" too. Over the month and day that the box selects, a whole date may be
/// typed as well: once what is typed there can no longer be a month and a day, and begins a year ("20" on its
/// way to "2026"), it takes the place of the year before it.
std::optional<QString> conformDate(const QString& typed, bool withTime, bool overMonthAndDay)
{
    static const QRegularExpression allowed(R"(^[\d.\-/ :]*$)");
    static const QRegularExpression wantsPoint(R"(^(\d{4}|\d{4}\.\d\d)\d$)");
    static const QRegularExpression keptYear(R"(^\d{4}\.)");
    // A year of the books' is of this century or the last; "13" over the month is a mistyped month.
    static const QRegularExpression beginsCenturyOfBooks("^(19|20)");
    QString text = QString(typed).replace(u',', u'.');
    if (!allowed.match(text).hasMatch() || text.size() > longestDate(withTime))
        return std::nullopt;
    if (wantsPoint.match(text).hasMatch())
        text.insert(text.size() - 1, u'.');
    if (const qsizetype yearLength = keptYear.match(text).capturedLength(); overMonthAndDay && yearLength > 0) {
        const QString part = text.mid(yearLength);
        if (!beginsMonthAndDay(part) && beginsCenturyOfBooks.match(part).hasMatch() && beginsDate(part))
            return part;
    }
    return text;
}

} // namespace

/// Lets through only what the mask takes.
class TextBox::Typing : public QValidator {
public:
    explicit Typing(TextBox& box) : QValidator(&box), m_box(box) {}

    State validate(QString& text, int& position) const override
    {
        if (text == m_box.m_shown || text == m_box.m_before)
            return Acceptable;
        const std::optional<QString> conformed = conform(text);
        if (!conformed) // a stored value that is wider than its mask can still be shortened
            return text.size() < m_box.m_shown.size() && m_box.m_shown.contains(text) ? Acceptable : Invalid;
        position = std::max(0, position + int(conformed->size() - text.size()));
        text = *conformed;
        return Acceptable;
    }

private:
    std::optional<QString> conform(const QString& entered) const
    {
        const Field& field = m_box.binding().field;
        // A code of digits is typed as it is written, with the blanks or hyphens that group it.
        const QString text = field.valueType() == ValueType::Text ? m_box.currentMask().ungrouped(entered)
                                                                  : figureOrDate(entered);
        switch (field.valueType()) {
        case ValueType::Number: {
            const bool count = m_box.holdsCount();
            const std::optional<QString> conformed =
                conformNumber(text, m_box.currentMask(), m_box.heldDigits(), count);
            if (!conformed)
                refusedInFigure(text, count);
            return conformed;
        }
        case ValueType::Date:
        case ValueType::Timestamp: {
            const bool withTime = field.valueType() == ValueType::Timestamp;
            const std::optional<QString> conformed =
                conformDate(text, withTime, !withTime && m_box.m_typingOverPart);
            if (!conformed)
                refusedInDate(text, withTime);
            return conformed;
        }
        default: break;
        }
        // A path is no table's text, and a password is kept only as its hash: each takes every letter as typed.
        if (m_box.m_anyLetter || m_box.m_isPassword)
            return explained(text, conformText(text));
        const TypedText typed = takeTyped(m_box.m_before, text, m_box.room(),
                                          [this](const QString& held) { return conformText(held); });
        if (!typed.message.isEmpty())
            m_box.tellLater(typed.message);
        else
            explained(text, typed.text);
        return typed.text;
    }

    /// A keystroke that the box refuses for the room of its field, or a letter or a decimal mark in a day, is
    /// refused with a word in the status line.
    std::optional<QString> explained(const QString& text, const std::optional<QString>& taken) const
    {
        if (taken)
            return taken;
        const Mask mask = m_box.currentMask();
        if (QRegularExpression("^9+$").match(mask.pattern()).hasMatch())
            refusedInFigure(text, true);
        const int width = m_box.binding().field.width;
        const QString kept = trimmedRight(m_box.storesPlacesOnly() ? mask.withoutFixed(text) : text);
        if (mask.width() > 0 && trimmedRight(text).size() > mask.width())
            tooLong(mask.width());
        else if (width > 0 && kept.size() > width)
            tooLong(width);
        return taken;
    }

    /// A figure or a date copied out of a spreadsheet's cell brings its line end, out of a list a tab, and out
    /// of a word processor the non-breaking blanks between its thousands: they are blanks, and control
    /// characters at either end are no part of it. What is typed key by key stays as it is.
    static QString figureOrDate(const QString& typed)
    {
        QString text = inCodePage(typed).text.replace(u'\u00A0', u' ');
        return text == typed ? text : text.trimmed();
    }

    std::optional<QString> conformText(const QString& text) const
    {
        return fittedToField(m_box.currentMask(), m_box.binding().field.width, text, m_box.storesPlacesOnly());
    }

    /// A keystroke that a number box refuses is refused with a word in the status line: a decimal mark in a day
    /// or a count, for the digit after it would otherwise make another number, and a letter anywhere.
    void refusedMark(const QString& text) const
    {
        if (text.contains(u',') || text.contains(u'.'))
            m_box.form().context.status("Ide egész szám kell, tizedesjel nélkül!");
    }

    void refusedInFigure(const QString& text, bool count) const
    {
        const QString refused = charactersOutside(text, u"0123456789.,+- ");
        if (!refused.isEmpty())
            m_box.form().context.status((count ? "Ide egész szám kell, " : "Ide szám kell, ") + refused
                                        + " nem írható!");
        else if (count)
            refusedMark(text);
    }

    /// A letter in a date, or a date longer than any form of one.
    void refusedInDate(const QString& text, bool withTime) const
    {
        const QString refused = charactersOutside(text, u"0123456789.,-/ :");
        if (!refused.isEmpty())
            m_box.form().context.status("Ide dátum kell (2026.03.31), " + refused + " nem írható!");
        else
            tooLong(longestDate(withTime));
    }

    /// The characters of `text` that are none of `taken`, each once, quoted: "„F”", "„F”, „t”".
    static QString charactersOutside(const QString& text, QStringView taken)
    {
        QStringList refused;
        for (const QChar character : text)
            if (const QString quoted = "„" + QString(character) + "”";
                !taken.contains(character) && !character.isSpace() && !refused.contains(quoted))
                refused << quoted;
        return refused.join(", ");
    }

    void tooLong(int characters) const { m_box.form().context.status(noRoomFor(characters)); }

    TextBox& m_box;
};

TextBox::TextBox(a_form& form, Binding binding) : Box(form, std::move(binding)), m_editor(new Editor)
{
    line()->addWidget(m_editor);
    setFocusProxy(m_editor);
    m_editor->installEventFilter(this);
    m_editor->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_editor->setValidator(new Typing(*this));
    m_editor->setMaxLength(std::numeric_limits<int>::max());
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    if (this->binding().field.valueType() == ValueType::Number)
        m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_editor, &QLineEdit::textEdited, this, [this] {
        // The first keystroke may end the typing in another box, and the refresh after that must not undo it.
        const QString text = m_editor->text();
        const int cursor = m_editor->cursorPosition();
        markTypedIn();
        if (!isTypedIn())
            return;
        if (m_editor->text() != text) {
            m_editor->setText(text);
            m_editor->setCursorPosition(cursor);
        }
        // What the variable holds after the keystroke, in its own form: a binding that pads or formats ("02"
        // for the day 2) shows that only once the box is left, so the next digit can still follow.
        // A variable that shows itself again as it is set, such as the preview's page, must not do it here.
        if (!m_typedOver)
            m_heldBefore = value();
        const std::optional<Value> typed = typedValue();
        bool stored = false;
        {
            const QScopedValueRollback storing(m_storing, true);
            stored = typed && store(*typed);
        }
        m_typedOver = value();
        if (stored)
            changed();
    });
}

TextBox& TextBox::withSpinner()
{
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (const int step : {1, -1}) {
        auto* arrow = new QToolButton;
        arrow->setIcon(look::icon(step > 0 ? "up" : "down"));
        arrow->setIconSize({9, 9});
        arrow->setFixedSize(15, look::boxHeight / 2);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setToolTip(step > 0 ? "+" : "-");
        connect(arrow, &QToolButton::clicked, this, [this, step] { spin(step); });
        arrows->addWidget(arrow);
        m_arrows.push_back(arrow);
    }
    line()->addLayout(arrows);
    return *this;
}

TextBox& TextBox::range(Money least, Money most)
{
    m_range = {least, most};
    return *this;
}

TextBox& TextBox::password()
{
    m_editor->setEchoMode(QLineEdit::Password);
    m_isPassword = true;
    return *this;
}

TextBox& TextBox::selectsFrom(int position)
{
    m_selectedFrom = position;
    return *this;
}

QString TextBox::shownText() const
{
    return m_editor->text();
}

std::optional<Value> TextBox::typedValue() const
{
    const QString text = m_editor->text();
    const ValueType type = binding().field.valueType();
    // A blank in a password is as much a part of it as a letter.
    if (m_isPassword && type == ValueType::Text)
        return Value(text);
    if (type == ValueType::Number && digitsOf(text).isEmpty())
        return Money();
    if (type == ValueType::Text && storesPlacesOnly())
        return Value::parse(currentMask().withoutFixed(text), type);
    if (type != ValueType::Number)
        return Value::parse(text, type);
    // Fillér typed into a box of whole forints is no forint amount, nor are more digits than the box shows:
    // leaving the box refuses them.
    const std::optional<Money> typed = readFigure(text, decimalsKept(currentMask(), m_shown)).taken();
    if (!typed || isTooWide(*typed, currentMask(), heldDigits()))
        return std::nullopt;
    return *typed;
}

int TextBox::heldDigits() const
{
    const Money held = readFigure(m_shown, currencyDecimals).amount.value_or(0);
    return int(QString::number(abs(held).whole()).size());
}

bool TextBox::storesPlacesOnly() const
{
    const Field& field = binding().field;
    return field.valueType() == ValueType::Text && field.width > 0 && currentMask().width() > field.width;
}

bool TextBox::holdsCount() const
{
    const Field& field = binding().field;
    return field.valueType() == ValueType::Number && talvoro::holdsCount(field, currentMask());
}

void TextBox::showValue(const Value& value, bool editable)
{
    static_cast<Editor*>(m_editor)->setCharacters(widthInCharacters());
    if (m_editor->isReadOnly() == editable) {
        m_editor->setReadOnly(!editable);
        m_editor->style()->polish(m_editor);
    }
    m_editor->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    for (QToolButton* arrow : m_arrows)
        arrow->setEnabled(editable);

    // What the user is in the middle of typing stays, unless the program has put something else there.
    if (editable && isTypedIn() && (m_storing || m_typedOver == value))
        return;
    const bool isCorrected = editable && isTypedIn() && m_typedOver;
    m_typedOver.reset();
    m_typingOverPart = false;
    m_shown = currentMask().isEmpty() ? value.text() : currentMask().format(value);
    if (m_editor->text() == m_shown)
        return;
    m_editor->setText(m_shown);
    if (isCorrected)
        return;
    m_editor->setCursorPosition(0);
    if (m_editor->hasFocus())
        selectContent();
}

void TextBox::selectContent()
{
    const int length = int(m_editor->text().size());
    if (m_selectedFrom > 0 && m_selectedFrom < length)
        m_editor->setSelection(m_selectedFrom, length - m_selectedFrom);
    else
        m_editor->selectAll();
}

int TextBox::room() const
{
    const int places = currentMask().width();
    const int width = binding().field.width;
    return places > 0 && width > 0 && !storesPlacesOnly() ? std::min(places, width) : std::max(places, width);
}

bool TextBox::isFull() const
{
    return room() > 0 && m_editor->text().size() >= room();
}

TextBox& TextBox::takesAnyLetter()
{
    m_anyLetter = true;
    return *this;
}

void TextBox::tellLater(const QString& message) const
{
    // Not in the middle of the editor's own change: the message waits for it to end.
    QTimer::singleShot(0, this, [this, message] { form().context.messagebox2(message); });
}

bool TextBox::accepts(Leaving)
{
    if (m_typedOver && !typedValue()) {
        // The message quotes what was typed, and says what is wrong with it.
        const QString typed = m_editor->text();
        if (binding().field.valueType() != ValueType::Number) {
            // The box shows what was typed, to be mended there, and the variable holds what it held before: a
            // beginning that did read ("2026.02.3" of "2026.02.30") is not the day that was typed.
            if (m_heldBefore && value() != *m_heldBefore) {
                bool stored = false;
                {
                    const QScopedValueRollback storing(m_storing, true);
                    stored = store(*m_heldBefore);
                }
                m_typedOver = value();
                if (stored)
                    changed();
            }
            return form().context.refuse(dateRefusal(typed));
        }
        // The box keeps what it held before the typing, and says how the figure is to be written.
        const int decimals = decimalsKept(currentMask(), m_shown);
        const FigureFault fault = readFigure(typed, decimals).fault;
        const int room = std::max(currentMask().wholeDigits(), heldDigits());
        if (m_heldBefore) {
            const Value held = *std::exchange(m_heldBefore, std::nullopt);
            m_typedOver.reset();
            edited(held);
        }
        return form().context.refuse(fault == FigureFault::None
                                         ? QString("Ebbe a mezőbe legfeljebb %1 jegyű szám fér: „%2”!")
                                               .arg(room)
                                               .arg(typed.trimmed().left(40))
                                         : figureRefusal(typed, fault, decimals));
    }
    if (m_range && (value().number() < m_range->first || value().number() > m_range->second))
        return form().context.refuse(QString("Az érték %1 és %2 között lehet!")
                                         .arg(m_range->first.shown(m_range->first.decimals()),
                                              m_range->second.shown(m_range->second.decimals())));
    m_typedOver.reset();
    return true;
}

bool TextBox::takesKey(const QKeySequence& key)
{
    if (Box::takesKey(key))
        return true;
    // In the middle of a date the minus is a separator.
    const bool mayStep = !m_arrows.empty() && (!m_typedOver || m_editor->hasSelectedText());
    if (!mayStep || (key != QKeySequence(Qt::Key_Plus) && key != QKeySequence(Qt::Key_Minus)))
        return false;
    spin(key == QKeySequence(Qt::Key_Plus) ? 1 : -1);
    return true;
}

void TextBox::keyComing()
{
    // Typing goes on over the month and day as long as it began there; a selection of anything else ends that.
    const bool partSelected =
        m_selectedFrom > 0 && m_editor->selectionStart() == m_selectedFrom
        && m_editor->selectionStart() + m_editor->selectionLength() == m_editor->text().size();
    if (partSelected || m_editor->hasSelectedText())
        m_typingOverPart = partSelected;
}

void TextBox::spin(int step)
{
    m_typedOver.reset();
    focus();
    if (binding().field.valueType() == ValueType::Date)
        return edited(value().date().isEmpty() ? form().context.today() : value().date() + step);
    const Money next = value().number() + step;
    edited(m_range ? std::clamp(next, m_range->first, m_range->second) : next);
}

LookupBox::LookupBox(a_form& form, Binding binding, Table master, const Structure& structure, const Link& link)
    : TextBox(form, std::move(binding)), m_master(std::move(master)), m_structure(structure),
      m_name(new NameLabel)
{
    line()->addWidget(m_name, 1);
    showing(link.nameField.isEmpty() ? structure.nameField : link.nameField);
    offering(link.condition);
    withButton([this] { pick(); });
    onKey("F5", [this] {
        this->form().context.run(m_structure.name, {m_master.name()});
        focus();
    });
}

LookupBox& LookupBox::offering(std::function<Filter()> filter)
{
    m_filter = std::move(filter);
    return *this;
}

LookupBox& LookupBox::offering(const QString& condition)
{
    return offering([filter = Filter::parse(condition, m_master.layout())] { return filter; });
}

LookupBox& LookupBox::showing(const QString& nameField)
{
    m_nameField = nameField;
    m_name->setVisible(!nameField.isEmpty());
    setSizePolicy(nameField.isEmpty() ? QSizePolicy::Maximum : QSizePolicy::Expanding, QSizePolicy::Fixed);
    return *this;
}

LookupBox& LookupBox::mayStayEmpty()
{
    m_asksWhenEmpty = false;
    return *this;
}

std::optional<Record> LookupBox::masterRow() const
{
    if (isempty(value()))
        return std::nullopt;
    return m_master.recordAt(m_master.locate(Order::numbered(1), value()));
}

QString LookupBox::shownName() const
{
    return m_name->text();
}

Table LookupBox::offered() const
{
    Table rows = m_master;
    rows.setFilter(m_filter());
    return rows;
}

bool LookupBox::pick()
{
    PickOptions options;
    if (!isempty(value()))
        options.near = value();
    const std::optional<Record> chosen =
        m_master.recordAt(ker_form(form().context, offered(), m_structure, options));
    if (chosen)
        edited((*chosen)[m_structure.keyField()]);
    return chosen.has_value();
}

void LookupBox::showValue(const Value& value, bool editable)
{
    TextBox::showValue(value, editable);
    const std::optional<Record> row = m_nameField.isEmpty() ? std::nullopt : masterRow();
    m_name->setText(row ? (*row)[m_nameField].text() : QString());
    m_name->setToolTip(m_name->text());
}

bool LookupBox::accepts(Leaving how)
{
    if (!TextBox::accepts(how))
        return false;
    if (isempty(value())) {
        if (how == Leaving::Onward && m_asksWhenEmpty)
            pick();
        return true;
    }
    if (const std::optional<Record> row = masterRow(); row && m_filter().passes(*row))
        return true;
    if (pick())
        return true;
    edited(Value::blank(binding().field.valueType()));
    return false;
}

} // namespace talvoro
