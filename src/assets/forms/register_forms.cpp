/*
 * Builds the forms for asset cards, value changes, depreciation records and low-value assets, and
 * registers them by name. The asset card is the parent: it shows the rows of the other tables
 * limited to its inventory number and opens their forms with a table name and that number. In the
 * child forms an insert, change or deletion recomputes dependent figures through the Change that
 * it is handed. The card and the low-value form can also start from an invoice line, which
 * prefills a new row.
 */
#include "assets/forms/entries.h"
#include "assets/rules/asset_lists.h"
#include "assets/rules/asset_posting.h"
#include "class/a_formk.h"
#include "class/desk.h"

namespace talvoro {

namespace {

/// The line of the supplier invoice from which a register is opened.
struct Purchase {
    // isGiven is declared before bizszam, so it is already set when the next initializer tests it.
    // Only three or more arguments count as an invoice line; with fewer, bizszam stays empty.
    explicit Purchase(const Arguments& arguments)
        : isGiven(arguments.size() >= 3), bizszam(isGiven ? arguments[0].text() : QString()),
          base(arguments[1].money()), date(arguments[2].date())
    {}

    bool isGiven;
    QString bizszam;
    Money base;
    Date date;
};

class AssetCardForm : public a_formk<Eszkoz> {
public:
    AssetCardForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Befektetett eszközök"), m_purchase(arguments)
    {
        setModal(m_purchase.isGiven);
        Down{identity(), Across{purchase(), Down{accounts(), rates()}}, service(), pages()}.attachTo(this);
        setPad("&Speciális", {{"Aktiválások", [this] { openValueChanges(); }},
                              {"Értékcsökkentés (Sztv.)", [this] { openRecords(accountingLaw); }},
                              {"Értékcsökkentés (adó tv.)", [this] { openRecords(taxLaw); }},
                              {},
                              {"Karton nyomtatása", [this] { kartonnyom(); }},
                              {"Minden karton", [this] { mindenkarton(); }}});
    }

private:
    Item identity()
    {
        // The rows of an asset are found by its inventory number, so a stored card that has rows
        // must keep it. The test looks up _back.leltari, because t.leltari changes while the user
        // types and a new number would seem to have no rows.
        const auto mayRenumber = [this] { return isAdding() || !m_assets.hasRows(_back.leltari); };
        return Form{field(t.leltari).enabledWhen(mayRenumber),
                    field(t.megnev).width(30),
                    br,
                    field(t.eszk_tip).onLeave([this] { jellemz(); }),
                    field(t.telep).skipTab(),
                    br,
                    field(t.elet),
                    field(t.kivezetve).skipTab(),
                    br};
    }

    Item purchase()
    {
        return Group("Beszerzés",
                     Form{field(t.bizonylat).width(16), br, field(t.beszerezve), br, field(t.besz_ertek), br,
                          field(t.maradvany), br, field(t.fejlesztt), br});
    }

    Item service() { return Across{field(t.uzembehely), field(t.uzembe_biz).width(9)}; }

    Item accounts()
    {
        return Group("Főkönyvi számok",
                     Form{field(t.brutt_szla), br, field(t.ellen_szla), br, field(t.ecs_szla), br});
    }

    Item rates() { return Group("Leírási kulcsok", Across{field(t.kulcs_szam), field(t.kulcs_ado)}); }

    Item pages()
    {
        // The bare button opens the form of the rows beside it, which its tip names as the pad does.
        const auto page = [this](const Item& amounts, Table& rows, const QString& structure,
                                 const QString& opens, Action open) {
            Columns columns = kgrid_init(context, context.dictionary[structure]);
            // The rows are limited to one asset, so this column would repeat the same number in
            // each of them.
            std::erase_if(columns, [](const Column& column) { return column.value == u"leltari"; });
            return Across{Down{amounts, a_btn("...", std::move(open)).tip(opens).skipEnter()},
                          a_kgrid(rows, std::move(columns)).rowsShown(3).skipTab()};
        };
        return Pages{
            {"Aktiválások", page(Form{field(t.brutto).skipTab()}, m_changes, "bruttov", "Aktiválások",
                                 [this] { openValueChanges(); })},
            {"Számviteli Tv",
             page(Form{field(t.netto_szam).skipTab(), br, field(t.csokk_szam).skipTab()}, m_accountingRecords,
                  "ecsek", "Értékcsökkentés (Sztv.)", [this] { openRecords(accountingLaw); })},
            {"Adó tv szerint",
             page(Form{field(t.netto_ado).skipTab(), br, field(t.csokk_ado).skipTab()}, m_taxRecords, "ecsek",
                  "Értékcsökkentés (adó tv.)", [this] { openRecords(taxLaw); })},
            {"Egyéb", field(t.megjegyz).skipTab()}};
    }

    void egysorbe() override
    {
        a_formk::egysorbe();
        showRowsOf(t.leltari);
    }

    // Each table gets its order, then its limit, and only then moves to its last row, so that this
    // is the last row of the asset and not of the whole table.
    void showRowsOf(const QString& leltari)
    {
        for (Table* rows : {&m_changes, &m_accountingRecords, &m_taxRecords}) {
            rows->setOrder(Order::numbered(1));
            rows->limitTo(leltari);
            rows->last();
        }
    }

    // The voucher, the price and the date come from m_purchase; beszerezve and uzembehely both
    // start with the invoice date.
    void set_default() override
    {
        showRowsOf({});
        t.bizonylat = m_purchase.bizszam;
        t.besz_ertek = m_purchase.base;
        t.uzembehely = t.beszerezve = m_purchase.date;
    }

    /// The copy has none of the rows of the card that it was made from.
    bool duplikal() override
    {
        if (!a_formk::duplikal())
            return false;
        showRowsOf({});
        return true;
    }

    // Group defaults are taken only while a card is being added. On a stored card leaving the
    // field changes nothing, and an unknown group is passed over without a message.
    void jellemz()
    {
        if (const auto group = isAdding() ? m_groups.find(t.eszk_tip) : std::nullopt)
            takeGroupDefaults(t, **group);
    }

    void after_insert(Change& change) override { activate(m_assets, change, *_tabla.current()); }
    void after_modify(Change& change) override { after_insert(change); }

    // An open bruttov form is activated instead of starting a second one. openRecords has no such
    // check: both laws share the form name ecsek, so the name alone would not tell whose records
    // are open.
    void openValueChanges()
    {
        if (a_form* open = desk().is_form("bruttov"))
            desk().activate(*open);
        else
            openChild("bruttov", "bruttov");
    }

    void openRecords(const Law& law) { openChild("ecsek", law.table); }

    // Does nothing while the card is being edited or when there is no current row, since the child
    // needs the number of a stored card. The order of the pair matters: the children take the
    // table from argument 0 and the number from argument 1.
    void openChild(const QString& form, const QString& table)
    {
        if (!isEditing() && !_tabla.atEnd())
            context.run(form, {table, t.leltari});
    }

    void kartonnyom()
    {
        if (!_tabla.atEnd())
            output(context, assetCards(m_assets, {_back}));
    }

    void mindenkarton()
    {
        std::vector<Eszkoz> inUse = _tabla.rows(Order::numbered(_tabla.order())).values();
        std::erase_if(inUse, [](const Eszkoz& asset) { return !asset.kivezetve.isEmpty(); });
        if (!inUse.empty())
            output(context, assetCards(m_assets, inUse));
    }

    const Purchase m_purchase;
    const AssetRegister m_assets{context};
    const TableOf<Jellemzo> m_groups = nuse<Jellemzo>(context);
    // These three are initialized from m_assets and must stay below it. showRowsOf limits and
    // positions them, and the grids in pages() display them.
    Table m_changes = m_assets.bruttov;
    Table m_accountingRecords = m_assets.ecsek;
    Table m_taxRecords = m_assets.ecsek_a;
};

// Each insert, change and deletion goes through ujraszam, which recomputes the gross value and
// notes in m_retired whether this retired the asset. The message waits for saved or torol.
class ValueChangeForm : public a_formk<Bruttov> {
public:
    ValueChangeForm(Context& context, const Arguments& arguments) : a_formk(context, "Eszköz aktiválások")
    {
        setParentForm({"eszkoz", "leltari", arguments[1].text()});
        Form{field(t.leltari),
             br,
             field(t.kelt),
             br,
             field(t.mozg_nem),
             br,
             field(t.ertek).onLeave([this] { warnOfDecrease(m_assets, t); }),
             br,
             field(t.bizonylat),
             br,
             field(t.konyvelve).readOnly(),
             br}
            .attachTo(this);
    }

private:
    void ujraszam(Change& change) { m_retired = recomputeGrossValue(m_assets, change, t); }
    void after_insert(Change& change) override { ujraszam(change); }
    void after_modify(Change& change) override { ujraszam(change); }
    void after_delete(Change& change) override { ujraszam(change); }

    // The retirement is said only once it is stored: a save or deletion that fails retires nothing.
    void saved(EditMode) override { sayRetired(true); }
    // The base deletion is evaluated as the argument, so it has finished before sayRetired looks
    // at m_retired.
    bool torol() override { return sayRetired(a_formk::torol()); }

    bool sayRetired(bool stored)
    {
        // The exchange stands before the test of stored, so a failed deletion clears the flag too
        // and a later success does not report its retirement.
        if (std::exchange(m_retired, false) && stored)
            context.messagebox2("Az eszköz kivezetve!");
        return stored;
    }

    const AssetRegister m_assets{context};
    bool m_retired = false;
};

class DepreciationRecordForm : public a_formk<Ecsek> {
public:
    // The table name picks the law: taxLaw.table, compared in lower case, gives the tax law and
    // anything else the accounting law.
    DepreciationRecordForm(Context& context, const Arguments& arguments)
        : DepreciationRecordForm(context,
                                 arguments[0].text().toLower() == taxLaw.table ? taxLaw : accountingLaw,
                                 arguments[1].text())
    {}

private:
    DepreciationRecordForm(Context& context, const Law& law, const QString& leltari)
        : a_formk(context, {}, law.table), m_law(law)
    {
        // The laws are told apart by address, so law has to be taxLaw or accountingLaw itself and
        // not a copy. m_law is a reference too, and a temporary would leave it dangling.
        setOwnCaption(&law == &taxLaw ? "Értékcsökkentések (Adó tv.)" : "Értékcsökkentések (Sz.tv.)");
        setParentForm({"eszkoz", "leltari", leltari});
        Down{Form{field(t.leltari), br, field(t.kelt), br, field(t.csokkenes), br, field(t.kulcs), br,
                  field(t.halmozott).readOnly(), br, field(t.konyvelve), br},
             Across{stretch, a_btn("&Ellenőrzés", [this] { repair(); }).skipTab().enabledWhen([this] {
                        return !isEditing();
                    })}}
            .attachTo(this);
    }

    // Only when repairDepreciation returns true are this form and its parent refreshed, as the
    // figures on screen may then be out of date.
    void repair()
    {
        if (!repairDepreciation(m_assets, m_law))
            return;
        egysorbe();
        refreshParent();
    }

    void ujraszam(Change& change) { recomputeDepreciation(m_assets, change, m_law, t.leltari); }
    void after_insert(Change& change) override { ujraszam(change); }
    void after_modify(Change& change) override { ujraszam(change); }
    void after_delete(Change& change) override { ujraszam(change); }

    const Law& m_law;
    const AssetRegister m_assets{context};
};

class LowValueForm : public a_formk<Kisertek> {
public:
    LowValueForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Kisértékű eszközök"), m_purchase(arguments)
    {
        // Activation writes to this journal, so the form does not open unless the journal does. If
        // no asset journal exists, the constructor of m_journal has already thrown with its own
        // message.
        if (!m_journal.open())
            throw Cancelled();
        setModal(m_purchase.isGiven);
        Form{field(t.leltari),
             br,
             field(t.megnevezes),
             br,
             field(t.mennyi),
             br,
             field(t.ertek),
             br,
             field(t.uzembe),
             br,
             field(t.bizonylat),
             br,
             field(t.kivezetve).skipTab(),
             br,
             field(t.telep).skipTab(),
             br,
             Across{field(t.abiz).skipTab(),
                    a_btn("&Aktiválás", [this] { activateShown(); }).skipTab().enabledWhen([this] {
                        return !isEditing();
                    })}}
            .attachTo(this);
        setPad("&Speciális", {{"Leltár lista", [this] { output(this->context, lowValueInventory(_tabla)); }},
                              {"Ezen a bizonylaton",
                               [this] { output(this->context, lowValueAssetsOfVoucher(_tabla, t.bizonylat)); }},
                              {"Selejtezett eszközök", [this] {
                                   output(this->context, lowValueAssetsScrapped(_tabla, this->context.year()));
                               }}});
    }

private:
    void set_default() override
    {
        t.bizonylat = m_purchase.bizszam;
        t.ertek = m_purchase.base;
        t.uzembe = m_purchase.date;
    }

    // The current row is passed on so that the voucher number can be stored in it. The form is
    // refreshed afterwards even if the activation was refused.
    void activateShown()
    {
        if (const auto asset = _tabla.current())
            activateLowValueAsset(context, m_journal, *asset);
        egysorbe();
    }

    const Purchase m_purchase;
    AssetJournal m_journal{context, "Nincs eszköz napló!"};
};

} // namespace

// The names act as keys: openChild, is_form and the parent links use eszkoz, bruttov and ecsek as
// literals, so a renamed form must be renamed there as well.
void addRegisterForms(Catalogue& catalogue)
{
    addForm<AssetCardForm>(catalogue, "eszkoz");
    addForm<ValueChangeForm>(catalogue, "bruttov");
    addForm<DepreciationRecordForm>(catalogue, "ecsek");
    addForm<LowValueForm>(catalogue, "kisertek");
    addForm<PlainMasterForm<Jellemzo>>(catalogue, "jellemzo");
    addForm<PlainMasterForm<Mozgnem>>(catalogue, "mozgnem");
}

} // namespace talvoro
