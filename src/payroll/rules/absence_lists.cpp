/*
 * Builds two printed lists for a range of employees: their spells of sick leave and sick pay, and
 * the NY29 list of those still employed. Both take the employees from employeesOf(), collect their
 * rows inside context.read() and return a layout name with those rows. The absence list works the
 * spells out from the letters in the monthly time sheets, joining equal neighbouring days into one
 * row.
 */
#include "framework/company.h"
#include "payroll/rules/day_grid.h"
#include "payroll/rules/layout_employee.h"
#include "payroll/rules/pay_lists.h"
#include "platform/desktop/path.h"
#include "rows/berxls.h"
#include "rows/ledolgoz.h"
#include "rows/ny29_sor.h"
#include "rows/varos.h"

namespace talvoro {

namespace {

// The characters each day takes up in the text of a time sheet; only the first of them is the
// letter.
constexpr int slot = 3;

/// The code number of a day slot's letter: "A" is 1.
int dayCode(const QString& orak, int day)
{
    // Day 3 starts at (3 - 1) * 3 = 6. Past the end of a short text mid() gives an empty part,
    // which counts as a blank and yields 0.
    const QString part = orak.mid((day - 1) * slot, 1).toUpper();
    const QChar letter = part.isEmpty() ? QChar(u' ') : part[0];
    return letter >= u'A' && letter <= u'Z' ? letter.unicode() - u'A' + 1 : 0;
}

// By dayCode() these are the letters J (10) and K (11).
constexpr int sickLeave = 10;
constexpr int sickPay = 11;
/// Rows 1 and 2 of the time sheet are work, not absence.
constexpr int lastWorkCode = 2;

std::vector<Szemely> employeesOf(Context& context, const PayListRange& range)
{
    // The list holds copies of the rows, in code order. People who have left are included, so a
    // caller who does not want them has to skip them.
    std::vector<Szemely> employees;
    for (const Row<Szemely>& employee : nuse<Szemely>(context).rows(Szemely::by::kód))
        if (range.hasPerson(employee->szekod))
            employees.push_back(*employee);
    return employees;
}

/// The year's NY29 layout, else the one that serves every year.
QString ny29Layout(const Context& context)
{
    const QString yearly = "ber" + context.shortYear() + "ny29";
    return fileExists(joinPath(context.riportpath, yearly + ".toml")) ? yearly : "ber_ny29";
}

} // namespace

OutputRequest absenceList(Context& context, const PayListRange& range)
{
    // Every run starts from an empty list.
    std::vector<Berxls> blocks;
    context.read([&] {
        const TableOf<Ledolgoz> ledolgoz = nuse<Ledolgoz>(context);
        for (const Szemely& employee : employeesOf(context, range)) {
            Berxls blank{.nev = employee.szeneve, .szkod = employee.szekod, .taj = employee.taj};
            blank.adoszam = employee.adoszam;
            // Each employee starts with one block without dates. The first spell fills it, and
            // somebody without a spell keeps it as a row with only the personal data.
            blocks.push_back(blank);
            for (const Ledolgoz& record :
                 ledolgoz.rowsBeginning(Ledolgoz::by::kód, {employee.szekod}).values()) {
                const auto date = [&](int day) {
                    return context.cegevm + "." + record.ho + "." + zeroPadded(day, 2);
                };
                const int daysInSlots = DayGrid::daysIn(context.year(), record.ho.toInt());
                for (int day = 1; day <= daysInSlots;) {
                    const int code = dayCode(record.orak, day);
                    // Blank days (0) and work (1 and 2) end a spell, so the same illness on both
                    // sides of a blank day gives two rows.
                    if (code <= lastWorkCode) {
                        ++day;
                        continue;
                    }
                    const int first = day;
                    // Stops on the last day of the spell. With J on days 5 to 7, first is 5, day
                    // ends at 7 and beteg becomes 7 - 5 + 1 = 3. A spell that runs into the next
                    // month is split, since each month is a record of its own.
                    while (day < daysInSlots && dayCode(record.orak, day + 1) == code)
                        ++day;
                    if (code == sickLeave || code == sickPay) {
                        // A filled starting date means that the last block is taken, so a further
                        // spell gets a fresh copy of the personal data.
                        if (!blocks.back().bkezd.isEmpty())
                            blocks.push_back(blank);
                        Berxls& block = blocks.back();
                        block.bkezd = date(first);
                        block.bveg = date(day);
                        block.jogc = code == sickPay ? "Táppénz" : "Beteg szabadság";
                        block.beteg = day - first + 1;
                    }
                    ++day;
                }
            }
        }
    });
    // By name and reason; within them by person code and first day.
    std::ranges::stable_sort(blocks, [](const Berxls& left, const Berxls& right) {
        if (const auto byName = compareHungarian(left.nev, right.nev); byName != 0)
            return byName < 0;
        if (const auto byReason = compareHungarian(left.jogc, right.jogc); byReason != 0)
            return byReason < 0;
        // The dates are compared as text; the zero-padded day puts "09" before "10".
        return std::tie(left.szkod, left.bkezd) < std::tie(right.szkod, right.bkezd);
    });
    return {"kieso", {Scratch<Berxls>(blocks)}};
}

OutputRequest ny29List(Context& context, const PayListRange& range)
{
    Scratch<Ny29Sor> rows;
    context.read([&] {
        const TableOf<Varos> varos = nuse<Varos>(context);
        const Ceg firm = company(context);
        // The same for every line, so it is put together once; anything beyond 40 characters is
        // cut off.
        const QString address = (firm.irsz + " " + firm.város.trimmed() + ", " + firm.utca).left(40);
        for (const Szemely& employee : employeesOf(context, range)) {
            if (!employee.kilepett.isEmpty())
                continue;
            Ny29Sor line = withFieldsOf<Ny29Sor>(employee);
            // Two towns go into the line: varos is the place of birth, avaros the place of
            // residence, and the postcode belongs to the latter.
            line.varos = varos.findOrBlank(employee.szul_hely).varos;
            const Varos home = varos.findOrBlank(employee.lakhely);
            line.avaros = home.varos;
            line.irsz = home.ir_szam;
            line.munkhcim = address;
            rows.append(line);
        }
    });
    return {ny29Layout(context), {rows}};
}

} // namespace talvoro
