/*
 * Provides the dialogs that run over many assets: computing and transferring depreciation,
 * comparing assets, and printing an inventory sheet. Each dialog binds its boxes to members and
 * hands these to the rule functions when its button is pressed. Depreciation takes two steps: the
 * computed run is held in the form, listed, and written only by a separate transfer.
 */
#include "assets/forms/entries.h"
#include "assets/rules/asset_lists.h"
#include "assets/rules/depreciation_run.h"
#include "lib/dvk_boxes.h"
#include "lib/wizard_form.h"
#include "rows/ceg.h"
#include "rows/telep.h"

namespace talvoro {

namespace {

constexpr auto summaryCaption = "Csak összesítő lista készüljön!";

// The boxes are bound to range itself, so it must live as long as the form; the callers pass a
// member.
Item rangeBoxes(a_form& form, AssetRange& range)
{
    return Across{form.a_textbox(range.first).caption("Leltáriszám:").mask("!!!!"),
                  form.a_textbox(range.last).caption("-").mask("!!!!")};
}

class DepreciationForm : public WizardForm {
public:
    explicit DepreciationForm(Context& context) : WizardForm(context, "Tárgyi eszközök", "Értékcsökkentés")
    {
        // A run belongs to the date and the law that it was computed for. Changing either drops
        // it, which also disables the transfer button.
        const auto forget = [this] { m_run.reset(); };
        Down{Form{rangeBoxes(*this, m_range), br,
                  dvkdate(*this, m_date).caption("Leírás dátuma:").onChange(forget), br,
                  options(m_law, {"AdóTV szerint", "Sz.TV szerint"}).onChange(forget), br,
                  a_check(m_summaryOnly, summaryCaption), br},
             Across{
                 stretch, a_btn("&Számítás", [this] { compute(); }).primary(),
                 a_btn("&Átvezetés", [this] { transfer(); }).enabledWhen([this] { return m_run.has_value(); }),
                 a_btn_cancel("&Mégse")}}
            .attachTo(this);
    }

private:
    // There are three outcomes. Without a result the method ends silently; a result with rows is
    // listed and kept for the transfer; a result without rows is dropped, so that the transfer
    // stays disabled, and the user is told.
    void compute()
    {
        m_run = computeDepreciation(m_assets, m_law == 1 ? taxLaw : accountingLaw, m_date, m_range);
        if (!m_run)
            return;
        if (!m_run->rows.empty())
            return output(context, depreciationList(*m_run, m_summaryOnly));
        m_run.reset();
        context.messagebox2("Nincs értékcsökkentett eszköz!");
    }

    // Dereferencing m_run relies on the button being enabled only while a run is held. Success
    // drops the run, so it cannot be transferred twice; after a failure it stays and can be tried
    // again.
    void transfer()
    {
        if (transferDepreciation(m_assets, *m_run))
            m_run.reset();
    }

    /// Nobody may change the records between the computation and its transfer.
    const AssetRegister m_assets{context, Access::Exclusive};
    // The range is initialized from m_assets, which therefore has to be declared above it.
    AssetRange m_range{m_assets};
    Date m_date{context.year(), 12, 31};
    // The options count from 1, and compute() takes 1 as the tax law, so the dialog starts with
    // the accounting law.
    int m_law = 2;
    bool m_summaryOnly = false;
    std::optional<DepreciationRun> m_run;
};

class ComparisonForm : public WizardForm {
public:
    explicit ComparisonForm(Context& context) : WizardForm(context, "Tárgyi eszközök", "Összehasonlítás")
    {
        Down{Form{rangeBoxes(*this, m_asked.range), br,
                  options(m_asked.subject,
                          {"Bruttó érték", "Adó TV szerinti é.cs.", "SzTV szerinti é.cs.", "Vegyes"}),
                  br, a_check(m_asked.summaryOnly, summaryCaption), br,
                  a_textbox(m_asked.year).caption("Aktuális év:").mask("9999"), br,
                  a_textbox(m_asked.month).caption("Aktuális hónap:").mask("99"), br,
                  a_check(m_asked.withRetired, "Kivezetett eszközt is"), br},
             Across{stretch,
                    a_btn("&Legyűjtés", [this] { output(this->context, compareAssets(m_assets, m_asked)); })
                        .primary(),
                    a_btn_cancel("&Mégse")}}
            .attachTo(this);
    }

private:
    const AssetRegister m_assets{context};
    // Only the range, year and month are given here. The rest keeps the defaults of
    // AssetComparison: gross value, summary only, without retired assets. The options for the
    // subject must follow the order of its Subject enum, which also starts at 1.
    AssetComparison m_asked{AssetRange(m_assets), context.today().year(), context.today().month()};
};

class InventoryForm : public a_form {
public:
    explicit InventoryForm(Context& context) : a_form(context, "Eszköz leltár")
    {
        Down{a_date(m_date).caption("Leltár időpontja:"),
             Across{stretch, a_btn_ok([this] { output(this->context, inventorySheet(m_eszkoz, m_date)); }),
                    a_btn_cancel()}}
            .attachTo(this);
    }

private:
    const TableOf<Eszkoz> m_eszkoz = nuse<Eszkoz>(context);
    // The sheet names the company and reads its sites; without either table it does not open.
    const TableOf<Telep> m_telep = nuse<Telep>(context);
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    Date m_date = context.today();
};

} // namespace

void addAssetRunForms(Catalogue& catalogue)
{
    addForm<DepreciationForm>(catalogue, "ecs");
    addForm<ComparisonForm>(catalogue, "osszevet");
    addForm<InventoryForm>(catalogue, "eszkoz_lel");
}

} // namespace talvoro
