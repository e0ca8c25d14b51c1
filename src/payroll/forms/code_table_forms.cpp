/*
 * Defines the forms of the payroll's code tables, the yearly parameters and the calendar, and
 * registers them by name. The forms with a layout of their own bind their boxes to the fields of
 * the current row `t`, while the simple tables share one template. The calendar can be reached
 * both as a form and as a plain table, and both ways use openCalendar and the same column list, so
 * a change of columns shows in both. Names and captions that depend on the year take it from the
 * context when the form or view is opened.
 */
#include "class/a_formk.h"
#include "class/dialogs.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "rows/berjogv.h"
#include "rows/berjov.h"
#include "rows/berlevt.h"
#include "rows/cafet.h"
#include "rows/feor.h"
#include "rows/kilepo.h"
#include "rows/kozter.h"
#include "rows/mpenztar.h"
#include "rows/orszag.h"
#include "rows/varos.h"

namespace talvoro {

namespace {

class RelationshipForm : public a_formk<Berjogv> {
public:
    explicit RelationshipForm(Context& context) : a_formk(context, "Foglalkoztatási  jogviszonyok")
    {
        Down{Form{field(t.jogv_kod), br, field(t.jogv_nev), br, field(t.mnyp_kod), field(t.bevall)},
             Across{Group{"A foglalkoztatottat terheli", Down{a_check(t.nyj), a_check(t.egbj), a_check(t.egbjp),
                                                              renamedIn2010(t.mvj, "Munkaerő p.jár"),
                                                              renamedIn2010(t.vj, "Váll.munkaerő p.jár"),
                                                              a_check(t.szja), a_check(t.mnyj), stretch}},
                    Group{"A foglalkoztatót terheli",
                          Down{a_check(t.nyba), a_check(t.eba), a_check(t.ebap),
                               renamedIn2010(t.maj, "TB munkaerő p.jár"), a_check(t.szkhj), a_check(t.eho),
                               a_check(t.ehos), a_check(t.start)}}}}
            .attachTo(this);
    }

private:
    // The caption is chosen while the form is being built: 2010 and later years pass the given
    // text, 2009 passes an empty one. The flag itself is bound in the same way in both cases.
    Box& renamedIn2010(int& flag, const QString& caption)
    {
        return a_check(flag, context.year() >= 2010 ? caption : QString());
    }
};

class IncomeTypeForm : public a_formk<Berjov> {
public:
    // The field ehosz takes a typed value, so it sits in a small Form of its own among the check
    // boxes.
    explicit IncomeTypeForm(Context& context) : a_formk(context, "Jövedelmek")
    {
        // clang-format off
        Down{Form{field(t.jov_kod), field(t.jov_nev), br,
                  field(t.jov_tip), field(t.ber), br,
                  field(t.jov_me), field(t.jov_szaz), br,
                  field(t.szja_tip), field(t.szja_sz), br,
                  field(t.m30), field(t.a08)},
             Group{"Közterhek",
                   Across{Down{a_check(t.szja), a_check(t.nyja), a_check(t.tb), a_check(t.tavolbesz)},
                          Down{a_check(t.egbizt), a_check(t.egbiztp), a_check(t.mvj), a_check(t.maj)},
                          Down{a_check(t.ehos), Form{field(t.ehosz)}, a_check(t.dolgozoi), a_check(t.szocho)}}}}
            .attachTo(this);
        // clang-format on
    }
};

class YearParametersForm : public a_formk<Evpar> {
public:
    // Works on the table named in the first argument, and without one on the table of the
    // context's year.
    YearParametersForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Éves paraméterek", arguments[0].text(yearlyName("evpar", context.year())))
    {
        // clang-format off
        Down{Form{monthBox(*this, t.ho)},
             Across{Group{"Levonások (%)", lines({&t.nyugdij1, &t.nyugdij2, &t.maganny, &t.egbizjar,
                                                  &t.egbizjarp, &t.m_vali, &t.m_vjar})},
                    Group{"A foglalkoztató terhei (%)", lines({&t.nyugbizal, &t.egalap, &t.egalapp, &t.m_adoi,
                                                               &t.szakkepz, &t.start, &t.start2})}},
             Group{"Összegek és határok", Form{field(t.minber), field(t.maxbeteg), br,
                                               field(t.nyugmax), field(t.eho), br,
                                               field(t.alkalmaz), field(t.adojova)}}}
            .attachTo(this);
        // clang-format on
    }

private:
    // Puts each rate on a line of its own. Pointers are used because an initializer_list cannot
    // hold references; they must point into this form's `t`, since the boxes are bound to those
    // fields.
    Item lines(std::initializer_list<Money*> rates)
    {
        std::vector<Item> items;
        for (Money* rate : rates)
            items.insert(items.end(), {field(*rate), br});
        return Form(items);
    }
};

/// The calendar's fields after the month, which the table does not name: its record number is the month.
Columns calendarColumns()
{
    // The name is computed from the position, so record 3 gets monthName(3). The records must
    // therefore stay in the order of the months.
    return {{[](const Record& row) { return Value(monthName(row.number())); }, "Hónap", 10},
            "ho",
            "munkanap",
            "unnep",
            "naptari"};
}

class CalendarForm : public a_form {
public:
    explicit CalendarForm(Context& context) : a_form(context, "Naptár")
    {
        // Twelve rows show the whole year without scrolling.
        Grid& months = a_kgrid(m_ev, calendarColumns()).rowsShown(12);
        // Only the stored columns are opened for editing; the month's name is computed and has no
        // field behind it.
        for (const char* column : {"ho", "munkanap", "unnep", "naptari"})
            months.editable(column);
        Down{months, Across{stretch, a_btn_ok([this] { release(); })}}.attachTo(this);
    }

private:
    // Initialised after the base class, so `context` is ready to use, and before the constructor's
    // body, which passes the table to the grid.
    Table m_ev = openCalendar(context, context.year());
};

/// The year's calendar in the plain table view, its rows named by their month.
void ev_napjai(Context& context, const Arguments&)
{
    // Read once, so that the table and the title belong to the same year.
    const int year = context.year();
    browse(context, openCalendar(context, year), yearlyName("ev", year), Editing::Editable, calendarColumns());
}

// The fold expression registers one form for each row type, under the name in its type
// description. Another simple table needs only its row type added to the list.
template <RowStruct... R>
void addPlainMasterForms(Catalogue& catalogue)
{
    (addForm<PlainMasterForm<R>>(catalogue, R::type().name), ...);
}

} // namespace

void addCodeTableForms(Catalogue& catalogue)
{
    addForm<RelationshipForm>(catalogue, "berjogv");
    addForm<IncomeTypeForm>(catalogue, "berjov");
    addPlainMasterForms<Feor, Varos, Mpenztar, Berlevt, Cafet, Kilepo, Orszag, Kozter>(catalogue);
    addForm<YearParametersForm>(catalogue, "evpar");
    // This form and "ev_napjai" below edit the same table, the calendar of the context's year.
    addForm<CalendarForm>(catalogue, "berev");
    catalogue.add("ev_napjai", ev_napjai);
}

} // namespace talvoro
