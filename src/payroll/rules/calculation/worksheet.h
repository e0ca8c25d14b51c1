#pragma once

#include "payroll/rules/calculation/pay_calculation.h"

// What the stages of the pay calculation hand to each other. docs/payroll-calculation.md walks through them.

namespace talvoro::pay {

/// Every amount is exact; it is rounded only where a stage says so.
struct Worksheet {
    PayItems items;
    std::vector<Message> warnings;

    // Gross pay.
    Fraction torzsm;     ///< base pay
    Fraction tavolletim; ///< absence pay
    Fraction munkeretm;  ///< hours above the working-time frame
    Fraction betegm;     ///< sick pay
    Fraction rendjovm;   ///< regular income
    Fraction nemrendm;   ///< non-regular income
    Fraction nemadosm;   ///< tax-free income
    Fraction potlekm;    ///< allowances that are wage
    Fraction egyebm;     ///< payments that are not wage
    Fraction szjaf;      ///< their tax
    Fraction szja25m;    ///< of which at 25 %
    Fraction tuloram;    ///< overtime hours
    Fraction alapm;      ///< total pay
    int dnap = 0;        ///< days that count towards the flat amounts
    int ndnap = 0;       ///< days that do not

    // Contribution bases.
    Fraction nyug_alapm, eba_alapm, egbizt_alapm, egbiztp_alapm, maj_alapm, mvj_alapm, vjr_alapm;
    Fraction eba_alapom;    ///< of the single contribution
    Fraction nyug_tagalapm; ///< of the private fund's fee

    // What the items bear.
    Fraction ehos4m, ehos11m, ehos14m, ehos15m, ehos27m, eho214m, dszochom;

    // The employer's charges.
    Fraction nyugbizm, szakkepzesm, ebam, ebapm, munkaam, ehom, eszom;
    Fraction szocadokdvm, szakadokdvm;
    bool szocadok75m = false;
    Fraction start_alap, start1m, start2m;
    Fraction ekho_alapm, ekho_nybjm, ekho_ebjm, ekho_nyjm, ekho_szjam, ekho_tejm;

    // The employee's contributions.
    Fraction tbjarm, nyug8, nyug2, nyugtag, vjarm, munkavm, egbiztm, egbizt2m;

    // Income tax.
    Fraction szjahavi; ///< the month's tax, without `szjaf`
    Fraction evesber;  ///< annualised income
    Fraction spbruttalapm;
    Fraction gyerkedvm, adojovam, nyugkedvm, szja25alattm, szja30anyam, netakm, elsohazasm, sulyfoszjam;
    Fraction csk_tebjm, csk_pebjm, csk_nyugdm; ///< family allowance set off against contributions

    // Cafeteria.
    Money cafetsumm, cafet_kp, szja_cafm, eho_caf14m, eho_caf27m;

    Fraction taxableIncome() const { return rendjovm + nemrendm + betegm; }
    /// The regular income that is not under EKHO.
    Fraction szjaalapm() const { return rendjovm + betegm - ekho_alapm; }

    void warn(const QString& text, Icon icon = Icon::Warning) { warnings.push_back({text, icon}); }
};

// The stages, in their order.

void calculateGrossPay(const PayInputs& in, Worksheet& w);
void chargeEmployer(const PayInputs& in, Worksheet& w);
void chargeEmployee(const PayInputs& in, Worksheet& w);
void withholdIncomeTax(const PayInputs& in, Worksheet& w);
void valueCafeteria(const PayInputs& in, Worksheet& w);
Ber payRecordOf(const PayInputs& in, const Worksheet& w);
void takeDeductions(Worksheet& w, Ber& ber);

// Their steps that lie in another file.

void grantSocialTaxRelief(const PayInputs& in, Worksheet& w);
void startk(const PayInputs& in, Worksheet& w);
/// When a start card or EKHO takes the rest of the pay.
void chargeEmployerOnlyOn(const Fraction& base, const PayInputs& in, Worksheet& w);
/// 2006 to 2011.
void grantTaxCredits(const PayInputs& in, Worksheet& w);
/// From 2013. `bandRate` turns a reduction of the base into tax.
void grantTaxAllowances(const PayInputs& in, Worksheet& w, Money bandRate);

// What several stages ask.

inline Fraction smaller(const Fraction& a, const Fraction& b)
{
    return std::min(a, b);
}

inline Fraction larger(const Fraction& a, const Fraction& b)
{
    return std::max(a, b);
}

/// Takes as much of `wanted` from `pool` as it holds, and gives that.
inline Fraction takeFrom(Fraction& pool, const Fraction& wanted)
{
    const Fraction taken = smaller(wanted, pool);
    pool -= taken;
    return taken;
}

/// The contribution of a base, when the employee's flag makes it due.
inline Fraction dueIf(int flag, const Fraction& contribution)
{
    return flag == 1 ? contribution : 0;
}

inline bool isFrom(const PayInputs& in, int year, int month)
{
    return std::pair(in.year, in.month) >= std::pair(year, month);
}

/// The single social-security contribution replaced the four separate ones in July 2020.
inline bool hasSingleContribution(const PayInputs& in)
{
    return isFrom(in, 2020, 7);
}

inline Date firstDayOf(const PayInputs& in)
{
    return {in.year, in.month, 1};
}

/// Weekly hours of 0 mean full time.
inline int weeklyHours(const PayInputs& in)
{
    return in.szem_ev.heti_ora == 0 ? 40 : in.szem_ev.heti_ora;
}

inline int paidDaysOfMonth(const PayInputs& in)
{
    return in.ev().munkanap + in.ev().unnep;
}

inline int leaveDays(const Ledolgoz& time)
{
    return time.n3 + time.n4 + time.n5;
}

/// Ages count in months, and the month of the birthday passes both tests. No birth date passes neither.
bool isUnder(int age, const PayInputs& in);
bool hasReached(int age, const PayInputs& in);

} // namespace talvoro::pay
