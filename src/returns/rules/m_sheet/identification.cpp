/*
 * Adds the lines that say who the employer and the employee are and which month the sheet covers,
 * with a short page header and the leaving date as sections of their own. Names go through
 * `PersonName`, which takes off titles and splits the rest at a blank.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

PersonName addFullName(MSheet& sheet, const QString& fullName)
{
    // Splits at the last blank, unlike `MSheet::name`: "A B C" becomes "A B" and "C" here, but "A"
    // and "B C" in the page header.
    const PersonName name(fullName, SplitAt::LastBlank, {doctor, junior});
    name.addTitles(sheet, 6275);
    name.addParts(sheet, 14807, 14808);
    return name;
}

PersonName birthName(const Szemely& person, const PersonName& current)
{
    // Unless `neme` is "N", the current name serves as it stands, with its split at the last
    // blank. Otherwise an empty `leany` falls back on the current name without titles, split anew
    // at the first blank.
    if (person.neme != "N")
        return current;
    return {person.leany.isEmpty() ? current.untitled() : person.leany, SplitAt::FirstBlank};
}

void addEmployer(MSheet& sheet)
{
    const Ceg& ceg = sheet.tables.ceg;
    addEmployerNumbers(sheet, ceg, 13841, 13842);
    if (isNaturalPerson(ceg))
        addFullName(sheet, ceg.cégnév);
    else
        sheet.add(13843, asStored(ceg, &Ceg::cégnév));
}

void addEmployee(MSheet& sheet)
{
    const Szemely& person = sheet.person;
    sheet.add(13844, asStored(person, &Szemely::adoszam));
    sheet.add(13845, sexCodeOf(person));
    sheet.add(13846, asStored(sheet.tables.orszag.findOrBlank(person.orszag), &Orszag::abevkod));
    const PersonName name = addFullName(sheet, person.szeneve);
    birthName(person, name).addParts(sheet, 17052, 17053);
    PersonName(person.anyja, SplitAt::FirstBlank).addParts(sheet, 17054, 17055);
    sheet.add(13854, asStored(sheet.tables.varos.findOrBlank(person.szul_hely), &Varos::varos));
    sheet.add(13855, person.szuletett);
}

} // namespace

void identification(MSheet& sheet)
{
    addEmployer(sheet);
    addEmployee(sheet);
    sheet.add(16697, sheet.month.first);
    sheet.add(16698, sheet.month.last);
    sheet.add(16672, asStored(sheet.person, &Szemely::taj));
    if (sheet.month.ho == "01")
        for (const int code : sheet.form.januaryDeclarations)
            sheet.add(code, "N");
    addEmployerNumbers(sheet, sheet.tables.ceg, 12152, 12151);
}

void pageHeader(MSheet& sheet)
{
    sheet.addIdentifiers(22414);
    sheet.name().addParts(sheet, 22419, 22420);
}

void endOfEmployment(MSheet& sheet)
{
    if (sheet.isEmployee() && !sheet.person.kilepett.isEmpty())
        sheet.add(23786, sheet.person.kilepett);
}

} // namespace talvoro::m_sheet
