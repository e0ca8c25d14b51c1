#pragma once

#include "payroll/rules/calculation/pay_calculation.h"

namespace talvoro::test {

/// A full month of 20 working days at 200,000 forints, under round rates that belong to no real year:
///
/// - employee: pension 10 % (fund members 2 % + 8 %), health 4 % + 3 %, labour market 1.5 %, single 18.5 %
/// - employer: social 20 %, health 2 % + 0.5 %, labour market 1 %, vocational 1.5 %
/// - minimum wages 150,000 and 200,000; start card 10 % and 20 %, or 5 % and 15 % for type "E"
/// - tax: up to 2011 18 %, and 36 % above 1,700,000; 16 % in 2012; then 15 %
///
/// `changes` reads "torzsber=1000 n1=18 evpar.nyugmax=8000". Besides fields it takes "bonus" (a non-regular
/// item), "earlier" (income of the earlier months) and "mother".
PayInputs inputsOf(int year, int month, const QString& changes = {});

/// Worked out by hand.
struct PayCase {
    int year;
    int month;
    const char* changes;
    const char* expected;     ///< fields of the pay record
    const char* warning = ""; ///< how the only warning begins
};

void expectFields(const Ber& ber, const QString& expected);
void expectCases(std::initializer_list<PayCase> cases);

} // namespace talvoro::test
