#pragma once

#include "payroll/rules/day_grid.h"
#include "payroll/rules/pay_run.h"

namespace talvoro {

/// The month that is usually paid today: the one before, within the business year.
int monthToPay(const Context& context);

/// One employee's month while it is being marked. Nothing is written before `store`.
class TimeSheet {
public:
    /// Days of a yearly allowance.
    struct Allowance {
        int usedEarlier = 0;
        int allowed = 0;

        /// "+ 3/20"
        QString text() const;
    };

    explicit TimeSheet(PayTables& tables) : m_tables(tables) {}

    /// Loads the month's time record, or prefills it from the calendar.
    void betolt(const QString& szekod, int month);

    EmployeeMonth employeeMonth() const { return {record.szkod, record.ho}; }
    const DayGrid& grid() const { return m_grid; }
    const Allowance& leave() const { return m_leave; }
    const Allowance& sickLeave() const { return m_sickLeave; }
    /// Empty for a day that the month does not have.
    Date dateOf(int day) const;
    bool isEmployedOn(int day) const;
    /// The calculation reads the saved record, so it is offered only while the days are as they were saved.
    bool mayCalculate() const { return m_mayCalculate; }

    /// Marks the day on the row, or adds an hour to a worked day.
    void mark(int row, int day);
    /// Takes the mark off, or an hour.
    void unmark(int row, int day);
    /// Lets `edit` change the days in any way. They are counted again when it answers true, or has changed a
    /// cell.
    void editDays(const std::function<bool(DayGrid&)>& edit);

    /// "Tárol": the time record, its overtime items and the standing cafeteria items. When another workstation
    /// has stored the month since it was shown, nothing is, and the month is shown as it is now.
    [[nodiscard]] bool store();

    /// Its hours and overtime may be typed over; a change of the days counts them again.
    Ledolgoz record;

private:
    /// The month's record as it is shown, or that it has none.
    void see(const std::optional<Row<Ledolgoz>>& stored);
    void countEarlierMonths();
    /// Days outside the employment take no mark by any way of typing.
    void keepGridToEmployment();
    void prefill();
    bool hasDaysLeft(int row);
    void napszamol();

    PayTables& m_tables;
    Szemely m_employee;
    SzemEv m_settings;
    DayGrid m_grid;
    /// The month's record as it was shown, or that it had none.
    SeenRows m_seen;
    Allowance m_leave;
    Allowance m_sickLeave;
    bool m_mayCalculate = true;
};

} // namespace talvoro
