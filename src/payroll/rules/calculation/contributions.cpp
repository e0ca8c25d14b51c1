#include "payroll/rules/calculation/worksheet.h"

namespace talvoro::pay {

namespace {

/// In 2009 the reduced rates held only up to twice the minimum wage; the rest bore the old rate.
Fraction splitIf(bool isSplit, const Fraction& base, Money rate, Money rateAbove)
{
    constexpr int krit = 143'000;
    if (!isSplit || base <= krit)
        return percentOf(base, rate);
    return percentOf(krit, rate) + percentOf(base - krit, rateAbove);
}

bool isSecondHalfOf2009(const PayInputs& in)
{
    return in.year == 2009 && in.month >= 7;
}

// The employer.

/// Partners and entrepreneurs pay on at least 112.5 % of the minimum wage.
void raiseToMinimumBase(const PayInputs& in, Worksheet& w)
{
    if (in.year < 2012 || (in.berjogv.bevall != "30" && in.berjogv.bevall != "21"))
        return;
    const Money minimumWage = in.szem_ev.szakmas ? in.evpar.szakminber : in.evpar.minber;
    w.eba_alapm = larger(w.eba_alapm, 1.125_m * minimumWage);
}

void chargeOrdinaryRates(const PayInputs& in, Worksheet& w)
{
    const SzemEv& liable = in.szem_ev;
    const Evpar& rates = in.evpar;
    w.nyugbizm = dueIf(liable.nyba, percentOf(w.eba_alapm, rates.nyugbizal));
    w.szakkepzesm = dueIf(liable.szkhj, roundToWhole(percentOf(w.eba_alapm, rates.szakkepz)));
    w.ebam = dueIf(liable.eba, splitIf(isSecondHalfOf2009(in), w.eba_alapm, rates.egalap, 4.5_m));
    if (liable.start == 0)
        w.ebapm = dueIf(liable.ebap, percentOf(w.eba_alapm, rates.egalapp));
    w.munkaam = dueIf(liable.maj, splitIf(in.year == 2009, w.maj_alapm, rates.m_adoi, 3));
}

/// In per cent of the EKHO base.
struct EkhoRates {
    const char* ekhotip;
    Money employerPension, employerHealth, tax, employeePension, employeeHealth;
};

constexpr EkhoRates ekhoRates[] = {
    {"A", 18.8_m, 1.2_m, 9.5_m, 3.9_m, 1.6_m},
    {"S", 18.8_m, 1.2_m, 9.5_m, 3.9_m, 1.6_m},
    {"N", 0, 0, 9.5_m, 0, 1.6_m},
    {"E", 0, 0, 9.5_m, 0, 0},
};

/// The general part of the pay stays under the ordinary rules; the rest bears the simplified contribution.
void ekhosok(const PayInputs& in, const EkhoRates& rates, Worksheet& w)
{
    const Fraction general =
        in.szem_ev.ekhotip == "A" ? smaller(larger(in.evpar.minber, in.szem_ev.ekho_min), w.alapm) : 0;
    w.nyug_alapm = w.mvj_alapm = w.egbizt_alapm = w.egbiztp_alapm = general;
    chargeEmployerOnlyOn(general, in, w);

    w.ekho_alapm = w.alapm - general;
    const auto part = [&](Money rate) { return roundToWhole(percentOf(w.ekho_alapm, rate)); };
    w.ekho_nybjm = part(rates.employerPension);
    w.ekho_ebjm = part(rates.employerHealth);
    w.ekho_szjam = part(rates.tax);
    w.ekho_nyjm = part(rates.employeePension);
    w.ekho_tejm = part(rates.employeeHealth);
}

// The employee.

/// What the year's earlier months have left of the cap on pension contributions.
Money gyujt(const PayInputs& in)
{
    Money nyugmeg = in.evpar.nyugmax;
    for (const Ber& earlier : in.earlierPay)
        nyugmeg -= earlier.nyugdij8 + earlier.nyugdij2 + earlier.nyugdijt;
    return nyugmeg;
}

void chargePension(const PayInputs& in, Worksheet& w)
{
    const SzemEv& employee = in.szem_ev;
    const Money nyugmeg = gyujt(in);
    const auto contribution = [&](Money rate) { return roundToWhole(percentOf(w.nyug_alapm, rate)); };

    const bool isFundMember = !employee.nytag.isEmpty() && employee.mnyj == 1 && in.year < 2012;
    if (!isFundMember) {
        w.nyug8 = dueIf(employee.nyj, smaller(contribution(in.evpar.nyugdij1), nyugmeg));
        return;
    }
    w.nyug2 = dueIf(employee.nyj, contribution(in.evpar.nyugdij2));
    w.nyugtag = roundToWhole(percentOf(w.nyug_tagalapm, in.evpar.maganny));
    if (w.nyug2 + w.nyugtag > nyugmeg) {
        w.nyug2 = roundToWhole(2 * nyugmeg / 8);
        w.nyugtag = nyugmeg - w.nyug2;
    }
}

/// A monthly amount, less a thirtieth for each day that does not count.
Fraction flatAmount(Money monthly, const Worksheet& w)
{
    return w.dnap == 0 ? 0 : larger(0, monthly - monthly / 30 * w.ndnap);
}

void chargeFlatAmounts(const PayInputs& in, Worksheet& w)
{
    if (in.year < 2019)
        w.ehom = dueIf(in.szem_ev.eho, flatAmount(in.evpar.eho, w));
    if (in.szem_ev.nyug_kod != "0" && in.berjogv.bevall == "53")
        w.eszom = flatAmount(in.evpar.eszo, w);
}

} // namespace

void chargeEmployerOnlyOn(const Fraction& base, const PayInputs& in, Worksheet& w)
{
    w.eba_alapm = w.maj_alapm = base;
    w.nyugbizm = percentOf(base, in.evpar.nyugbizal);
    w.ebam = percentOf(base, in.evpar.egalap);
    w.ebapm = dueIf(in.szem_ev.ebap, percentOf(base, in.evpar.egalapp));
    w.munkaam = dueIf(in.szem_ev.maj, percentOf(base, in.evpar.m_adoi));
}

void chargeEmployer(const PayInputs& in, Worksheet& w)
{
    // These two go by the pay itself, whatever the minimum base, a start card or EKHO make of the bases.
    w.eba_alapom = w.eba_alapm;
    w.nyug_tagalapm = w.nyug_alapm;

    raiseToMinimumBase(in, w);
    chargeOrdinaryRates(in, w);
    grantSocialTaxRelief(in, w);
    if (in.szem_ev.start == 1)
        startk(in, w);
    for (const EkhoRates& rates : ekhoRates)
        if (in.szem_ev.ekhotip == rates.ekhotip)
            ekhosok(in, rates, w);
}

void chargeEmployee(const PayInputs& in, Worksheet& w)
{
    const SzemEv& liable = in.szem_ev;
    const Evpar& rates = in.evpar;
    if (liable.tbjarulek && hasSingleContribution(in))
        w.tbjarm = roundToWhole(percentOf(w.eba_alapom, rates.tbjar));
    chargePension(in, w);
    w.vjarm = dueIf(liable.vj, splitIf(isSecondHalfOf2009(in), w.vjr_alapm, rates.m_vjar, 4));
    w.munkavm = dueIf(liable.mvj, percentOf(w.mvj_alapm, rates.m_vali));
    w.egbiztm = dueIf(liable.egbj, percentOf(w.egbizt_alapm, rates.egbizjar));
    w.egbizt2m = dueIf(liable.egbjp, percentOf(w.egbiztp_alapm, rates.egbizjarp));
    chargeFlatAmounts(in, w);
}

} // namespace talvoro::pay
