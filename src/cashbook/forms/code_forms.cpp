#include "cashbook/forms/entries.h"
#include "cashbook/rules/movement_codes.h"
#include "class/a_formk.h"
#include "rows/oszlop.h"

namespace talvoro {

namespace {

class ColumnForm : public a_formk<Oszlop> {
public:
    explicit ColumnForm(Context& context) : a_formk(context, "Oszlopok")
    {
        Form{field(t.oszl_kod),        br, field(t.helye),  br, field(t.csop).width(20), br,
             field(t.ronev).width(30), br, field(t.rovrov), br, field(t.provrov),        br,
             field(t.szorzo),          br}
            .attachTo(this);
    }
};

/// The codes that the year parameter chooses: a client's own, or those that every client of the year shares.
class CodeForm : public a_formk<Kkod> {
public:
    explicit CodeForm(Context& context)
        : a_formk(context, "Mozgásnemek", sharesMovementCodes(context) ? sharedCodesPath(context) : QString())
    {
        Form{field(t.mnem),    br, field(t.jelentes).width(30), br, field(t.oszl_kod), br, field(t.afakod), br,
             field(t.partner), br}
            .attachTo(this);
    }
};

} // namespace

void addCodeForms(Catalogue& catalogue)
{
    addForm<ColumnForm>(catalogue, "oszlop");
    addForm<CodeForm>(catalogue, "kkod");
}

} // namespace talvoro
