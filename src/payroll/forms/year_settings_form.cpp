/*
 * Edits an employee's payroll settings for the business year, with captions, choices and visible
 * boxes that depend on that year. Opened for an employee who has no row yet, the form remembers
 * the code in m_newcomer, narrows the table to that code and starts a new row as soon as it
 * appears. Storing a row ends that state. When the stored row was a modification, the form then
 * offers to keep the former relationship, pension fund and basic wage in the histories.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/history_offer.h"
#include "payroll/rules/year_settings.h"

namespace talvoro {

namespace {

/// What `adojova` means in a year.
struct AllowanceKinds {
    QString caption;
    QString items;
};

// The choices come as one comma-separated text. The years from 2013 share the first seven: 2013
// adds "Igen" and so has eight, while 2014 and later add four others and have eleven.
AllowanceKinds allowanceKinds(int year)
{
    if (year <= 2011)
        return {"Adójóváírást kap", "Igen,Kiegészítőt is,Nem"};
    if (year == 2012)
        return {"Szoc.adókedv.jog", "Igen,Nem"};
    const QString lasting =
        "Nincs,Pályakezdő,25 év alatti,55 feletti,FEOR miatt,Tartós álláskereső,Kisgyerekes,";
    const QString later =
        "Munkaerőpiacra lépő,02 közfoglalkoztat,3 vagy több gyerek,V - Megváltozott munkaképesség";
    return {"Foglalkozt.kedvezmény", lasting + (year == 2013 ? "Igen" : later)};
}

class YearSettingsForm : public a_formk<SzemEv> {
public:
    YearSettingsForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Bérszámfejtési paraméterek")
    {
        // The employee's code is the second argument, the same place in which history() passes it
        // on. Without a code no row is looked for here.
        if (const QString szekod = arguments[1].text(); !szekod.isEmpty())
            startWith(szekod);
        setPad("Eg&yebek",
               {{"&Szabadság számítás", [this] { computeLeave(); }, {}, [this] { return !isEditing(); }},
                {"&Jogviszonyai", history("berhisjg")},
                {"&Nyugdíjpénztárai", history("berhisny")},
                {"&Bérváltozásai", history("berhisbr")},
                {"&FEOR változás", history("berhisfr")}});
        Down{Form{field(t.szekod)},
             Pages{{"Bér és járulékok", Down{wage(), Group{"Járulékok", contributions()}, fund(), stretch}},
                   {"Adó, kedvezmények, szabadság", Down{tax(), Group{"Szabadság", leave()}, stretch}}}}
            .attachTo(this);
    }

private:
    void startWith(const QString& szekod)
    {
        // locate() gives 0 when the employee has no row this year; any other number is the row to
        // show, and nothing more is needed.
        const RecordNumber row = _tabla.locate(SzemEv::by::kód, szekod);
        startAt(row);
        if (row != 0)
            return;
        // Until the row is stored, giving it up must not bring somebody else's settings onto the screen.
        m_newcomer = szekod;
        // The filter outlives this call, so it holds its own copy of the code. It stays in force
        // until saved() lifts it.
        setStandingFilter(Filter::of<SzemEv>([szekod](const SzemEv& other) { return other.szekod == szekod; }));
    }

    Item wage()
    {
        // clang-format off
        return Form{a_ker(t.ktghely).mayStayEmpty(), br,
                    a_ker(t.fogl_visz).mayStayEmpty().onLeave([this] { takeRelationship(); }), br,
                    field(t.torzsber), field(t.bertip), br,
                    field(t.heti_ora), field(t.nyug_kod)};
        // clang-format on
    }

    Item contributions()
    {
        // Ticking the single contribution takes effect at once on the record being edited, through
        // dropReplacedContributions().
        Box& single = a_check(t.tbjarulek).onChange([this] { dropReplacedContributions(t); });
        Box& skilled = a_check(t.szakmas).tip("Szakmai minimál bér után fizessen járulékot, akkor is ha nincs "
                                              "kivétje (21,30 - ABEV kód esetén)");
        // The columns stay the same while their meaning follows the year: mvj and maj have other
        // captions from 2010, nyba has its own in 2012 alone, and vj is shown only before 2010.
        Box& mvj = a_check(t.mvj, m_year >= 2010 ? "Munkaerő p.jár" : "");
        Box& maj = a_check(t.maj, m_year >= 2010 ? "TB munkaerő p.jár" : "");
        Box& nyba = a_check(t.nyba, m_year == 2012 ? "Szoc.hozzjár.adó" : "");
        Box& vj = a_check(t.vj).visibleWhen([this] { return m_year < 2010; });
        return Across{Down{single, a_check(t.nyj), a_check(t.egbj), a_check(t.egbjp), mvj},
                      Down{a_check(t.szja), a_check(t.mnyj), a_check(t.start), skilled, vj, stretch},
                      Down{nyba, a_check(t.eba), a_check(t.ebap), maj, stretch},
                      Down{a_check(t.szkhj), a_check(t.eho), a_check(t.ehos), stretch}};
    }

    Item fund() { return Form{a_ker(t.nytag).mayStayEmpty(), br, field(t.nytag_kezd), field(t.nytag_veg)}; }

    Item tax()
    {
        const AllowanceKinds kinds = allowanceKinds(m_year);
        // In 2012 szjasav is picked from two choices; in other years it is a plain field. Either
        // way it is hidden from 2013 on.
        Box& band = m_year == 2012 ? a_comker(t.szjasav, "Automatikus,Nyilatkozott").caption("Szuperbruttó")
                                   : field(t.szjasav);
        Box& pension = field(t.nyugdij_ho);
        if (m_year == 2012)
            pension.caption("Külső jövedelem/hó");
        // clang-format off
        return Form{a_comker(t.adojova, kinds.items).caption(kinds.caption), br,
                    allowanceStart(t.kisdatum, "KM3V"), br,
                    allowanceStart(t.pdatum, "P"), br,
                    allowanceStart(t.tadatum, "T"), br,
                    band.visibleWhen([this] { return m_year < 2013; }),
                    field(t.supbruttal).visibleWhen([this] { return m_year == 2012; }), br,
                    field(t.gyerkedv), field(t.gyeroszt), br,
                    pension, field(t.csaladip), br,
                    field(t.ekhotip), field(t.ekho_min), br,
                    field(t.starttip), field(t.dszocho), br,
                    Across{a_check(t.sulyosfogy), a_check(t.elsohazas), a_check(t.netak), stretch}};
        // clang-format on
    }

    Item leave() { return Form{field(t.szabi), field(t.potszabi), field(t.eloszabi)}; }

    // Shows a starting date only from 2013 and only for the allowances whose code is among the
    // given characters: with "KM3V", a code of "3" shows the date and "P" does not. The test for
    // an empty code is needed because contains() is true for an empty text.
    Box& allowanceStart(Date& date, const QString& kinds)
    {
        return field(date).visibleWhen(
            [this, kinds] { return m_year >= 2013 && !t.adojova.isEmpty() && kinds.contains(t.adojova); });
    }

    void takeRelationship()
    {
        // Leaving the box while merely browsing must not change the record, so the relationship is
        // looked up only during editing. An unknown code leaves the settings as they are.
        if (const auto relationship = isEditing() ? m_berjogv.find(t.fogl_visz) : std::nullopt)
            fogbeall(t, **relationship);
    }

    void computeLeave()
    {
        // The calculation is given only the employee's code, not the record on the screen, so
        // entries not yet stored would not reach it. The menu item is disabled under the same
        // condition.
        if (isEditing())
            return;
        computeAnnualLeave(context, t.szekod);
        egysorbe();
    }

    Action history(const QString& form)
    {
        // The code is read when the menu item is chosen. For a newcomer whose row has not been
        // started t.szekod is empty, and m_newcomer stands in for it.
        return [this, form] { context.run(form, {form, t.szekod.isEmpty() ? m_newcomer : t.szekod}); };
    }

    void appeared() override
    {
        // The new row is started here and not in the constructor, which only notes the code.
        if (!m_newcomer.isEmpty())
            perform([this] { ujtetel(); });
    }

    void set_default() override
    {
        // For a newcomer this fills in the code the form was opened with; otherwise m_newcomer is
        // empty and so is the code. From 2021 the single contribution is ticked by default.
        t.szekod = m_newcomer;
        t.tbjarulek = m_year >= 2021;
    }

    void saved(EditMode mode) override
    {
        // The employee now has a row, so the code and the filter have done their work. Left in
        // place, they would give later new rows the same code and keep the other employees hidden.
        m_newcomer.clear();
        setStandingFilter({});
        if (mode != EditMode::Modify)
            return;
        // _back still holds the values from before the change and t the new ones; each offer gets
        // both, with the form that keeps that history.
        offerHistory(context, "A módosítást megelőző jogviszonyt  tároljam?", "berhisjg", t.szekod,
                     _back.fogl_visz, t.fogl_visz);
        offerHistory(context, "A módosítást megelőző nyugdíjpénztárt  tároljam?", "berhisny", t.szekod,
                     _back.nytag, t.nytag);
        offerHistory(context, "A módosítást megelőző törzsbért  tároljam?", "berhisbr", t.szekod,
                     _back.torzsber, t.torzsber);
    }

    const int m_year = context.year();
    const TableOf<Berjogv> m_berjogv = nuse<Berjogv>(context);
    QString m_newcomer; ///< the employee for whom the form was opened, while there is no row of theirs
};

} // namespace

void addYearSettingsForm(Catalogue& catalogue)
{
    addForm<YearSettingsForm>(catalogue, "szem_ev");
}

} // namespace talvoro
