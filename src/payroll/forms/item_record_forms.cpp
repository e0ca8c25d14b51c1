/*
 * Three windows edit single stored records: deductions, standing benefits and monthly benefits.
 * The first two are tied to the employee form by the employee's code. The third can be opened for
 * one employee and month, in which case a standing filter narrows it until the first save lifts
 * the filter.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "rows/berlev.h"
#include "rows/cafet_szeh.h"
#include "rows/cafet_szem.h"

namespace talvoro {

namespace {

class DeductionItemForm : public a_formk<Berlev> {
public:
    DeductionItemForm(Context& context, const Arguments& arguments) : a_formk(context, "Bérlevonások")
    {
        // The second argument is the employee's code; szekod joins the deductions to that
        // employee.
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = arguments[1].text()});
        // clang-format off
        Form{field(t.szekod).caption("Személykód"), br,
             monthBox(*this, t.ho), br,
             field(t.levkod).caption("Levonás kód"), br,
             field(t.ertek), br,
             field(t.szamfejt).caption("Számfejtett"), br,
             field(t.szaz)}.attachTo(this);
        // clang-format on
    }
};

class StandingBenefitForm : public a_formk<CafetSzem> {
public:
    StandingBenefitForm(Context& context, const Arguments& arguments) : a_formk(context, "Személy cafetériái")
    {
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = arguments[1].text()});
        Form{field(t.szekod), br, field(t.cafet_kod), br, field(t.osszeg)}.attachTo(this);
    }
};

class MonthlyBenefitForm : public a_formk<CafetSzeh> {
public:
    MonthlyBenefitForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Személy havi cafetéria adatai")
    {
        // Without an employee no filter is set; with one, the third argument is read as the month.
        if (arguments[1].isGiven())
            showOnly(arguments[1].text(), twoDigitMonth(arguments[2].text()));
        // clang-format off
        Form{field(t.cafet_kod), br,
             field(t.szekod), br,
             monthBox(*this, t.ho), br,
             field(t.osszeg), br,
             field(t.szja), br,
             field(t.eho)}.attachTo(this);
        // clang-format on
    }

private:
    void showOnly(const QString& szekod, const QString& ho)
    {
        // The same order is used by the locate call below, whose key is the employee and then the
        // month.
        setOrder(CafetSzeh::by::kód);
        // The capture copies both strings, since the filter is still in use after this method has
        // returned.
        setStandingFilter(Filter::of<CafetSzeh>(
            [=](const CafetSzeh& item) { return item.szekod == szekod && item.ho == ho; }));
        startAt(_tabla.locate(CafetSzeh::by::kód, {szekod, ho}));
    }

    /// The item may be anybody's, of any month, and must stay in sight once it is stored.
    bool before_save() override
    {
        // An item opened under "03" and moved to "04" would fail the filter at once. Nothing in
        // this class sets the filter again afterwards.
        setStandingFilter({});
        return true;
    }
};

} // namespace

void addItemRecordForms(Catalogue& catalogue)
{
    addForm<DeductionItemForm>(catalogue, "berlev");
    addForm<StandingBenefitForm>(catalogue, "cafet_szem");
    addForm<MonthlyBenefitForm>(catalogue, "cafet_szeh");
}

} // namespace talvoro
