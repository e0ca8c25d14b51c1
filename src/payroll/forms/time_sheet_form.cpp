/*
 * Shows one employee's time sheet for one month, and stores it or calculates the pay from it. The
 * month and the employee chosen at the top decide which record m_sheet holds, and changing either
 * loads another one. The boxes and the day grid are bound to that one record, and the buttons take
 * the employee code and month from it when they are pressed.
 */
#include "class/look.h"
#include "lib/dvk_boxes.h"
#include "payroll/forms/day_grid_box.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/employees.h"
#include "payroll/rules/time_sheet.h"
#include "payroll/rules/year_tables.h"

namespace talvoro {

namespace {

QString monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << monthName(month);
    // The combo takes its items as one comma-separated text, so the names are joined in calendar
    // order, month 1 first.
    return names.join(u',');
}

class TimeSheetForm : public a_form {
public:
    TimeSheetForm(Context& context, const Arguments& arguments) : a_form(context, "Időadatok")
    {
        // The order matters: load() reads the code from the row that findEmployee() leaves current
        // in m_employees.
        findEmployee(arguments[0].text());
        load();
        describe(m_sheet.record);

        const Action reload = [this] { load(); };
        Ledolgoz& time = m_sheet.record;
        Down{Across{a_combo(m_month, monthNames()).caption("Hónap").onChange(reload), context.cegevm,
                    dvkcombo2(*this, m_employees, "szeneve").caption("Személy").onChange(reload)},
             new DayGridBox(*this, m_sheet),
             Across{field(time.ledolg), field(time.t1), field(time.t2), field(time.t3)}, buttons()}
            .attachTo(this);
    }

private:
    // An empty code selects the first employee in code order. When nobody is found the exception
    // leaves the constructor, so the form does not open.
    void findEmployee(const QString& szekod)
    {
        m_employees.setFilter(withoutEarlierLeavers(context.year()));
        m_employees.setOrder(Szemely::by::kód);
        if (!(szekod.isEmpty() ? m_employees.first() : m_employees.seek(szekod)))
            throw Failure("Nincs ilyen személy az üzleti évben!");
        // The search needs the order by code, but the combo lists people by name. The record
        // number carries the found row across the change of order.
        const RecordNumber found = m_employees.recordNumber();
        m_employees.setOrder(Szemely::by::név);
        m_employees.goTo(found);
    }

    Item buttons()
    {
        Button& store = a_btn("&Tárol", [this] { return m_sheet.store(); }).primary();
        Button& calculate = a_btn("&Számfejt", [this] { this->calculate(); });
        Item inputs = Across{opening("&Pótlékok", "potlek"), opening("&Levonások", "blevon"),
                             opening("&Alkalmi", "alkalmi"), a_btn("&Cafetéria", [this] { openCafeteria(); })};
        Button& clock = a_btn({}, [this] { typeHours(); }).key("F6").tip("Óra adatok rögzítése (F6)");
        clock.setIcon(look::icon("clock"));
        return Across{store,   calculate.visibleWhen([this] { return m_sheet.mayCalculate(); }),
                      stretch, inputs,
                      clock,   a_btn_cancel("&Kilép")};
    }

    Button& opening(const QString& caption, const QString& form)
    {
        // The caption and the form's name are only references here, so the action keeps its own
        // copy of the name. The record is read at the press, not when the button is made.
        return a_btn(caption, [this, form] { context.run(form, {m_sheet.record.szkod, m_sheet.record.ho}); });
    }

    void openCafeteria() { context.run("cafet_szeh", {"", m_sheet.record.szkod, m_sheet.record.ho}); }

    void load() { m_sheet.betolt(m_employees.record()["szekod"].text(), m_month); }

    void typeHours()
    {
        // The dialog gets a pointer to the grid itself. Its result tells editDays() whether
        // anything was given.
        m_sheet.editDays([this](DayGrid& days) {
            return context.run("ido_ora", {m_month, time_row::worked, &days}).isGiven();
        });
    }

    void calculate()
    {
        // Taken before the run, so that the pay record opened afterwards is the one just
        // calculated. Its key is the employee code followed directly by the month.
        const EmployeeMonth of = m_sheet.employeeMonth();
        // The calculation stands once it is stored: a pay record that cannot be shown after it is no failure of
        // it.
        if (szamfejt(m_tables, of) != PayRun::Refused)
            context.afterSave([&] { context.run("ber", {"ber", of.szekod + of.ho}); });
    }

    // Members are initialised in the order of declaration: m_employees and m_sheet are built from
    // m_tables, so it has to stay first.
    PayTables m_tables{context};
    Table m_employees = m_tables.szemely;
    TimeSheet m_sheet{m_tables};
    int m_month = monthToPay(context);
};

} // namespace

void addTimeSheetForm(Catalogue& catalogue)
{
    addForm<TimeSheetForm>(catalogue, "ido");
}

} // namespace talvoro
