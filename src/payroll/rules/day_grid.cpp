/*
 * Holds a month's time sheet as a grid of rows by day slots and converts it between the packed
 * text of a time record and an editable table. Marks from the packed text and from an edited table
 * both go in through `set`, which keeps a day to one marked row and leaves closed days alone. The
 * totals are reckoned from the cells' texts, so they count whole hours, not the exact values
 * beside them. A stored record must be loaded before `keepTo` narrows the open days, or its marks
 * outside them would be dropped.
 */
#include "payroll/rules/day_grid.h"

#include "platform/value/text.h"

namespace talvoro {

namespace {

constexpr int charactersOfDay = 3;
// Subtracting this from a letter gives the row number: "A" is 1 and "L" is 12. A blank slot comes
// out negative and so marks nothing.
constexpr char16_t beforeFirstLetter = u'A' - 1;

QString textField(int day)
{
    return u'c' + QString::number(day);
}

QString valueField(int day)
{
    return u'n' + QString::number(day);
}

} // namespace

QString time_row::caption(int row)
{
    constexpr const char* captions[count] = {"Ledolgozott",
                                             "Fizetett ünnep",
                                             "Fizetett szabadság",
                                             "Tanul. szabadság",
                                             "Rendk. szabadság",
                                             "Igazolt fizetett",
                                             "Fiz.nélk. szabadság",
                                             "Igazolt nem fizetett",
                                             "Igazolás nélküli",
                                             "Beteg szabadság",
                                             "Táppénz",
                                             "GYED, GYES"};
    return captions[row - 1];
}

int DayGrid::Cell::hours() const
{
    return leadingNumber(text).toInt();
}

// The text is rounded while the value stays exact: 7.5 hours give the text " 8" and the value 7.5.
DayGrid::Cell DayGrid::cellOf(Money hours)
{
    if (hours <= 0)
        return {};
    return {rightAligned(storedHours(hours).text(), 2), hours};
}

Money DayGrid::storedHours(Money hours)
{
    return std::min(roundToWhole(hours), 99_m);
}

int DayGrid::daysIn(int year, int month)
{
    const int inMonth = Date(year, month, 1).daysInMonth();
    return inMonth == 0 ? days : inMonth;
}

DayGrid::DayGrid(int daysInMonth) : m_daysInMonth(std::clamp(daysInMonth, 0, days)) {}

// The text is padded to all 31 slots first, because `orak` cuts its trailing blanks and `group[0]`
// needs a character to read. Slots past the month's end are refused by `set`.
DayGrid::DayGrid(const QString& orak, int daysInMonth) : DayGrid(daysInMonth)
{
    const QString groups = padded(orak, days * charactersOfDay);
    for (int day = 1; day <= days; ++day) {
        const QString group = groups.mid((day - 1) * charactersOfDay, charactersOfDay);
        if (const int row = group[0].unicode() - beforeFirstLetter; row >= 1 && row <= time_row::count)
            set(row, day, {trimmedRight(group.mid(1))});
    }
}

// A day takes the three characters from (day - 1) * 3: " 8" on row 3 of day 2 is written as "C 8"
// from position 3.
QString DayGrid::orak() const
{
    QString groups(days * charactersOfDay, u' ');
    for (int row = 1; row <= time_row::count; ++row)
        for (int day = 1; day <= days; ++day)
            if (const Cell& cell = at(row, day); cell.isMarked())
                groups.replace((day - 1) * charactersOfDay, charactersOfDay,
                               QChar(beforeFirstLetter + row) + padded(cell.text, 2));
    return trimmedRight(groups);
}

int DayGrid::rowOn(int day) const
{
    for (int row = 1; row <= time_row::count; ++row)
        if (at(row, day).isMarked())
            return row;
    return 0;
}

void DayGrid::keepTo(int first, int last)
{
    m_firstOpen = first;
    m_lastOpen = last;
}

void DayGrid::set(int row, int day, const Cell& cell)
{
    if (!isOpen(day))
        return;
    // Only a marked cell clears the other rows; emptying a cell leaves a mark on another row in
    // place.
    for (int other = 1; other <= time_row::count && cell.isMarked(); ++other)
        if (other != row)
            m_cells[other - 1][day - 1] = {};
    m_cells[row - 1][day - 1] = cell;
}

int DayGrid::markedDays(int row) const
{
    return int(std::ranges::count_if(m_cells[row - 1], [row](const Cell& cell) {
        return row == time_row::worked ? cell.hours() > 0 : cell.isMarked();
    }));
}

int DayGrid::hoursWorked() const
{
    int hours = 0;
    for (const Cell& cell : m_cells[time_row::worked - 1])
        hours += cell.hours();
    return hours;
}

int DayGrid::overtime() const
{
    int hours = 0;
    // Clamping to 8 to 12 before taking off 8 gives 0 for 6 hours, 2 for 10 and 4 for 14.
    for (const Cell& cell : m_cells[time_row::worked - 1])
        hours += std::clamp(cell.hours(), 8, 12) - 8;
    return hours;
}

Scratch<Ido> DayGrid::toTable() const
{
    Scratch<Ido> table;
    for (int row = 1; row <= time_row::count; ++row) {
        Record record = toRecord(Ido{.c0 = time_row::caption(row)});
        for (int day = 1; day <= days; ++day) {
            record.set(textField(day), at(row, day).text);
            record.set(valueField(day), at(row, day).value);
        }
        table.Table::append(record);
    }
    return table;
}

std::vector<int> DayGrid::takeChanges(const Table& edited)
{
    // Edits are compared with the grid as it was, since `set` clears other rows on the way. If row
    // 1 is newly marked on a day that row 3 held, row 3's unchanged cell would otherwise look like
    // an edit and take the day back.
    const DayGrid before = *this;
    std::vector<int> refused;
    for (int row = 1; row <= time_row::count; ++row) {
        const Record record = edited.recordAt(row).value_or(Record(edited.layout()));
        for (int day = 1; day <= m_daysInMonth; ++day) {
            Cell cell{record[textField(day)].text(), record[valueField(day)].number()};
            const Cell& was = before.at(row, day);
            // Hours that were typed over make the exact value beside them stale.
            if (cell.text != was.text && cell.value == was.value)
                cell.value = 0;
            if (cell == was)
                continue;
            // When two rows of one day were both newly marked, the later row wins. A closed day is
            // reported once, however many of its cells were changed.
            if (isOpen(day))
                set(row, day, cell);
            else if (std::ranges::find(refused, day) == refused.end())
                refused.push_back(day);
        }
    }
    std::ranges::sort(refused);
    return refused;
}

} // namespace talvoro
