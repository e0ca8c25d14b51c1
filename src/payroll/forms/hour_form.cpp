#include "class/a_form.h"
#include "class/dialogs.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/day_grid.h"

#include <QGridLayout>

namespace talvoro {

namespace {

/// The hours of one time row, typed into a calendar. It is modal because it edits the time sheet's own days.
class HourForm : public a_form {
public:
    HourForm(Context& context, int month, int row, DayGrid& days)
        : a_form(context, "Óra adatok rögzítése"), m_row(row), m_days(days)
    {
        setModal();
        sizeToContent();
        for (int day = 1; day <= DayGrid::days; ++day) {
            if (cell(day).value == 0)
                setHours(day, cell(day).hours());
            // Hours typed into the full table are rounded as those typed here.
            roundHours(day);
        }
        Down{calendarFrom({context.year(), month, 1}),
             Across{stretch, a_btn_ok([this] { writeDays(); }).key("PgDown"), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    const DayGrid::Cell& cell(int day) const { return m_days.at(m_row, day); }
    void setHours(int day, Money hours) { m_days.set(m_row, day, {cell(day).text, hours}); }

    QWidget* calendarFrom(Date first)
    {
        auto* calendar = new QWidget;
        auto* grid = new QGridLayout(calendar);
        grid->setVerticalSpacing(2);
        for (int column = 0;
             const char* weekday : {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"})
            grid->addWidget(&heading(weekday), 0, column++, Qt::AlignRight);
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const auto [week, column] = std::div(first.dayOfWeek() + day - 2, 7);
            Box& box = hourBox(day);
            grid->addWidget(box.label(), 2 * week + 1, column, Qt::AlignRight);
            grid->addWidget(&box, 2 * week + 2, column, Qt::AlignRight);
        }
        return calendar;
    }

    Box& hourBox(int day)
    {
        const Binding hours{[this, day] { return Value(cell(day).value); },
                            [this, day](const Value& typed) { setHours(day, typed.number()); },
                            plainField<Money>()};
        return a_textbox(hours)
            .range(0, 99.99_m)
            .mask("99.99")
            .caption(QString::number(day))
            .enabledWhen([this, day] { return m_days.isOpen(day); })
            .onLeave([this, day] { roundHours(day); });
    }

    /// The time record holds whole hours, so the box shows the hours that will be stored, and says so.
    void roundHours(int day)
    {
        const Money typed = cell(day).value;
        const Money whole = DayGrid::storedHours(typed);
        if (whole == typed)
            return;
        setHours(day, whole);
        context.status(QString("%1. nap: %2 óra helyett %3, a napi óra egész órára kerekítve.")
                           .arg(day)
                           .arg(typed.grouped(2).replace(u'.', u','), whole.text()));
    }

    void writeDays()
    {
        for (int day = 1; day <= DayGrid::days; ++day)
            m_days.set(m_row, day, DayGrid::cellOf(cell(day).value));
        accept();
    }

    int m_row;
    DayGrid& m_days;
};

/// The row's name, and the cell and the hours of each day that the month has.
Columns columnsOf(const DayGrid& days)
{
    Columns columns{"c0"};
    for (int day = 1; day <= days.daysInMonth(); ++day)
        columns.insert(columns.end(), {u'c' + QString::number(day), u'n' + QString::number(day)});
    return columns;
}

/// Takes the month, the time row and the `DayGrid*` to edit.
Argument ido_ora(Context& context, const Arguments& arguments)
{
    const int month = std::clamp(arguments[0].integer(6), 1, 12);
    const int row = std::clamp(arguments[1].integer(time_row::worked), 1, time_row::count);
    DayGrid blank(DayGrid::daysIn(context.year(), month));
    DayGrid* const* given = arguments[2].get<DayGrid*>();
    DayGrid& days = given ? **given : blank;

    const Table table = days.toTable();
    browse(context, table, "Időadatok", Editing::Editable, columnsOf(days));
    if (const std::vector<int> refused = days.takeChanges(table); !refused.empty()) {
        QStringList named;
        for (const int day : refused)
            named << QString::number(day) + ".";
        context.status("A munkaviszonyon kívüli nap nem jelölhető, nem vettem fel: " + named.join(", "));
    }
    return openForm("ido_ora", std::make_unique<HourForm>(context, month, row, days));
}

} // namespace

void addHourForm(Catalogue& catalogue)
{
    catalogue.add("ido_ora", ido_ora);
}

} // namespace talvoro
