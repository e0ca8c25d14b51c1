#pragma once

#include "class/a_form.h"
#include "class/desk.h"
#include "support/context/bare_context.h"
#include "support/forms/program_side.h"

#include <QPixmap>

#include <deque>
#include <set>

namespace talvoro::test {

/// Works the forms as a bookkeeper would, and reads what they show. Each step returns when the program waits
/// for the user again, be it in a modal form:
///
///     Driver ui(office);
///     ui.open("sztukor");
///     ui.keys("<Ins>311<Enter>Vevők<PgDown>");
///     EXPECT_EQ(ui.value("Megnevezés"), "Vevők");
///
/// Everything refers to the active form. A box is named by its caption, with or without the colon, or by its
/// field; "Összeg#2" is the second of that name. What is not there fails the test and lists what is. Messages
/// go to the context's scripted user.
///
/// When TALVORO_SHOTS names a folder, each form is pictured there as it was first and last seen.
class Driver {
public:
    /// On a desk of its own, 800 by 600.
    explicit Driver(BareContext& fixture) : Driver(fixture.context) {}
    /// On the context's desk, when it has one.
    explicit Driver(Context& context);
    /// Closes the forms that are left.
    ~Driver();

    // Acting.

    void open(const QString& name, const Arguments& arguments = {});
    /// Calls anything that may open a modal form. What it refers to must outlive that form.
    void run(std::function<void()> work);
    /// Types the text. Other keys stand in angle brackets: <Enter> <Esc> <Tab> <Shift+Tab> <Up> <PgDown> <Ins>
    /// <Del> <Backspace> <Space> <F5> <Ctrl+S> <Alt+N>, and <Less> for the bracket itself.
    void keys(const QString& keys);
    /// Puts the text in place of a box's own and leaves the box, without moving on. A tick takes "I" or "N"; a
    /// list or a group of options the text of an item.
    void fill(const QString& box, const QString& text);
    /// Puts the text on the clipboard and presses Ctrl+V.
    void paste(const QString& text);
    void focus(const QString& box);
    /// A button, a tick or an option by its caption or its tip, a page by its title, or an item
    /// of the pop-up menu that is open.
    void press(const QString& caption);
    /// `menu("Törzsek", "Számlatükör")`
    template <std::convertible_to<QString>... Captions>
    void menu(const Captions&... captions)
    {
        menu(QStringList{captions...});
    }
    void menu(const QStringList& captions);
    /// A cell of the shown rows, from 0; row -1 is the header.
    void clickCell(int row, int column, int grid = 0);
    /// Into the middle of a box.
    void click(const QString& box);
    /// The answer to the next file or folder dialog. Without one, the dialog is cancelled.
    void willChooseFile(const QString& path) { m_files.push_back(path); }
    /// How many file or folder dialogs have opened so far.
    int choosersOpened() const { return m_choosersOpened; }
    /// Closes every form and pop-up that is open, answering what they ask as the scripted user does.
    void closeAll();

    // Reading.

    /// A box's text as it is shown: "1 234 567".
    QString value(const QString& box) const;
    /// The rows on the screen as "cell|cell|...". The visible grids are counted from 0.
    QStringList gridRows(int grid = 0) const;
    QString currentRow(int grid = 0) const;
    QString caption() const;
    /// The caption, without its colon, of the box or button that has the focus; else the box's field; "grid".
    /// Of a group of options without a caption, the chosen one; of a box's chooser, "Állomány neve ...".
    QString focused() const;
    /// The visible labels and viewed texts.
    QStringList texts() const;
    /// Of a box or a button.
    bool isShown(const QString& name) const;
    bool isEnabled(const QString& name) const;
    bool isOpen(const QString& form) const { return desk().is_form(form) != nullptr; }
    /// What the catalogue entry that ended last gave: that of `open`, once its modal form has closed.
    const Argument& result() const { return m_result; }

    Desk& desk() const { return *m_context.desk; }
    a_form& form() const;
    Box& box(const QString& name) const;
    Grid& grid(int index = 0) const;

    void resize(int width, int height);
    void screenshot(const QString& path) const;
    /// What is cut off, or reached only by scrolling, on any page of the form. A grid may scroll.
    QStringList clipped();
    /// Each access key that two controls of the form answer to, on any of its pages, and each that two pads
    /// of the menu bar, or two bars of one menu, answer to.
    QStringList accessKeyClashes();
    /// The buttons, on any of the form's pages, that answer to no key.
    QStringList buttonsWithoutAKey();
    /// The boxes that show a selection without having the focus, so that they look as active as the one that
    /// has.
    QStringList selectedWithoutFocus() const;

private:
    void sendKey(QKeyCombination key, const QString& text);
    void clickAt(QPoint place);
    void type(const QString& text);
    QWidget* control(const QString& name) const;
    /// What `read` finds on the form, with each of its pages turned up in turn.
    QStringList onEveryPage(const std::function<QStringList(const QWidget&)>& read);
    /// After each step: the form's picture, and whether each of its buttons answers to a key, the first time
    /// that the form is seen.
    void lookAtTheForm();
    void checkButtonKeys();
    void keepPicture();
    void savePicture(const QString& form, const QString& moment, const QPixmap& picture) const;

    Context& m_context;
    std::unique_ptr<Desk> m_ownDesk;
    std::deque<QString> m_files;
    int m_choosersOpened = 0;
    Argument m_result;
    QString m_pictureFolder = qEnvironmentVariable("TALVORO_SHOTS");
    std::map<QString, QPixmap> m_lastSeen;
    std::set<QString> m_keysChecked;
    ProgramSide m_program;
};

} // namespace talvoro::test
