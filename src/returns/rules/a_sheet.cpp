/*
 * Builds the employer's sheet for one month and writes it as a single import file. writeASheet
 * opens the tables, sheetOf fills the form inside context.read, and only the finished form goes to
 * the folder. The month's pay rows are summed once, in totalsOf, and the other steps use these
 * totals. Each step appends its lines at once, so the order of the calls is the order of the lines
 * in the file. Sums stay in forints and are turned into thousands only as a line is made.
 */
#include "returns/rules/a_sheet.h"

#include "returns/rules/employer.h"
#include "returns/rules/person_name.h"

namespace talvoro {
namespace {

Money thousands(Money forints)
{
    return roundToWhole(forints / 1000);
}

struct MonthTotals {
    Money earlierTraining; ///< of the year's earlier months, the opening one included
    Money training;
    Money trainingBase; ///< of those for whom the contribution is paid
    Money base;
    Money szja_caf;
    Money eho_caf14;
    Money eho_caf27;
    QStringList paid; ///< employee codes
};

MonthTotals totalsOf(const TableOf<Ber>& ber, const ReturnMonth& month)
{
    MonthTotals totals;
    // A column that the loop uses must also be named in this list.
    for (const Row<Ber>& pay : ber.rows().only(&Ber::szekod, &Ber::ho, &Ber::szakkepzes, &Ber::eba_alap,
                                               &Ber::szja_caf, &Ber::eho_caf14, &Ber::eho_caf27)) {
        // Earlier months matter only for the rounding correction, and rows of later months are
        // left out altogether.
        if (pay->ho < month.ho)
            totals.earlierTraining += pay->szakkepzes;
        if (pay->ho != month.ho)
            continue;
        totals.training += pay->szakkepzes;
        // With one row of base 300,000 and contribution 4,500, and another of base 200,000 and no
        // contribution, trainingBase is 300,000 while base is 500,000.
        if (pay->szakkepzes != 0)
            totals.trainingBase += pay->eba_alap;
        totals.base += pay->eba_alap;
        totals.szja_caf += pay->szja_caf;
        totals.eho_caf14 += pay->eho_caf14;
        totals.eho_caf27 += pay->eho_caf27;
        // An employee with two pay rows is listed twice, which does no harm because addPeriod
        // gathers the dates in sets.
        totals.paid << pay->szekod;
    }
    return totals;
}

void addEmployer(ImportFile& file, const Ceg& ceg)
{
    file.add(7559, taxNumberOf(ceg));
    // A natural person's name goes out as titles and separate parts, a firm's as one field.
    if (isNaturalPerson(ceg)) {
        const PersonName name(ceg.cégnév, SplitAt::FirstBlank, {doctor});
        name.addTitles(file, 6275);
        name.addParts(file, 14807, 14808);
    } else {
        file.add(7560, asStored(ceg, &Ceg::cégnév));
    }
    addEmployerAddress(file, ceg, 7561);
    file.add(8965, asStored(ceg, &Ceg::adoazon));
}

/// From the earliest start to the latest end of the employees' periods; without employees, the whole month.
void addPeriod(ImportFile& file, const EmployerTables& tables, const ReturnMonth& month,
               const QStringList& employees)
{
    // The sets keep the dates in order, so the first start and the last end are the limits.
    // Periods of 1 to 20 and 10 to 31 March give 1 to 31 March.
    std::set<Date> starts;
    std::set<Date> ends;
    for (const QString& szekod : employees) {
        // A paid employee without a row in szem_ev does not affect the period. If this leaves
        // nobody, the whole month is reported.
        if (!tables.szem_ev.contains(szekod))
            continue;
        const Szemely person = tables.szemely.findOrBlank(szekod);
        starts.insert(month.kezd(person));
        ends.insert(month.veg(person));
    }
    file.add(7572, starts.empty() ? month.first : *starts.begin());
    file.add(7573, ends.empty() ? month.last : *ends.rbegin());
}

/// The months' thousands must add up to the rounded total of the year so far.
void addRoundingCorrection(ImportFile& file, const MonthTotals& totals)
{
    // With 1,400 forints earlier and 1,400 now, the year goes from 1 to 3 thousand, so the month's
    // share is 2, but the month alone rounds to 1 and "+1" is added. Three roundings can differ by
    // one at most, so "+1" and "-1" are enough.
    const Money share = thousands(totals.earlierTraining + totals.training) - thousands(totals.earlierTraining);
    if (const Money reported = thousands(totals.training); share != reported)
        file.add(24292_1, share > reported ? "+1" : "-1");
}

void addTrainingContribution(ImportFile& file, const ASheetForm& form, const MonthTotals& totals)
{
    const Money contribution = thousands(totals.training);
    // The test is on the rounded amount: 400 forints become 0 and give neither these lines nor a
    // correction. The block below tests the unrounded sum and would still write its lines.
    if (contribution != 0) {
        if (form.trainingBaseLeads)
            file.add(24274_1, thousands(totals.trainingBase));
        file.add(24212_1, contribution);
        file.add(24232_1, "1");
        addRoundingCorrection(file, totals);
    }
    if (form.trainingBaseFollows && totals.training > 0) {
        file.add(24211_1, thousands(totals.base));
        file.add(24212_1, contribution);
    }
}

void addBenefits(ImportFile& file, const MonthTotals& totals)
{
    // Zero is tested before rounding, so a total of 300 forints is still written, as 0.
    for (const auto& [code, total] : {std::pair{19931_1, totals.szja_caf}, std::pair{23216_1, totals.eho_caf14},
                                      std::pair{20713_1, totals.eho_caf27}})
        if (total != 0)
            file.add(code, thousands(total));
}

ImportFile sheetOf(const EmployerTables& tables, const QString& formCode, const ASheetForm& form,
                   const ReturnMonth& month)
{
    const MonthTotals totals = totalsOf(tables.ber, month);
    ImportFile file({formCode + 'A', 0, {}, asStored(tables.ceg, &Ceg::cégnév)});
    addEmployer(file, tables.ceg);
    addContact(file, tables.kv, 7570, 7571);
    // An empty list makes addPeriod fall back on the whole month.
    addPeriod(file, tables, month, form.periodFollowsEmployees ? totals.paid : QStringList());
    if (form.repeatsAddress)
        addEmployerAddress(file, tables.ceg, 9017);
    for (const auto& [code, text] : form.declarations)
        file.add(code, text);
    addTrainingContribution(file, form, totals);
    addBenefits(file, totals);
    return file;
}

} // namespace

void writeASheet(Context& context, const QString& formCode, const ASheetForm& form, const ReturnMonth& month)
{
    const EmployerTables tables{context};
    const ExportFolder folder(context);
    // The whole form is built before anything is written, so a Failure on the way leaves the
    // former file as it was.
    const ImportFile file = context.read([&] { return sheetOf(tables, formCode, form, month); });
    // A sheet that was not written has had its message, and is not followed by a word of success.
    if (folder.write(folder.nameOf(formCode + "A_.imp"), file))
        context.messagebox2("Kész!");
}

} // namespace talvoro
