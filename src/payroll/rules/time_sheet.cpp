/*
 * Keeps one employee's hours for one month: `betolt` loads the stored record or prefills a new
 * one, the marking methods change the grid, and `store` writes it back. `betolt` has to come
 * first, as the others use the employee, the settings and the month it sets. `m_grid` is the
 * working copy, from which the hours text and day counts in `record` are renewed on saving. Each
 * edit ends in `napszamol`, which renews the totals and clears `m_mayCalculate` until a save
 * succeeds. `m_seen` remembers the loaded row, so that a save notices another workstation's
 * change.
 */
#include "payroll/rules/time_sheet.h"

#include "payroll/rules/overtime.h"

namespace talvoro {

namespace {

// Paid holidays and newly marked days get these hours whatever the weekly hours are; prefilled
// working days get them only when no weekly hours are set.
constexpr int fullDay = 8;
constexpr int longestDay = 24;

// Grid row r has its count field at r - 1, so the order here must follow the numbers of
// `time_row`.
constexpr int Ledolgoz::*dayCounts[time_row::count] = {
    &Ledolgoz::n1, &Ledolgoz::n2, &Ledolgoz::n3, &Ledolgoz::n4,  &Ledolgoz::n5,  &Ledolgoz::n6,
    &Ledolgoz::n7, &Ledolgoz::n8, &Ledolgoz::n9, &Ledolgoz::n10, &Ledolgoz::n11, &Ledolgoz::n12};

/// The statutory 15 days, in proportion in the year of entry.
int sickLeaveDue(Date entered, int year)
{
    constexpr int days = 15;
    // The day of entry counts, hence the + 1. Entry on 1 July 2023 leaves 184 days, and 15 * 184 /
    // 365 = 7.56 gives 8 days.
    return entered.year() == year
               ? roundToWhole(Fraction(days * (Date(year, 12, 31) - entered + 1), 365)).toInt()
               : days;
}

bool hasOvertime(const Ledolgoz& record)
{
    return std::ranges::any_of(overtimeKinds,
                               [&](const OvertimeKind& kind) { return record.*kind.hours != 0; });
}

void replaceOvertimeItems(Change& change, const TableOf<Berpot>& berpot, const Ledolgoz& record)
{
    // The month's old overtime items go first, so a second save does not double them. Items with
    // other codes stay.
    for (const Row<Berpot>& item : berpot.rows(Berpot::by::kód, {record.szkod, record.ho}))
        if (isOvertimeCode(item->jogkod))
            change.remove(item);
    for (const auto& [hours, jogkod] : overtimeKinds)
        if (record.*hours != 0)
            change.add(berpot,
                       {.szekod = record.szkod, .ho = record.ho, .jogkod = jogkod, .ertek = record.*hours});
}

void addStandingBenefits(Change& change, const PayTables& tables, const EmployeeMonth& of)
{
    // Adds only what the month does not have yet, so an amount already entered for the month is
    // not overwritten by the standing one.
    for (const Row<CafetSzem>& standing : tables.cafet_szem.rows(CafetSzem::by::kód, of.szekod))
        addIfMissing(
            change, tables.cafet_szeh, {of.szekod, of.ho, standing->cafet_kod},
            {.szekod = of.szekod, .ho = of.ho, .cafet_kod = standing->cafet_kod, .osszeg = standing->osszeg});
}

} // namespace

// In May this is 4. In January it is 1 if the open year is the current one, and 12 if another year
// is still open.
int monthToPay(const Context& context)
{
    const Date today = context.today();
    if (today.month() > 1)
        return today.month() - 1;
    return today.year() == context.year() ? 1 : 12;
}

QString TimeSheet::Allowance::text() const
{
    // Numbers are padded to two places, so 3 of 20 reads `+ 3/20`.
    return QString("+%1/%2").arg(usedEarlier, 2).arg(allowed, 2);
}

// Loading.

void TimeSheet::betolt(const QString& szekod, int month)
{
    m_employee = m_tables.szemely.findOrBlank(szekod);
    m_settings = m_tables.szem_ev.findOrBlank(szekod);
    record = {.szkod = szekod, .ho = zeroPadded(month, 2)};
    m_grid = DayGrid(DayGrid::daysIn(m_tables.context.year(), month));
    // Reads the employee, the settings and the month in `record`, so it must follow them.
    countEarlierMonths();

    const std::optional<Row<Ledolgoz>> stored = m_tables.ledolgoz.find(employeeMonth().key());
    see(stored);
    if (stored) {
        record = **stored;
        // The month's length is still taken from the old grid, as the argument is evaluated before
        // the assignment.
        m_grid = DayGrid(record.orak, m_grid.daysInMonth());
        m_mayCalculate = true;
    }
    // Also done for a stored record, whose hours may lie outside the dates of entry and leaving as
    // they are now.
    keepGridToEmployment();
    if (stored)
        return;
    // With a `bevall` of 60 a new month starts with an empty grid.
    if (const bool isCasual = m_tables.berjogv.findOrBlank(m_settings.fogl_visz).bevall == "60"; !isCasual)
        prefill();
}

void TimeSheet::keepGridToEmployment()
{
    int first = 1;
    while (first <= m_grid.daysInMonth() && !isEmployedOn(first))
        ++first;
    int last = m_grid.daysInMonth();
    while (last >= first && !isEmployedOn(last))
        --last;
    // Entry on the 10th and leaving on the 20th keep days 10 to 20. If nobody was employed on any
    // day of a 31-day month, the call is `keepTo(32, 31)`, an empty range.
    m_grid.keepTo(first, last);
}

void TimeSheet::countEarlierMonths()
{
    // Assigning the whole allowance also drops the days counted for the person loaded before.
    m_leave = {.allowed = m_settings.szabi + m_settings.potszabi + m_settings.eloszabi};
    m_sickLeave = {.allowed = sickLeaveDue(m_employee.belepett, m_tables.context.year())};
    for (const Row<Ledolgoz>& earlier : m_tables.ledolgoz.rows(Ledolgoz::by::kód, record.szkod)) {
        // Relies on the index giving a person's months in ascending order. Two-digit months
        // compare rightly as texts.
        if (earlier->ho >= record.ho)
            break;
        const DayGrid days(earlier->orak, DayGrid::daysIn(m_tables.context.year(), earlier->ho.toInt()));
        m_leave.usedEarlier += days.markedDays(time_row::leave);
        m_sickLeave.usedEarlier += days.markedDays(time_row::sickLeave);
    }
}

void TimeSheet::prefill()
{
    m_tables.context.status("Új napi adatok!!");
    const Ev calendar = calendarMonth(m_tables.ev, employeeMonth().month());
    // A week of 40 hours gives 8 a day, and 36 gives 7.2, rounded to 7.
    const Money dailyHours =
        m_settings.heti_ora == 0 ? fullDay : roundToWhole(Fraction(m_settings.heti_ora, 5));
    // Runs over the full grid in every month: a day that the month lacks has an empty date, so it
    // counts as not employed and stays blank.
    for (int day = 1; day <= DayGrid::days; ++day) {
        const DayKind kind = isEmployedOn(day) ? kindOfDay(calendar, day) : DayKind::Rest;
        if (kind == DayKind::Working)
            m_grid.set(time_row::worked, day, DayGrid::cellOf(dailyHours));
        else if (kind == DayKind::PaidHoliday)
            m_grid.set(time_row::paidHoliday, day, DayGrid::cellOf(fullDay));
    }
    record.ledolg = m_grid.hoursWorked();
    // The prefilled days are not stored yet, so they must be saved before pay is calculated from
    // them.
    m_mayCalculate = false;
}

Date TimeSheet::dateOf(int day) const
{
    return {m_tables.context.year(), employeeMonth().month(), day};
}

bool TimeSheet::isEmployedOn(int day) const
{
    const Date date = dateOf(day);
    // The days of entry and leaving both count, and an empty leaving date means still employed.
    return !date.isEmpty() && date >= m_employee.belepett
           && (m_employee.kilepett.isEmpty() || date <= m_employee.kilepett);
}

// Marking.

bool TimeSheet::hasDaysLeft(int row)
{
    Context& context = m_tables.context;
    const int marked = m_grid.markedDays(row);
    if (row == time_row::sickLeave
        && m_sickLeave.usedEarlier + marked >= effectiveParameters(m_tables.evpar, record.ho).maxbeteg)
        return context.refuse("Betegszabadság maximálisan kihasználva!");
    // With 18 days used earlier, 2 marked and 20 allowed, the next mark is refused.
    if (row == time_row::leave && m_leave.usedEarlier + marked >= m_leave.allowed)
        return context.refuse("Szabadság maximálisan kihasználva!");
    return true;
}

void TimeSheet::mark(int row, int day)
{
    if (!isEmployedOn(day) || !hasDaysLeft(row))
        return;
    // A worked day that has hours gains one with each mark, up to 24. An empty one, and a day in
    // any other row, is set to 8.
    const int hours = row == time_row::worked ? m_grid.at(row, day).hours() : 0;
    m_grid.set(row, day,
               hours > 0 ? DayGrid::cellOf(hours < longestDay ? hours + 1 : hours)
                         : DayGrid::Cell{QString::number(fullDay), fullDay});
    napszamol();
}

void TimeSheet::unmark(int row, int day)
{
    if (!isEmployedOn(day))
        return;
    // A worked day loses one hour at a time, while the other rows are cleared at once.
    m_grid.set(row, day, DayGrid::cellOf(row == time_row::worked ? m_grid.at(row, day).hours() - 1 : 0));
    napszamol();
}

void TimeSheet::editDays(const std::function<bool(DayGrid&)>& edit)
{
    const QString before = m_grid.orak();
    // The comparison catches an edit that changed the grid but returned false.
    if (edit(m_grid) || m_grid.orak() != before)
        napszamol();
}

void TimeSheet::napszamol()
{
    record.ledolg = m_grid.hoursWorked();
    record.t1 = record.t3 = 0;
    record.t2 = m_settings.bertip == "I" ? 0 : m_grid.overtime();
    m_mayCalculate = false;
}

// Saving.

bool TimeSheet::store()
{
    record.orak = m_grid.orak();
    for (int row = 1; row <= time_row::count; ++row)
        record.*dayCounts[row - 1] = m_grid.markedDays(row);

    const bool stored = m_tables.context.transact([this](Change& change) {
        // Comes before any writing, so that a row changed since loading is noticed while nothing
        // has been overwritten.
        m_seen.lock(change, recordStoredMeanwhile);
        // The earlier row is kept in hand because overtime that it had and `record` no longer has
        // must lose its items too.
        const Row<Ledolgoz> before = lockOrAdd(change, m_tables.ledolgoz, employeeMonth().key(), record);
        change.update(before, [this](Ledolgoz& row) { row = record; });
        // Overtime that was entered only among the allowances is not the time sheet's to remove.
        if (hasOvertime(record) || hasOvertime(*before))
            replaceOvertimeItems(change, m_tables.berpot, record);
        addStandingBenefits(change, m_tables, employeeMonth());
    });
    // A failed save leaves the flag as it was.
    m_mayCalculate |= stored;
    // The row is looked up again, so the next save compares with what this one wrote. If another
    // workstation's change stopped the save, the month is loaded anew and the unsaved marks are
    // lost.
    if (stored)
        m_tables.context.afterSave([this] { see(m_tables.ledolgoz.find(employeeMonth().key())); });
    else if (m_seen.standing() != SeenRows::Standing::AsSeen)
        betolt(record.szkod, record.ho.toInt());
    return stored;
}

void TimeSheet::see(const std::optional<Row<Ledolgoz>>& stored)
{
    // Another workstation may also have begun the month's record meanwhile.
    m_seen = SeenRows(m_tables.ledolgoz, stored ? std::vector{*stored} : std::vector<Row<Ledolgoz>>(),
                      [table = m_tables.ledolgoz, key = employeeMonth().key()] {
                          // Table and key are captured by value, so the query goes on asking for
                          // the month that was loaded.
                          return table.select(Order::numbered(1), key);
                      });
}

} // namespace talvoro
