/*
 * Plays the person at the keyboard: finds controls of the active form by caption, sends keys and
 * mouse clicks to the desk's window, and reads back what is shown. Actions go through `run`, which
 * first brings the desk to the front unless a popup is open, and many end in `lookAtTheForm`,
 * which checks a form's access keys once and keeps pictures of it. A step that cannot be done
 * throws through `fail` and so ends the test, while key clashes are reported as failures that let
 * it go on. Controls are looked up afresh for a step, because the one before may have closed the
 * form.
 */
#include "support/forms/driver.h"

#include "class/look.h"
#include "support/forms/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <gtest/gtest.h>

namespace talvoro::test {

namespace {

/// Ends the test: its further steps would only act on the wrong thing.
[[noreturn]] void fail(const QString& reason, const QStringList& present = {})
{
    throw std::runtime_error(
        (present.isEmpty() ? reason : reason + "; there is: " + present.join(" | ")).toStdString());
}

template <typename T>
T* findNamed(const std::vector<T*>& controls, const QString& name)
{
    // A number after # picks among controls of one name: "Név#2" is the second. Without a number
    // `toInt` gives 0, which is raised to 1, the first. Only a control with the name counts down,
    // as the comparison stands before `--wanted`.
    int wanted = std::max(1, name.section(u'#', 1).toInt());
    for (T* control : controls)
        if (namesOf(*control).contains(plainCaption(name.section(u'#', 0, 0))) && --wanted == 0)
            return control;
    return nullptr;
}

template <typename T>
T& named(const std::vector<T*>& controls, const QString& name)
{
    if (T* found = findNamed(controls, name))
        return *found;
    QStringList present;
    for (const T* control : controls)
        present << namesOf(*control).value(0);
    fail("Nothing is called \"" + name + '"', present);
}

QAction& barOf(const QWidget& menu, const QString& caption)
{
    QStringList present;
    for (QAction* bar : menu.actions()) {
        // The part after a tab in a bar's text is its shortcut and is not compared. Hidden and
        // disabled bars are listed in the failure but cannot be chosen.
        present << plainCaption(bar->text().section(u'\t', 0, 0));
        if (present.back() == plainCaption(caption) && bar->isVisible() && bar->isEnabled())
            return *bar;
    }
    fail("No bar \"" + caption + "\" can be chosen", present);
}

std::vector<Box*> shownBoxes(const a_form& form)
{
    std::vector<Box*> boxes = allIn<Box>(form);
    std::erase_if(boxes, [](const Box* box) { return !isOnSomePage(*box); });
    return boxes;
}

} // namespace

Driver::Driver(Context& context) : m_context(context)
{
    look::apply();
    if (!context.desk)
        m_ownDesk = std::make_unique<Desk>(context);
    // Stands in for the file dialog: an opening is counted and takes the next queued path, and an
    // empty queue gives an empty path.
    desk().fileChooser = [this] {
        ++m_choosersOpened;
        if (m_files.empty())
            return QString();
        const QString path = m_files.front();
        m_files.pop_front();
        return path;
    };
    desk().resize(800, 600);
    run([this] { desk().show(); });
}

Driver::~Driver()
{
    for (const auto& [form, picture] : m_lastSeen)
        savePicture(form, "last", picture);
    closeAll();
    // A desk that came with the context may outlive the driver, and its chooser would go on
    // pointing at it.
    desk().fileChooser = {};
}

void Driver::closeAll()
{
    // The bound ends the loop when a form will not close.
    constexpr int mostWindows = 100;
    for (int closed = 0; closed < mostWindows && (desk().activeForm() || QApplication::activePopupWidget());
         ++closed)
        m_program.run([this] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else
                desk().activeForm()->release();
        });
}

// Acting.

void Driver::run(std::function<void()> work)
{
    // An open popup takes the keys itself, so the desk is not brought forward over it.
    if (QApplication::activeWindow() != &desk() && !QApplication::activePopupWidget())
        m_program.run([this] { desk().activateWindow(); });
    m_program.run(std::move(work));
}

void Driver::open(const QString& name, const Arguments& arguments)
{
    m_result = {};
    run([=, this] { m_result = m_context.run(name, arguments); });
    lookAtTheForm();
}

void Driver::sendKey(QKeyCombination key, const QString& text)
{
    for (const bool press : {true, false})
        run([=, this] {
            QTest::simulateEvent(desk().windowHandle(), press, key.key(), key.keyboardModifiers(), text, false);
        });
}

void Driver::type(const QString& text)
{
    // A letter beyond the first 65,536, such as an emoji, is one key with both of its halves.
    for (qsizetype at = 0; at < text.size(); ++at) {
        // The key is taken from the capital, as Qt names keys, and the text keeps the case: "a" is
        // sent as Key_A with "a". An emoji of two halves gives 2, and `at` moves over both; half a
        // pair at the end is sent alone.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        sendKey(Qt::Key(text[at].toUpper().unicode()), text.mid(at, length));
        at += length - 1;
    }
}

void Driver::paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    sendKey(Qt::CTRL | Qt::Key_V, {});
}

void Driver::keys(const QString& keys)
{
    // A name in angle brackets counts as a key only when it begins with a capital letter:
    // "<Enter>" is one key, while "<b>" is typed as three characters. "<Less>" types a "<" where
    // it would otherwise begin a key's name.
    static const QRegularExpression token("<([A-Z][^<>]*)>|.", QRegularExpression::DotMatchesEverythingOption);
    static const std::map<QString, std::pair<QKeyCombination, QString>> special{
        {"Enter", {Qt::Key_Return, "\r"}},
        {"Space", {Qt::Key_Space, " "}},
        {"Less", {Qt::Key_Less, "<"}},
        {"Tab", {Qt::Key_Tab, "\t"}},
        {"Shift+Tab", {Qt::SHIFT | Qt::Key_Backtab, {}}}};
    for (const QRegularExpressionMatch& match : token.globalMatch(keys)) {
        const QString name = match.captured(1);
        if (name.isEmpty()) {
            type(match.captured());
            continue;
        }
        lookAtTheForm();
        if (const auto found = special.find(name); found != special.end())
            sendKey(found->second.first, found->second.second);
        else if (const QKeySequence key(name); key[0].key() != Qt::Key_unknown)
            sendKey(key[0], {});
        else
            fail("No key is called " + name);
    }
    lookAtTheForm();
}

void Driver::focus(const QString& name)
{
    Box* target = &box(name);
    run([target, owner = &form()] {
        // Leaving another box finishes its typing, and when the form refuses that, the focus stays
        // where it is. The page is turned before the box is given the focus, so that it is visible
        // by then.
        if (boxAround(QApplication::focusWidget()) != target && !owner->finishTyping())
            return;
        turnToPageOf(*target);
        target->focus();
    });
}

void Driver::fill(const QString& name, const QString& text)
{
    Box& target = box(name);
    // A QPointer turns null when the form is deleted, which the value filled in may bring about.
    const QPointer<a_form> owner = &form();
    if (!target.isEditable())
        fail('"' + name + "\" cannot be edited now");
    focus(name);
    if (boxAround(QApplication::focusWidget()) != &target)
        fail("The focus stays in \"" + focused() + "\" instead of going to \"" + name + '"');

    if (auto* tick = target.findChild<QCheckBox*>()) {
        // A click turns the tick over, so it is sent only when the state differs: "I" on a ticked
        // box does nothing, and a text other than "I" unticks it.
        if (tick->isChecked() != (text == "I"))
            run([tick] { tick->click(); });
    } else if (dynamic_cast<OptionBox*>(&target)) {
        run([option = &named(allIn<QRadioButton>(target), text)] { option->click(); });
    } else if (dynamic_cast<ComboBox*>(&target)) {
        auto* list = target.findChild<QComboBox*>();
        const int index = list->findText(text);
        if (index < 0)
            fail('"' + name + "\" has no item \"" + text + '"');
        // `setCurrentIndex` does not emit `activated`, which Qt keeps for the user's own choice,
        // so it is emitted here.
        run([=] { list->setCurrentIndex(index), Q_EMIT list->activated(index); });
    } else {
        // With the whole text selected the first letter replaces it; an empty text has no letter
        // to do so and needs Backspace.
        sendKey(Qt::CTRL | Qt::Key_A, {});
        text.isEmpty() ? sendKey(Qt::Key_Backspace, {}) : type(text);
    }
    // Skipped when the value has closed the form or opened another over it.
    if (owner && owner == desk().activeForm())
        run([owner] { owner->finishTyping(); });
    lookAtTheForm();
}

void Driver::press(const QString& caption)
{
    lookAtTheForm();
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // Enter on the active bar chooses it and closes the popup, as by hand.
        popup->setActiveAction(&barOf(*popup, caption));
        return keys("<Enter>");
    }
    const std::vector<QAbstractButton*> buttons = visibleIn<QAbstractButton>(form());
    // A tab is turned only when no visible button has the caption, so a button goes before a tab
    // of the same name.
    if (!findNamed(buttons, caption))
        for (QTabWidget* pages : visibleIn<QTabWidget>(form()))
            for (int page = 0; page < pages->count(); ++page)
                if (plainCaption(pages->tabText(page)) == plainCaption(caption))
                    return run([=] { pages->setCurrentIndex(page); });

    QAbstractButton& button = named(buttons, caption);
    if (!button.isEnabled())
        fail('"' + caption + "\" is disabled");
    run([&button] { button.click(); });
    lookAtTheForm();
}

void Driver::menu(const QStringList& captions)
{
    QAction* bar = &barOf(*desk().menuBar(), captions.front());
    for (const QString& caption : captions.mid(1)) {
        if (!bar->menu())
            fail('"' + bar->text() + "\" has no bars");
        // The menu is not really shown, so its signal is sent by hand; what it sets up is in place
        // before the next caption is looked for.
        run([bar] { Q_EMIT bar->menu()->aboutToShow(); });
        bar = &barOf(*bar->menu(), caption);
    }
    run([bar] { bar->trigger(); });
    lookAtTheForm();
}

void Driver::clickAt(QPoint place)
{
    run([=, this] { QTest::mousePress(desk().windowHandle(), Qt::LeftButton, {}, place); });
    run([=, this] { QTest::mouseRelease(desk().windowHandle(), Qt::LeftButton, {}, place); });
    lookAtTheForm();
}

void Driver::clickCell(int row, int column, int index)
{
    const Grid& target = grid(index);
    clickAt(target.mapTo(&desk(), target.cellRect(row, column).center()));
}

void Driver::click(const QString& name)
{
    // A box with a focus proxy is clicked in the middle of that widget instead of its own.
    const QWidget* target = box(name).focusProxy() ? box(name).focusProxy() : &box(name);
    clickAt(target->mapTo(&desk(), target->rect().center()));
}

// Reading.

a_form& Driver::form() const
{
    if (!desk().activeForm())
        fail("No form is open");
    return *desk().activeForm();
}

Box& Driver::box(const QString& name) const
{
    // A record form that shows its grid still has its boxes.
    Box* shown = findNamed(shownBoxes(form()), name);
    return shown ? *shown : named(allIn<Box>(form()), name);
}

Grid& Driver::grid(int index) const
{
    const std::vector<Grid*> grids = visibleIn<Grid>(form());
    if (index >= std::ssize(grids))
        fail(QString("\"%1\" shows %2 grids").arg(caption()).arg(grids.size()));
    return *grids[index];
}

QString Driver::value(const QString& name) const
{
    return box(name).shownText();
}

QStringList Driver::gridRows(int index) const
{
    return grid(index).shownRows();
}

QString Driver::currentRow(int index) const
{
    return grid(index).currentRow();
}

QString Driver::caption() const
{
    return desk().activeForm() ? form().caption() : QString();
}

QString Driver::focused() const
{
    QWidget* widget = desk().focusWidget();
    // The "..." button that chooses a box's text is named after the box.
    if (Box* box = boxAround(widget); box && widget && widget->property("boxButton").toBool())
        return namesOf(*box).value(0) + " ...";
    // A group of options that has no caption of its own is named by the chosen one, which holds the focus.
    if (Box* box = boxAround(widget); box && !namesOf(*box).isEmpty())
        widget = box;
    return widget ? namesOf(*widget).value(0) : QString();
}

QStringList Driver::texts() const
{
    QStringList texts;
    for (const QLabel* label : visibleIn<QLabel>(form()))
        texts << label->text();
    for (const QPlainTextEdit* viewer : visibleIn<QPlainTextEdit>(form()))
        texts << viewer->toPlainText();
    texts.removeAll(QString());
    return texts;
}

QWidget* Driver::control(const QString& name) const
{
    if (Box* box = findNamed(shownBoxes(form()), name))
        return box;
    return findNamed(visibleIn<QAbstractButton>(form()), name);
}

bool Driver::isShown(const QString& name) const
{
    return control(name) != nullptr;
}

bool Driver::isEnabled(const QString& name) const
{
    const QWidget* found = control(name);
    if (!found)
        fail("Nothing that is shown is called \"" + name + '"');
    const auto* box = dynamic_cast<const Box*>(found);
    // A box that is enabled but cannot be edited counts as not enabled.
    return found->isEnabled() && (!box || box->isEditable());
}

// Looking.

void Driver::resize(int width, int height)
{
    run([=, this] { desk().resize(width, height); });
}

void Driver::screenshot(const QString& path) const
{
    desk().grab().save(path);
}

QStringList Driver::onEveryPage(const std::function<QStringList(const QWidget&)>& read)
{
    QStringList found = read(form());
    for (QTabWidget* pages : visibleIn<QTabWidget>(form()))
        for (int turn = 0; turn < pages->count(); ++turn) {
            // The turns go round from the page shown: with three pages and the second in front
            // they go 3, 1, 2, and so end where they began. Controls outside the tabs are read
            // again on each turn, which is why duplicates are dropped.
            run([pages] { pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count()); });
            found << read(form());
        }
    found.removeDuplicates();
    return found;
}

QStringList Driver::clipped()
{
    return onEveryPage(clippedIn);
}

QStringList Driver::accessKeyClashes()
{
    QStringList clashes = accessKeyClashesIn(*desk().menuBar())
                          + onEveryPage([](const QWidget& form) { return accessKeyClashesIn(form); });
    clashes.removeDuplicates();
    return clashes;
}

QStringList Driver::buttonsWithoutAKey()
{
    return onEveryPage([](const QWidget& form) { return buttonsWithoutAKeyIn(form); });
}

QStringList Driver::selectedWithoutFocus() const
{
    QStringList boxes;
    for (QLineEdit* editor : visibleIn<QLineEdit>(form()))
        if (Box* box = boxAround(editor); box && !editor->hasFocus() && editor->hasSelectedText())
            boxes << namesOf(*box).value(0);
    for (QPlainTextEdit* memo : visibleIn<QPlainTextEdit>(form()))
        if (Box* box = boxAround(memo); box && !memo->hasFocus() && memo->textCursor().hasSelection())
            boxes << namesOf(*box).value(0);
    return boxes;
}

void Driver::lookAtTheForm()
{
    checkButtonKeys();
    keepPicture();
}

void Driver::checkButtonKeys()
{
    const a_form* active = desk().activeForm();
    if (!active)
        return;
    const QString name = active->name().isEmpty() ? caption() : active->name();
    // `insert` tells whether the name is new, so a form is checked the first time this driver sees
    // it. A form without a name goes by its caption.
    if (!m_keysChecked.insert(name).second)
        return;
    for (const QString& button : buttonsWithoutAKeyIn(*active))
        ADD_FAILURE() << "The button \"" << button.toStdString() << "\" of \"" << name.toStdString()
                      << "\" answers to no key";
    for (const QString& clash : accessKeyClashesIn(*active))
        ADD_FAILURE() << "In \"" << name.toStdString() << "\" the access key " << clash.toStdString()
                      << " reaches more than one thing";
}

void Driver::keepPicture()
{
    if (m_pictureFolder.isEmpty() || !desk().activeForm())
        return;
    const QString name = form().name().isEmpty() ? caption() : form().name();
    const QPixmap picture = desk().grab();
    // The newest picture replaces the one kept, for the destructor to save as the last; `second`
    // is true only when the name is new, so the first is saved at once.
    if (m_lastSeen.insert_or_assign(name, picture).second)
        savePicture(name, "first", picture);
}

void Driver::savePicture(const QString& form, const QString& moment, const QPixmap& picture) const
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Gives names such as "login-ANameIsOneUserWhateverItsCase-first.png". Runs of slashes, colons
    // and blanks become one underscore below, as a caption may hold characters that a file name
    // cannot.
    QString name = QStringList{form, test ? test->name() : "", moment}.join(u'-');
    QDir().mkpath(m_pictureFolder);
    picture.save(m_pictureFolder + '/' + name.replace(QRegularExpression("[/\\\\: ]+"), "_") + ".png");
}

} // namespace talvoro::test
