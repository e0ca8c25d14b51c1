/*
 * Shows one line of text, with or without a bar, centred near the foot of its parent widget.
 * Flashed text and progress share the same label, bar and hide timer, so the latest call decides
 * what is seen and for how long. Both go through one routine that sizes, places and paints the
 * window.
 */
#include "class/status_window.h"

#include "class/look.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace talvoro {

using namespace std::chrono_literals;

StatusWindow::StatusWindow(QWidget* surface) : QFrame(surface), m_text(new QLabel), m_bar(new QProgressBar)
{
    setObjectName("status");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QString("#status { background: %1; border-radius: 6px } QLabel { color: white }"
                          "QProgressBar { background: %2; border: 0 } QProgressBar::chunk { background: %3 }")
                      .arg(look::text.name(), look::mutedText.name(), look::accent.lighter(160).name()));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setMinimumWidth(300);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);

    m_hiding.setSingleShot(true);
    m_hiding.callOnTimeout(this, &QWidget::hide);
    hide();
}

void StatusWindow::flash(const QString& text)
{
    m_hiding.start(2500ms);
    m_bar->hide();
    present(text);
}

void StatusWindow::showProgress(const QString& text, std::int64_t done, std::int64_t total)
{
    // A timer left by an earlier flash or endProgress would otherwise hide the window during the
    // work.
    m_hiding.stop();
    m_bar->setVisible(total > 0);
    // Scaled to the bar's 1000 steps: 50 of 200 gives 250, and a count beyond the total stays at
    // 1000.
    if (total > 0)
        m_bar->setValue(static_cast<int>(std::min(done, total) * m_bar->maximum() / total));
    present(text);
}

void StatusWindow::endProgress()
{
    // Only once the program is idle again: the work that this was a part of may be going on.
    if (!m_hiding.isActive())
        m_hiding.start(0ms);
}

QString StatusWindow::text() const
{
    return m_text->text();
}

void StatusWindow::present(const QString& text)
{
    constexpr int distanceFromFoot = 14;
    // The surface must not be null, for the window is placed within it.
    const QRect room = parentWidget()->rect();
    m_text->setText(text);
    layout()->activate();
    resize(sizeHint().boundedTo(room.size()));
    move(room.center().x() - width() / 2, room.bottom() - height() - distanceFromFoot);
    raise();
    show();
    // Long work may not return to the event loop, so events are handled here, at most about every
    // 50 ms; keys and clicks wait, but timers can fire.
    if (m_nextPainting.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_nextPainting.setRemainingTime(50ms);
    }
}

} // namespace talvoro
