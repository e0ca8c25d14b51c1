#pragma once

// The sections that the years build their M sheets from. Each adds its lines when the employee has them.

namespace talvoro {

struct MSheet;

namespace m_sheet {

// identification.cpp
void identification(MSheet& sheet);
void pageHeader(MSheet& sheet);
void endOfEmployment(MSheet& sheet);

// tax_page.cpp: `taxPage` runs those of the others that the year has.
void taxPage(MSheet& sheet);
void taxpayer(MSheet& sheet);
/// The incomes that the return wants on lines of their own.
void forras_ados(MSheet& sheet);
void wageIncome(MSheet& sheet);
void under25Income(MSheet& sheet);
void declaredAllowance(MSheet& sheet);
void firstMarriage(MSheet& sheet);
void familyAllowance(MSheet& sheet);
void limitedFamilyAllowance(MSheet& sheet);
void taxBase(MSheet& sheet);
void employmentIncome(MSheet& sheet);
void incomeTax(MSheet& sheet);
void under25Relief(MSheet& sheet);
void youngMotherRelief(MSheet& sheet);
void dividend(MSheet& sheet);

// dependants.cpp
void dependants(MSheet& sheet);

// contributions.cpp
void socialTax(MSheet& sheet);
/// The page of the pension, health and labour-market contributions.
void separateContributions(MSheet& sheet);
/// The social security contribution that took their place, in the layout of its first half-year.
void transitionalContribution(MSheet& sheet);
void socialSecurityContribution(MSheet& sheet);

// insurance.cpp
void insurance(MSheet& sheet);

// special_schemes.cpp
void wageCompensationRelief(MSheet& sheet);
void reliefHeading(MSheet& sheet);
void startCard(MSheet& sheet);
void ekho(MSheet& sheet);
void casualWork(MSheet& sheet);
void casualWorkTaxKind(MSheet& sheet);

} // namespace m_sheet
} // namespace talvoro
