/*
 * Fills the insurance page: employer and employee, then the insured relationship, the working time
 * and the leaving date. `insurance` skips casual workers altogether, and each part after the names
 * has its own condition, so a page may lack the period or the working time.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

void addInsuredRelationship(MSheet& sheet)
{
    sheet.add(16494, sheet.kezd());
    sheet.add(16495, sheet.veg());
    sheet.add(13653_1, asStored(sheet.person, &Szemely::feor));
    sheet.add(13654_1, sheet.kezd());
    sheet.add(13655_1, sheet.veg());
    sheet.add(16496_1, asStored(sheet.settings, &SzemEv::nyug_kod));
    if (sheet.form.marksMissingInsuranceStart && sheet.person.biztkezd.isEmpty())
        sheet.add(24600, "X");
    sheet.add(16497_1, sheet.bevall);

    RelationshipOpening opening = sheet.jogv_kezd();
    // The entry date steps in only for a first relationship without a start; a later one takes its
    // start from the history in `jogv_kezd`.
    if (sheet.form.entryStandsForInsuranceStart && opening.serial == 1 && opening.start.isEmpty())
        opening.start = sheet.person.belepett;
    sheet.addOpening(16498, opening);
}

QString twoPlaces(int number)
{
    return rightAligned(QString::number(number), 2);
}

/// The hours' share of a month of 30 days, rounded up.
int insuredDays(int weeklyHours)
{
    // Adding one less than the divisor makes the integer division round up: 25 hours give 789 / 40
    // = 19 days, where the exact share is 18.75.
    return (weeklyHours * 30 + fullTimeHours - 1) / fullTimeHours;
}

void addWorkingTime(MSheet& sheet)
{
    const int hours = sheet.settings.heti_ora;
    // Zero hours also count as part time, so the dates go under the part-time codes while the line
    // for the hours is left out.
    const bool isPartTime = hours < fullTimeHours;
    if (hours != 0)
        sheet.add(isPartTime ? 13659_1 : 13662_1, twoPlaces(hours));
    sheet.add(isPartTime ? 13660_1 : 13663_1, sheet.kezd());
    sheet.add(isPartTime ? 13661_1 : 13664_1, sheet.veg());
    if (!sheet.form.partTimeInDays)
        sheet.add(13715_1, flagField(isPartTime));
    else if (isPartTime)
        sheet.add(13715_1, twoPlaces(insuredDays(hours)));
}

} // namespace

void insurance(MSheet& sheet)
{
    if (sheet.isCasualWorker())
        return;
    addEmployerNumbers(sheet, sheet.tables.ceg, 15816, 15820);
    const PersonName name = sheet.name();
    name.addParts(sheet, 17068, 17069);
    name.addTitles(sheet, 17070);
    sheet.add(15819, asStored(sheet.person, &Szemely::adoszam));

    if (sheet.reportsInsuredPeriod())
        addInsuredRelationship(sheet);
    if (sheet.isEmployee())
        addWorkingTime(sheet);
    if (!sheet.person.kilepett.isEmpty())
        sheet.add(20127, sheet.person.kilepett);
}

} // namespace talvoro::m_sheet
