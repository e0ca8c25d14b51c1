/*
 * Builds one import file for each self-employed person with pay in the month, and writes them to
 * the export folder. sheetsOf selects the persons, copies a blank sheet for each and runs the
 * form's section functions on it in the given order; a section takes its values from the sheet and
 * adds them back to it under field codes. writeReturns58 has all the sheets built before it writes
 * the first file, so a Failure on the way there leaves none written.
 */
#include "returns/rules/return_58.h"

#include "returns/rules/employer.h"
#include "returns/rules/person_name.h"

namespace talvoro {

/// One person's return while its sections are added.
struct Sheet58 : ImportFile {
    // The tables and the month are held by reference and must outlive the sheet; writeReturns58
    // keeps both until its loop has ended.
    const EmployerTables& tables;
    const ReturnMonth& month;
    SzemEv settings;
    Ber pay;
    // This and bevall are looked up from `settings`, so they must stay declared after it: members
    // are initialized in order of declaration. The braces in sheetsOf leave both to these
    // initializers.
    Szemely person = tables.szemely.findOrBlank(settings.szekod);
    QString bevall = tables.berjogv.findOrBlank(settings.fogl_visz).bevall;
};

namespace {

// The start of fund membership within the month, or an empty date. For March 2025, joining on 10
// March gives that day; joining in 2020 without having left gives 1 March; joining on 2 April
// gives an empty date.
Date kezd_nytag(const Sheet58& sheet)
{
    const Date joined = sheet.settings.nytag_kezd;
    const Date left = sheet.settings.nytag_veg;
    if (sheet.month.contains(joined))
        return joined;
    const Date first = sheet.month.first;
    return joined <= first && (left.isEmpty() || left > first) ? first : Date();
}

// A fund leaving date inside the month comes first. Otherwise the end follows kilepett: for March
// 2025, 20 March gives that day, an empty one gives 31 March, and 10 February gives an empty date.
Date veg_nytag(const Sheet58& sheet)
{
    if (sheet.month.contains(sheet.settings.nytag_veg))
        return sheet.settings.nytag_veg;
    const Date left = sheet.person.kilepett;
    return left.isEmpty() || sheet.month.contains(left) ? sheet.month.veg(sheet.person) : Date();
}

std::vector<Sheet58> sheetsOf(const EmployerTables& tables, const QString& formCode, const Form58& form,
                              const ReturnMonth& month)
{
    std::vector<SzemEv> persons = tables.szem_ev.rows(SzemEv::by::kód).values();
    std::erase_if(persons, [&](const SzemEv& settings) {
        return !isSelfEmployed(tables.berjogv.findOrBlank(settings.fogl_visz).bevall);
    });
    // Only a lack of self-employed persons stops the run. If there are some but none has pay for
    // the month, the result is merely empty.
    if (persons.empty())
        throw Failure("Nincs  21 vagy 26 -os jogcímes dolgozó");

    const ImportFile blank({formCode, 2, {"01-01", "02"}, asStored(tables.ceg, &Ceg::cégnév)});
    std::vector<Sheet58> sheets;
    for (const SzemEv& settings : persons) {
        if (const auto pay = tables.ber.find({settings.szekod, month.ho})) {
            // The sections run on the sheet in its final place in the vector; the reference they
            // get is good only until the next push_back, so a section must not keep it.
            sheets.push_back({blank, tables, month, settings, **pay});
            for (const auto section : form)
                section(sheets.back());
        }
    }
    return sheets;
}

} // namespace

void form58::taxpayer(Sheet58& sheet)
{
    addEmployerNumbers(sheet, sheet.tables.ceg, 23299, 23314);
    sheet.add(21279, sexCodeOf(sheet.person));
}

// personalData adds the same code with the person's own country, so a form that lists both
// sections gives 8131 twice.
void form58::homeCountry(Sheet58& sheet)
{
    sheet.add(8131, "HU");
}

void form58::names(Sheet58& sheet)
{
    const Szemely& person = sheet.person;
    // The last blank divides here: "Dr. Kis Nagy Anna" loses its title, then gives "Kis Nagy" and
    // "Anna". Only the spelling with a point counts as a title.
    const PersonName name(person.szeneve, SplitAt::LastBlank, {doctorWithPoint});
    name.addTitles(sheet, 23326);
    name.addParts(sheet, 23302, 23328);
    // Without a leany the name at birth is the present one, already free of its title.
    const PersonName atBirth = person.leany.isEmpty() ? name : PersonName(person.leany, SplitAt::LastBlank);
    atBirth.addParts(sheet, 24026, 24027);
    // The mother's name is divided at the first blank instead: "Kis Anna Mária" gives "Kis" and
    // "Anna Mária".
    PersonName(person.anyja, SplitAt::FirstBlank).addParts(sheet, 24029, 24030);
}

void form58::personalData(Sheet58& sheet)
{
    const EmployerTables& tables = sheet.tables;
    sheet.add(24031, asStored(tables.varos.findOrBlank(sheet.person.szul_hely), &Varos::varos));
    sheet.add(14361, sheet.person.szuletett);
    addEmployerAddress(sheet, tables.ceg, 23303);
    addContact(sheet, tables.kv, 23853, 23313);
    sheet.add(23335, sheet.month.first);
    sheet.add(23336, sheet.month.last);
    sheet.add(12634, asStored(sheet.person, &Szemely::taj));
    sheet.add(23339, "H");
    sheet.add(14417, "X");
    sheet.add(8131, asStored(tables.orszag.findOrBlank(sheet.person.orszag), &Orszag::abevkod));
}

void form58::separateContributions(Sheet58& sheet)
{
    addEmployerNumbers(sheet, sheet.tables.ceg, 9272, 14415);
    sheet.add(14394_1, sheet.bevall);
    sheet.add(14419_1, "1");
    // An empty nytag is also what makes pensionFund add nothing, so the two tests must agree.
    sheet.add(10025_1, sheet.settings.nytag.isEmpty() ? "tb" : "magán");
    sheet.add(24150_1, flagField(sheet.settings.szakmas));
    sheet.add(26279_1, flagField(sheet.settings.gyerkedv != 0));
    sheet.add(23718_1, sheet.pay.eba_alap);
    sheet.add(8314_1, sheet.pay.nyug_biz_a);
    sheet.add(13866_1, sheet.pay.nyb_alap);
    sheet.add(8961, sheet.pay.nyugdij8);
    sheet.add(26146_1, sheet.pay.egb_alap);
    sheet.add(26147_1, sheet.pay.egbizt);
    sheet.add(26151_1, sheet.pay.egbiztp);
    sheet.add(8317_1, sheet.pay.munka_val);

    addEmployerNumbers(sheet, sheet.tables.ceg, 10119, 10121);
    sheet.add(10115_1, sheet.bevall);
    sheet.add(14420_1, "1");
    // The insured period is cut to the month: with biztkezd on 10 March the March sheet starts
    // that day, with an earlier one on 1 March.
    sheet.add(26098_1, sheet.month.kezd(sheet.person));
    sheet.add(26099_1, sheet.month.veg(sheet.person));
    sheet.add(26074_1, "0");
}

void form58::singleContribution(Sheet58& sheet)
{
    sheet.add(23299, taxNumberOf(sheet.tables.ceg));
    sheet.add(26397_1, flagField(sheet.settings.szakmas));
    sheet.add(26398_1, flagField(sheet.settings.gyerkedv != 0));
    sheet.add(26383_1, "0");
    sheet.add(26399_1, "N");
    sheet.add(26413_1, sheet.pay.nyb_alap);
    sheet.add(26414_1, sheet.pay.tbjar);
    sheet.add(26401_1, sheet.pay.eba_alap);
    sheet.add(26400_1, sheet.pay.nyug_biz_a);
    sheet.add(26378_1, sheet.bevall);
    sheet.add(26380_1, "1");
    sheet.add(26384, sheet.month.kezd(sheet.person));
    sheet.add(26385, sheet.month.veg(sheet.person));
}

void form58::pensionFund(Sheet58& sheet)
{
    if (sheet.settings.nytag.isEmpty())
        return;
    sheet.add(23763_1, asStored(sheet.tables.mpenztar.findOrBlank(sheet.settings.nytag), &Mpenztar::pkod));
    // Unlike other dates, a missing one of these leaves nothing after the "=".
    sheet.add(10099_1, kezd_nytag(sheet).digits());
    sheet.add(10100_1, veg_nytag(sheet).digits());
}

void writeReturns58(Context& context, const QString& formCode, const Form58& form, const ReturnMonth& month)
{
    const EmployerTables tables{context};
    const ExportFolder folder(context);
    // Every successful write replaces this text, so after several files the message names the last
    // one. With no sheets at all it stays a plain "Kész!".
    QString closing = "Kész!";
    bool isWhole = true;
    for (const Sheet58& sheet : context.read([&] { return sheetsOf(tables, formCode, form, month); })) {
        const QString ending = personFileEnding(padded(sheet.person.szeneve, 5), sheet.settings.szekod);
        if (const QString name = folder.nameOf(formCode + '_' + ending); folder.write(name, sheet))
            closing = "Kész!\r" + name;
        else
            isWhole = false;
    }
    // Each file that was not written has had its message; the run is not then said to be done.
    if (isWhole)
        context.messagebox2(closing);
}

} // namespace talvoro
