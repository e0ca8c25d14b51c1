/*
 * Fills the income tax page. `taxPage` runs the sections that the form lists, in the form's order.
 * `forras_ados` has to come before the sections that use `taxablePay`, since it leaves in `levonf`
 * the wage already reported on separate lines; without it they would report the whole wage.
 * `taxPage` itself must not be in that list, or it would call itself without end.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

constexpr Money under25BaseLimit = 433'700;
constexpr Money youngMotherBaseLimit = 499'952;
constexpr Money superGrossPercent = 27;
/// Declared allowances of exactly these amounts are reported as 0.
constexpr std::array<Money, 3> standardAllowances{66'670, 266'660, 666'000};

/// The month's amounts of the income types that are reported on one line of the return.
struct SeparateIncome {
    Money total;
    Money ofWage;
    // Holds 0 if that type was not paid this month, and is empty only when the line has no type
    // outside the wage.
    std::optional<Money> firstOutsideWage;
};

std::map<int, SeparateIncome> separateIncomesByLine(const MSheet& sheet)
{
    std::map<int, SeparateIncome> lines;
    for (const Row<Berjov>& type : sheet.tables.berjov.rows(Berjov::by::kód)) {
        if (type->a08 == 0)
            continue;
        Money paid;
        for (const Berpot& item : sheet.allowances)
            if (item.jogkod == type->jov_kod)
                paid += item.szamfejt;
        // Rounds each type before adding, so two types of 100.4 on one line make 200, not 201.
        paid = roundToWhole(paid);

        SeparateIncome& line = lines[type->a08];
        line.total += paid;
        if (type->ber != "N")
            line.ofWage += paid;
        else if (!line.firstOutsideWage)
            line.firstOutsideWage = paid;
    }
    return lines;
}

void addLine365(MSheet& sheet, const SeparateIncome& income)
{
    if (sheet.form.reportsEmptyLine365 || income.firstOutsideWage.value_or(0) > 0) {
        sheet.add(12177, "1");
        if (income.firstOutsideWage)
            sheet.add(14117, *income.firstOutsideWage);
    }
    if (income.total > 0)
        sheet.add(12172, income.total);
}

/// Through the month of the 25th birthday.
bool isUnder25(const MSheet& sheet)
{
    const Date born = sheet.person.szuletett;
    // A 25th birthday on the 15th is not before the first of its own month, but is before the
    // first of the next. A person without a birth date does not count as under 25.
    return !born.isEmpty() && born.addMonths(25 * 12) >= sheet.month.first;
}

void addAllowanceAboveBase(MSheet& sheet)
{
    if (const Money above = sheet.settings.gyerkedv - sheet.pay.eba_alap; above > 0)
        sheet.add(25024, above);
}

} // namespace

void taxPage(MSheet& sheet)
{
    if (!sheet.isCasualWorker())
        for (const MSection section : sheet.form.taxPage)
            section(sheet);
}

void taxpayer(MSheet& sheet)
{
    const PersonName name = sheet.name();
    name.addParts(sheet, 17010, 17011);
    name.addTitles(sheet, 17012);
    sheet.add(12154, asStored(sheet.person, &Szemely::adoszam));
}

void forras_ados(MSheet& sheet)
{
    // Starts from 0 so that a second run does not take the same wage off twice.
    sheet.levonf = 0;
    for (const auto& [line, income] : separateIncomesByLine(sheet)) {
        sheet.levonf += income.ofWage;
        if (line == 365)
            addLine365(sheet, income);
        else if (line != 424)
            sheet.tables.context.messagebox2("hibás jövedelem kód" + rightAligned(QString::number(line), 10));
        else if (income.total > 0)
            sheet.add(14144, income.total);
    }
}

void wageIncome(MSheet& sheet)
{
    sheet.add(sheet.isEmployee() ? 12156 : 12165, sheet.taxablePay());
}

void under25Income(MSheet& sheet)
{
    const Money pay = sheet.taxablePay();
    // Without a cap, `value_or(pay)` leaves the whole pay; with a cap of 500,000, a pay of 600,000
    // is reported as 500,000.
    if (isUnder25(sheet))
        sheet.add(25142, std::min(pay, sheet.form.under25Cap.value_or(pay)));
}

void declaredAllowance(MSheet& sheet)
{
    // The amount in the pay only decides whether the lines appear; they show the amount from the
    // settings.
    if (sheet.pay.gyerkedv > 0)
        for (const int code : sheet.form.declaredAllowanceCodes)
            sheet.add(code, sheet.settings.gyerkedv);
}

void firstMarriage(MSheet& sheet)
{
    if (sheet.pay.elsohazas <= 0)
        return;
    // The pay record holds the tax saved; the return wants its base.
    const Fraction base = sheet.pay.elsohazas * 100 / incomeTaxPercent;
    // A saving of 4,500 at 15 percent gives a base of 30,000.
    sheet.add(25099, base);
    sheet.add(25100, base);
    sheet.add(24257, sheet.person.hadoazon.trimmed());
    sheet.add(24256, sheet.person.htars.trimmed());
}

void familyAllowance(MSheet& sheet)
{
    if (sheet.pay.gyerkedv <= 0)
        return;
    addAllowanceAboveBase(sheet);
    sheet.add(25101, sheet.pay.eba_alap);
    sheet.add(25102, sheet.settings.gyerkedv);
}

void limitedFamilyAllowance(MSheet& sheet)
{
    if (sheet.pay.gyerkedv <= 0)
        return;
    const Money declared = sheet.settings.gyerkedv;
    addAllowanceAboveBase(sheet);
    sheet.add(25102, std::ranges::count(standardAllowances, declared) > 0 ? Money() : declared);
    // Works from the declared amount even when the line above reports 0: 66,670 against a base of
    // 300,000 is 66,670 here.
    sheet.add(25101, std::min(declared, sheet.pay.eba_alap));
}

void taxBase(MSheet& sheet)
{
    const Money supplement = roundToWhole(percentOf(sheet.pay.supbr_alap, superGrossPercent));
    sheet.add(22829, supplement + sheet.wholeWage() - sheet.pay.gyerkedv);
}

void employmentIncome(MSheet& sheet)
{
    if (sheet.isEmployee())
        sheet.add(22818, sheet.taxablePay());
}

void incomeTax(MSheet& sheet)
{
    for (const int code : {22830, 22831})
        sheet.add(code, sheet.pay.szja - sheet.pay.szja25);
}

void under25Relief(MSheet& sheet)
{
    // The limit shuts out rather than caps: a base of 433,699 is reported whole, one of 433,700
    // not at all.
    if (isUnder25(sheet) && sheet.pay.eba_alap < under25BaseLimit)
        sheet.add(25141, sheet.pay.eba_alap);
}

void youngMotherRelief(MSheet& sheet)
{
    if (sheet.pay.szja30anya != 0 && sheet.pay.eba_alap < youngMotherBaseLimit)
        sheet.add(25283, sheet.pay.eba_alap);
}

void dividend(MSheet& sheet)
{
    const Money paid = sheet.pay.egyeb;
    const auto isTheDividend = [&](const Berpot& item) {
        // `egyeb` is a bare amount, so a dividend is recognised by an allowance of exactly that
        // amount whose type name begins with this word in upper or lower case.
        return item.szamfejt == paid
               && sheet.tables.berjov.findOrBlank(item.jogkod).jov_nev.toLower().startsWith(u"osztalék");
    };
    if (paid <= 0 || std::ranges::none_of(sheet.allowances, isTheDividend))
        return;
    sheet.add(14144, paid);
    for (const int code : {14145, 14146})
        sheet.add(code, percentOf(paid, incomeTaxPercent));
}

} // namespace talvoro::m_sheet
