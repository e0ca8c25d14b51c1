/*
 * Runs the whole calculation from gross pay to deductions on one worksheet, where later steps read
 * what earlier ones wrote, and supplies the age checks and the refusal they share.
 */
#include "payroll/rules/calculation/worksheet.h"

#include "platform/value/failure.h"

namespace talvoro {

namespace pay {

namespace {

std::optional<int> monthsOfAge(const PayInputs& in)
{
    const Date born = in.szemely.szuletett;
    if (born.isEmpty())
        return std::nullopt;
    // Counts calendar months and ignores the day: someone born in June is exactly 300 months old
    // throughout the June of their 25th birthday.
    return 12 * (in.year - born.year()) + in.month - born.month();
}

} // namespace

bool isUnder(int age, const PayInputs& in)
{
    const std::optional<int> months = monthsOfAge(in);
    // Without a date of birth both age checks are false.
    return months && *months <= 12 * age;
}

bool hasReached(int age, const PayInputs& in)
{
    const std::optional<int> months = monthsOfAge(in);
    return months && *months >= 12 * age;
}

} // namespace pay

void refusePay(const QString& reason)
{
    throw Failure("Nem számfejthető: " + reason);
}

PayResult calculatePay(const PayInputs& in)
{
    // The worksheet works on its own copy of the items, so the inputs stay unchanged.
    pay::Worksheet w{.items = in.items};
    pay::calculateGrossPay(in, w);
    pay::chargeEmployer(in, w);
    pay::chargeEmployee(in, w);
    pay::withholdIncomeTax(in, w);
    pay::valueCafeteria(in, w);
    Ber ber = pay::payRecordOf(in, w);
    pay::takeDeductions(w, ber);
    return {std::move(ber), std::move(w.items), std::move(w.warnings)};
}

} // namespace talvoro
