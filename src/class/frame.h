#pragma once

#include <QFrame>
#include <QPointer>

class QEventLoop;
class QLabel;
class QScrollArea;
class QSizeGrip;

namespace talvoro {

class a_form;

/// A form's window on the desk: a title bar to drag, a close button and a grip. It never leaves the desk, and
/// what does not fit scrolls.
class Frame : public QFrame {
public:
    Frame(a_form& form, QWidget* surface);

    a_form& form() const { return m_form; }
    /// Where it was left, or in the middle at the size that its form asks for.
    void place(const QRect& remembered);
    /// Grows to what the form needs, and moves back onto the desk.
    void fit();
    void setActive(bool active);
    /// Lets go of a form that the frame does not own.
    void giveFormBack();

    QEventLoop* waiting = nullptr; ///< of a modal form
    QPointer<QWidget> lastFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize around(const QSize& content) const;

    a_form& m_form;
    QWidget* m_bar;
    QLabel* m_title;
    QScrollArea* m_area;
    QSizeGrip* m_grip;
    QPoint m_grabbedAt;
    QRect m_beforeMaximised;
};

} // namespace talvoro
