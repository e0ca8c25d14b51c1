/*
 * Writes an employee's dependants onto the sheet, with the layout taken from the form as data.
 * `dependants` pairs the employee's `Eltart` rows with the form's slots in order, and each slot
 * lists which items go under which codes. `addItem` turns one item into its line, while birth and
 * address spread over a run of consecutive codes.
 */
#include "returns/rules/m_sheet/sections.h"
#include "returns/rules/m_sheet/sheet.h"

namespace talvoro::m_sheet {
namespace {

/// Older records hold letters for "alone" and "shared".
QString claimMode(const SzemEv& settings)
{
    return asStored(settings, &SzemEv::gyeroszt).replace(u'E', u'1').replace(u'M', u'2');
}

void addBirthAndAddress(MSheet& sheet, const Eltart& dependant, int code)
{
    const MSheetTables& tables = sheet.tables;
    sheet.add(code, asStored(tables.varos.findOrBlank(dependant.szul_hely), &Varos::varos));
    sheet.add(code + 1, dependant.szuletett);
    sheet.add(code + 2, asStored(dependant, &Eltart::anyja));
    // A dependant from "HU" leaves these two codes unused, and the address still starts at `code +
    // 5`. An item given code 100 thus owns 100 to 113 in either case, and a slot must put nothing
    // else in that range.
    if (const Orszag country = tables.orszag.findOrBlank(dependant.orszag); country.abevkod.trimmed() != "HU") {
        sheet.add(code + 3, "X");
        sheet.add(code + 4, asStored(country, &Orszag::orsz_nev));
    }
    const Varos town = tables.varos.findOrBlank(dependant.lakhely);
    sheet.add(code + 5, asStored(town, &Varos::ir_szam));
    sheet.add(code + 6, asStored(town, &Varos::varos));
    sheet.add(code + 7, asStored(dependant, &Eltart::lakcimu));
    sheet.add(code + 8, asStored(tables.kozter.findOrBlank(dependant.lakcimutip), &Kozter::kozternev));
    int next = code + 9;
    for (const auto part :
         {&Eltart::lakcimhsz, &Eltart::lakcimep, &Eltart::lakcimlph, &Eltart::lakcimem, &Eltart::lakcimaj})
        sheet.add(next++, asStored(dependant, part));
}

void addItem(MSheet& sheet, const Eltart& dependant, DependantItem item, int code)
{
    using enum DependantItem;
    switch (item) {
    case ChangeDate: return sheet.add(code, dependant.valtdatum);
    case ReliefKind: return sheet.add(code, asStored(dependant, &Eltart::kedvtip));
    case Entitlement: return sheet.add(code, asStored(dependant, &Eltart::jogcime));
    case Status: return sheet.add(code, asStored(dependant, &Eltart::eltartmin));
    case TaxIdentifier: return sheet.add(code, asStored(dependant, &Eltart::adoszama));
    case Name: return sheet.add(code, asStored(dependant, &Eltart::gyneve));
    case BirthAndAddress: return addBirthAndAddress(sheet, dependant, code);
    case MotherEntitlement:
        if (dependant.kedvtip == "4")
            sheet.add(code, asStored(dependant, &Eltart::anyatip));
    }
}

} // namespace

void dependants(MSheet& sheet)
{
    const MSheetForm& form = sheet.form;
    // Without relief in the pay, the list is still due when the form asks it of young mothers and
    // `szja30anya` is not 0.
    if (sheet.pay.gyerkedv <= 0 && !(form.youngMothersListDependants && sheet.pay.szja30anya != 0))
        return;
    sheet.add(24461, claimMode(sheet.settings));

    auto slot = form.dependantSlots.begin();
    for (const Row<Eltart>& dependant : sheet.tables.eltart.rows(Eltart::by::kód, sheet.settings.szekod)) {
        // The end test must come before `*slot++`. The loop goes on past the last slot so that
        // each dependant left over gets a notice of their own.
        if (slot == form.dependantSlots.end()) {
            sheet.tables.context.notice("Nem fért a lapra: " + dependant->szekod + ' '
                                        + dependant->gyneve.trimmed());
            continue;
        }
        for (const auto& [item, code] : *slot++)
            addItem(sheet, *dependant, item, code);
    }
}

} // namespace talvoro::m_sheet
