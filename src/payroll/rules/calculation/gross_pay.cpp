/*
 * Builds an employee's gross pay for one month on the worksheet. calculateGrossPay first settles
 * the wage and its daily value, then works out base pay, absence pay and sick pay, lets these
 * start the running totals and contribution bases, and adds the allowance items on top. The order
 * matters, because the totals are assigned from base and sick pay and would overwrite allowances
 * added earlier. The allowance items must already be on the worksheet, since hourly base pay reads
 * their overtime hours before they are valued. Unusable master data ends the calculation through
 * refusePay.
 */
#include "payroll/rules/calculation/worksheet.h"

#include "payroll/rules/overtime.h"

namespace talvoro::pay {

namespace {

/// The statutory hours of an average full-time month.
constexpr int hoursOfMonth = 174;
constexpr int hoursOfDay = 8;

enum class WageType { Monthly, MonthlyInFrame, Hourly, HourlyWithoutOvertime };

struct Wage {
    WageType type;
    Money alapber;      ///< for a month or for an hour
    Fraction orax;      ///< an hourly worker's daily hours
    Fraction fullMonth; ///< what a month without absence earns
    Fraction napiber2;  ///< a day of that
};

WageType wageTypeOf(const QString& bertip)
{
    using enum WageType;
    constexpr std::pair<const char*, WageType> types[] = {
        {"H", Monthly}, {"M", MonthlyInFrame}, {"Ó", Hourly}, {"I", HourlyWithoutOvertime}};
    for (const auto& [letter, type] : types)
        if (bertip == letter)
            return type;
    refusePay("ismeretlen a bértípus (" + bertip + ")!");
}

Wage wageOf(const PayInputs& in)
{
    // Dividing as a Fraction keeps part hours: 36 hours a week give 7.2 a day. The last two fields
    // are filled below, once the paid days are known.
    Wage wage{wageTypeOf(in.szem_ev.bertip), in.szem_ev.torzsber, Fraction(weeklyHours(in), 5)};
    const int days = paidDaysOfMonth(in);
    // The daily wage below divides by this count.
    if (days == 0)
        refusePay("a naptárban a hónapnak nincs fizetett napja!");
    const bool isMonthly = wage.type == WageType::Monthly || wage.type == WageType::MonthlyInFrame;
    // An hourly wage of 2,000 with 21 paid days of 8 hours makes a full month of 336,000 and a day
    // of 16,000. A monthly wage is the full month as it stands, so its day is worth more in a
    // month with fewer paid days.
    wage.fullMonth = isMonthly ? wage.alapber : wage.alapber * days * wage.orax;
    wage.napiber2 = wage.fullMonth / days;
    return wage;
}

// Base pay.

int paidDays(const Ledolgoz& time)
{
    return time.n1 + time.n2 + leaveDays(time) + time.n6;
}

Money absencePay(const PayInputs& in, const Wage& wage)
{
    if (wage.type == WageType::HourlyWithoutOvertime)
        return 0;
    // By the average month a day is 8 of 174 hours: a full month of 348,000 gives 16,000.
    // Otherwise the day comes from the month's own paid days.
    const bool byAverageMonth = wage.type == WageType::Hourly || (in.year == 2013 && in.month <= 7);
    const Fraction aDay = byAverageMonth ? hoursOfDay * wage.fullMonth / hoursOfMonth : wage.napiber2;
    return roundToWhole(leaveDays(in.ledolgoz()) * aDay);
}

int frameLength(const QString& parameter)
{
    // The length is one digit from 1 to 9, so frameBalance can't divide by zero.
    if (parameter.isEmpty() || parameter[0] < u'1' || parameter[0] > u'9')
        refusePay("hiányzik vagy hibás a munkaidőkeret (MUNKE) paraméter!");
    return parameter[0].digitValue();
}

/// The hours done less the hours required; nothing in a month that closes no frame.
std::optional<Money> frameBalance(const PayInputs& in)
{
    const int length = frameLength(in.frameParameter);
    // A frame closes in the months divisible by its length: with 3, in months 3, 6, 9 and 12. This
    // also keeps the first index below from going under zero.
    if (in.month % length != 0)
        return std::nullopt;
    Money balance;
    for (int index = in.month - length; index < in.month; ++index) {
        const Ledolgoz& time = in.timeRecords[index];
        // A day of leave counts as 8 hours done. With 160 hours worked, 2 days of leave and 21
        // working days the month adds 160 + (2 - 21) * 8 = 8 hours.
        balance += time.ledolg + (leaveDays(time) - in.calendar[index].munkanap) * hoursOfDay;
    }
    return balance;
}

/// The whole wage whatever was worked, and the surplus hours when the frame closes.
Money payInFrame(const Wage& wage, std::optional<Money> balance)
{
    // A shortfall at the close does not reduce the wage. With a day worth 16,000, a surplus of 10
    // hours adds 2,000 * 10 = 20,000, while a frame still open adds nothing.
    if (balance && *balance <= 0)
        return wage.alapber;
    return roundToWhole(wage.alapber) + roundToWhole(wage.napiber2 / hoursOfDay * balance.value_or(0));
}

bool isInHours(const Berjov& type)
{
    return type.jov_me == "óra";
}

bool isOvertimeItem(const Berpot& item, const Berjov& type)
{
    // The unit is checked too, because the callers add up ertek as hours.
    return isInHours(type) && isOvertimeCode(item.jogkod);
}

/// The hours that the month's overtime items pay.
Money overtimeHoursOfItems(const Worksheet& w)
{
    Money hours;
    for (const auto& [item, type] : w.items.allowances)
        if (isOvertimeItem(item, type))
            hours += item.ertek;
    return hours;
}

void calculateBasePay(const PayInputs& in, const Wage& wage, Worksheet& w)
{
    const Ledolgoz& time = in.ledolgoz();
    w.tavolletim = absencePay(in, wage);
    switch (wage.type) {
    case WageType::Monthly:
        // Leave days are taken out here because absencePay has valued them, and that value is
        // added next. At 20,000 a day, 19 other paid days give 380,000. The cap holds this part to
        // the monthly wage when more days are recorded than the month pays.
        w.torzsm = roundToWhole(smaller(wage.napiber2 * (paidDays(time) - leaveDays(time)), wage.alapber));
        w.torzsm += w.tavolletim;
        break;
    case WageType::MonthlyInFrame: {
        const std::optional<Money> balance = frameBalance(in);
        w.munkeretm = balance.value_or(0);
        // The absence pay is not added here, since the whole wage already covers the leave.
        w.torzsm = payInFrame(wage, balance);
        break;
    }
    case WageType::Hourly:
    case WageType::HourlyWithoutOvertime: {
        // The hours worked hold each day's overtime, which its item pays whole at its own rate.
        const Money baseHours = std::max(time.ledolg - overtimeHoursOfItems(w), Money(0));
        // The n1 days are left out because their hours are in ledolg. With 168 hours worked, 8 of
        // them overtime, and one 8-hour day of leave, the wage pays 160 + 8 = 168 hours.
        w.torzsm = wage.alapber * (baseHours + (paidDays(time) - time.n1) * wage.orax);
        break;
    }
    }
}

Money sickPay(const PayInputs& in, const Wage& wage)
{
    const int rate = in.year <= 2009 && in.month <= 7 ? 80 : 70;
    const bool byAverageMonth = in.year >= 2013 && wage.type == WageType::Monthly;
    // By the average month, a wage of 348,000 makes a day of 16,000, so 2 days at 70 percent pay
    // 22,400.
    const Fraction aDay = byAverageMonth ? hoursOfDay * wage.alapber / hoursOfMonth : wage.napiber2;
    return roundToWhole(percentOf(aDay * in.ledolgoz().n10, rate));
}

void startSums(Worksheet& w)
{
    // Sick pay stays out of rendjovm, because payRecordOf adds it to the gross separately and it
    // would count twice. The contribution bases do include it.
    w.rendjovm = w.vjr_alapm = w.torzsm;
    w.alapm = w.torzsm + w.betegm;
    w.nyug_alapm = w.eba_alapm = w.egbizt_alapm = w.egbiztp_alapm = w.maj_alapm = w.mvj_alapm = w.alapm;
}

// Allowance items.

Fraction hourlyWageOfItems(const PayInputs& in, const Wage& wage)
{
    switch (wage.type) {
    // A part-timer's month has fewer hours: 348,000 is 2,000 an hour at 40 hours a week, but 4,000
    // at 20.
    case WageType::Monthly: return wage.alapber / Fraction(hoursOfMonth * weeklyHours(in), 40);
    case WageType::MonthlyInFrame: return 0; // the frame settles the hours
    default: return wage.alapber;
    }
}

Money valueOf(const PayInputs& in, const Wage& wage, const Berpot& item, const Berjov& type)
{
    // The unit decides what ertek means: hours, days or a plain amount. Ten hours at 2,000 and 150
    // percent are worth 30,000.
    if (isInHours(type))
        return roundToWhole(percentOf(item.ertek * hourlyWageOfItems(in, wage), type.jov_szaz));
    return roundToWhole(type.jov_me == "nap" ? item.ertek * wage.napiber2 : item.ertek);
}

void addToWage(const Berjov& type, Money value, Worksheet& w)
{
    // Every value that comes here enters potlekm, and the type's letter then picks at most one
    // further total.
    w.potlekm += value;
    if (type.jov_tip == "R")
        w.rendjovm += value;
    else if (type.jov_tip == "N")
        w.nemrendm += value;
    else if (type.jov_tip == "A")
        w.nemadosm += value;
}

void addToOtherPayments(const Berjov& type, Money value, Worksheet& w)
{
    const Fraction tax = percentOf(value, type.szja_sz);
    w.egyebm += value;
    // This tax bypasses the bands of the income tax. It is kept apart in szjaf until recordAmounts
    // adds it to the month's tax.
    w.szjaf += tax;
    if (type.szja_sz == 25)
        w.szja25m += tax;
}

void addToBases(const SzemEv& employee, const Berjov& type, Money value, Worksheet& w)
{
    // Ties a sum to the employee's flag and the item type's flag. A value enters the sum when both
    // are 1, while alapm takes it regardless.
    struct Base {
        Fraction Worksheet::*sum;
        int SzemEv::*isLiable;
        int Berjov::*belongs;
    };
    constexpr Base bases[] = {
        {&Worksheet::nyug_alapm, &SzemEv::nyba, &Berjov::nyja},
        {&Worksheet::eba_alapm, &SzemEv::eba, &Berjov::tb},
        {&Worksheet::egbizt_alapm, &SzemEv::egbj, &Berjov::egbizt},
        {&Worksheet::egbiztp_alapm, &SzemEv::egbjp, &Berjov::egbiztp},
        {&Worksheet::maj_alapm, &SzemEv::maj, &Berjov::maj},
        {&Worksheet::mvj_alapm, &SzemEv::mvj, &Berjov::mvj},
    };
    w.alapm += value;
    for (const Base& base : bases)
        if (employee.*base.isLiable == 1 && type.*base.belongs == 1)
            w.*base.sum += value;
}

void addPercentageHealthContribution(const Berjov& type, Money value, Worksheet& w)
{
    constexpr int mostBorneByEmployee = 450'000;
    constexpr std::pair<int, Fraction Worksheet::*> sums[] = {
        {4, &Worksheet::ehos4m},   {11, &Worksheet::ehos11m}, {14, &Worksheet::ehos14m},
        {15, &Worksheet::ehos15m}, {27, &Worksheet::ehos27m},
    };
    const Fraction contribution = percentOf(value, type.ehosz);
    if (type.ehosz == 14 && type.dolgozoi) {
        // The cap applies to the running sum: after 420,000, a further 70,000 brings it to 450,000
        // and not 490,000.
        w.eho214m = smaller(w.eho214m + contribution, mostBorneByEmployee);
        return;
    }
    for (const auto& [rate, sum] : sums)
        if (type.ehosz == rate)
            w.*sum += contribution;
}

void addAllowances(const PayInputs& in, const Wage& wage, Worksheet& w)
{
    for (auto& [item, type] : w.items.allowances) {
        // The value is also written into the item, which calculatePay returns with the result.
        const Money value = item.szamfejt = valueOf(in, wage, item, type);
        if (isOvertimeItem(item, type))
            w.tuloram += item.ertek;
        type.ber == "I" ? addToWage(type, value, w) : addToOtherPayments(type, value, w);
        addToBases(in.szem_ev, type, value, w);
        // Assigned and not added, so several such items still charge the amount once.
        if (type.szocho)
            w.dszochom = in.szem_ev.dszocho;
        if (in.szem_ev.ehos == 1 && type.ehos == 1)
            addPercentageHealthContribution(type, value, w);
    }
}

void countDays(const PayInputs& in, Worksheet& w)
{
    const Ledolgoz& time = in.ledolgoz();
    // Someone who enters on the 11th has 10 days before entry, and an earlier entry gives zero.
    // The start card subtracts ndnap from the month's calendar days.
    const int daysBeforeEntry = std::max(0, in.szemely.belepett - firstDayOf(in));
    w.dnap = paidDays(time) + time.n7 + time.n10;
    w.ndnap = time.n8 + time.n9 + time.n11 + daysBeforeEntry;
}

} // namespace

void calculateGrossPay(const PayInputs& in, Worksheet& w)
{
    const Wage wage = wageOf(in);
    calculateBasePay(in, wage, w);
    w.betegm = sickPay(in, wage);
    startSums(w);
    addAllowances(in, wage, w);
    countDays(in, w);
}

} // namespace talvoro::pay
