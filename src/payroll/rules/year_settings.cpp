#include "payroll/rules/year_settings.h"

#include "rows/szabads.h"
#include "rows/szemely.h"

namespace talvoro {

namespace {

/// The days of the last band that the age has reached, else of the first.
int leaveDays(const std::vector<Szabads>& bands, int age)
{
    int days = bands.front().nap;
    for (const Szabads& band : bands)
        if (band.kor <= age)
            days = band.nap;
    return days;
}

void szabbeir(Context& context, const Row<SzemEv>& settings, int days)
{
    // A locked row has given its message, and must not keep the others from their leave.
    std::ignore = context.transact(
        [&](Change& change) { change.update(settings, [days](SzemEv& row) { row.szabi = days; }); });
}

} // namespace

void fogbeall(SzemEv& settings, const Berjogv& relationship)
{
    copyFields(relationship, settings);
    dropReplacedContributions(settings);
}

void dropReplacedContributions(SzemEv& settings)
{
    if (settings.tbjarulek)
        settings.nyj = settings.egbj = settings.egbjp = settings.mvj = 0;
}

void computeAnnualLeave(Context& context, const QString& szekod)
{
    const std::vector<Szabads> bands = nuse<Szabads>(context).rows(Szabads::by::kor).values();
    if (bands.empty())
        throw Failure("Üres az életkor szerinti szabadságok táblája (szabads)!");
    const auto szemely = nuse<Szemely>(context);
    const auto szem_ev = nuse<SzemEv>(context);

    const bool everybody = context.confirm("Mindenki szabadságát újraszámoljam?");
    for (const Row<Szemely>& employee : everybody ? szemely.rows() : szemely.rows(Szemely::by::kód, szekod))
        if (const auto settings = szem_ev.find(employee->szekod); settings && !employee->szuletett.isEmpty())
            szabbeir(context, *settings, leaveDays(bands, context.year() - employee->szuletett.year()));
    context.messagebox2("Szabadság számítás kész!");
}

} // namespace talvoro
