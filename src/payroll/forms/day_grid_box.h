#pragma once

#include "class/box.h"

namespace talvoro {

class TimeSheet;

/// The time rows by the days of the month. The left button or the space bar marks a day, the right button or
/// Delete takes the mark back.
class DayGridBox : public Box {
public:
    DayGridBox(a_form& form, TimeSheet& sheet);

    /// Of the cell under the cursor.
    QString shownText() const override { return textOf(m_row, m_day); }

protected:
    void showValue(const Value&, bool) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void moveTo(int row, int day);
    QString textOf(int row, int day) const;
    void paintDayNumbers(QPainter& painter) const;
    void paintMargins(QPainter& painter, int row) const;
    void paintCell(QPainter& painter, int row, int day) const;

    TimeSheet& m_sheet;
    int m_row = 1;
    int m_day = 1;
};

} // namespace talvoro
