/*
 * Registers under "kulafa" a form on the Kulafa table that adds just a title to the general form.
 */
#include "class/a_formk.h"
#include "ledger/forms/entries.h"
#include "rows/kulafa.h"

namespace talvoro {

namespace {

class SpecialVatForm : public a_formk<Kulafa> {
public:
    explicit SpecialVatForm(Context& context) : a_formk(context, "Különleges ÁFA-k") {}
};

} // namespace

void addSpecialVatForm(Catalogue& catalogue)
{
    addForm<SpecialVatForm>(catalogue, "kulafa");
}

} // namespace talvoro
