/*
 * Draws a month of the time sheet as a grid of fixed cells and lets the keyboard and the mouse
 * mark days in it. The box keeps only its cursor, m_row and m_day; marks and hours are read from
 * the TimeSheet at each painting and changed through its mark and unmark. Cursor moves go through
 * moveTo, which keeps them inside the month. cellRect turns a row and a day into pixels, and
 * mousePressEvent does the reverse, so the two must change together.
 */
#include "payroll/forms/day_grid_box.h"

#include "class/a_form.h"
#include "class/look.h"
#include "payroll/rules/time_sheet.h"

#include <QPainter>

namespace talvoro {

namespace {

constexpr int captionWidth = 124;
constexpr int dayWidth = 18;
constexpr int countWidth = 22;
constexpr int allowanceWidth = 48;
constexpr int rowHeight = 22;
constexpr int daysEnd = captionWidth + DayGrid::days * dayWidth;
constexpr QColor weekendTint{0xfb, 0xec, 0xec};

/// Row 0 holds the day numbers.
QRect cellRect(int row, int day)
{
    // Days count from 1: row 2, day 3 starts at x = 124 + 2 * 18 = 160 and y = 2 * 22 = 44.
    return {captionWidth + (day - 1) * dayWidth, row * rowHeight, dayWidth, rowHeight};
}

/// The grid edits the sheet itself, so no value passes through its binding.
Binding placeholder()
{
    Binding binding{[] { return Value(); }, [](const Value&) {}, plainField<QString>()};
    binding.field.name = "orak";
    return binding;
}

} // namespace

DayGridBox::DayGridBox(a_form& form, TimeSheet& sheet) : Box(form, placeholder()), m_sheet(sheet)
{
    useOwnCaption();
    // One row more than the time rows, for the day numbers, and one pixel more, because drawRect
    // puts the bottom line just below the cell.
    setFixedSize(daysEnd + countWidth + allowanceWidth, (time_row::count + 1) * rowHeight + 1);
    setFocusPolicy(Qt::StrongFocus);
    // With this policy Qt delivers the right button to mousePressEvent, which uses it to take a
    // mark back.
    setContextMenuPolicy(Qt::PreventContextMenu);

    // The moves may point past the edge, as End does in a short month; moveTo brings them back.
    onKey("Left", [this] { moveTo(m_row, m_day - 1); });
    onKey("Right", [this] { moveTo(m_row, m_day + 1); });
    onKey("Up", [this] { moveTo(m_row - 1, m_day); });
    onKey("Down", [this] { moveTo(m_row + 1, m_day); });
    onKey("Home", [this] { moveTo(m_row, 1); });
    onKey("End", [this] { moveTo(m_row, DayGrid::days); });
    onKey("Space", [this] { m_sheet.mark(m_row, m_day); });
    onKey("Del", [this] { m_sheet.unmark(m_row, m_day); });
}

void DayGridBox::moveTo(int row, int day)
{
    // Left on day 1 asks for day 0 and stays on 1; day 31 in a month of 30 days becomes 30.
    m_row = std::clamp(row, 1, time_row::count);
    m_day = std::clamp(day, 1, m_sheet.dateOf(1).daysInMonth());
}

void DayGridBox::showValue(const Value&, bool)
{
    // The value is ignored, as the binding carries none. The cursor is limited again because the
    // sheet may now show a shorter month.
    moveTo(m_row, m_day);
    update();
}

void DayGridBox::mousePressEvent(QMouseEvent* event)
{
    const int row = event->pos().y() / rowHeight;
    // x = 160 gives (160 - 124) / 18 + 1 = 3. The captions need their own case: integer division
    // rounds towards zero, so x = 120 would otherwise count as day 1.
    const int day = event->pos().x() < captionWidth ? 0 : (event->pos().x() - captionWidth) / dayWidth + 1;
    // finishTyping() stands last, so it is called only for a click that hits a usable cell.
    if (row < 1 || row > time_row::count || !m_sheet.isEmployedOn(day) || !form().finishTyping())
        return;
    form().perform([&, button = event->button()] {
        moveTo(row, day);
        if (button == Qt::LeftButton)
            m_sheet.mark(row, day);
        else if (button == Qt::RightButton)
            m_sheet.unmark(row, day);
    });
}

QString DayGridBox::textOf(int row, int day) const
{
    const DayGrid::Cell& cell = m_sheet.grid().at(row, day);
    // The worked row shows hours and leaves zero blank; the other rows show only whether the day
    // is marked. paintCell takes an empty text as a sign to leave out the tint.
    if (row == time_row::worked)
        return cell.hours() == 0 ? QString() : QString::number(cell.hours());
    return cell.isMarked() ? "X" : "";
}

void DayGridBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDayNumbers(painter);
    for (int row = 1; row <= time_row::count; ++row) {
        paintMargins(painter, row);
        for (int day = 1; day <= DayGrid::days; ++day)
            if (m_sheet.isEmployedOn(day))
                paintCell(painter, row, day);
    }
    // The frame is drawn after all the cells, as a neighbouring cell would paint over it.
    if (hasFocus()) {
        painter.setPen(QPen(look::accent, 2));
        painter.drawRect(cellRect(m_row, m_day).adjusted(1, 1, 0, 0));
    }
}

void DayGridBox::paintDayNumbers(QPainter& painter) const
{
    // Ends at the first empty date, which dateOf must give after the month's last day.
    for (int day = 1; !m_sheet.dateOf(day).isEmpty(); ++day) {
        painter.setPen(m_sheet.dateOf(day).isWeekend() ? look::alert : look::accent);
        painter.drawText(cellRect(0, day), Qt::AlignCenter, QString::number(day));
    }
}

void DayGridBox::paintMargins(QPainter& painter, int row) const
{
    const int top = row * rowHeight;
    painter.setPen(hasFocus() && row == m_row ? look::accent : look::text);
    painter.drawText(QRect(0, top, captionWidth, rowHeight), Qt::AlignVCenter, time_row::caption(row));
    painter.drawText(QRect(daysEnd, top, countWidth - 4, rowHeight), Qt::AlignVCenter | Qt::AlignRight,
                     QString::number(m_sheet.grid().markedDays(row)));
    if (row == time_row::leave || row == time_row::sickLeave) {
        painter.setPen(look::mutedText);
        painter.drawText(QRect(daysEnd + countWidth, top, allowanceWidth, rowHeight), Qt::AlignVCenter,
                         (row == time_row::leave ? m_sheet.leave() : m_sheet.sickLeave()).text());
    }
}

void DayGridBox::paintCell(QPainter& painter, int row, int day) const
{
    const QRect cell = cellRect(row, day);
    const QString text = textOf(row, day);
    const bool isWeekend = m_sheet.dateOf(day).isWeekend();
    // A mark's tint goes before the weekend's, so a marked Sunday is told apart only by the colour
    // of its text.
    painter.fillRect(cell, !text.isEmpty() ? look::accentTint : isWeekend ? weekendTint : QColor(Qt::white));
    painter.setPen(look::line);
    painter.drawRect(cell);
    painter.setPen(isWeekend ? look::alert : look::text);
    painter.drawText(cell, Qt::AlignCenter, text);
}

} // namespace talvoro
