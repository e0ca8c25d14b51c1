/*
 * Writes the social tax and contribution sections of one employee's M sheet. Each of the public
 * functions is a section of its own: it decides from the pay row, the settings and the year's form
 * whether it applies, then appends its lines in the order of the code. Reliefs, caps and
 * percentages that change with the form come from sheet.form. The family allowance left over,
 * unusedAllowance(), adds lines to several sections, so they must all take it from there.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

constexpr Money socialSecurityPercent = 18.5_m;

EmploymentRelief reliefOf(const MSheet& sheet)
{
    const auto known = std::ranges::find(sheet.form.reliefs, sheet.settings.adojova, &EmploymentRelief::letter);
    if (known != sheet.form.reliefs.end())
        return *known;
    sheet.tables.context.notice("Adójóvá?:" + asStored(sheet.settings, &SzemEv::adojova));
    return {sheet.settings.adojova, "??"};
}

Money fullTimeCap(const MSheet& sheet)
{
    if (sheet.form.reliefCap == ReliefCap::Fixed)
        return sheet.form.fixedReliefCap;
    if (sheet.form.reliefCap == ReliefCap::FirstMinimumWage)
        return firstParameters(sheet.tables.evpar).minber;
    return effectiveParameters(sheet.tables.evpar, sheet.month.ho).minber;
}

/// Weekly hours that are not filled in count as full time, as they do in the pay calculation.
Fraction min_100(const MSheet& sheet, const EmploymentRelief& relief)
{
    const int hours = sheet.settings.heti_ora;
    // Half of fullTimeHours gives half the cap. Hours above full time raise it in proportion, as
    // nothing limits them here.
    return relief.capFollowsHours && hours != 0 ? fullTimeCap(sheet) * hours / fullTimeHours
                                                : fullTimeCap(sheet);
}

ReliefBand bandOf(const MSheet& sheet, const EmploymentRelief& relief)
{
    if (!relief.since)
        return relief.band;
    const Date since = sheet.settings.*relief.since;
    // If fullDays is 730, a month that ends exactly 730 days after the start still has the
    // relief's own band, and one that ends after 731 days is Partial. An empty date also counts as
    // Partial.
    return since.isEmpty() || sheet.month.last - since > relief.fullDays ? ReliefBand::Partial : relief.band;
}

void addRelievedSocialTax(MSheet& sheet)
{
    const EmploymentRelief relief = reliefOf(sheet);
    const Fraction base = sheet.pay.eba_alap;
    sheet.addRelationship(22494);
    sheet.add(24014_1, relief.code);
    sheet.add(23698_1, sheet.kezd());
    sheet.add(23699_1, sheet.veg());
    sheet.add(23771, base);
    sheet.add(23772, sheet.pay.nyug_biz_a);

    const Fraction cap = min_100(sheet, relief);
    const bool isFull = bandOf(sheet, relief) == ReliefBand::Full;
    // The band only chooses the codes; the amounts are the same. With a cap of 200,000, a multiple
    // of 2 and a base of 500,000, the relieved base is 400,000.
    sheet.add(isFull ? 24015 : 24017, std::min(cap * relief.capMultiple, base));
    sheet.add(isFull ? 24016 : 24018, sheet.pay.szocadokdv);

    // The rates split at the plain cap, without the multiple. In the same example 200,000 falls
    // under the halved rate and 300,000 under the full one; a base below the cap leaves 0 for the
    // full rate.
    const Fraction upToCap = std::min(cap, base);
    if (relief.halvesRate)
        sheet.add(24026, percentOf(upToCap, sheet.form.halvedPercent));
    sheet.add(24032, percentOf(base - upToCap, sheet.form.fullPercent));
}

void addUnlessZero(MSheet& sheet, FieldCode code, Money amount)
{
    if (amount != 0)
        sheet.add(code, amount);
}

void addFamilyContributionAllowance(MSheet& sheet)
{
    const Money unused = sheet.unusedAllowance();
    // These lines appear only when some allowance is left over; pay that used it all up adds none.
    if (unused <= 0)
        return;
    sheet.add(24182_1, sheet.pay.csk_tebj);
    sheet.add(24184_1, sheet.pay.csk_pebj);
    sheet.add(24186_1, sheet.pay.csk_nyugd);
    sheet.add(24177_1, unused);
    // Both codes carry the same amount, the income tax on the unused allowance.
    for (const FieldCode code : {24178_1, 24180_1})
        sheet.add(code, percentOf(unused, incomeTaxPercent));
}

/// The rows of the separate contributions.
void m8_1(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    addUnlessZero(sheet, 20595_1, pay.eszo);
    sheet.add(20596_1, pay.nyb_alap);
    addUnlessZero(sheet, 24185_1, pay.nyugdij8);

    // For an employee the contribution is worked out from the base, so 4 percent of 300,000 gives
    // 12,000. For others the amount stored in the pay row is reported.
    const auto due = [&](int percent, Money withheld) {
        return sheet.isEmployee() ? percentOf(pay.eba_alap, percent) : withheld;
    };
    sheet.add(24181_1, due(4, pay.egbizt));
    sheet.add(24183_1, due(3, pay.egbiztp));
    sheet.add(24185_1, due(10, pay.nyugdij8));
    addFamilyContributionAllowance(sheet);

    addUnlessZero(sheet, 20822_1, pay.munka_ado);
    // The base is reported only together with a deduction.
    if (pay.munka_val != 0) {
        sheet.add(20832_1, pay.mvj_alap);
        sheet.add(20834_1, pay.munka_val);
    }
    sheet.add(20826_1, pay.egb_alap);
    sheet.add(20828_1, pay.egbizt);
    sheet.add(20829_1, pay.egb_alap);
    sheet.add(20831_1, pay.egbiztp);
}

void addContributionHeading(MSheet& sheet)
{
    sheet.addRelationship(25072);
    sheet.add(25081, flagField(sheet.unusedAllowance() > 0));
}

bool isPensioner(const SzemEv& settings)
{
    return settings.nyug_kod == "3" || settings.nyug_kod == "7" || settings.nyug_kod == "8";
}

} // namespace

void socialTax(MSheet& sheet)
{
    // The letter "N" alone leads to the plain lines below. Any other letter, or an amount in
    // szocadokdv even with "N", takes the relief's lines.
    if (sheet.settings.adojova != "N" || sheet.pay.szocadokdv != 0) {
        addRelievedSocialTax(sheet);
    } else if (sheet.form.reportsZeroSocialTax || sheet.pay.nyug_biz_a != 0) {
        // A zero tax is written only on forms that ask for it.
        sheet.add(23606, sheet.pay.eba_alap);
        sheet.add(23607, sheet.pay.nyug_biz_a);
    }
}

void separateContributions(MSheet& sheet)
{
    // A casual worker gets none of this section. Someone whose insured period is not reported gets
    // the identifiers and the name, and nothing after them.
    if (sheet.isCasualWorker())
        return;
    sheet.addIdentifiers(22429);
    sheet.addName(22433);
    if (!sheet.reportsInsuredPeriod())
        return;
    sheet.addInsuredPeriod(22436);
    forras_ados(sheet);
    sheet.add(22456, flagField(sheet.unusedAllowance() > 0));
    sheet.addOpening(22440, sheet.jogv_kezd());
    m8_1(sheet);
}

void transitionalContribution(MSheet& sheet)
{
    addContributionHeading(sheet);
    sheet.add(25019, sheet.pay.eba_alap);
    // A base of 300,000 gives 55,500.
    sheet.add(25017, percentOf(sheet.pay.eba_alap, socialSecurityPercent));
    if (sheet.unusedAllowance() > 0) {
        sheet.add(25025, sheet.pay.csk_nyugd);
        sheet.add(25018, sheet.pay.csk_nyugd);
        sheet.add(25024, sheet.unusedAllowance());
    }
}

void socialSecurityContribution(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    const Money unused = sheet.unusedAllowance();
    // All three amounts must be missing for the section to count as empty, and even then it is
    // dropped only if the form says so. A pensioner's is dropped in any case.
    const bool isEmpty = pay.eba_alap <= 0 && pay.tbjar <= 0 && unused <= 0;
    if (isPensioner(sheet.settings) || (isEmpty && sheet.form.omitsEmptyContribution))
        return;

    const Fraction due = percentOf(pay.eba_alap, socialSecurityPercent);
    addContributionHeading(sheet);
    if (pay.eba_alap > 0)
        sheet.add(25019, pay.eba_alap);
    if (sheet.form.contributionFromBase)
        sheet.add(25017, due);
    else if (pay.tbjar > 0)
        sheet.add(25017, pay.tbjar);

    // What follows concerns only the unused allowance.
    if (unused <= 0)
        return;
    for (const int code : {25025, 25027})
        sheet.add(code, percentOf(unused, incomeTaxPercent));
    sheet.add(25018, pay.csk_nyugd);
    if (pay.tbjar == 0)
        sheet.add(25017, due);
    sheet.add(25024, unused);
}

} // namespace talvoro::m_sheet
