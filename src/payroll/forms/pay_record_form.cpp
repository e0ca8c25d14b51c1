/*
 * A window shows monthly pay records on three pages: the amounts, the times and bases, and the
 * benefits. egysorbe refills the scratch table behind the benefit grid from the items of the
 * record's employee and month. By hand only the opening month "00" can be added, deleting is
 * refused, and a modified record is marked in t.kezi when saved. The year of the context decides
 * which tax boxes are visible and what some of them are called.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "rows/ber.h"
#include "rows/caf0.h"
#include "rows/cafet.h"
#include "rows/cafet_szeh.h"

namespace talvoro {

namespace {

// Splits the opening key: "00103" is employee "001" and month "03".
constexpr int codeLength = 3;

/// Equally wide whatever their masks, so that the digits stand under each other.
Item column(std::initializer_list<std::reference_wrapper<Box>> boxes)
{
    // An initialiser list cannot hold references, so the boxes arrive in wrappers, which the loop
    // turns back into Box&. The break after each box puts them one under the other.
    constexpr int characters = 11;
    std::vector<Item> lines;
    for (Box& box : boxes)
        lines.insert(lines.end(), {box.width(characters), br});
    return Form(lines);
}

class PayRecordForm : public a_formk<Ber> {
public:
    /// The second argument is an employee's code, perhaps with a month after it.
    PayRecordForm(Context& context, const Arguments& arguments) : a_formk(context, "Bér számfejtései")
    {
        const QString key = arguments[1].text();
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = key.left(codeLength)});
        // The seek is tried only when a month follows the code. With no month, or with one that
        // has no record, the table goes to its last record.
        if (key.size() <= codeLength || !_tabla.seek({key.left(codeLength), key.mid(codeLength)}))
            _tabla.last();
        // Reads the number from where the table now stands, so it has to follow the search.
        startAt(_tabla.recordNumber());

        Down{Across{field(t.szekod), monthBox(*this, t.ho), a_ker(t.jogv_kod).mayStayEmpty()},
             Pages{{"Bér adatok", Across{pay(), withheld(), charges()}},
                   {"Idő adatok és Járulék alapok", timeAndBases()},
                   {"Cafetéria", cafeteria()}}}
            .attachTo(this);
    }

    void egysorbe() override
    {
        a_formk::egysorbe();
        // Without this the benefits of the record shown before would stay in the grid.
        m_caf0.clear();
        // An item whose benefit code is not known is still listed with its amounts, only its name
        // is blank.
        for (const Row<CafetSzeh>& item : m_benefits.rows(CafetSzeh::by::kód, {t.szekod, t.ho}))
            m_caf0.append(
                {m_benefitTypes.findOrBlank(item->cafet_kod).cafetnev, item->osszeg, item->szja, item->eho});
        m_caf0.first();
    }

    /// Only the opening month is added by hand; the others come from the calculation.
    bool ujtetel() override
    {
        // The parent's employee goes first; without a parent the one in the current record is
        // used. It is copied because a new record is about to take the place of t.
        const QString szekod = isempty(parent_id()) ? t.szekod : parent_id().text();
        // The order matters: the question is asked only if the employee has no "00" record yet,
        // and the base adds a record only after a "yes".
        if (isEditing() || szekod.isEmpty() || _tabla.contains({szekod, "00"})
            || !context.confirm("Beszúrhatom a nyitó hónapot?") || !a_formk::ujtetel())
            return false;
        // Filled in after the base has begun the new record, and stored at once, so the month is
        // not left open for typing.
        t.szekod = szekod;
        t.ho = "00";
        return rogzit();
    }

    bool torol() override { return context.refuse("Nem törölhető! Számfejtse újra", Icon::Warning); }

    // These are the arguments of the pay list form: "T" selects the slips, then come the employee
    // and the month.
    void riport() override { context.run("blista", {"T", t.szekod, t.ho}); }

private:
    bool before_mod() override
    {
        t.kezi = true;
        return true;
    }

    bool before_save() override
    {
        // Sets the mark again if its own box was cleared while modifying. A mark already there is
        // never taken away, and a newly added record gets none here.
        t.kezi |= editmode() == EditMode::Modify;
        return true;
    }

    // Taxes came and went, and changed their names.

    Box& from(int year, Money& amount)
    {
        // Complements before(): with 2014 in both, this box appears from 2014 on and the other up
        // to 2013.
        return field(amount).visibleWhen([this, year] { return context.year() >= year; });
    }

    Box& before(int year, Money& amount)
    {
        return field(amount).visibleWhen([this, year] { return context.year() < year; });
    }

    Box& renamed(Box& box, int year, const QString& caption) const
    {
        // The caption is chosen once, when the box is built, while visibility is asked for through
        // a function.
        return context.year() >= year ? box.caption(caption) : box;
    }

    Item pay()
    {
        return column({field(t.havi), field(t.alap), field(t.beteg), field(t.potlek), field(t.rendjov),
                       field(t.nemrend), field(t.nemados), field(t.brutto), field(t.netto), field(t.egyeb),
                       field(t.egyebl), field(t.hokozi), field(t.hokoziut), field(t.utal), field(t.kifizet)});
    }

    Item withheld()
    {
        // In 2013 nyugdij2 and nyugdijt are shown; from 2014 they give way to the three csk_
        // boxes.
        return column({field(t.szja), field(t.adojova), field(t.nyugkedv), field(t.gyerkedv),
                       field(t.sulyfoszja), from(2020, t.tbjar), before(2014, t.nyugdij2), field(t.nyugdij8),
                       before(2014, t.nyugdijt), field(t.egbizt), field(t.egbiztp),
                       renamed(field(t.munka_val), 2010, "Munkaerő p.jár"),
                       renamed(field(t.vjar), 2010, "Váll.munkaerő p.jár"), from(2014, t.csk_tebj),
                       from(2014, t.csk_pebj), from(2014, t.csk_nyugd), field(t.eho214)});
    }

    Item charges()
    {
        // A box can have both rules: munka_ado has its own caption in 2009, the new one in 2010
        // and 2011, and is hidden from 2012.
        return column({renamed(field(t.nyug_biz_a), 2012, "Szociális h.adó"), before(2012, t.eba),
                       from(2012, t.szocadokdv), field(t.ebap),
                       renamed(before(2012, t.munka_ado), 2010, "TB munkaerő p.jár"), from(2012, t.szakkepzes),
                       before(2014, t.start), before(2014, t.start25), field(t.eho), field(t.ehos27),
                       field(t.ehos14), field(t.ehos11), field(t.ehos15), field(t.eszo), field(t.kisosz),
                       field(t.alkalmi), field(t.kozteher)});
    }

    Item timeAndBases()
    {
        // These boxes are shown in all years; only the caption of eba_alap depends on the year.
        return Across{
            column({field(t.ledolgora), field(t.tulora), field(t.ledolg), field(t.szabin), field(t.betegnap),
                    field(t.tappenzen), field(t.tavolleti), field(t.szocadok75), field(t.zart), field(t.kezi)}),
            column({renamed(field(t.eba_alap), 2012, "Szoc.h.adó alap"), field(t.nyb_alap), field(t.maj_alap),
                    field(t.egb_alap), field(t.mvj_alap), field(t.vjr_alap), field(t.start_al),
                    field(t.supbr_alap)}),
            column({field(t.ekho_alap), field(t.ekho_ebj), field(t.ekho_nybj), field(t.ekho_szja),
                    field(t.ekho_nyj), field(t.ekho_tej)})};
    }

    Item cafeteria()
    {
        constexpr int socialTaxFrom = 2019;
        // One test for both captions, so that the box and the grid column change together. In 2018
        // there are boxes for 27% and 14%; from 2019 the first is called "Szoc.ho" and the second
        // is hidden.
        const bool isSocialTax = context.year() >= socialTaxFrom;
        return Down{Across{field(t.eho_caf27).caption(isSocialTax ? "Szoc.ho" : "EHO 27%"),
                           before(socialTaxFrom, t.eho_caf14).caption("EHO 14%"),
                           field(t.szja_caf).caption("SZJA")},
                    a_kgrid(m_caf0, {"cafetnev", "osszeg", "szja", {"eho", isSocialTax ? "Szoc.ho" : "EHO"}})
                        .skipTab()};
    }

    TableOf<Cafet> m_benefitTypes = nuse<Cafet>(context);
    TableOf<CafetSzeh> m_benefits = nuse<CafetSzeh>(context);
    // Only feeds the grid: nothing here writes it back to the stored benefit items.
    Scratch<Caf0> m_caf0;
};

} // namespace

void addPayRecordForm(Catalogue& catalogue)
{
    addForm<PayRecordForm>(catalogue, "ber");
}

} // namespace talvoro
