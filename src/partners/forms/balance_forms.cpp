// Who owes what and since when: the balance query, the ageing and the automatic corrections.

#include "partners/forms/entries.h"

#include "lib/dvk_boxes.h"
#include "lib/dvk_form.h"
#include "lib/dvk_ker_form.h"
#include "lib/wizard_form.h"
#include "partners/rules/ageing.h"
#include "partners/rules/balance_query.h"
#include "partners/rules/corrections.h"

#include <QToolButton>

namespace talvoro {

namespace {

/// Puts the chosen partner's code in place of the typed one.
bool pickPartner(const PartnerAccounts& accounts, int master, int order, QString& code)
{
    // The typed code is the place where the list opens. It is overwritten only when a row was
    // chosen, so giving up the list leaves the text as it was and answers false.
    const std::optional<Found> found = dvk_ker_form(accounts.context, accounts.partners(master),
                                                    {.order = Order::numbered(order), .near = code});
    if (found)
        code = PartnerAccounts::codeOf(master, found->row);
    return found.has_value();
}

// The boxes edit m_query, collect turns it into m_rows, and showRows derives the grid's table and
// the balance from those rows. Picking another partner or reference empties the rows, so that one
// partner's items do not stay under another's name until the next collection.
class BalanceForm : public WizardForm {
public:
    explicit BalanceForm(Context& context) : WizardForm(context, "Partner egyenleg vizsgálata")
    {
        Down{Across{partnerBoxes(), dateBoxes()},
             Across{a_check(m_query.filtersDueDates, "Fiz. szűrés kell"),
                    a_check(m_query.openOnly, "Csak a nyitott állományból (zártból ne)"),
                    a_check(m_query.unsettledOnly, "Csak a rendezetlent mutasd").onChange([this] {
                        filterGrid();
                    })},
             resultGrid(),
             Across{a_check(m_perPartner, "Egyösszegű"),
                    a_textbox(m_least).caption("Tartozás >").visibleWhen([this] { return m_perPartner; }),
                    stretch, shown([this] { return m_balance; }).caption("Egyenleg:").mask("9,999,999,999")},
             Across{a_btn("&Leválogat", [this] { collect(); }).primary(),
                    a_btn("&Nyomtat", [this] { printRows(); }),
                    a_btn("‹ Előző", [this] { stepPartner(false); }).skipTab().key("Ctrl+Up"),
                    a_btn("Következő ›", [this] { stepPartner(true); }).skipTab().key("Ctrl+Down"), stretch,
                    a_btn_cancel("&Választ"), a_btn_cancel("&Kilép")}}
            .attachTo(this);
    }

private:
    Item partnerBoxes()
    {
        // The answer of pickPartner goes straight to takePartner, so the rows are emptied only if
        // a partner was really chosen.
        const Action pick = [this] {
            takePartner(pickPartner(m_accounts, m_query.master, 2, m_query.partner));
        };
        Box& partner = a_textbox(m_query.partner).caption("Partner:").mask("XXXXXXX").withButton(pick);
        partner.onLeave([this] { completePartner(); }).onKey("Return", whileEmpty(m_query.partner, pick));
        // findChild gives null for a box without such a child and the result is dereferenced at
        // once, so withButton has to be called before this line.
        forgetPartnerOnRightClick(*partner.findChild<QToolButton*>());
        const Action search = [this] { pickReference(); };
        Box& reference =
            a_textbox(m_query.reference).caption("Számlahiv.:").mask("XXXXXXXXXXXX").withButton(search);
        reference.onKey("Return", whileEmpty(m_query.reference, search));
        return Form{options(m_query.master, {"Vevő törzs", "Szállító törzs"}, Qt::Horizontal),
                    br,
                    Across{partner, shown([this] {
                                        return m_accounts.nameOf(m_query.master, m_query.partner);
                                    }).width(20)},
                    br,
                    dvk_foksz(*this, m_query.account).mayStayEmpty().caption("Főkönyvi szám:"),
                    br,
                    reference,
                    br};
    }

    void forgetPartnerOnRightClick(QToolButton& button)
    {
        // Qt emits customContextMenuRequested only under this policy; without it the right click
        // would never reach the handler below. The handler clears the partner code alone and
        // leaves the collected rows on show.
        button.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&button, &QWidget::customContextMenuRequested, this,
                [this] { perform([this] { m_query.partner.clear(); }); });
    }

    /// Enter in the empty box opens its list, and then goes on as usual.
    static Action whileEmpty(const QString& text, const Action& open)
    {
        // The text is captured by reference so that the key sees what the box holds when it is
        // pressed, which means the string must live as long as the box; both callers pass a member
        // of m_query. The action is copied, since the callers' lambdas are locals that end with
        // partnerBoxes.
        return [&text, open] {
            if (text.isEmpty())
                open();
            return false;
        };
    }

    Item dateBoxes()
    {
        // Takes the range by reference, so the two boxes are bound to the members of m_query
        // itself and not to a copy that ends with this method.
        const auto range = [this](const char* caption, DateRange& dates) {
            return Across{a_textbox(dates.first).caption(caption), a_textbox(dates.last).caption("–")};
        };
        return Form{range("Számla teljesítés kelt:", m_query.invoiceDates),
                    br,
                    range("Fiz.hat.:", m_query.dueDates),
                    br,
                    range("Rendezés,befizetések ", m_query.paymentDates),
                    br};
    }

    Grid& resultGrid()
    {
        Grid& grid = a_kgrid(m_shown, {{"bizszam", "Bizonylat", 10},
                                       {"kelt", "Kelte"},
                                       {"szlahiv", "Hivatkozás", 12},
                                       {"tartozik", "Tartozik", 0, "9,999,999,999"},
                                       {"kovetel", "Követel", 0, "9,999,999,999"},
                                       {"fizmod", "Fiz.mód"},
                                       {"fizhat", "Fiz.hat"},
                                       {"naplo", "Napló"},
                                       {"fszsz", "Fok.szám"},
                                       {"cegnev", "Cég", 25},
                                       {"bbizszam", "Belső biz."}});
        // Only an activation in the bizszam column calls release; in the other columns it does
        // nothing.
        return grid.rowsShown(10).skipTab().onActivate([this, &grid] {
            if (grid.currentField() == u"bizszam")
                release();
        });
    }

    void completePartner()
    {
        // An empty box is a valid state, a query without a partner, so leaving it neither opens
        // the list nor touches the rows.
        if (m_query.partner.trimmed().isEmpty())
            return;
        Table partners = m_accounts.partners(m_query.master);
        // A beginning is enough: "ab" is looked up as "AB", and the full code of the record it
        // finds, say "AB10", then replaces the typed text.
        const bool found = partners.seek(m_query.partner.trimmed().toUpper(), Match::Prefix);
        if (found)
            m_query.partner = PartnerAccounts::codeOf(m_query.master, partners.record());
        // The list opens only when no code begins with the typed text, because || stops at a
        // match. A match counts as a change even if the code was complete already, so the rows are
        // emptied then too.
        takePartner(found || pickPartner(m_accounts, m_query.master, 2, m_query.partner));
    }

    // Expects the new code to be in m_query already. With false nothing happens, so a list that
    // was given up keeps the rows.
    void takePartner(bool changed)
    {
        if (changed)
            showRows({});
    }

    void pickReference()
    {
        // The list is to be ordered by reference, so the items are copied into a table in memory
        // whose only tag is szlahiv with ceg. The whole of folyo is read each time, and the time
        // this takes grows with it.
        Schema byReference = m_accounts.folyo.schema();
        byReference.tags = {{"hivatkozás", {"szlahiv", "ceg"}}};
        Table items = Table::inMemory(byReference);
        m_accounts.folyo.forEach([&](const Record& item) { items.append(item); });
        // The rows offered are copies, so maintenance is switched off: a change made to them here
        // would not reach folyo.
        const std::optional<Found> found =
            dvk_ker_form(context, items,
                         {.near = m_query.reference,
                          .maintenance = false,
                          .columns = {"szlahiv", "ceg", "kelt", "fszsz", "tartozik", "kovetel"}});
        if (!found)
            return;
        const auto item = fromRecord<Folyo>(found->row);
        m_query.reference = item.szlahiv;
        m_query.partner = item.ceg;
        // The item does not say which master its partner belongs to, so the account number
        // decides: "311" gives Customers, while "454" or an empty number gives Suppliers. It must
        // be set together with the partner, because the same code is looked up in the master
        // chosen here.
        m_query.master = item.fszsz.startsWith(u'3') ? Customers : Suppliers;
        showRows({});
    }

    void stepPartner(bool forward)
    {
        Table partners = m_accounts.partners(m_query.master);
        // Stepping starts from the partner in the box. If its code is not found, for instance
        // because the box is empty, both directions go to the first partner. When there is nowhere
        // to go, the message appears and the partner and rows stay; otherwise the new partner's
        // balance is collected at once.
        const bool onPartner = partners.seek(m_query.partner);
        if (!(!onPartner ? partners.first() : forward ? partners.next() : partners.previous()))
            return context.messagebox2(forward ? "Állomány vége!" : "Állomány eleje!", Icon::Stop);
        m_query.partner = PartnerAccounts::codeOf(m_query.master, partners.record());
        collect();
    }

    void collect()
    {
        showRows(collectBalances(m_accounts, m_query));
        // Set only here, so it still holds the last collected query after showRows has been called
        // with no rows.
        m_collected = m_query;
    }

    void showRows(std::vector<FolyoGyujto> rows)
    {
        // The rows are moved first and the two lines below read m_rows; the parameter must not be
        // used after the move. Replacing the rows only through this method keeps grid, balance and
        // printout in step.
        m_rows = std::move(rows);
        m_shown = Scratch<FolyoGyujto>(m_rows);
        // Counted from m_rows and not from the grid's table, so a filter on the grid does not
        // alter the balance.
        m_balance = balanceOf(m_rows);
    }

    void filterGrid()
    {
        m_shown.setFilter(Filter::parse(m_query.unsettledOnly ? "" : "tjel = 'T'", m_shown.layout()));
    }

    void printRows()
    {
        // The rows go with the query that produced them, not with what the boxes say now.
        // m_perPartner and m_least are read at this moment, so changing them needs no new
        // collection.
        output(context, m_perPartner ? balancesByPartner(m_rows, m_collected, m_least)
                                     : itemisedBalances(m_rows, m_collected));
    }

    PartnerAccounts m_accounts{context};
    // Has to stand before m_collected, which is initialised as a copy of it; members are built in
    // the order of their declaration.
    BalanceQuery m_query{context.today()};
    /// The query that the rows answer: the boxes may have been changed since.
    BalanceQuery m_collected = m_query;
    std::vector<FolyoGyujto> m_rows;
    Table m_shown = Scratch<FolyoGyujto>();
    Money m_balance;
    bool m_perPartner = false;
    // Used only for the list by partner, and its box is hidden otherwise. The starting limit lies
    // far below zero, so even a total of -500 is above it.
    Money m_least = -9'999'999;
};

// collect turns m_request into m_ageing and prints it; the print button repeats the printing from
// the same result. Changes to the request reach the figures only through a new collection.
class AgeingForm : public WizardForm {
public:
    explicit AgeingForm(Context& context) : WizardForm(context, "Lejárt tartozás")
    {
        // The starting range is filled in before the boxes are built: the lower code from the
        // first customer, the upper code and the account prefix by takeMaster. record() is read
        // only after first() has placed the table on a row.
        Table customers = m_accounts.partners(Customers);
        customers.first();
        m_request.firstPartner = PartnerAccounts::codeOf(Customers, customers.record());
        takeMaster();

        Down{Form{options(m_request.master, {"Vevők", "Szállítók"}, Qt::Horizontal).onChange([this] {
                      takeMaster();
                  }),
                  br, partnerLine("Partner:", m_request.firstPartner), br,
                  partnerLine("–", m_request.lastPartner), br,
                  dvkdate(*this, m_request.referenceDate).caption("Viszonyítási dátum:"), br,
                  dvk_foksz(*this, m_request.accountPrefix).mayStayEmpty().caption("Főkönyvi szám:"), br,
                  limitBoxes(), br},
             Across{Group("Oldal", options(m_request.cut, {"MInd", "Tartozik", "Követel"})),
                    Group("Lista", options(m_listKind, {"Összesítő", "Tételes"})),
                    Group("Beállítások", Down{a_check(m_asTextList, "DOS formátumos nyomtatás"),
                                              a_check(m_request.withSettled, "Rendezett állomány is"),
                                              a_check(m_request.bucketsOverpayments, "Követelés megbontása is"),
                                              a_check(m_request.recordsOverpayments, "Részletezve"),
                                              a_check(m_listsPartners, "Tételek")})},
             Across{stretch, a_btn("&Leválogat", [this] { collect(); }).primary(),
                    a_btn("&Nyomtat", [this] { printAgeing(); }).enabledWhen([this] {
                        // printAgeing dereferences m_ageing without a test, and this condition
                        // keeps the button off until collect has filled it.
                        return m_ageing.has_value();
                    }),
                    cancel_btn(*this)}}
            .attachTo(this);
    }

private:
    Item partnerLine(const char* caption, QString& code)
    {
        const auto pick = [this, &code] { pickPartner(m_accounts, m_request.master, 1, code); };
        // Leaving the lower box with "100" sets the upper code to "100" as well; typing "200" into
        // the upper box then gives 100 to 200. In the upper box code is lastPartner itself, so the
        // assignment changes nothing there. Going through the lower box again resets the upper
        // one.
        const auto check = [this, &code, pick] {
            if (code.isEmpty() || !m_accounts.partners(m_request.master).seek(code))
                pick();
            // Most often one partner is wanted, so the upper code follows the lower.
            m_request.lastPartner = code;
        };
        return Across{a_textbox(code).caption(caption).mask("!!!!!!!").withButton(pick).onLeave(check),
                      shown([this, &code] { return m_accounts.nameOf(m_request.master, code); }).width(36)};
    }

    Item limitBoxes()
    {
        std::vector<Item> boxes;
        // The loop must run by reference, because each box is bound to its element of
        // m_request.limits; a copy would be gone after the pass. Only the first box gets the
        // caption, as the vector is empty just then.
        for (int& limit : m_request.limits) {
            boxes.emplace_back(a_textbox(limit).mask("9999").caption(boxes.empty() ? "Kategóriák:" : ""));
            boxes.emplace_back("nap");
        }
        return Across(boxes);
    }

    void takeMaster()
    {
        // The upper code becomes that of the last partner in the table's order. The account prefix
        // is overwritten too, so one typed earlier is lost when the master is changed.
        Table partners = m_accounts.partners(m_request.master);
        partners.last();
        m_request.lastPartner = PartnerAccounts::codeOf(m_request.master, partners.record());
        m_request.accountPrefix = m_request.master == Customers ? "31" : "45";
    }

    void collect()
    {
        // A new result replaces the old one before printing, so printAgeing finds m_ageing filled
        // on this path as well.
        m_ageing = collectAgeing(m_accounts, m_request);
        printAgeing();
    }

    void printAgeing()
    {
        // The choices count from 1: 1 is "Összesítő" and 2, the starting value, is "Tételes". The
        // text list is tested first and handles both kinds itself, so the lines after it concern
        // only the other output.
        const bool totalsOnly = m_listKind == 1;
        if (m_asTextList)
            return outputdos(context,
                             writeAgeingList(context, *m_ageing,
                                             {totalsOnly, m_listsPartners, m_request.recordsOverpayments}));
        if (!totalsOnly)
            return output(context, ageingByPartner(*m_ageing));
        context.status("Diagram készítés");
        // The totals are built between the two status messages, so each message stands while its
        // own step runs; joining the calls would show the second one too late.
        OutputRequest totals = ageingTotals(*m_ageing);
        context.status("Riport készítés");
        output(context, std::move(totals));
    }

    PartnerAccounts m_accounts{context};
    AgeingRequest m_request;
    std::optional<Ageing> m_ageing;
    int m_listKind = 2;
    bool m_asTextList = false;
    bool m_listsPartners = true;
};

// The boxes write straight into m_corrections, which does the work: leaving the date asks its
// checkDate, and OK calls run.
class CorrectionsForm : public a_form {
public:
    explicit CorrectionsForm(Context& context) : a_form(context, "Automatikus korrekciók")
    {
        Down{Group("Főkönyviszám", Form{a_check(m_corrections.exchange.wanted, "Árfolyam korrekciók"), br,
                                        account("veszteség", m_corrections.exchange.lossAccount, "8"), br,
                                        account("nyereség", m_corrections.exchange.gainAccount, "9"), br,
                                        a_check(m_corrections.rounding.wanted, "Kerekítések"), br,
                                        a_textbox(m_corrections.tolerance).caption("Eltérés <").mask("99,999"),
                                        br, account("veszteség", m_corrections.rounding.lossAccount, "8"), br,
                                        account("nyereség", m_corrections.rounding.gainAccount, "9"), br}),
             Across{a_date(m_corrections.bizkelt).caption("Bizonylat kelt").onLeave([this] {
                        return m_corrections.checkDate();
                    }),
                    stretch, a_btn_ok([this] { m_corrections.run(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    // Offers the accounts with gyujto_jel 'K' whose number begins with the given class, so "8"
    // lists 8-numbers such as "86". The class is pasted between apostrophes in the condition and
    // must not contain one itself.
    Box& account(const char* caption, QString& number, const QString& accountClass)
    {
        return a_ker(number, "sztukor")
            .offering("gyujto_jel = 'K' and begins(szszam, '" + accountClass + "')")
            .mayStayEmpty()
            .caption(caption);
    }

    Corrections m_corrections{context};
};

} // namespace

void addBalanceForms(Catalogue& catalogue)
{
    addForm<BalanceForm>(catalogue, "folyleker");
    addForm<AgeingForm>(catalogue, "lejart2");
    addForm<CorrectionsForm>(catalogue, "foly_korr");
}

} // namespace talvoro
