/*
 * Puts a form into a scroll area under a title bar and keeps the resulting window within its
 * parent surface. place() chooses the first geometry; dragging the bar and layout changes in the
 * form then go through fit(), which enlarges and moves the window as needed. One event filter
 * serves both the bar and the form. The scroll area owns the form it holds, so a form that belongs
 * to someone else must be taken out with giveFormBack() before the frame is deleted.
 */
#include "class/frame.h"

#include "class/a_form.h"
#include "class/look.h"

#include <QScrollArea>
#include <QSizeGrip>
#include <QStyle>
#include <QToolButton>

namespace talvoro {

namespace {

constexpr int barHeight = 24;
constexpr int border = 1;

} // namespace

Frame::Frame(a_form& form, QWidget* surface)
    : QFrame(surface, Qt::SubWindow), m_form(form), m_bar(new QWidget), m_title(new QLabel(form.caption())),
      m_area(new QScrollArea), m_grip(new QSizeGrip(this))
{
    setObjectName("frame");
    m_bar->setObjectName("titleBar");
    m_bar->setFixedHeight(barHeight);
    m_bar->installEventFilter(this);
    m_title->setTextFormat(Qt::PlainText);
    // Ignored lets the bar become narrower than a long caption; place() allows for the caption's
    // width instead.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(&form, &QWidget::windowTitleChanged, m_title, &QLabel::setText);

    auto* close = new QToolButton;
    close->setIcon(look::icon("close", Qt::white));
    close->setIconSize({14, 14});
    // Without focus of its own, a click on the button does not take the focus from the control in
    // use.
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip("Bezárás (Esc)");
    connect(close, &QToolButton::clicked, &form, &a_form::release);

    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(10, 0, 3, 0);
    bar->addWidget(m_title, 1);
    bar->addWidget(close);

    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setWidgetResizable(true);
    m_area->setWidget(&form);
    form.installEventFilter(this);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(m_bar);
    whole->addWidget(m_area);
    // The grip is in no layout: it lies above the scroll area, and resizeEvent() keeps it in the
    // corner.
    m_grip->resize(10, 10);
    m_grip->raise();
}

QSize Frame::around(const QSize& content) const
{
    // A content of 400 by 300 needs a frame of 402 by 326.
    return content + QSize(2 * border, barHeight + 2 * border);
}

void Frame::place(const QRect& remembered)
{
    // The style and the layout must be up to date before the size hints are read below.
    ensurePolished();
    m_form.layout()->activate();
    const QRect desk = parentWidget()->rect();
    if (m_form.isMaximized()) {
        setGeometry(desk);
    } else if (remembered.isValid()) {
        setGeometry(remembered);
    } else {
        const int titleWidth = m_title->fontMetrics().horizontalAdvance(m_title->text()) + 70;
        resize(around(m_form.sizeHint()).expandedTo({titleWidth, 0}).boundedTo(desk.size()));
        // Centred across, but above the middle: 600 by 400 on a desk of 1000 by 800 lands at 200,
        // 160.
        move((desk.width() - width()) / 2, (desk.height() - height()) * 2 / 5);
    }
    fit();
}

void Frame::fit()
{
    const QSize desk = parentWidget()->size();
    resize(
        size().expandedTo(around(m_form.minimumSizeHint().expandedTo(m_form.minimumSize()))).boundedTo(desk));
    // A window 600 wide on a desk of 1000 is held between 0 and 400. std::max keeps the upper
    // limit from falling below the lower, which std::clamp does not allow.
    move(std::clamp(x(), 0, std::max(0, desk.width() - width())),
         std::clamp(y(), 0, std::max(0, desk.height() - height())));
}

void Frame::setActive(bool active)
{
    if (m_bar->property("active") == active)
        return;
    m_bar->setProperty("active", active);
    // A style sheet rule that depends on the property takes effect only when the bar is polished
    // again.
    style()->polish(m_bar);
}

void Frame::giveFormBack()
{
    m_form.removeEventFilter(this);
    m_area->takeWidget();
}

bool Frame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_bar) {
        if (event->type() == QEvent::LayoutRequest)
            fit();
        // The form is only watched; its events still reach it.
        return false;
    }
    // The title bar gets other events too; only a mouse event may be read as one.
    const auto at = [event] { return static_cast<QMouseEvent*>(event)->globalPosition().toPoint(); };
    switch (event->type()) {
    // The mouse is in screen coordinates and pos() in the desk's, so this is a fixed difference,
    // not a point in the frame. Frame at 100, 50 and press at 300, 200 give 200, 150; moving the
    // mouse to 310, 205 puts the frame at 110, 55.
    case QEvent::MouseButtonPress: m_grabbedAt = at() - pos(); return true;
    case QEvent::MouseMove:
        move(at() - m_grabbedAt);
        fit();
        return true;
    case QEvent::MouseButtonDblClick:
        if (geometry() == parentWidget()->rect() && m_beforeMaximised.isValid()) {
            setGeometry(m_beforeMaximised);
        } else {
            m_beforeMaximised = geometry();
            setGeometry(parentWidget()->rect());
        }
        return true;
    default: return false;
    }
}

void Frame::resizeEvent(QResizeEvent*)
{
    m_grip->move(width() - m_grip->width() - border, height() - m_grip->height() - border);
}

} // namespace talvoro
