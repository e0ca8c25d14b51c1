/*
 * Registers the forms of the small master tables: four make do with the plain master form, the
 * periods get a layout of their own, and the VAT return form picks its table when it opens.
 */
#include "class/a_formk.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/vat_codes.h"
#include "rows/afa65.h"
#include "rows/afak.h"
#include "rows/anal.h"
#include "rows/bankok.h"
#include "rows/idoszak.h"
#include "rows/telep.h"

namespace talvoro {

namespace {

class PeriodForm : public a_formk<Idoszak> {
public:
    explicit PeriodForm(Context& context) : a_formk(context, "Időszak beállítás")
    {
        Form{field(t.honap), br, field(t.tol), br, field(t.ig), br, field(t.zarva), br, field(t.zart), br}
            .attachTo(this);
    }
};

class VatReturnRowForm : public a_formk<Afa65> {
public:
    // The first argument names the table to open; without one, vatReturnTable() supplies the name.
    VatReturnRowForm(Context& context, const Arguments& arguments)
        : a_formk(context, "65-ös ÁFA", arguments[0].text(vatReturnTable(context)))
    {}
};

} // namespace

void addSmallMasters(Catalogue& catalogue)
{
    addForm<PlainMasterForm<Afak>>(catalogue, "afak");
    addForm<PlainMasterForm<Anal>>(catalogue, "anal");
    addForm<PlainMasterForm<Bankok>>(catalogue, "bankok");
    addForm<PlainMasterForm<Telep>>(catalogue, "telep");
    addForm<PeriodForm>(catalogue, "idoszak");
    addForm<VatReturnRowForm>(catalogue, "afa65");
}

} // namespace talvoro
