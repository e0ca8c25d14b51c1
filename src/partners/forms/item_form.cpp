/*
 * Shows and edits the current-account items of the table named by the first argument. The account
 * number of an item decides which master its partner belongs to, and both the name shown and the
 * list offered for an empty code follow from that. The archive command runs the same form on the
 * archive table, if there is one.
 */
#include "class/a_formk.h"
#include "class/dialogs.h"
#include "lib/menulib.h"
#include "partners/forms/entries.h"
#include "partners/rules/item_archive.h"
#include "rows/folyo.h"
#include "rows/szallito.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

/// The open, the settled or the archived current-account items.
class ItemForm : public a_formk<Folyo> {
public:
    ItemForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Folyószámla", arguments[0].text())
    {
        setOwnCaption(_tabla.name() == u"folyo_z" ? "Zárt folyószámla" : "Folyószámla");
        // clang-format off
        Form{a_ker(t.fszsz).mayStayEmpty(), br,
             a_textbox(t.ceg).onLeave([this] { askForMissingPartner(); }), br,
             field(t.szlahiv), field(t.bbizszam), br,
             field(t.kelt), br,
             field(t.tartozik), field(t.kovetel), br,
             field(t.fizhat), field(t.fizmod), br,
             field(t.naplo), field(t.tjel), br,
             field(t.bizszam), field(t.deviza_ert), br,
             shown([this] { return partnerName(); }).caption("Név").width(60), br}
            .attachTo(this);
        // clang-format on
    }

    void leker() override
    {
        // Only the second choice goes to the supplier query; the first, and a menu left without a
        // choice, fall to the base class.
        if (menulib(context, {"Vevők lekérdezése", "Szállítók lekérdezése"}) == 2)
            context.run("leker", {"folyos", "folyo"});
        else
            a_formk::leker();
    }

private:
    // "311" makes it a customer's item; "454" and also an empty number make it a supplier's.
    bool isCustomerItem() const { return t.fszsz.startsWith(u'3'); }

    QString partnerName() const
    {
        return isCustomerItem() ? m_customers.findOrBlank(t.ceg).vneve : m_suppliers.findOrBlank(t.ceg).szneve;
    }

    void askForMissingPartner()
    {
        // Acts only while editing and only on an empty code, so a typed code is not questioned
        // here. Giving up the list leaves the code empty.
        if (!isEditing() || !t.ceg.isEmpty())
            return;
        if (isCustomerItem()) {
            if (const auto customer = ker_form(context, m_customers))
                t.ceg = (*customer)->vkod;
        } else if (const auto supplier = ker_form(context, m_suppliers)) {
            t.ceg = (*supplier)->szkod;
        }
    }

    const TableOf<Vevo> m_customers = nuse<Vevo>(context);
    const TableOf<Szallito> m_suppliers = nuse<Szallito>(context);
};

void openArchive(Context& context)
{
    // The table is tested first, so that the form is not started on an archive that does not
    // exist.
    if (tableExists<Folyo>(context, archiveTable(context)))
        context.run("folyo2", {archiveTable(context)});
    else
        context.messagebox2("Nincs ebben az évben archív folyószámla");
}

} // namespace

void addItemForm(Catalogue& catalogue)
{
    // openArchive starts the form by this name, so the two must be changed together.
    addForm<ItemForm>(catalogue, "folyo2");
    catalogue.add("folyo_archive", openArchive);
}

} // namespace talvoro
