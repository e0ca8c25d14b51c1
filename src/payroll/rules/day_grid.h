#pragma once

#include "rows/ido.h"

#include <array>

namespace talvoro {

/// The rows of the time sheet are numbered from 1; these have rules of their own.
namespace time_row {
inline constexpr int worked = 1;
inline constexpr int paidHoliday = 2;
inline constexpr int leave = 3;
inline constexpr int sickLeave = 10;
inline constexpr int count = 12;

QString caption(int row);
} // namespace time_row

/// What an employee did on each day of a month. A day is marked on one row at most, and a day that the month
/// lacks on none.
class DayGrid {
public:
    /// The day slots of a time record, whatever the month.
    static constexpr int days = 31;

    /// Of the month of the year; every slot for a month that is none, such as the opening month "00".
    static int daysIn(int year, int month);

    struct Cell {
        QString text; ///< whole hours in two characters; empty on a day that is not marked
        Money value;  ///< the hours with their decimals, as far as they are known

        bool isMarked() const { return !text.isEmpty(); }
        int hours() const;
        bool operator==(const Cell&) const = default;
    };

    /// A cell of whole hours, right-aligned; none for 0. More than 99 do not fit.
    static Cell cellOf(Money hours);
    /// The hours that a cell stores of those given: whole hours, halves up, at most 99.
    static Money storedHours(Money hours);

    explicit DayGrid(int daysInMonth = days);
    /// `orak` has three characters a day: the row's letter from "A", and the cell. The slots of the days that
    /// the month lacks are not read.
    DayGrid(const QString& orak, int daysInMonth);
    QString orak() const;
    int daysInMonth() const { return m_daysInMonth; }
    /// Keeps the marks of the days from `first` to `last`, those of the employment, and takes no new one on
    /// another day. What was marked there before stays.
    void keepTo(int first, int last);
    /// The day is in the month, and a mark may be set or taken on it.
    bool isOpen(int day) const { return day >= m_firstOpen && day <= m_lastOpen && day <= m_daysInMonth; }
    /// The row that marks the day; 0 for none.
    int rowOn(int day) const;

    const Cell& at(int row, int day) const { return m_cells[row - 1][day - 1]; }
    /// Marking a day takes its mark from the other rows. A day that is not open stays as it was.
    void set(int row, int day, const Cell& cell);

    /// On the first row only the days with hours count.
    int markedDays(int row) const;
    int hoursWorked() const;
    /// The hours between the eighth and the twelfth of each day.
    int overtime() const;

    Scratch<Ido> toTable() const;
    /// Takes over the cells that have been changed in such a table; answers the days that are not open and
    /// whose cells were changed all the same, which are not taken.
    std::vector<int> takeChanges(const Table& edited);

private:
    std::array<std::array<Cell, days>, time_row::count> m_cells;
    int m_daysInMonth = days;
    int m_firstOpen = 1;
    int m_lastOpen = days;
};

} // namespace talvoro
