/*
 * Defines the forms for data that hangs on one employee: the histories of single settings, the
 * dependants and the qualifications. Each is tied to a parent form by the employee's code, which
 * callers pass as the second argument. One template serves all the histories; pointers to members
 * tell it which column holds the employee and which the value. A history form may also get an
 * earlier value as third argument, and then starts a new row with it once it has appeared.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "rows/berhisbr.h"
#include "rows/berhisfr.h"
#include "rows/berhisjg.h"
#include "rows/berhisny.h"
#include "rows/eltart.h"
#include "rows/szemely.h"
#include "rows/vegzett.h"

namespace talvoro {

namespace {

/// The earlier values of one of an employee's settings. Given such a value, it starts a row with it.
template <RowStruct R, typename T>
class HistoryForm : public a_formk<R> {
public:
    HistoryForm(Context& context, const QString& parent, QString R::*employee, T R::*value,
                const Arguments& arguments)
        : a_formk<R>(context, context.dictionary.of<R>().caption), m_value(value), m_earlier(arguments[2])
    {
        this->setModal();
        // The parent may stand on somebody else, so it is only asked when no employee is named.
        const QString szekod = arguments[1].text();
        // The key's column name is looked up from the member pointer, because the tables differ:
        // Berhisny calls it szkod, the others szekod.
        this->setParentForm({.form = szekod.isEmpty() ? parent : QString(),
                             .join_key = R::type().schema.layout[fieldIndex(employee)].name,
                             .parent_id = szekod,
                             .parentField = "szekod"});
        R& t = this->t;
        Box& valueBox = this->field(t.*value);
        // The value may be a lookup or a plain field, depending on the table. The cast gives null
        // for a plain field, which is then left as it is.
        if (auto* lookup = dynamic_cast<LookupBox*>(&valueBox))
            lookup->mayStayEmpty();
        Form{this->field(t.*employee), br, this->field(t.kelt), br, valueBox}.attachTo(this);
    }

private:
    void appeared() override
    {
        if (m_earlier.isGiven())
            this->perform([this] {
                // The value is filled in only when ujtetel() reports success; otherwise the row in
                // `t` would be overwritten with it.
                if (this->ujtetel())
                    R::type().set(&this->t, fieldIndex(m_value), earlierValue());
            });
    }

    Value earlierValue() const
    {
        // The column's type decides how the argument is read: Money for an amount such as brutto,
        // text for the rest.
        return std::same_as<T, Money> ? Value(m_earlier.money()) : Value(m_earlier.text());
    }

    T R::*m_value;
    // Kept as a copy, since it is used only in appeared(), after the constructor has ended.
    Argument m_earlier;
};

template <RowStruct R, typename T>
void addHistoryForm(Catalogue& catalogue, const QString& parent, QString R::*employee, T R::*value)
{
    // The row type's name becomes the form's name. The employee card asks for "berhisfr" by that
    // string, so the two must agree.
    addForm<HistoryForm<R, T>>(catalogue, R::type().name, parent, employee, value);
}

class DependantForm : public a_formk<Eltart> {
public:
    DependantForm(Context& context, const Arguments& arguments) : a_formk(context, "Eltartottak")
    {
        // The employee's code is the second argument; the card passes the form's name as the
        // first.
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = arguments[1].text()});
        Down{person(), Group{"Lakcím", address()}, Group{"Családi kedvezmény", entitlement()}}.attachTo(this);
    }

private:
    Item person()
    {
        // clang-format off
        return Form{field(t.szekod), br,
                    field(t.gyneve), br,
                    field(t.szuletett), a_ker(t.szul_hely).mayStayEmpty(), br,
                    field(t.anyja).onEnter([this] { proposeMother(); }), br,
                    field(t.adoszama), field(t.taj)};
        // clang-format on
    }

    Item address()
    {
        // clang-format off
        return Form{a_ker(t.orszag).mayStayEmpty(), a_ker(t.lakhely).mayStayEmpty().caption("Város"), br,
                    field(t.lakcimu).width(24), a_ker(t.lakcimutip).mayStayEmpty(), br,
                    Across{field(t.lakcimhsz), field(t.lakcimep), field(t.lakcimlph), field(t.lakcimem),
                           field(t.lakcimaj), stretch}};
        // clang-format on
    }

    Item entitlement()
    {
        // clang-format off
        return Form{field(t.ked_osszeg), field(t.valtdatum), br,
                    field(t.eltartmin), field(t.jogcime), br,
                    field(t.kedvtip), field(t.anyatip)};
        // clang-format on
    }

    void proposeMother()
    {
        // Runs each time the mother's field is entered, so a name already there is left alone, as
        // is a row that is not being edited.
        if (!isEditing() || !t.anyja.isEmpty())
            return;
        // The employee's own name is proposed only when neme is "N". For an unknown code
        // findOrBlank gives a blank row, which fails this test, and the field stays empty.
        if (const Szemely employee = nuse<Szemely>(context).findOrBlank(t.szekod); employee.neme == "N")
            t.anyja = employee.szeneve;
    }
};

class QualificationForm : public a_formk<Vegzett> {
public:
    // Sets only the link to the parent and lays out no boxes of its own.
    QualificationForm(Context& context, const Arguments& arguments) : a_formk(context, "Szakképesítés")
    {
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = arguments[1].text()});
    }
};

} // namespace

void addEmployeeDetailForms(Catalogue& catalogue)
{
    // The parent named here is used only when the form is opened without an employee's code.
    addHistoryForm(catalogue, "szem_ev", &Berhisjg::szekod, &Berhisjg::fogl_visz);
    addHistoryForm(catalogue, "szem_ev", &Berhisny::szkod, &Berhisny::nytag);
    addHistoryForm(catalogue, "szem_ev", &Berhisbr::szekod, &Berhisbr::brutto);
    addHistoryForm(catalogue, "szemely", &Berhisfr::szekod, &Berhisfr::feorszam);
    addForm<DependantForm>(catalogue, "eltart");
    addForm<QualificationForm>(catalogue, "vegzett");
}

} // namespace talvoro
