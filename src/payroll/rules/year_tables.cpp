/*
 * Builds the name of a year's table from a stem and the year, opens it, and picks parameter sets,
 * months and day codes out of it. The lookups take a table or month already loaded and open
 * nothing themselves. When nothing matches they answer with a default row, a rest day or blank
 * text instead of failing.
 */
#include "payroll/rules/year_tables.h"

#include "platform/value/text.h"

namespace talvoro {

QString yearlyName(const QString& stem, int year)
{
    // Only the last two digits count: 2005 gives "05", and 1926 would share the name of 2026.
    return stem + zeroPadded(year % 100, 2);
}

TableOf<Evpar> openYearParameters(Context& context, int year)
{
    return nuse<Evpar>(context, yearlyName("evpar", year));
}

TableOf<Ev> openCalendar(Context& context, int year)
{
    return nuse<Ev>(context, yearlyName("ev", year));
}

TableOf<Szjatabl> openTaxBands(Context& context, int year)
{
    return nuse<Szjatabl>(context, yearlyName("szjatabl", year));
}

TableOf<CafetEv> openCafeteriaRates(Context& context, int year)
{
    return nuse<CafetEv>(context, yearlyName("cafet_", year));
}

Evpar effectiveParameters(const TableOf<Evpar>& evpar, const QString& month)
{
    // With sets from "01" and "07", month "09" passes both and keeps the later, while "03" stops
    // at "01"; this relies on the rows coming in month order.
    Evpar effective = firstParameters(evpar);
    for (const Row<Evpar>& set : evpar.rows(Evpar::by::hó))
        if (set->ho <= month)
            effective = *set;
    return effective;
}

Evpar firstParameters(const TableOf<Evpar>& evpar)
{
    const std::vector<Evpar> sets = evpar.rows(Evpar::by::hó).values();
    return sets.empty() ? Evpar{} : sets.front();
}

Evpar lastParameters(const TableOf<Evpar>& evpar)
{
    const std::vector<Evpar> sets = evpar.rows(Evpar::by::hó).values();
    return sets.empty() ? Evpar{} : sets.back();
}

Ev calendarMonth(const TableOf<Ev>& calendar, int month)
{
    const auto row = calendar.at(month);
    return row ? **row : Ev{};
}

DayKind kindOfDay(const Ev& month, int day)
{
    // Days count from 1, the text from 0. The null character matches no code, so it ends as Rest.
    const QChar code = day >= 1 && day <= month.ho.size() ? month.ho[day - 1] : QChar();
    if (code == u'.' || code == u's')
        return DayKind::Working;
    return code == u'F' ? DayKind::PaidHoliday : DayKind::Rest;
}

QString monthName(int month)
{
    constexpr const char* names[] = {"Január", "Február",   "Március",    "Április", "Május",    "Június",
                                     "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
    return month >= 1 && month <= 12 ? QString(names[month - 1]) : QString();
}

QString twoDigitMonth(const QString& typed)
{
    const QString month = typed.trimmed();
    // " 7 " becomes "07", but " 12 " comes back with its blanks.
    return month.size() == 1 && isAsciiDigit(month[0]) ? u'0' + month : typed;
}

} // namespace talvoro
