/*
 * Assembles the settings of the return forms for a given year and month by replaying a table of
 * amendments. formsOf starts from a default ReturnForms and runs each edition up to the requested
 * month, oldest first, on the same object. An amendment touches only what it changes and relies on
 * the lists its predecessors left, so an edit in an early one carries through to the later years
 * until some edition overwrites it. The order of the table is therefore part of the logic.
 */
#include "returns/rules/years.h"

#include "returns/rules/m_sheet/sections.h"

// The forms of 2016 in full, then what each later edition changed.

namespace talvoro {
namespace {

using namespace m_sheet;
using enum DependantItem;
using enum ReliefBand;

// Removes every occurrence; a section that is not in the list is passed over without an error.
void drop(std::vector<MSection>& sections, std::initializer_list<MSection> dropped)
{
    for (const MSection section : dropped)
        std::erase(sections, section);
}

// `earlier` must be in the list: if it is not, find returns the end, and there is no valid
// position one beyond that. Dropping a section therefore means checking the later editions that
// insert after it.
void insertAfter(std::vector<MSection>& sections, MSection earlier, MSection added)
{
    sections.insert(std::ranges::find(sections, earlier) + 1, added);
}

// The two are given separately because the first does not follow from the second: from2016 has
// 12.5 beside 27, while the later editions have exact halves, such as 11 and 22.
void setSocialTaxPercents(MSheetForm& m, Money halved, Money full)
{
    m.halvedPercent = halved;
    m.fullPercent = full;
}

// Derives the codes from the base: 24318 gives the tax identifier 24318, the name 24319, the
// status 24334 and the entitlement 24335.
DependantSlot shortSlot(int date, int base)
{
    return {{ChangeDate, date},
            {TaxIdentifier, base},
            {Name, base + 1},
            {Status, base + 16},
            {Entitlement, base + 17}};
}

DependantSlot slotWithAddress(int date, int base)
{
    DependantSlot slot = shortSlot(date, base);
    // Position 3 lies between Name and Status, which holds only while shortSlot keeps its order.
    // Base 24318 gets 24320 here.
    slot.insert(slot.begin() + 3, {BirthAndAddress, base + 2});
    return slot;
}

// Status and entitlement are passed in because their distance from the base varies: 16 and 17 for
// base 24318, but 2 and 3 for base 24908.
DependantSlot slotWithKind(int date, int kind, int entitlement, int status, int base)
{
    return {{ChangeDate, date}, {ReliefKind, kind},    {Entitlement, entitlement},
            {Status, status},   {TaxIdentifier, base}, {Name, base + 1}};
}

// Goes in just before the tax identifier, found by its item and not by position, so it does not
// depend on how many fields precede it.
void addMotherEntitlement(DependantSlot& slot, int code)
{
    slot.insert(std::ranges::find(slot, TaxIdentifier, &DependantSlot::value_type::first),
                {MotherEntitlement, code});
}

// These three are used by both from2016 and from2019, so a change here reaches every edition.
const EmploymentRelief over55{.letter = "5", .code = "08", .capFollowsHours = true, .halvesRate = true};
const EmploymentRelief under25{.letter = "2", .code = "07", .halvesRate = true};
const EmploymentRelief longTermJobseeker{.letter = "T",
                                         .code = "09",
                                         .band = Full,
                                         .capFollowsHours = true,
                                         .halvesRate = true,
                                         .since = &SzemEv::tadatum,
                                         .fullDays = 365};

// Must run first: it fills the lists that later editions search, drop from and insert into.
void from2016(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    m.sections = {identification,
                  taxPage,
                  pageHeader,
                  endOfEmployment,
                  socialTax,
                  insurance,
                  separateContributions,
                  wageCompensationRelief,
                  reliefHeading,
                  startCard,
                  ekho,
                  casualWork,
                  casualWorkTaxKind};
    m.taxPage = {taxpayer,   forras_ados, wageIncome,       declaredAllowance,
                 dependants, taxBase,     employmentIncome, incomeTax};
    m.blanksInFileName = true;
    m.januaryDeclarations = {23592, 24251};
    m.employments = {"20"};
    m.reportsEmptyLine365 = true;
    m.declaredAllowanceCodes = {22819};
    m.dependantSlots = {slotWithAddress(24456, 24318), slotWithAddress(24455, 24390),
                        slotWithAddress(24454, 24414)};
    m.reliefs = {
        over55,
        under25,
        longTermJobseeker,
        {.letter = "P", .code = "06", .band = Full},
        {.letter = "K", .code = "10", .band = Full, .halvesRate = true},
        {.letter = "F", .code = "05", .band = Full, .capFollowsHours = true, .halvesRate = true},
    };
    m.fixedReliefCap = 100'000;
    setSocialTaxPercents(m, 12.5_m, 27);
    m.reportsZeroSocialTax = true;
    m.partTimeInDays = true;

    forms.a.repeatsAddress = true;
    forms.a.declarations = {{24447, "I"}, {24448, "I"}, {24478, "N"}};
    forms.a.trainingBaseLeads = true;

    forms.selfEmployed = {form58::taxpayer, form58::names, form58::personalData, form58::separateContributions,
                          form58::pensionFund};
}

void from2017(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    m.januaryDeclarations = {23592};
    m.reportsEmptyLine365 = false;
    m.declaredAllowanceCodes = {22819, 24543};
    // The same three slots as in 2016, but without the address field: base 24318 no longer yields
    // 24320.
    m.dependantSlots = {shortSlot(24456, 24318), shortSlot(24455, 24390), shortSlot(24454, 24414)};
    setSocialTaxPercents(m, 11, 22);
    m.partTimeInDays = false;

    // Adds to the three declarations of 2016, whereas from2018 assigns a new list and so discards
    // all four.
    forms.a.declarations.emplace_back(24487, "3");
}

void from2018(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    drop(m.sections, {endOfEmployment, casualWorkTaxKind});
    m.januaryDeclarations.clear();
    setSocialTaxPercents(m, 9.75_m, 19.5_m);
    m.casualWorkHidesPeriod = true;

    forms.a.declarations = {{24448, "I"}};
}

void from2019(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    m.listFollowsAdata = true;
    // The list is replaced as a whole, so a relief left out here would be gone. "P" and "K" lose
    // their Full band, "F" changes its code from 05 to 18, and "M", "3" and "V" are new.
    m.reliefs = {
        over55,
        under25,
        longTermJobseeker,
        {.letter = "P", .code = "06"},
        {.letter = "K", .code = "10", .halvesRate = true},
        {.letter = "F", .code = "18", .halvesRate = true},
        {.letter = "M", .code = "20", .band = Full, .since = &SzemEv::kisdatum, .fullDays = 730},
        {.letter = "3", .code = "21", .band = Full, .since = &SzemEv::kisdatum, .fullDays = 1095},
        {.letter = "V", .code = "22", .band = Full, .capMultiple = 2},
    };
    m.reliefCap = ReliefCap::FirstMinimumWage;
}

// Only the percentages change in mid-year: January to June 2019 still have 9.75 and 19.5 from
// from2018.
void fromJuly2019(ReturnForms& forms)
{
    setSocialTaxPercents(forms.m, 8.75_m, 17.5_m);
}

void from2020(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    drop(m.sections, {pageHeader});
    drop(m.taxPage, {employmentIncome});
    m.blanksInFileName = false;
    // A fourth slot is added, and just the first keeps its earlier codes.
    m.dependantSlots = {shortSlot(24456, 24318), shortSlot(24912, 24908), shortSlot(24930, 24926),
                        shortSlot(24948, 24944)};
}

void fromJuly2020(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    // This is the section of m_sheet. The one of the same name in form58 stays in the
    // self-employed list until from2021.
    drop(m.sections, {separateContributions});
    insertAfter(m.sections, socialTax, transitionalContribution);
    setSocialTaxPercents(m, 7.75_m, 15.5_m);
}

void from2021(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    // Replacing keeps the place right after socialTax that fromJuly2020 chose.
    std::ranges::replace(m.sections, &transitionalContribution, &socialSecurityContribution);
    m.taxPage = {taxpayer, forras_ados, wageIncome, dependants, firstMarriage, familyAllowance, incomeTax};
    m.dependantSlots = {
        slotWithKind(24456, 24904, 24335, 24334, 24318),
        slotWithKind(24912, 24922, 24911, 24910, 24908),
        slotWithKind(24930, 24940, 24929, 24928, 24926),
        slotWithKind(24948, 24958, 24947, 24946, 24944),
    };
    m.reliefCap = ReliefCap::MinimumWageInForce;
    m.reportsZeroSocialTax = false;
    m.marksMissingInsuranceStart = true;

    forms.a.declarations.clear();
    forms.a.trainingBaseLeads = false;
    forms.a.trainingBaseFollows = true;

    forms.selfEmployed = {form58::taxpayer,     form58::homeCountry,        form58::names,
                          form58::personalData, form58::singleContribution, form58::pensionFund};
}

void from2022(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    // With the next line the tax page runs wageIncome, under25Income, dependants and so on, and
    // ends with incomeTax, under25Relief.
    insertAfter(m.taxPage, wageIncome, under25Income);
    insertAfter(m.taxPage, incomeTax, under25Relief);
    setSocialTaxPercents(m, 6.5_m, 13);

    forms.a.repeatsAddress = false;
}

void from2023(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    // Depends on from2022 having inserted under25Relief.
    insertAfter(m.taxPage, under25Relief, youngMotherRelief);
    m.youngMothersListDependants = true;
    // The first two of the four slots get this field; the other two stay as from2021 set them.
    addMotherEntitlement(m.dependantSlots[0], 25288);
    addMotherEntitlement(m.dependantSlots[1], 25289);

    forms.a.periodFollowsEmployees = true;
}

void from2024(ReturnForms& forms)
{
    forms.m.omitsEmptyContribution = true;
}

void from2025(ReturnForms& forms)
{
    MSheetForm& m = forms.m;
    // Depends on from2021 having put socialSecurityContribution in the list.
    insertAfter(m.sections, socialSecurityContribution, dividend);
    std::ranges::replace(m.taxPage, &familyAllowance, &limitedFamilyAllowance);
    m.employments = {"20", "05"};
    m.under25Cap = 656'785;
    m.contributionFromBase = true;
    m.entryStandsForInsuranceStart = true;
}

struct Edition {
    int year;
    int firstMonth;
    void (*amend)(ReturnForms&);
};

// Must stay in order of time, since formsOf applies the rows as they stand. Each year needs a row
// for month 1, because returnYears lists a year by that row.
constexpr Edition editions[] = {
    {2016, 1, from2016},     {2017, 1, from2017}, {2018, 1, from2018},     {2019, 1, from2019},
    {2019, 7, fromJuly2019}, {2020, 1, from2020}, {2020, 7, fromJuly2020}, {2021, 1, from2021},
    {2022, 1, from2022},     {2023, 1, from2023}, {2024, 1, from2024},     {2025, 1, from2025},
};

} // namespace

std::vector<int> returnYears()
{
    std::vector<int> years;
    // Mid-year rows are skipped, so 2019 and 2020 appear once each.
    for (const Edition& edition : editions)
        if (edition.firstMonth == 1)
            years.push_back(edition.year);
    return years;
}

ReturnForms formsOf(int year, int month)
{
    ReturnForms forms;
    // Pairs compare by year, then by month. For March 2020 the first six rows run, up to {2020,
    // 1}, and {2020, 7} is left out. A year before 2016 would get untouched defaults, and one
    // after 2025 the newest forms.
    for (const Edition& edition : editions)
        if (std::pair(edition.year, edition.firstMonth) <= std::pair(year, month))
            edition.amend(forms);
    return forms;
}

} // namespace talvoro
