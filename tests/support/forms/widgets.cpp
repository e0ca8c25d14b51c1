/*
 * Names the controls of a form by what the user reads on them, and reports what is cut off, which
 * access keys clash and which buttons have no key. The checks look at widgets that are visible at
 * the moment, so the controls of a tab page are examined only while it is on top; `isOnSomePage`
 * and `turnToPageOf` help a caller reach the others. The clash checks gather captions with the
 * ampersand still in them, since `clashesAmong` reads the key from it.
 */
#include "support/forms/widgets.h"

#include "class/boxes.h"
#include "class/grid.h"
#include "class/name_label.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace talvoro::test {

namespace {

QTabWidget* pagesAround(const QWidget& page)
{
    // A QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A stack that stands alone gives null.
    const auto* stack = qobject_cast<const QStackedWidget*>(page.parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

bool isCutByAParent(const QWidget& widget)
{
    // Every ancestor is tried, since each one clips what it holds. In a parent 100 wide, a widget
    // at x 90 that is 20 wide is cut.
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->rect().contains(QRect(widget.mapTo(parent, QPoint()), widget.size())))
            return true;
    return false;
}

// The order of the cases matters: a `NameLabel` answers for itself, a wrapped label is judged by
// the height its text takes at the present width, and the rest by their minimum size hint. A
// widget without a hint reports -1 by -1 and so never counts as squeezed.
bool isSqueezed(const QWidget& widget)
{
    if (const auto* name = dynamic_cast<const NameLabel*>(&widget))
        return name->isCutShort();
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    // A spinner's arrows are smaller than any ordinary button, on purpose.
    if (widget.minimumSize() == widget.maximumSize())
        return false;
    // What is let shrink on purpose, such as a master's name beside its code, needs only its height.
    const bool mayShrink = widget.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
    const QSize needed = widget.minimumSizeHint();
    return (!mayShrink && needed.width() > widget.width()) || needed.height() > widget.height();
}

/// The key that `Button::key` names in the tip, alone or after the tip's text in brackets: "Mentés  [Alt+S]".
QKeySequence ownKeyOf(const QAbstractButton& button)
{
    // The key must end the tip and either begin it or follow a bracket, so a tip that merely ends
    // in a word like "Up" names no key.
    static const QRegularExpression key(
        "(?:^|[[(])((?:(?:Ctrl|Alt|Shift)\\+)*(?:F\\d+|Ins|Del|PgDown|PgUp|Up|Down|"
        "Left|Right|Home|End|Space|Esc|[A-Z0-9]))[])]?$");
    const QRegularExpressionMatch found = key.match(button.toolTip());
    return found.hasMatch() ? QKeySequence(found.captured(1), QKeySequence::PortableText) : QKeySequence();
}

/// The captions that share an access key, one line for each key.
QStringList clashesAmong(const std::vector<QString>& captions)
{
    // Sorted by key, so the report comes in a steady order. "&Kilép" and "&Könyvelés" both fall
    // under "Alt+K"; a caption without a marked letter is left out.
    std::map<QString, QStringList> byKey;
    for (const QString& caption : captions)
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
            byKey[key.toString()] << plainCaption(caption);
    QStringList clashes;
    for (const auto& [key, owners] : byKey)
        if (owners.size() > 1)
            clashes << key + ": " + owners.join(", ");
    return clashes;
}

// Bars are compared only within their own menu, as the same letter may serve again in another.
// Submenus are walked first, so their clashes precede those of the menu that holds them.
void addClashesOfMenu(const QMenu& menu, const QString& path, QStringList& clashes)
{
    std::vector<QString> captions;
    for (const QAction* bar : menu.actions()) {
        if (bar->isSeparator() || !bar->isVisible())
            continue;
        // Text after a tab is the shortcut shown at the right, not part of the caption.
        captions.push_back(bar->text().section(u'\t', 0, 0));
        if (bar->menu())
            addClashesOfMenu(*bar->menu(), path + " / " + plainCaption(bar->text()), clashes);
    }
    for (const QString& clash : clashesAmong(captions))
        clashes << path + ": " + clash;
}

} // namespace

QString plainCaption(QString caption)
{
    // Blanks go first, so that a colon before them is still found at the end: "&Név : " becomes
    // "Név".
    caption = caption.remove(u'&').trimmed();
    return caption.endsWith(u':') ? caption.chopped(1).trimmed() : caption;
}

QStringList namesOf(const QWidget& control)
{
    QStringList names;
    if (const auto* box = dynamic_cast<const Box*>(&control))
        names = {plainCaption(box->captionText()), box->binding().field.name};
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        names = {plainCaption(button->text()), plainCaption(button->text().section(u'[', 0, 0)),
                 button->toolTip().section(QRegularExpression("[(\\[]"), 0, 0).trimmed()};
    else if (const auto* label = qobject_cast<const QLabel*>(&control))
        names = {plainCaption(label->text())};
    else if (dynamic_cast<const Grid*>(&control))
        names = {"grid"};
    // With the empty names gone, a picture button is called by its tip and a box without a caption
    // by its field. Widgets of other kinds give an empty list, which `clippedIn` uses to pass over
    // them.
    names.removeAll(QString());
    return names;
}

Box* boxAround(QWidget* widget)
{
    while (widget && !dynamic_cast<Box*>(widget))
        widget = widget->parentWidget();
    // The loop stops at a `Box` or at null, so the cast needs no check of its own.
    return static_cast<Box*>(widget);
}

bool isOnSomePage(const QWidget& widget)
{
    // `isHidden` tells of the widget's own state, not its parents', hence the walk upwards. A page
    // that is not on top is hidden by its stack, and that alone is forgiven.
    for (const QWidget* part = &widget; part; part = part->parentWidget())
        if (part->isHidden() && !pagesAround(*part))
            return false;
    return true;
}

void turnToPageOf(QWidget& widget)
{
    // Goes on to the top, so that pages within pages are all turned.
    for (QWidget* part = &widget; part; part = part->parentWidget())
        if (QTabWidget* pages = pagesAround(*part))
            pages->setCurrentWidget(part);
}

QStringList clippedIn(const QWidget& form)
{
    QStringList clipped;
    std::vector<QScrollArea*> areas = visibleIn<QScrollArea>(form);
    // The form may itself lie in a scroll area, which a search among its children would miss.
    for (QWidget* parent = form.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            areas.push_back(area);
    for (const QScrollArea* area : areas)
        if (const QSize beyond(area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum());
            !beyond.isNull())
            clipped << QString("the form scrolls by %1 x %2").arg(beyond.width()).arg(beyond.height());

    for (const QWidget* widget : visibleIn<QWidget>(form))
        if (const QStringList names = namesOf(*widget);
            !names.isEmpty() && (isCutByAParent(*widget) || isSqueezed(*widget)))
            clipped << names.front();
    return clipped;
}

QStringList accessKeyClashesIn(const QWidget& form)
{
    std::vector<QString> captions;
    for (const QAbstractButton* button : visibleIn<QAbstractButton>(form)) {
        captions.push_back(button->text());
        // A picture has no caption to mark; its own Alt key stands for the letter.
        const QKeySequence key = ownKeyOf(*button);
        const QString letter = key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
        // A tip ending in "[Alt+S]" adds a caption beginning "&S", which then clashes with any
        // other on Alt+S. F5 or Ctrl+S is no access key and adds nothing.
        if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier && letter.size() == 1)
            captions.push_back("&" + letter + " " + button->toolTip());
    }
    // The titles of all pages count, as they can be reached whichever page is on top.
    for (const QTabBar* pages : visibleIn<QTabBar>(form))
        for (int page = 0; page < pages->count(); ++page)
            captions.push_back(pages->tabText(page));
    for (const QLabel* label : visibleIn<QLabel>(form))
        if (label->buddy())
            captions.push_back(label->text());
    return clashesAmong(captions);
}

QStringList buttonsWithoutAKeyIn(const QWidget& form)
{
    QStringList keyless;
    for (const QPushButton* button : visibleIn<QPushButton>(form)) {
        // A "..." beside what it opens has no letter to take, and Tab reaches it instead.
        const bool isTabStop = button->text() == "..." && (button->focusPolicy() & Qt::TabFocus)
                               && !button->property("skipTab").toBool();
        // A keypad's button stands for what the keyboard types into the box beside it.
        const bool isKeypad = button->property("keypad").toBool();
        if (QKeySequence::mnemonic(button->text()).isEmpty() && ownKeyOf(*button).isEmpty() && !isTabStop
            && !isKeypad)
            keyless << (button->text().isEmpty() ? button->toolTip() : plainCaption(button->text()));
    }
    return keyless;
}

QStringList accessKeyClashesIn(const QMenuBar& bar)
{
    std::vector<QString> captions;
    QStringList clashes;
    for (const QAction* pad : bar.actions()) {
        if (pad->isSeparator() || !pad->isVisible())
            continue;
        captions.push_back(pad->text());
        if (pad->menu())
            addClashesOfMenu(*pad->menu(), plainCaption(pad->text()), clashes);
    }
    return clashesAmong(captions) + clashes;
}

} // namespace talvoro::test
