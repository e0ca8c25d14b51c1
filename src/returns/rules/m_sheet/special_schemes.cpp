/*
 * Reports pay under special schemes: wage compensation, the start card, ekho and casual work. Each
 * section first tests whether the employee has the scheme and adds nothing otherwise.
 * `reliefHeading` writes the identifying lines for both wage compensation and the start card, so
 * its condition has to keep up with theirs. Some bases are worked back from the contribution in
 * the pay record.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

constexpr Money compensationBand = 75'000;
constexpr Money largestCompensation = 12'000;
constexpr int startCardDays = 730;

const QHash<QString, QString> startCardKinds{{"N", "1"}, {"P", "2"}, {"E", "3"}, {"B", "5"}};
const QHash<QString, QString> casualWorkKinds{{"A", "06"}, {"M", "03"}, {"T", "05"}, {"F", "07"}};

struct OccasionCodes {
    int kind, firstDay, lastDay, amount, qualified;
};

constexpr OccasionCodes occasionRows[] = {
    {22031, 21948, 21949, 21979, 24216}, {22615, 22616, 22617, 22619, 24217},
    {22621, 22622, 22623, 22624, 24218}, {22627, 22628, 22629, 22630, 24219},
    {22633, 22634, 22635, 22636, 24220}, {22639, 22640, 22641, 22642, 24221},
    {22645, 22646, 22647, 22648, 24222}, {22651, 22652, 22653, 22654, 24223},
};

bool hasWageCompensation(const Ber& pay)
{
    return pay.fogkedvtp == "I" && pay.szocadokdv > 0;
}

Date endOfStartCard(const MSheet& sheet)
{
    const Date expiry = sheet.person.start_ki + startCardDays;
    // An expiry inside the month cuts the period short; with no expiry, or one after the month's
    // last day, the period ends at `veg`.
    return expiry.isEmpty() || expiry > sheet.month.last ? sheet.veg() : expiry;
}

void addPensionBase(MSheet& sheet, FieldCode base, FieldCode share, int percent)
{
    sheet.add(base, sheet.pay.nyb_alap);
    sheet.add(share, percentOf(sheet.pay.nyb_alap, percent));
}

void addTenPercentContribution(MSheet& sheet, Money contribution)
{
    sheet.add(23723_1, contribution);
    // Turns the contribution back into its base: 8,000 at ten percent stands for 80,000.
    sheet.add(23749_1, contribution * 10);
}

/// The pay record does not hold the second year's rate, so its base tells it.
void addSecondStartYear(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    addPensionBase(sheet, 23601_1, 23602_1, 7);
    // A base of 100,000 with a contribution of 10,000 gives 10, so the rate is ten percent. Any
    // other ratio is taken as twenty percent, where the base is five times the contribution.
    // `start25` must not be 0 here, which `startCard` checks before the call.
    if (roundToWhole(pay.start_al / pay.start25) == 10) {
        addTenPercentContribution(sheet, pay.start25);
    } else {
        sheet.add(23725_1, pay.start25);
        sheet.add(23750_1, pay.start25 * 5);
    }
}

void addWithheldEkho(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    if (pay.ekho_szja <= 0)
        return;
    // The parts withheld decide the codes: tax with both parts has a line for each, tax alone has
    // its own pair, and tax with only `ekho_tej` is reported as one sum.
    if (pay.ekho_nyj > 0 && pay.ekho_tej > 0) {
        sheet.add(16603, pay.ekho_alap);
        sheet.add(15924, pay.ekho_szja);
        sheet.add(15925, pay.ekho_nyj);
        sheet.add(15926, pay.ekho_tej);
    } else if (pay.ekho_nyj == 0 && pay.ekho_tej == 0) {
        sheet.add(16600, pay.ekho_alap);
        sheet.add(15920, pay.ekho_szja);
    } else if (pay.ekho_nyj == 0 && pay.ekho_tej > 0) {
        sheet.add(16602, pay.ekho_alap);
        sheet.add(15923, pay.ekho_szja + pay.ekho_tej);
    }
}

void addOccasion(MSheet& sheet, const Alkalmi& occasion, const OccasionCodes& codes)
{
    sheet.add(codes.kind, casualWorkKinds.value(occasion.jelleg));
    // Joins month and day into one field: month "03" and day 5 give "0305".
    sheet.add(codes.firstDay, occasion.ho + zeroPadded(occasion.nap1, 2));
    sheet.add(codes.lastDay, occasion.ho + zeroPadded(occasion.nap2, 2));
    sheet.add(codes.amount, occasion.aosszeg);
    sheet.add(codes.qualified, flagField(occasion.kozep == "K"));
}

} // namespace

void wageCompensationRelief(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    if (!hasWageCompensation(pay) || sheet.settings.start != 0)
        return;
    sheet.add(23760_1, "X");
    sheet.add(23656, sheet.kezd());
    sheet.add(23657, sheet.veg());
    sheet.add(23666_1, pay.eba_alap);
    sheet.add(23667_1, pay.nyug_biz_a);

    // Above the band, the largest relief tapers by a fifth of the excess.
    const bool tapers = pay.szocadok75;
    // With `szocadok75` set and a base of 85,000, the excess is 10,000, the taper 2,000 and the
    // reduction 10,000, which then comes off `nyug_biz_a`. The flag decides, not a comparison of
    // the base with the band; without it, excess, taper and reduction are all 0.
    const Money excess = tapers ? pay.eba_alap - compensationBand : Money();
    const Fraction taper = percentOf(excess, 20);
    const Fraction reduction = tapers ? largestCompensation - taper : Fraction();
    sheet.add(23660_1, tapers ? largestCompensation : pay.szocadokdv);
    sheet.add(23659_1, tapers ? compensationBand : std::min(pay.eba_alap, compensationBand));
    sheet.add(23661_1, excess);
    sheet.add(23662_1, taper);
    sheet.add(23668_1, reduction);
    sheet.add(23669_1, pay.nyug_biz_a - reduction);
}

void reliefHeading(MSheet& sheet)
{
    if (sheet.settings.start != 1 && !hasWageCompensation(sheet.pay))
        return;
    sheet.addIdentifiers(22472);
    sheet.addName(22476);
    sheet.addRelationship(22479);
}

void startCard(MSheet& sheet)
{
    if (sheet.settings.start != 1)
        return;
    const Ber& pay = sheet.pay;
    // Any kind not in the table is reported as "4".
    sheet.add(22485_1, startCardKinds.value(sheet.settings.starttip, "4"));
    sheet.add(21200_1, sheet.kezd());
    sheet.add(21201_1, endOfStartCard(sheet));
    addPensionBase(sheet, 23638_1, 23639_1, 27);
    if (pay.start != 0) {
        addTenPercentContribution(sheet, pay.start);
        addPensionBase(sheet, 23597_1, 23598_1, 17);
    }
    if (pay.start25 != 0)
        addSecondStartYear(sheet);
    // With neither contribution there is nothing to work a base back from, so it comes straight
    // from `start_al`.
    if (pay.start == 0 && pay.start25 == 0) {
        sheet.add(23748_1, pay.start_al);
        sheet.add(23721_1, "0");
        addPensionBase(sheet, 23594_1, 23596_1, 27);
    }
    sheet.add(23752_1, "0");
    sheet.add(23751_1, "0");
}

void ekho(MSheet& sheet)
{
    const Ber& pay = sheet.pay;
    if (pay.ekho_alap <= 0)
        return;
    sheet.addIdentifiers(22458);
    sheet.addName(22462);
    sheet.addRelationship(22465);
    sheet.add(23590, "1");
    if (const Money ofEmployer = pay.ekho_nybj + pay.ekho_ebj; ofEmployer > 0) {
        sheet.add(16601, pay.ekho_alap);
        sheet.add(15936, ofEmployer);
    }
    addWithheldEkho(sheet);
}

void casualWork(MSheet& sheet)
{
    if (sheet.occasions.empty())
        return;
    // Casual work is a relationship of its own, without a start or a serial number.
    sheet.add(22520, "0");
    sheet.add(22521, "60");
    sheet.add(22522, "000000");
    sheet.add(22523, "000");

    std::vector<Alkalmi> occasions = sheet.occasions;
    // Sorts a copy, so the sheet keeps its own order; records with the same first day stay in the
    // order they were read.
    std::ranges::stable_sort(occasions, {}, &Alkalmi::nap1);
    for (std::size_t row = 0; row < std::min(occasions.size(), std::size(occasionRows)); ++row)
        addOccasion(sheet, occasions[row], occasionRows[row]);
}

void casualWorkTaxKind(MSheet& sheet)
{
    if (!sheet.occasions.empty())
        sheet.add(22024, sheet.settings.nytag.isEmpty() ? "239" : "249");
}

} // namespace talvoro::m_sheet
