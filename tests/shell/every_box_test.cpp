#include "class/a_formk.h"
#include "platform/value/figure.h"
#include "platform/value/text.h"
#include "shell/client_with_data.h"
#include "shell/main_menu.h"
#include "shell/subsystems.h"
#include "support/forms/driver.h"
#include "support/forms/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest/qtestmouse.h>

#include <iostream>

namespace talvoro::test {
namespace {

/// What a bookkeeper types into one box.
struct Typing {
    QString what; ///< "length 7", "31 January", "a code that its master lacks"
    QString keys;
    /// No figure, which leaving the box must refuse with a message that quotes the keys as they were typed.
    bool unreadable = false;
};

enum class Way { Enter, Tab, Click };

QString nameOf(Way way)
{
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::Tab: return "Tab";
    case Way::Click: return "a click elsewhere";
    }
    return {};
}

/// A character that the place of a text mask takes; `at` varies them along the box.
QChar characterFor(QChar place, int at)
{
    static const QString letters = QString("aÉbőcUdű");
    const QChar digit(u'1' + at % 9);
    switch (place.unicode()) {
    case u'9':
    case u'#': return digit;
    case u'A': return letters[at % letters.size()];
    default: return at % 3 == 2 ? digit : letters[at % letters.size()];
    }
}

bool isFixedPlace(QChar place)
{
    return !QStringView(u"9#!XAN").contains(place);
}

/// Every length from one character to full, the places of the mask filled as they allow. The fixed characters
/// of the mask are left to the box, as a bookkeeper leaves them.
std::vector<Typing> textsFor(const TextBox& box)
{
    QString places = box.currentMask().pattern();
    if (places.startsWith(u'@'))
        places = places.contains(u' ') ? places.section(u' ', 1) : QString();
    const int fieldWidth = box.binding().field.width;
    const int width = !places.isEmpty() ? int(places.size()) : fieldWidth > 0 ? fieldWidth : 24;
    std::vector<Typing> typings;
    QString keys;
    for (int at = 0; at < width; ++at) {
        const QChar place = at < places.size() ? places[at] : u'X';
        if (isFixedPlace(place))
            continue;
        keys += characterFor(place, at);
        typings.push_back({QString("length %1").arg(at + 1), keys});
    }
    return typings;
}

/// The keys + and - of a box with arrows step its number.
bool hasArrows(const TextBox& box)
{
    const auto buttons = box.findChildren<QToolButton*>();
    return std::ranges::any_of(buttons, [](const QToolButton* button) { return button->toolTip() == "-"; });
}

/// Signs and decimals first, then every length from full down to one digit: the box is left with 1, which
/// even a day, a month or a box of a narrow range takes.
std::vector<Typing> amountsFor(const TextBox& box)
{
    const Mask mask = box.currentMask();
    const bool signs = !hasArrows(box);
    const int whole = mask.wholeDigits() > 0 ? std::min(mask.wholeDigits(), 15) : 9;
    QString digits;
    for (int length = 1; length <= whole; ++length)
        digits += QChar(u'1' + (length - 1) % 9);
    std::vector<Typing> typings;
    if (signs) {
        typings.push_back({"a negative amount", "-" + digits.left(std::min(whole, 3))});
        // As many bookkeepers write a negative amount: "127 000-".
        typings.push_back({"a minus after the amount", digits.left(std::min(whole, 3)) + "-"});
        if (whole >= 4 && !box.holdsCount())
            typings.push_back({"a minus after thousands", digits.left(1) + " " + digits.mid(1, 3) + "-"});
    }
    // A letter, which the box refuses as it is typed and says so, whatever the digits around it.
    typings.push_back({"a currency after the amount", digits.left(std::min(whole, 2)) + "Ft"});
    typings.push_back(
        {"a letter among the digits", digits.left(1) + "F" + digits.mid(1, std::min(whole, 4) - 1)});
    if (mask.decimals() > 0) {
        const QString decimals = QString("25").left(mask.decimals()).leftJustified(mask.decimals(), u'7');
        typings.push_back({"decimals after a comma", digits.left(std::min(whole, 4)) + "," + decimals});
        typings.push_back({"decimals after a point", digits.left(std::min(whole, 2)) + "." + decimals});
        if (signs)
            typings.push_back({"negative decimals", "-" + digits.left(1) + "," + decimals.left(1)});
    } else if (whole >= 3) {
        // A count or a day of two digits takes no decimals; an amount is typed with them now and then.
        typings.push_back({"a decimal comma in a whole amount", digits.left(std::min(whole - 2, 4)) + ",50"});
        typings.push_back({"a decimal point in a whole amount", digits.left(std::min(whole - 2, 4)) + ".50"});
    }
    // Thousands as a Hungarian writes them, and a comma before three digits, which may be either.
    if (whole >= 4 && !box.holdsCount()) {
        typings.push_back({"thousands apart by a point", digits.left(1) + "." + digits.mid(1, 3)});
        typings.push_back({"thousands apart by a blank", digits.left(1) + " " + digits.mid(1, 3)});
        if (whole >= 7)
            typings.push_back(
                {"millions apart by points", digits.left(1) + "." + digits.mid(1, 3) + "." + digits.mid(4, 3)});
        typings.push_back({"a comma before three digits", digits.left(1) + "," + digits.mid(1, 3)});
        // Thousands as the English write them, and groups that are not of three: no figure at all.
        typings.push_back({"millions apart by commas", "1,250,000", true});
        typings.push_back({"groups of two and three digits", "1.25.000", true});
    }
    for (int length = whole; length >= 1; --length)
        typings.push_back({QString("%1 digits").arg(length), digits.left(length)});
    return typings;
}

/// Marks a typing of the part of a date that its box selects on entry.
const QString selectedPart = "@";

/// The first and last day of months of 28, 29, 30 and 31 days, typed whole, and the part that the box selects.
std::vector<Typing> datesFor(int year)
{
    std::vector<Typing> typings;
    const auto day = [&](int y, int month, int day, const QString& what) {
        typings.push_back(
            {what, QString("%1%2%3").arg(y).arg(month, 2, 10, QChar(u'0')).arg(day, 2, 10, QChar(u'0'))});
    };
    const int leap = year + (4 - year % 4) % 4;
    day(leap, 2, 29, "29 February of a leap year");
    day(year, 1, 1, "1 January");
    day(year, 1, 31, "31 January");
    day(year, 2, 1, "1 February");
    day(year, 2, 28, "28 February");
    day(year, 4, 30, "30 April");
    day(year, 12, 31, "31 December");
    typings.push_back({"the month and day that the box selects", selectedPart + "0430"});
    day(year, 6, 15, "15 June");
    // As a Hungarian writes a date, and as other programs do.
    typings.push_back({"a date with points and blanks", QString("%1. 03. 27.").arg(year)});
    typings.push_back({"a date with a point after it", QString("%1.03.27.").arg(year)});
    typings.push_back({"a date with hyphens", QString("%1-03-31").arg(year)});
    day(year, 6, 15, "15 June again");
    return typings;
}

/// A code shaped as the box takes it, which no master holds.
QString lackingCode(const TextBox& box)
{
    QString code;
    for (const Typing& typing : textsFor(box))
        code = typing.keys;
    code = code.left(4);
    for (QChar& character : code)
        character = character.isDigit() ? u'9' : u'Q';
    return code;
}

std::vector<Typing> typingsFor(const TextBox& box, int year)
{
    if (const auto* choice = dynamic_cast<const ChoiceBox*>(&box)) {
        std::vector<Typing> typings;
        const QComboBox* list = choice->findChild<QComboBox*>();
        QString held;
        for (int item = 0; item < list->count(); ++item) {
            held += list->itemData(item).toString();
            typings.push_back({"the letter of " + list->itemText(item), list->itemData(item).toString()});
        }
        // Letters that the dictionary lets the box take besides its items' ("*": any).
        const QString others = box.binding().rules ? box.binding().rules->typed : QString();
        if (others == "*")
            return typings;
        for (const QChar letter : QString("QXZWY"))
            if (!held.contains(letter, Qt::CaseInsensitive) && !others.contains(letter, Qt::CaseInsensitive))
                return typings.insert(typings.begin(), {"a letter that no item holds", letter}), typings;
        return typings;
    }
    // Each box is left holding a sound value, so that the boxes after it can be reached.
    // The last row of the list: the first often has its own record already, such as the employee of the year.
    if (dynamic_cast<const LookupBox*>(&box))
        return {{"a code that its master lacks", lackingCode(box)},
                {"a code picked from the list", "<F12><End><Enter>"}};
    switch (box.binding().field.valueType()) {
    case ValueType::Number: return amountsFor(box);
    case ValueType::Date: return datesFor(year);
    case ValueType::Text: return textsFor(box);
    default: return {};
    }
}

/// Digits, letters and signs in order, without the marks that the mask puts in, and in upper case.
QString essentials(QString text)
{
    return text.remove(QRegularExpression(R"([\s.\-/:]+)")).toUpper();
}

/// A figure as the box reads it, by the decimals of its mask.
std::optional<Money> figureIn(const TextBox& box, const QString& text)
{
    return readFigure(text, box.currentMask().decimals()).amount;
}

/// What the box should hold of the typing, as it stands in the editor.
bool holdsTyping(const TextBox& box, const QString& keys)
{
    const QString shown = box.editor()->text();
    switch (box.binding().field.valueType()) {
    case ValueType::Number: return figureIn(box, shown) == figureIn(box, keys);
    case ValueType::Date: return essentials(shown) == essentials(keys);
    default: break;
    }
    return essentials(shown) == essentials(keys);
}

/// Whether the amount is the typed one: a box that cannot take a figure as it is typed refuses it with a
/// message.
bool isTypedAmount(const TextBox& box, Money amount, const QString& keys)
{
    return figureIn(box, keys) == amount;
}

/// Whether the stored value is what was typed, allowing what leaving a box rightly does to it: a code of digits
/// padded with zeros.
bool storesTyping(const TextBox& box, const QString& keys)
{
    const Value stored = box.value();
    switch (box.binding().field.valueType()) {
    case ValueType::Number: return isTypedAmount(box, stored.number(), keys);
    case ValueType::Date:
        return stored.date().isEmpty() ? false : essentials(stored.text()) == essentials(keys);
    default: break;
    }
    const QString held = essentials(stored.text());
    const QString typed = essentials(keys);
    static const QRegularExpression zeros("^0+");
    return held == typed
           || (typed.toLongLong() > 0 && QString(held).remove(zeros) == QString(typed).remove(zeros));
}

/// Whether the box shows its stored value as its mask formats it.
bool showsStored(const TextBox& box)
{
    const QString shown = box.shownText();
    const Value stored = box.value();
    // A figure as it was typed, which a message kept in the box: "127 000-".
    if (box.binding().field.valueType() == ValueType::Number && figureIn(box, shown) == stored.number())
        return true;
    switch (stored.type()) {
    case ValueType::Number: return Money::parse(shown) == stored.number();
    case ValueType::Date: return Value::parse(shown, ValueType::Date) == stored;
    default: break;
    }
    return trimmedRight(shown)
           == trimmedRight(box.currentMask().isEmpty() ? stored.text() : box.currentMask().format(stored));
}

/// One finding: the form, the box, what was typed, how it was left, and what went wrong.
struct Finding {
    QString form;
    QString box;
    QString typing;
    QString fault;

    QString text() const { return form + " / " + box + " / " + typing + ": " + fault; }
};

/// Faults that the sweep finds and whose mends are still to come. Each entry names the form and the box (or
/// "*" for every one), the start of the typing's description, and the fault. An entry of a named form that no
/// longer matches any finding fails the sweep, so that it is taken out once the mend has landed.
struct KnownFault {
    QString form;
    QString box;
    QString typing;
    QString fault;
};

const std::vector<KnownFault> knownFaults = {};

/// Boxes that keep a code which their list lacks, as they should: the lists take an account as the prefix of
/// the accounts and a partner as a bound of the range, and the cash-book voucher keeps a movement code as
/// typed, which its save then refuses.
const std::vector<std::pair<QString, QString>> keptAsTyped = {
    {"listak", "Számla"},
    {"folyleker", "Főkönyvi szám"},
    {"lejart2", "Főkönyvi szám"},
    {"folyleker", "Partner"},
    {"lejart2", "Partner"},
    {"lejart2", "–"},
    {"bizp", "Kód1"},
    {"bizp", "Kód2"},
    {"naplo1", "Kód1"},
    {"naplo1", "Kód2"},
};

/// Boxes that rightly turn what was typed into another value when they are left: the cash-book voucher takes a
/// typed base as a gross amount and splits it into base and VAT.
const std::vector<std::pair<QString, QString>> recomputedOnLeaving = {{"bizp", "Alap"}, {"naplo1", "Alap"}};

bool matches(const KnownFault& known, const Finding& finding)
{
    return (known.form == "*" || known.form == finding.form) && (known.box == "*" || known.box == finding.box)
           && finding.typing.startsWith(known.typing);
}

/// Every form of the catalogue on a client with data: into each editable box, by key events, what its mask
/// takes, left by Enter, Tab and a click elsewhere in turn.
///
/// The box must hold every keystroke while it is typed into, with the focus staying in it. Once it is left,
/// either it shows what was typed and its variable stores that, or a message refused it and the box holds its
/// old value; a code that its master lacks opens the list, and leaving the list without a pick empties the box.
/// A record form's new record is then stored, and must show again as each box showed it.
///
/// The catalogue is swept in parts, so that the suite runs them side by side.
class EveryBox : public testing::TestWithParam<int>, public Office {
public:
    static constexpr int parts = 4;

    EveryBox() : Office({addAllEntries}) { ui.desk().setMenu(mainMenuPads(context)); }

protected:
    struct Counts {
        int forms = 0;
        int boxes = 0;
        int typings = 0;
        int skipped = 0;
        int stored = 0;                   ///< new records stored after the sweep of their form
        std::map<QString, int> unreached; ///< typings by form that found the focus kept elsewhere
    };

    /// The forms of this part, by their catalogue names.
    QStringList formsOfThisPart() const
    {
        QStringList names;
        const QStringList all = context.catalogue.names();
        for (int index = 0; index < all.size(); ++index)
            if (index % parts == GetParam() && all[index].toLower() != "quit")
                names << all[index];
        return names;
    }

    /// Closes what was opened above the form, such as a list; whether there was anything.
    bool closeAbove(const a_form* form)
    {
        bool closed = false;
        constexpr int mostWindows = 20;
        for (int turn = 0; turn < mostWindows && ui.desk().activeForm() && ui.desk().activeForm() != form;
             ++turn) {
            closed = true;
            ui.keys("<Esc>");
        }
        while (QApplication::activePopupWidget()) {
            closed = true;
            ui.run([] { QApplication::activePopupWidget()->close(); });
        }
        return closed;
    }

    /// Opens the form, ready for typing: a record form on a new record, a journal on its new voucher. Null
    /// when the entry opens no form.
    a_form* open(const QString& name)
    {
        ui.closeAll();
        ui.open(name);
        a_form* form = ui.desk().activeForm();
        if (!form)
            return nullptr;
        if (auto* record = dynamic_cast<RecordForm*>(form); record && !record->isEditing())
            ui.run([record] { record->perform([record] { return record->ujtetel(); }); });
        else if (typedInto(*form).empty())
            ui.keys("<Ins>"); // a journal that browses its vouchers begins a new one
        said();
        return ui.desk().activeForm();
    }

    static std::vector<TextBox*> typedInto(const a_form& form)
    {
        std::vector<TextBox*> boxes;
        for (Box* box : form.boxes())
            if (auto* text = dynamic_cast<TextBox*>(box); text && text->isEditable() && isOnSomePage(*text)
                                                          && text->editor()->isEnabled()
                                                          && text->editor()->echoMode() == QLineEdit::Normal)
                boxes.push_back(text);
        return boxes;
    }

    /// Another box of the form to click into, which is not `box`.
    static QWidget* elsewhere(const a_form& form, const Box* box)
    {
        for (TextBox* other : typedInto(form))
            if (other != box && !dynamic_cast<LookupBox*>(other) && other->isVisible())
                return other->editor();
        return nullptr;
    }

    void leave(const a_form& form, const TextBox& box, Way way)
    {
        switch (way) {
        case Way::Enter: return ui.keys("<Enter>");
        case Way::Tab: return ui.keys("<Tab>");
        case Way::Click: break;
        }
        QWidget* target = elsewhere(form, &box);
        if (!target)
            return ui.keys("<Tab>");
        const QPoint place = target->mapTo(&ui.desk(), QPoint(4, target->height() / 2));
        ui.run([&] { QTest::mousePress(ui.desk().windowHandle(), Qt::LeftButton, {}, place); });
        ui.run([&] { QTest::mouseRelease(ui.desk().windowHandle(), Qt::LeftButton, {}, place); });
    }

    /// What the box is to hold of the typing, as its mask shows it.
    static QString formatted(const TextBox& box, const QString& keys)
    {
        const ValueType type = box.binding().field.valueType();
        const std::optional<Value> typed =
            Value::parse(type == ValueType::Text ? keys : QString(keys).remove(u' '), type);
        return typed ? trimmedRight(box.currentMask().format(*typed)) : QString();
    }

    QStringList shownRows(const a_form& form) const
    {
        QStringList rows;
        for (const Grid* grid : visibleIn<Grid>(form))
            rows += grid->shownRows();
        return rows;
    }

    /// Types one value into the box and leaves it; what went wrong, if anything. Nothing is typed, and nothing
    /// counted, when the form keeps the focus elsewhere for now, as it may.
    std::optional<QString> tryTyping(const a_form& form, TextBox& box, const Typing& asTyped, Way way)
    {
        ui.run([&] {
            if (boxAround(QApplication::focusWidget()) == &box || const_cast<a_form&>(form).finishTyping()) {
                turnToPageOf(box);
                box.focus();
            }
        });
        closeAbove(&form);
        said();
        user.statuses.clear();
        if (boxAround(QApplication::focusWidget()) != &box || !box.isEditable())
            return std::nullopt;
        const Value before = box.value();
        const QStringList rowsBefore = shownRows(form);

        Typing typing = asTyped;
        if (typing.keys.startsWith(selectedPart)) {
            // Only a date box that selects a part of its date on entry takes that part alone.
            const QLineEdit& editor = *box.editor();
            if (!editor.hasSelectedText() || editor.selectionStart() == 0)
                return QString();
            const QString kept = editor.text().left(editor.selectionStart());
            ui.keys(typing.keys.mid(1));
            typing.keys = kept + typing.keys.mid(1);
        } else {
            ui.keys(typing.keys);
        }
        const bool picked = typing.keys.startsWith(u'<');
        // A box may refuse what it cannot take, when it says so.
        const bool toldWhileTyping = !user.messages.empty() || !user.statuses.isEmpty();
        // A one-letter choice hands a letter that no item holds to its list, where the user chooses.
        auto* choice = dynamic_cast<ChoiceBox*>(&box);
        const QComboBox* items = choice ? choice->findChild<QComboBox*>() : nullptr;
        const bool listTookOver = items && QApplication::focusWidget() == items;
        if (!picked && !toldWhileTyping && !listTookOver && ui.desk().activeForm() == &form) {
            if (boxAround(QApplication::focusWidget()) != &box)
                return "the focus went to \"" + ui.focused() + "\" while typing";
            if (!holdsTyping(box, typing.keys))
                return "typed \"" + typing.keys + "\", the box shows \"" + box.editor()->text() + '"';
        }

        if (ui.desk().activeForm() == &form)
            leave(form, box, way);
        const bool listed = closeAbove(&form);
        m_listed = m_listed || listed;
        // A message, or a line in the status bar such as that of a search that finds nothing.
        const QStringList messages = said();
        const bool told = !messages.isEmpty() || !std::exchange(user.statuses, {}).isEmpty();
        // No figure is refused with a message that quotes it as it was typed, and the box keeps what it held.
        if (typing.unreadable) {
            const QString quoted = "„" + typing.keys + "”";
            if (std::ranges::none_of(messages,
                                     [&](const QString& message) { return message.contains(quoted); }))
                return "typed \"" + typing.keys + "\", which is no figure, and was told \""
                       + messages.join(" | ") + '"';
            return box.value() == before ? QString()
                                         : "typed no figure, and the box took \"" + box.value().text() + '"';
        }
        // Every other typing fits its box's mask, so a box that calls it malformed has misread the keys. The
        // whole text is typed again, that the boxes after it can be reached.
        const bool isDate = box.binding().field.valueType() == ValueType::Date;
        for (const QString& message : messages)
            if (message.startsWith(isDate ? "Hibás dátum" : "Hibás szám") && ui.desk().activeForm() == &form) {
                ui.keys("<Ctrl+A>" + typing.keys + "<Tab>");
                said();
                return "typed \"" + typing.keys + "\", refused as \"" + message + '"';
            }
        if (!ui.desk().isAncestorOf(&form) || !box.isVisible())
            return QString();
        if (!showsStored(box))
            return "shows \"" + box.shownText() + "\" but holds \"" + box.value().text() + '"';
        if (picked)
            return isempty(box.value()) && !listed ? "nothing was picked" : QString();
        if (dynamic_cast<LookupBox*>(&box) && typing.what.contains("lacks") && !listed && !told)
            return "a code that its master lacks was taken without a word";
        // A code that opened the list is not kept when the list is left without a pick.
        const bool keepsCode =
            std::ranges::find(keptAsTyped, std::pair(m_entry, namesOf(box).value(0))) != keptAsTyped.end();
        if (listed && !keepsCode && !isempty(box.value()) && box.value() != before
            && storesTyping(box, typing.keys))
            return "the list was left without a pick, and the box kept \"" + box.value().text() + '"';
        if (choice && typing.what.contains("no item")) {
            const bool isItem = items->findData(box.value().text(), Qt::UserRole, Qt::MatchFixedString) >= 0;
            if (!listTookOver && !listed && !told && box.value() != before)
                return "a letter that no item holds was stored without a word";
            if (listTookOver && box.value() != before && !isItem)
                return "the list took the letter over, and \"" + box.value().text() + "\" was stored";
            return QString();
        }
        // A message may refuse the value or put a corrected one in its place; either way the user knows.
        if (storesTyping(box, typing.keys) || told || listed)
            return QString();
        if (std::ranges::find(recomputedOnLeaving, std::pair(m_entry, namesOf(box).value(0)))
            != recomputedOnLeaving.end())
            return QString();
        // A line list stores the line when its last box is left, and begins the next one.
        const QStringList rowsAfter = shownRows(form);
        if (isempty(box.value()) && rowsAfter != rowsBefore
            && std::ranges::any_of(rowsAfter, [&](const QString& row) {
                   const QStringList cells = row.split(u'|');
                   return std::ranges::any_of(cells, [&](const QString& cell) {
                       return box.binding().field.valueType() == ValueType::Number
                                  ? figureIn(box, cell) && isTypedAmount(box, *figureIn(box, cell), typing.keys)
                                  : trimmedRight(cell) == formatted(box, typing.keys);
                   });
               }))
            return QString();
        return "typed \"" + typing.keys + "\", stored \"" + box.value().text() + "\" without a word";
    }

    /// Sweeps one form; reopens it when a keystroke has closed it.
    std::vector<Finding> sweep(const QString& name, Counts& counts)
    {
        std::vector<Finding> found;
        m_entry = name;
        QPointer<a_form> form = open(name);
        if (!form)
            return found;
        ++counts.forms;
        const auto boxCount = std::ssize(typedInto(*form));
        counts.boxes += int(boxCount);
        constexpr int mostReopenings = 10;
        int reopenings = 0;
        for (int index = 0; index < boxCount; ++index) {
            std::vector<TextBox*> boxes = typedInto(*form);
            if (index >= std::ssize(boxes))
                break;
            QPointer<TextBox> box = boxes[index];
            const QString boxName = namesOf(*box).value(0);
            std::vector<Typing> typings = typingsFor(*box, context.year());
            // Each box is left in each of the three ways, the last time with its last, sound value.
            while (!typings.empty() && typings.size() < 3)
                typings.push_back(typings.back());
            m_listed = false;
            for (int turn = 0; turn < std::ssize(typings); ++turn) {
                // A box that looks its code up is left with a code of its list, so that the boxes after it
                // can be reached.
                if (turn + 1 == std::ssize(typings) && m_listed && !typings.back().keys.startsWith(u'<'))
                    typings.push_back({"a code picked from the list", "<F12><End><Enter>"});
                const Way way = Way(turn % 3);
                const Typing& typing = typings[turn];
                const std::optional<QString> fault = tryTyping(*form, *box, typing, way);
                ++(fault ? counts.typings : counts.skipped);
                if (!fault)
                    ++counts.unreached[name + " / " + boxName];
                if (fault && !fault->isEmpty())
                    found.push_back({name, boxName, typing.what + ", left by " + nameOf(way), *fault});
                if (form && box && ui.desk().activeForm() == form && box->isEditable())
                    continue;
                if (++reopenings > mostReopenings || !(form = open(name)))
                    return found;
                boxes = typedInto(*form);
                if (index >= std::ssize(boxes))
                    return found;
                box = boxes[index];
            }
        }
        if (form && ui.desk().activeForm() == form)
            std::ranges::copy(stored(name, *form, counts), std::back_inserter(found));
        return found;
    }

    /// Stores the new record that the sweep has left in a record form, and compares what the boxes show of the
    /// stored row with what they showed before.
    std::vector<Finding> stored(const QString& name, a_form& form, Counts& counts)
    {
        auto* record = dynamic_cast<RecordForm*>(&form);
        if (!record || !record->isAdding())
            return {};
        std::vector<std::pair<QPointer<TextBox>, QString>> shown;
        for (TextBox* box : typedInto(form))
            shown.emplace_back(box, box->shownText());
        ui.run([&] { record->perform([record] { return record->rogzit(); }); });
        closeAbove(&form);
        const QStringList messages = said();
        if (ui.desk().activeForm() != &form || record->isEditing())
            return {}; // refused with a message, or begun again on a new record
        ++counts.stored;
        std::vector<Finding> found;
        for (const auto& [box, before] : shown)
            if (box && trimmedRight(box->shownText()) != trimmedRight(before))
                found.push_back(
                    {name, namesOf(*box).value(0), "the record stored",
                     "shows \"" + box->shownText() + "\" of the stored row, \"" + before + "\" before"});
        return found;
    }

    Driver ui{*this};
    bool m_listed = false; ///< whether a typing into the box opened a list
    QString m_entry;       ///< of the catalogue, being swept
};

TEST_P(EveryBox, TakesWhatABookkeeperTypes)
{
    giveClientData(*this);
    Counts counts;
    QStringList faults;
    std::vector<Finding> findings;
    const QStringList forms = formsOfThisPart();
    for (const QString& name : forms)
        for (const Finding& finding : sweep(name, counts))
            findings.push_back(finding);
    ui.closeAll();

    for (const Finding& finding : findings)
        if (std::ranges::none_of(knownFaults, [&](const KnownFault& known) { return matches(known, finding); }))
            faults << finding.text();
    for (const KnownFault& known : knownFaults)
        if (forms.contains(known.form)
            && std::ranges::none_of(findings, [&](const Finding& finding) { return matches(known, finding); }))
            faults << "no longer found, take it out of the known faults: " + known.form + " / " + known.box
                          + " / " + known.fault;
    std::cout << QString("every box, part %1 of %2: %3 forms, %4 boxes, %5 typings, %6 not reached, %7 records "
                         "stored\n")
                     .arg(GetParam() + 1)
                     .arg(parts)
                     .arg(counts.forms)
                     .arg(counts.boxes)
                     .arg(counts.typings)
                     .arg(counts.skipped)
                     .arg(counts.stored)
                     .toStdString();
    for (const KnownFault& known : knownFaults)
        if (known.form == "*")
            std::cout << QString("  known, found %1 times: %2\n")
                             .arg(std::ranges::count_if(
                                 findings, [&](const Finding& finding) { return matches(known, finding); }))
                             .arg(known.fault)
                             .toStdString();
    for (const auto& [box, typings] : counts.unreached)
        std::cout << QString("  not reached: %1 (%2)\n").arg(box).arg(typings).toStdString();
    for (const QString& fault : faults)
        ADD_FAILURE() << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBox, testing::Range(0, EveryBox::parts));

} // namespace
} // namespace talvoro::test
