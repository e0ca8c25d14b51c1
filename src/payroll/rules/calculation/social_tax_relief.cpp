/*
 * Works out the relief that lowers the employer's social contribution tax. The employee's adojova
 * code selects the rule, and the relief is a percentage of the base in eba_alapm up to a cap, or a
 * tapering amount for low wages. Some codes also depend on age or on the time since a start date.
 * A code that earns nothing may leave a warning, but the calculation goes on with zero relief. The
 * base and the vocational contribution must be on the worksheet beforehand, because some reliefs
 * reduce that contribution too.
 */
#include "payroll/rules/calculation/worksheet.h"

namespace talvoro::pay {

namespace {

enum class Rate { Full, Half };

/// The relief of low wages: a share of the base up to 75,000 forints, tapering off above.
struct LowWageRule {
    Money rate;
    Money peak;
    Money taper;
};

// The peak is the rate applied to 75,000, so the relief has no jump at the limit: 21.5 percent
// gives 16,125 and 16 percent gives 12,000. A change of one needs a change of the other.
constexpr LowWageRule lowWages2012{21.5_m, 16'125, 0.14_m};
constexpr LowWageRule lowWages2013{16, 12'000, 0.2_m};
constexpr int lowWageLimit = 75'000;

/// A relief that runs from a date: at the full rate first, then at the half rate.
struct DatedRelief {
    const char* code;
    Date SzemEv::*start;
    int fullDays;
    int allDays;
    /// Whether a period lasts to the end of the month in which it runs out.
    bool inWholeMonths;
    int fromYear;
    const char* expired;
};

// The first row with the employee's code applies. Where both day counts are equal, as for "P",
// there is no period at the half rate.
constexpr DatedRelief datedReliefs[] = {
    {"P", &SzemEv::pdatum, 730, 730, true, 2013, "Lejárt a pályakezdő utáni foglalkoztatási kedvezmény!"},
    {"T", &SzemEv::tadatum, 730, 1095, true, 2013,
     "Lejárt a tartós álláskeresés utáni foglalkoztatási kedvezmény!"},
    {"K", &SzemEv::kisdatum, 730, 1095, true, 2013, "Lejárt a kisgyermekes utáni foglalkoztatási kedvezmény!"},
    {"M", &SzemEv::kisdatum, 730, 1095, false, 2019, "Lejárt a munkapiacra ... kedvezmény!"},
    {"3", &SzemEv::kisdatum, 1095, 1825, false, 2019, "Lejárt a 3 vagy több ... kedvezmény!"},
};

// Holds references to the inputs, the worksheet and the code, so it must not outlive them.
class Relief {
public:
    Relief(const PayInputs& in, Worksheet& w) : in(in), w(w), code(in.szem_ev.adojova) {}

    Fraction of2012()
    {
        const Money relief = code == "I" ? ofLowWages(lowWages2012) : 0;
        w.szocadok75m = relief > 0 && w.eba_alapm > lowWageLimit;
        return relief;
    }

    Fraction from2013()
    {
        // A dated code used before its first year earns nothing and gives no warning.
        for (const DatedRelief& dated : datedReliefs)
            if (code == dated.code)
                return in.year >= dated.fromYear ? ofDated(dated) : 0;
        // This code earns nothing silently, unlike an unknown one, which reaches the warning at
        // the end.
        if (code == "N")
            return 0;
        if (code == "0")
            return percentOf(baseUpTo(128'830), 13.5_m);
        if (code == "F")
            return at(Rate::Half);
        if (code == "V")
            return in.year >= 2019 ? percentOf(baseUpTo(2 * min_100()), in.evpar.nyugbizal) : 0;
        // From 2019 this code and "5" match no branch and end in the final warning.
        if (code == "2" && in.year < 2019)
            return ofYoung(Rate::Half);
        if (code == "5" && in.year < 2019)
            return hasReached(55, in) ? at(Rate::Half)
                                      : deny("Nem jár a 55 év feletti foglalkoztatási kedvezmény!");
        if (code == "I" && in.year == 2013) {
            const Money relief = ofLowWages(lowWages2013);
            w.szocadok75m = relief > 0;
            return relief;
        }
        return deny("Nem értelmezhető a foglalkoztatási kedvezmény beállítása!");
    }

private:
    /// The most of the base that earns relief.
    Fraction min_100() const
    {
        if (in.year >= 2021)
            return in.evpar.minber;
        // Scales the cap to part-time work: before 2019, 20 hours a week leave 50,000 of the
        // 100,000. From 2021 the branch above applies no scaling.
        return (in.year >= 2019 ? in.evpar.minber : 100'000) * Fraction(weeklyHours(in), 40);
    }

    Fraction baseUpTo(const Fraction& cap) const { return smaller(cap, w.eba_alapm); }

    Fraction percentage(Rate rate) const
    {
        const bool isFull = rate == Rate::Full;
        if (in.year <= 2016)
            return isFull ? 27_m : 14.5_m;
        return (in.year == 2017 ? 22 : in.evpar.nyugbizal) / (isFull ? 1 : 2);
    }

    Fraction at(Rate rate) const
    {
        // For these codes the cap stays at 100,000. At 20 hours a week a base of 80,000 earns
        // relief in full, where the scaled cap would stop at 50,000.
        const bool ignoresPartTime = in.year <= 2016 && (code == "2" || code == "P" || code == "K");
        return percentOf(baseUpTo(ignoresPartTime ? 100'000 : min_100()), percentage(rate));
    }

    Fraction deny(const QString& reason)
    {
        w.warn(reason);
        return 0;
    }

    Fraction ofYoung(Rate rate)
    {
        return isUnder(25, in) ? at(rate) : deny("Nem jár a 25 év alatti foglalkoztatási kedvezmény!");
    }

    Money ofLowWages(const LowWageRule& rule) const
    {
        if (w.eba_alapm <= lowWageLimit)
            return roundToWhole(percentOf(w.eba_alapm, rule.rate));
        // By the 2013 rule a base of 100,000 gets 12,000 - 25,000 * 0.2 = 7,000, and from 135,000
        // the relief is zero.
        return roundToWhole(larger(0, rule.peak - (w.eba_alapm - lowWageLimit) * rule.taper));
    }

    Fraction ofDated(const DatedRelief& relief)
    {
        const Date start = in.szem_ev.*relief.start;
        const Date monthEnd = lastday(firstDayOf(in));
        const auto isWithin = [&](int days) {
            // The end of the month is what must fall within the period. If the period runs out on
            // the 10th, that month still counts when inWholeMonths is set, and is already outside
            // when it is not.
            return monthEnd <= (relief.inWholeMonths ? lastday(start + days) : start + days);
        };
        if (start.isEmpty())
            return deny("Nincs megadva a kedvezmény kezdeti dátuma!");
        // The relief has not begun yet, which is no reason for a warning.
        if (monthEnd < start)
            return 0;
        if (!isWithin(relief.fullDays))
            return isWithin(relief.allDays) ? at(Rate::Half) : deny(relief.expired);
        // The vocational contribution is relieved during the full-rate period only, as the half
        // rate has returned above.
        relieveVocationalContribution();
        return code == "P" ? ofYoung(Rate::Full) : at(Rate::Full);
    }

    void relieveVocationalContribution()
    {
        const Fraction relief = dueIf(in.szem_ev.szkhj, percentOf(baseUpTo(min_100()), in.evpar.szakkepz));
        w.szakadokdvm = code == "T" ? relief : roundToWhole(relief);
        // Subtracts from the contribution already charged, so this must run once, after that
        // charge.
        w.szakkepzesm -= w.szakadokdvm;
    }

    const PayInputs& in;
    Worksheet& w;
    const QString& code;
};

} // namespace

void grantSocialTaxRelief(const PayInputs& in, Worksheet& w)
{
    if (in.year == 2012)
        w.szocadokdvm = Relief(in, w).of2012();
    else if (in.year >= 2013)
        w.szocadokdvm = roundToWhole(Relief(in, w).from2013());
}

} // namespace talvoro::pay
