/*
 * Builds the two master forms for partners, one over customer rows and one over supplier rows, and
 * enters them in a catalogue under the names "vevo" and "szallito". Each constructor does the
 * whole job: it sets the modality from its first argument, then lays out the boxes and attaches
 * them to the form. The order of the boxes in the layout is the order in which they stand on the
 * screen.
 */
#include "class/a_formk.h"
#include "partners/forms/entries.h"
#include "rows/szallito.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

class CustomerForm : public a_formk<Vevo> {
public:
    CustomerForm(Context& context, const Arguments& arguments) : a_formk(context, "Vevőtörzs")
    {
        // Opened with a first argument, the form blocks the windows behind it; without one it
        // stands beside them.
        setModal(arguments[0].isGiven());
        // clang-format off
        Form{field(t.vkod), br,
             field(t.vneve), br,
             field(t.rneve), br,
             field(t.irsz), br,
             field(t.varos), br,
             field(t.utca), br,
             a_ker(t.szszam).mayStayEmpty(), br,
             field(t.telefon), br,
             field(t.fiznap), br,
             field(t.fizmod), br,
             field(t.adoszama), br}
            .attachTo(this);
        // clang-format on
    }
};

class SupplierForm : public a_formk<Szallito> {
public:
    // Unlike in the customer form, the boxes marked skipTab() are left out of the keyboard's walk,
    // so a supplier can be typed without stopping at them.
    SupplierForm(Context& context, const Arguments& arguments) : a_formk(context, "Szállítótörzs")
    {
        setModal(arguments[0].isGiven());
        // clang-format off
        Form{field(t.szkod), br,
             field(t.szneve), br,
             field(t.rszneve), br,
             field(t.irsz), field(t.varos), br,
             field(t.utca).width(30), field(t.telefon), br,
             a_ker(t.szszam).mayStayEmpty(), br,
             field(t.fiznap), field(t.fizmod), br,
             a_ker(t.vkod).mayStayEmpty().skipTab(), br,
             a_ker(t.jogcim).mayStayEmpty().skipTab(), br,
             field(t.adoszama), field(t.csazon).skipTab(), br,
             field(t.sjogcim), field(t.afameg), br,
             Across{field(t.evas).skipTab(), field(t.kisadozo).skipTab(), field(t.penzforgal).skipTab(), stretch}, br}
            .attachTo(this);
        // clang-format on
    }
};

} // namespace

void addPartnerMasters(Catalogue& catalogue)
{
    addForm<CustomerForm>(catalogue, "vevo");
    addForm<SupplierForm>(catalogue, "szallito");
}

} // namespace talvoro
