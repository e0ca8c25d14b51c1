/*
 * Builds a year's periods and finds the one a date falls in, by the calendar where that is enough
 * and by the stored ranges otherwise.
 */
#include "ledger/rules/periods.h"

#include "framework/tables.h"

namespace talvoro {

std::vector<Idoszak> standardPeriods(int year)
{
    const Date openingDay(year, 1, 1);
    std::vector<Idoszak> periods{{.honap = 0, .tol = openingDay, .ig = openingDay}};
    for (int month = 1; month <= 12; ++month) {
        const Date first(year, month, 1);
        periods.push_back({.honap = month, .tol = first, .ig = lastday(first)});
    }
    // For 2023 this last period runs from 1 January to 31 May 2024.
    periods.push_back({.honap = 13, .tol = Date(year + 1, 1, 1), .ig = Date(year + 1, 5, 31)});
    return periods;
}

std::optional<int> cardPeriodOf(Date day, Date openingDay, std::span<const Idoszak> periods)
{
    if (day < openingDay)
        return std::nullopt;
    if (day == openingDay)
        return 0;
    // Inside the opening year the stored periods are not consulted, so 15 March gives 3 whatever
    // their ranges are.
    if (day.year() == openingDay.year())
        return day.month();
    const auto period =
        std::ranges::find_if(periods, [day](const Idoszak& each) { return day.isBetween(each.tol, each.ig); });
    return period == periods.end() ? periodAfterYearEnd : period->honap;
}

std::optional<Row<Idoszak>> periodOf(const TableOf<Idoszak>& idoszak, Date date)
{
    return idoszak.findIf([date](const Idoszak& period) { return date.isBetween(period.tol, period.ig); });
}

bool isInClosedPeriod(const TableOf<Idoszak>& idoszak, Date date)
{
    const auto period = periodOf(idoszak, date);
    // A date that no period holds counts as not closed.
    return period && (*period)->zart == u"Z";
}

void providePeriods(Context& context)
{
    const auto idoszak = nuse<Idoszak>(context);
    if (idoszak.recordCount() > 0)
        return;
    Change change(context.workstation);
    change.flc(idoszak);
    // Counted again under the lock, because another workstation may have filled the table after
    // the first look.
    if (idoszak.recordCount() == 0)
        change.addAll(idoszak, Scratch<Idoszak>(standardPeriods(context.year())));
    change.commit();
}

} // namespace talvoro
