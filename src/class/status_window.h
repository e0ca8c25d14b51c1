#pragma once

#include <QDeadlineTimer>
#include <QFrame>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace talvoro {

/// A short text, or the progress of long work, at the foot of the desk. It takes neither focus nor clicks.
class StatusWindow : public QFrame {
public:
    explicit StatusWindow(QWidget* surface);

    /// Goes away by itself.
    void flash(const QString& text);
    /// Stays. `total` is 0 when the amount of work is not known.
    void showProgress(const QString& text, std::int64_t done, std::int64_t total);
    void endProgress();

    QString text() const;

private:
    void present(const QString& text);

    QLabel* m_text;
    QProgressBar* m_bar;
    QTimer m_hiding;
    QDeadlineTimer m_nextPainting;
};

} // namespace talvoro
