#pragma once

#include "class/action.h"
#include "framework/catalogue.h"

#include <QMainWindow>

class QEventLoop;
class QPlainTextEdit;

namespace talvoro {

class a_form;
class Frame;

/// The main window: the menu bar, the forms' windows, and the notice area.
class Desk : public QMainWindow {
public:
    explicit Desk(Context& context);
    ~Desk() override;

    /// The main menu's pads. The forms' own pads stand before the last one, which is the way out.
    void setMenu(const std::vector<Bar>& pads);
    /// Shows the main window with the size and place that the user gave it, kept on the screen; the first time
    /// maximised, returning to 800 by 600.
    void showAsLeft();
    /// Shows `picture` behind the windows.
    void setWallpaper(const QString& picture);
    void addNotice(const QString& line);
    /// What the windows lie on.
    QWidget* surface() const { return m_surface; }

    /// Takes the form over and shows it; it is deleted when it closes.
    void open(std::unique_ptr<a_form> form);
    /// Shows the form, with every other window out of reach, until it closes.
    void exec(a_form& form);
    void release(a_form& form);
    void activate(a_form& form);
    /// Closes every form, and with them their tables, except one whose own action is running.
    void releaseAll();

    /// From the backmost to the active one.
    std::vector<a_form*> forms() const;
    a_form* activeForm() const;
    /// The frontmost open form of that name.
    a_form* is_form(const QString& name) const;
    bool hasModalForm() const;

    /// When it is set, it answers in place of the system's file and folder dialogs.
    std::function<QString()> fileChooser;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static void start(a_form& form);
    static bool isRemembered(const a_form& form);
    Frame* present(a_form& form, QEventLoop* waiting);
    Frame* frameOf(const QWidget* widget) const;
    void frontChanged();
    void updatePads();
    void fitPads();
    QAction* addBar(QWidget& menu, const Bar& bar, a_form* owner);
    bool routeKey(QWidget* receiver, QKeyEvent* event);
    void rememberPlace();

    Context& m_context;
    QWidget* m_surface;
    QPlainTextEdit* m_notices;
    std::vector<Frame*> m_frames; ///< from back to front
    std::vector<QAction*> m_mainPads;
    std::vector<QAction*> m_formPads;
    bool m_rearranging = false;
};

} // namespace talvoro
