/*
 * Prices casual work by the day, refuses occasions that break the rules, and carries the month's
 * sums into the pay record. The limits are reckoned from the days of the occasions already in the
 * table. A broken rule leaves as a `Failure`, so a caller that gets past a check may go on.
 */
#include "payroll/rules/casual_work.h"

namespace talvoro {

namespace {

/// Forints a day, from a month on.
struct DailyBurden {
    std::pair<int, int> from;
    int casual;
    int seasonal; ///< agriculture and tourism
    int film;
};

constexpr DailyBurden dailyBurdens[] = {
    {{2023, 0}, 2'300, 1'200, 7'000},
    {{2023, 12}, 2'700, 1'200, 7'000},
    {{2025, 0}, 2'900, 1'500, 8'700},
    {{2025, 2}, 4'400, 2'200, 8'700},
};

int dailyBurden(const QString& jelleg, int year, int month)
{
    // The table ascends, so the last row that has begun wins, and month 0 sorts before January. A
    // casual day costs 2'900 in January 2025 and 4'400 from February. Before 2023 no row has begun
    // and the fixed amounts below apply.
    const DailyBurden* inForce = nullptr;
    for (const DailyBurden& burden : dailyBurdens)
        if (burden.from <= std::pair(year, month))
            inForce = &burden;
    if (!inForce)
        return jelleg != "A" ? 500 : month <= 6 ? 1'000 : 2'000;
    if (jelleg == "M" || jelleg == "T")
        return inForce->seasonal;
    return jelleg == "F" ? inForce->film : inForce->casual;
}

struct Limit {
    int days;
    const char* refusal;
    int used;
};

int daysOf(const Rows<Alkalmi>& occasions)
{
    int days = 0;
    for (const Row<Alkalmi>& occasion : occasions)
        days += occasion->nap3;
    return days;
}

std::array<Limit, 2> naphalm(const TableOf<Alkalmi>& alkalmi, const EmployeeMonth& of)
{
    // The key of employee and month gives the monthly count, the employee alone the yearly one.
    return {{{15, "Csak 15 napot dolgozhat egy hónapban!", daysOf(alkalmi.rows(Alkalmi::by::kód, of.key()))},
             {90, "Csak 90 napot dolgozhat egy évben!", daysOf(alkalmi.rows(Alkalmi::by::kód, of.szekod))}}};
}

[[noreturn]] void refuseDay()
{
    throw Failure("Nincs ilyen nap!", Failure::Severity::Warning);
}

} // namespace

Money koztsz(const Alkalmi& occasion, int year)
{
    return occasion.nap3 * dailyBurden(occasion.jelleg, year, occasion.ho.toInt());
}

void checkDayExists(const Alkalmi& occasion, int day, int year)
{
    if (Date(year, occasion.ho.toInt(), day).isEmpty())
        refuseDay();
}

void checkLength(const Alkalmi& occasion)
{
    // Both ends count: the 3rd to the 7th is five days and passes, the 3rd to the 8th is refused.
    if (occasion.nap2 - occasion.nap1 + 1 > 5)
        throw Failure("Max 5 nap lehet 1 alkalom!", Failure::Severity::Warning);
}

void checkDays(const Alkalmi& occasion, int year)
{
    checkDayExists(occasion, occasion.nap1, year);
    checkDayExists(occasion, occasion.nap2, year);
    if (occasion.nap2 < occasion.nap1)
        refuseDay();
    checkLength(occasion);
}

void checkMayStartOccasion(const TableOf<Alkalmi>& alkalmi, const EmployeeMonth& of)
{
    // Reaching a limit is enough to refuse, since not even one more day would fit.
    for (const Limit& limit : naphalm(alkalmi, of))
        if (limit.used >= limit.days)
            throw Failure(limit.refusal);
}

void checkLimits(const TableOf<Alkalmi>& alkalmi, const Alkalmi& occasion)
{
    // With 12 days used in the month, 3 more make 15 and pass, 4 are refused. The occasion must
    // not be in the table yet, or its days would count twice.
    for (const Limit& limit : naphalm(alkalmi, {occasion.szekod, occasion.ho}))
        if (limit.used + occasion.nap3 > limit.days)
            throw Failure(QString("%1\nEddig:%2").arg(limit.refusal).arg(limit.used, 10));
}

int nextOccasionNumber(const TableOf<Alkalmi>& alkalmi, const QString& szekod)
{
    int highest = 0;
    alkalmi.scanWithDeleted([&](const Record& row) {
        if (const auto occasion = fromRecord<Alkalmi>(row); occasion.szekod == szekod)
            highest = std::max(highest, occasion.alkalom);
    });
    return highest + 1;
}

void totalCasualWork(Change& change, const TableOf<Alkalmi>& alkalmi, const TableOf<Ber>& ber,
                     const EmployeeMonth& of)
{
    // A pay record without occasions still goes on, so that its sums return to zero when the last
    // occasion is gone.
    if (!alkalmi.contains(of.key()) && !ber.contains(of.key()))
        return;
    change.update(lockPayRecord(change, ber, of), [&](Ber& record) {
        record.alkalmi = record.kozteher = 0;
        for (const Row<Alkalmi>& occasion : alkalmi.rows(Alkalmi::by::kód, of.key())) {
            record.alkalmi += occasion->aosszeg;
            record.kozteher += occasion->kozteher;
        }
    });
}

} // namespace talvoro
