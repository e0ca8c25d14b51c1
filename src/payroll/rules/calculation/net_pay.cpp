/*
 * Turns the finished worksheet into the pay record and the amount paid out. valueCafeteria taxes
 * the benefits first, because its sums go into the record. payRecordOf then rounds the worksheet's
 * quantities into the record's fields and derives gross, net and payable pay from those rounded
 * fields. takeDeductions comes last and splits the payable amount among deductions and ways of
 * payment, lowering it step by step. The calculated amounts of benefits and deductions are written
 * back into the worksheet's items.
 */
#include "payroll/rules/calculation/worksheet.h"

namespace talvoro::pay {

namespace {

void taxBenefit(const PayInputs& in, const CafetEv& rates, CafetSzeh& item, Worksheet& w)
{
    // The multiplier raises the base before both rates: a benefit of 10,000 with 1.18 is taxed on
    // 11,800. These amounts are not among those that withheld takes from the employee.
    const Fraction base = item.osszeg * rates.szorzo;
    item.szja = roundToWhole(percentOf(base, rates.szja));
    item.eho = roundToWhole(percentOf(base, rates.eho));
    w.szja_cafm += item.szja;

    // In 2019 the health contribution merged into the social contribution tax.
    const bool isSocialTax = in.year >= 2019;
    (!isSocialTax && rates.eho == 14 ? w.eho_caf14m : w.eho_caf27m) += item.eho;
    // The amount then counts in nyugbizm as well as in eho_caf27m, so benefits have to be valued
    // before payRecordOf copies nyugbizm.
    if (isSocialTax)
        w.nyugbizm += item.eho;
}

// The pay record.

struct Stored {
    // Pairs a record field with the worksheet quantity that fills it, so that one loop can copy a
    // whole table. A new quantity of this kind needs a row in one table, and the table decides its
    // rounding.
    Money Ber::*field;
    Fraction Worksheet::*quantity;
};

using W = Worksheet;

constexpr Stored inWholeForints[] = {
    {&Ber::alap, &W::torzsm},      {&Ber::beteg, &W::betegm},      {&Ber::potlek, &W::potlekm},
    {&Ber::rendjov, &W::rendjovm}, {&Ber::nemrend, &W::nemrendm},  {&Ber::nemados, &W::nemadosm},
    {&Ber::egyeb, &W::egyebm},     {&Ber::egbizt, &W::egbiztm},    {&Ber::egbiztp, &W::egbizt2m},
    {&Ber::vjar, &W::vjarm},       {&Ber::munka_val, &W::munkavm}, {&Ber::nyug_biz_a, &W::nyugbizm},
    {&Ber::nyugdij2, &W::nyug2},   {&Ber::nyugdij8, &W::nyug8},    {&Ber::nyugdijt, &W::nyugtag},
    {&Ber::start, &W::start1m},    {&Ber::start25, &W::start2m},
};

// clang-format off
constexpr Stored asComputed[] = {
    {&Ber::tavolleti, &W::tavolletim},
    // Tax
    {&Ber::szja25, &W::szja25m},         {&Ber::szja25al, &W::szja25alattm},  {&Ber::szja30anya, &W::szja30anyam},
    {&Ber::gyerkedv, &W::gyerkedvm},     {&Ber::adojova, &W::adojovam},       {&Ber::nyugkedv, &W::nyugkedvm},
    {&Ber::sulyfoszja, &W::sulyfoszjam}, {&Ber::elsohazas, &W::elsohazasm},   {&Ber::netakszja, &W::netakm},
    {&Ber::csk_tebj, &W::csk_tebjm},     {&Ber::csk_pebj, &W::csk_pebjm},     {&Ber::csk_nyugd, &W::csk_nyugdm},
    // Contributions
    {&Ber::tbjar, &W::tbjarm},           {&Ber::eho214, &W::eho214m},         {&Ber::dszocho, &W::dszochom},
    {&Ber::szocadokdv, &W::szocadokdvm}, {&Ber::szakkepzes, &W::szakkepzesm}, {&Ber::szakadokdv, &W::szakadokdvm},
    {&Ber::eba, &W::ebam},               {&Ber::ebap, &W::ebapm},             {&Ber::munka_ado, &W::munkaam},
    {&Ber::eho, &W::ehom},               {&Ber::eszo, &W::eszom},             {&Ber::ehos4, &W::ehos4m},
    {&Ber::ehos11, &W::ehos11m},         {&Ber::ehos14, &W::ehos14m},         {&Ber::ehos15, &W::ehos15m},
    {&Ber::ehos27, &W::ehos27m},
    // EKHO
    {&Ber::ekho_alap, &W::ekho_alapm},   {&Ber::ekho_nybj, &W::ekho_nybjm},   {&Ber::ekho_ebj, &W::ekho_ebjm},
    {&Ber::ekho_nyj, &W::ekho_nyjm},     {&Ber::ekho_szja, &W::ekho_szjam},   {&Ber::ekho_tej, &W::ekho_tejm},
    // Bases
    {&Ber::eba_alap, &W::eba_alapm},     {&Ber::nyb_alap, &W::nyug_alapm},    {&Ber::egb_alap, &W::egbizt_alapm},
    {&Ber::start_al, &W::start_alap},    {&Ber::supbr_alap, &W::spbruttalapm},
};
// clang-format on

void recordAmounts(const Worksheet& w, Ber& ber)
{
    // Both tables run before the lines below, which read munka_ado, munka_val and vjar from the
    // record.
    for (const auto& [field, quantity] : inWholeForints)
        ber.*field = roundToWhole(w.*quantity);
    for (const auto& [field, quantity] : asComputed)
        ber.*field = roundToCurrency(w.*quantity);
    // Joins the tax on wages with the tax on other payments, rounding once after the sum.
    ber.szja = roundToCurrency(w.szjahavi + w.szjaf);
    ber.szocadok75 = w.szocadok75m;

    // A base is recorded only if its contribution was charged, and is zero otherwise.
    const auto baseOf = [](Money contribution, const Fraction& base) {
        return contribution.isZero() ? 0 : roundToCurrency(base);
    };
    ber.maj_alap = baseOf(ber.munka_ado, w.maj_alapm);
    ber.mvj_alap = baseOf(ber.munka_val, w.mvj_alapm);
    ber.vjr_alap = baseOf(ber.vjar, w.vjr_alapm);

    ber.cafetsum = w.cafetsumm;
    ber.szja_caf = w.szja_cafm;
    ber.eho_caf14 = w.eho_caf14m;
    ber.eho_caf27 = w.eho_caf27m;
}

void recordTime(const Ledolgoz& time, const Worksheet& w, Ber& ber)
{
    // The two names differ in meaning: the record's ledolg is a count of days, while the time
    // record's ledolg holds hours and goes into ledolgora.
    ber.ledolg = time.n1;
    ber.ledolgora = time.ledolg;
    ber.unnep = time.n2;
    ber.szabin = leaveDays(time);
    ber.betegnap = time.n10;
    ber.tulora = roundTo(w.tuloram, 2);
    ber.munkeret = roundTo(w.munkeretm, 2);
}

Money withheld(const Ber& ber)
{
    // Adds up fields of the record and not of the worksheet, so the net pay agrees with the
    // rounded amounts that are stored.
    return ber.szja + ber.tbjar + ber.nyugdij2 + ber.nyugdij8 + ber.nyugdijt + ber.egbizt + ber.egbiztp
           + ber.munka_val + ber.vjar + ber.ekho_szja + ber.ekho_nyj + ber.ekho_tej + ber.eho214 + ber.dszocho;
}

// Deductions.

/// By priority, and in the order entered within one. Those of an unknown type are left out.
std::vector<DeductionItem*> inOrderOfTaking(std::vector<DeductionItem>& deductions)
{
    // The pointers lead into the caller's vector, so amounts written through them reach the
    // original items. The vector must not grow while they are in use.
    std::vector<DeductionItem*> ordered;
    // Filtering comes before sorting because the sort key reads through type.
    for (DeductionItem& deduction : deductions)
        if (deduction.type)
            ordered.push_back(&deduction);
    std::ranges::stable_sort(ordered, {},
                             [](const DeductionItem* deduction) { return deduction->type->lev_sor; });
    return ordered;
}

/// The field of a kind that is only a way of paying the employee; null for a true deduction.
Money Ber::*paymentField(const QString& lev_tip)
{
    if (lev_tip == "H")
        return &Ber::hokozi;
    if (lev_tip == "U")
        return &Ber::hokoziut;
    return lev_tip == "Á" ? &Ber::utal : nullptr;
}

Money amountOf(const Berlev& item, Money available)
{
    // Nothing is taken from a negative balance.
    available = std::max(available, Money());
    // A zero ertek marks a percentage, which applies to what is left at that point. From 200,000 a
    // fixed 50,000 leaves 150,000, and 33 percent of that is 49,500. A fixed amount is cut to what
    // is available.
    return item.ertek.isZero() ? roundToWhole(percentOf(available, item.szaz))
                               : std::min(item.ertek, available);
}

} // namespace

void valueCafeteria(const PayInputs& in, Worksheet& w)
{
    for (auto& [item, rates, isPaidInCash] : w.items.cafeteria) {
        // An item without rates gets a warning and enters no sum, but the calculation goes on.
        if (!rates) {
            w.warn("Ismeretlen cafetériakód:" + item.cafet_kod);
            continue;
        }
        w.cafetsumm += item.osszeg;
        if (isPaidInCash)
            w.cafet_kp += item.osszeg;
        // A zero multiplier means no tax on the benefit, though it still counts in the sums above.
        if (!rates->szorzo.isZero())
            taxBenefit(in, *rates, item, w);
    }
}

Ber payRecordOf(const PayInputs& in, const Worksheet& w)
{
    // Starting from the existing record keeps the fields that are not calculated.
    Ber ber = in.ber;
    ber.jogv_kod = in.szem_ev.fogl_visz;
    ber.fogkedvtp = in.szem_ev.adojova;
    ber.havi = in.szem_ev.torzsber;
    recordAmounts(w, ber);
    recordTime(in.ledolgoz(), w, ber);
    ber.brutto = ber.rendjov + ber.nemrend + ber.beteg + ber.nemados;
    // With a gross of 400,000, 134,000 withheld and 10,000 of benefits in cash, the net is
    // 276,000. Other payments are outside both and join in the next line, so 5,000 of them make
    // 281,000 payable.
    ber.netto = ber.brutto - withheld(ber) + w.cafet_kp;
    ber.kifizet = ber.netto + ber.egyeb;
    return ber;
}

void takeDeductions(Worksheet& w, Ber& ber)
{
    // The record was copied from the existing one, so old totals must go before the loop adds to
    // them.
    ber.hokozi = ber.hokoziut = ber.utal = ber.egyebl = 0;
    // Covers items of unknown type too. The loop below skips them, and they would otherwise keep
    // an earlier amount.
    for (DeductionItem& deduction : w.items.deductions)
        deduction.item.szamfejt = 0;

    for (DeductionItem* deduction : inOrderOfTaking(w.items.deductions)) {
        // The benefits that are paid in cash are out of a true deduction's reach.
        Money Ber::*const payment = paymentField(deduction->type->lev_tip);
        // With 210,000 payable, 10,000 of it benefits in cash, a deduction of 50 percent takes
        // 100,000. A way of payment may use the full 210,000.
        const Money amount = amountOf(deduction->item, payment ? ber.kifizet : ber.kifizet - w.cafet_kp);
        deduction->item.szamfejt = amount;
        ber.*(payment ? payment : &Ber::egyebl) += amount;
        // Later items see the reduced amount, which is why the order of taking affects the result.
        ber.kifizet -= amount;
    }
    ber.kifizet = std::max(ber.kifizet, ber.kifizet - w.cafet_kp);
}

} // namespace talvoro::pay
