#include "payroll/rules/calculation/worksheet.h"

namespace talvoro::pay {

namespace {

struct Month {
    Date first;
    Date last;
};

/// The most that the card covers in the month.
Fraction fullBase(const PayInputs& in, const Month& month, const Worksheet& w)
{
    const QString& education = in.szemely.vegzettseg;
    const bool isGraduate = education == "I" || education == "8" || education == "9";
    const Fraction base = (isGraduate ? 2_m : 1.5_m) * in.evpar.minber;

    const Date issued = in.szemely.start_ki;
    if (month.first < issued && issued < month.last)
        return larger(0, base / 30 * (month.last - issued + 1));
    if (w.dnap == 0)
        return 0;
    if (w.dnap == in.ev().munkanap)
        return base;
    return smaller(base, larger(0, base / 30 * (in.ev().naptari - w.ndnap)));
}

/// The parts of the month that fall into the card's first and second year.
std::pair<Fraction, Fraction> sharesOfYears(const PayInputs& in, const Month& month)
{
    const Date anniversary = in.szemely.start_ki + 365;
    const Date expiry = in.szemely.start_ki + 730;
    if (expiry < month.first) // so is a card without a date
        return {0, 0};
    if (anniversary >= month.last)
        return {1, 0};
    if (anniversary > month.first) {
        const Fraction firstYear(anniversary - month.first, month.last - month.first + 1);
        return {firstYear, 1 - firstYear};
    }
    if (expiry >= month.last)
        return {0, 1};
    const int length = in.ev().naptari + in.ev().unnep;
    return {0, Fraction(expiry - month.first, length < 30 ? length : 31)};
}

} // namespace

/// The card's base bears its own contribution in place of the employer's ordinary ones.
void startk(const PayInputs& in, Worksheet& w)
{
    const Month month{firstDayOf(in), firstDayOf(in) + (in.ev().naptari - 1)};
    const Fraction covered = fullBase(in, month, w);
    w.start_alap = smaller(covered, w.eba_alapm);

    const bool isExtra = in.szem_ev.starttip == "E";
    const auto [firstYear, secondYear] = sharesOfYears(in, month);
    w.start1m = percentOf(w.start_alap, isExtra ? in.evpar.starte : in.evpar.start) * firstYear;
    w.start2m = percentOf(w.start_alap, isExtra ? in.evpar.starte2 : in.evpar.start2) * secondYear;

    if (const Fraction rest = w.eba_alapm - covered; rest > 0)
        chargeEmployerOnlyOn(rest, in, w);
    else
        w.ebam = w.nyugbizm = w.munkaam = 0;
}

} // namespace talvoro::pay
