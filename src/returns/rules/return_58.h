#pragma once

#include "returns/rules/return_month.h"

// The monthly return of the self-employed: one file for each person.

namespace talvoro {

class Context;
struct Sheet58;

/// A year's sections, in order.
using Form58 = std::vector<void (*)(Sheet58&)>;

namespace form58 {

void taxpayer(Sheet58& sheet);
void homeCountry(Sheet58& sheet);
void names(Sheet58& sheet);
void personalData(Sheet58& sheet);
/// Pension, health and labour-market contributions, each on a line of its own.
void separateContributions(Sheet58& sheet);
/// The social security contribution that took their place.
void singleContribution(Sheet58& sheet);
void pensionFund(Sheet58& sheet);

} // namespace form58

/// `formCode` is "2558".
void writeReturns58(Context& context, const QString& formCode, const Form58& form, const ReturnMonth& month);

} // namespace talvoro
