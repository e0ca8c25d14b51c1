#pragma once

#include "class/look.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

namespace talvoro {

/// A master's name beside its code. It never changes the layout: a name that is too long ends in an ellipsis,
/// and the mouse resting on it shows it whole.
class NameLabel : public QLabel {
public:
    NameLabel() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }

    /// Room for the name as it is, where the window has it to give, up to a long account's name.
    QSize sizeHint() const override
    {
        const int needed = fontMetrics().horizontalAdvance(text()) + 4 + 1;
        return {std::max(look::widthOf(*this, 26), std::min(needed, look::widthOf(*this, 40))),
                look::boxHeight};
    }
    QSize minimumSizeHint() const override { return {look::widthOf(*this, 8), look::boxHeight}; }

    bool isCutShort() const { return shownText() != text(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QLabel::event(event);
        if (isCutShort())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(look::mutedText);
        painter.drawText(room(), Qt::AlignVCenter, shownText());
    }

private:
    QRect room() const { return rect().adjusted(4, 0, 0, 0); }
    QString shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, room().width()); }
};

} // namespace talvoro
