#pragma once

#include "class/look.h"

#include <QLabel>
#include <QPainter>

namespace talvoro {

/// A master's name beside its code. It never changes the layout: a name that is too long ends in an ellipsis.
class NameLabel : public QLabel {
public:
    NameLabel() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }

    QSize sizeHint() const override { return {look::widthOf(*this, 26), look::boxHeight}; }
    QSize minimumSizeHint() const override { return {look::widthOf(*this, 8), look::boxHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect room = rect().adjusted(4, 0, 0, 0);
        QPainter painter(this);
        painter.setPen(look::mutedText);
        painter.drawText(room, Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

} // namespace talvoro
