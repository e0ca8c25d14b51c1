/*
 * Runs the dialogue in which vouchers are typed, checked and stored. The form owns the voucher,
 * and its boxes read and write it directly; leaving a box lets the voucher take over what was
 * typed and work out what follows from it. Codes that are not accepted lead to a lookup, and a
 * lookup left without a choice clears the code. Saving goes through a fixed chain: finish the
 * typing, compare the lines with the total, check, store, and then either close the form or begin
 * the next voucher.
 */
#include "partners/forms/voucher_form.h"

#include "class/a_form.h"
#include "class/dialogs.h"
#include "lib/dvk_boxes.h"
#include "partners/forms/invoice_choice.h"
#include "partners/rules/voucher_history.h"
#include "partners/rules/voucher_save.h"
#include "rows/sztukor.h"

namespace talvoro {

namespace {

/// The accounts that a box lists, and what the user is told when no postable one is chosen.
struct AccountRule {
    // A filter expression, which accountBox() parses against the layout of the account table.
    const char* listed = "";
    // Null means that a refused number is cleared without a message.
    const char* complaint = nullptr;
};

constexpr AccountRule anyAccount;
constexpr AccountRule vatAccount{"inlist(afairany, 'F', 'L')", "Gyűjtőre nem könyvelhet!"};
// Lists accounts that begin with 6 or 7 and have gyujto_jel 'K'. The two rules above do not ask
// for 'K', so their lists can offer an account that leaveAccount() then refuses.
constexpr AccountRule secondaryAccount{"inlist(left(szszam, 1), '6', '7') and gyujto_jel = 'K'"};

struct Jump {
    const char* key;
    const char* field;
};

// Each field has to be the object name of a box on the form, because boxOf() dereferences what it
// finds without a test.
constexpr Jump jumps[] = {{"F2", "total"},  {"F3", "bizkelt"}, {"F6", "fszsz"},
                          {"F7", "afajel"}, {"F8", "alap"},    {"F9", "analkod"}};

/// Enter walks the boxes that nearly every voucher needs; the function keys jump to the others.
class VoucherForm : public a_form {
public:
    // The base class is initialised before the members, so the caption is still read from the
    // intact voucher before it is moved into the form.
    explicit VoucherForm(Voucher voucher)
        : a_form(voucher.journal.context, "Bizonylat - " + voucher.journal.context.cegevm),
          v(std::move(voucher))
    {
        setObjectName("biz");
        m_history.last();
        // The calls in this expression create the boxes, so it has to come before the loop that
        // looks them up by name.
        Down{titleLine(), headBoxes(), Group{"Tétel", lineBoxes()}, lineGrid(),
             Across{Down{totalLine(), sumsLine(), buttons()}, historyGrid()}}
            .attachTo(this);
        for (const Jump& jump : jumps) {
            boxOf(jump.field).tip(jump.key);
            hotKey(jump.key, [this, jump] { jumpTo(jump.field); });
        }
        // Not the button's keys: the amount that is still being typed decides whether the total is met.
        for (const char* key : {"PgDown", "Ctrl+S"})
            hotKey(key, [this] { save(); });
        hotKey("Ctrl+Up", [this] { goToLine(v.current - 1); });
        hotKey("Ctrl+Down", [this] { goToLine(v.current + 1); });
    }

private:
    // The layout.

    Item titleLine()
    {
        return Across{
            heading(journal.kindName()),
            journal.head()->neve,
            stretch,
            shown([this] { return v.bbizszam; }).caption("Belső bizonylatszám:").width(11),
            shown([this] { return journal.head()->egyenleg; })
                .caption("Egyenleg:")
                .mask(amountMask())
                .visibleWhen(always(!journal.holdsInvoices())),
            shown([this] { return journal.head()->deviza; }).width(3).visibleWhen(always(m_inCurrency))};
    }

    Item headBoxes()
    {
        Box& number =
            named("bizszam", a_textbox(v.bizszam)).caption("Bizonylatszám:").mask(QString(25, u'!')).width(18);
        Box& date = named("bizkelt", a_textbox(v.bizkelt)).caption("Kelte:");
        // Edits only the day of the voucher's date. The date box and this one take turns as tab
        // stop: the full date until it has been left once, the day from then on.
        Box& day = a_textbox(dayOfMonth(v.day)).caption("Nap:").mask("99");
        Box& vatDate = a_textbox(v.afakelt).caption("ÁFA kelt:").visibleWhen(kindIs("S"));

        number.onLeave([this] { v.warnOfRepeatedNumber(); });
        // Once the month is set, a pile of vouchers needs only their days.
        date.tabStopWhen([this] { return !m_monthIsSet; }).onLeave([this] {
            v.takeDate();
            m_monthIsSet = true;
        });
        // Whoever goes back into the full date types its day there as well, so moving on from the
        // date passes over this box.
        day.tabStopWhen([this, &date] { return m_monthIsSet && !date.hasFocus(); });
        day.onLeave([this] { return v.takeDay(); });
        vatDate.tabStopWhen([this] { return !m_vatDateIsSet; }).onLeave([this] {
            v.warnOfOtherYear(v.afakelt);
            m_vatDateIsSet = true;
        });
        return Across{number,
                      date,
                      day,
                      vatDate,
                      a_check(v.penzforgal, "Pénzforgalmi").skipTab().visibleWhen(kindIs("S")),
                      stretch};
    }

    Item lineBoxes()
    {
        return Form{Across{codeBox(), a_label([this] { return journal.codeOf(v.line().jogcim).jneve; }),
                           stretch, secondDateBox(kindIs("P")), rateBox()},
                    br,
                    partnerLine(),
                    br,
                    referenceBox(),
                    br,
                    amountLine(),
                    br,
                    Across{lineBox(&Bbiz::szoveg).width(25), stretch,
                           lineBox(&Bbiz::szamlafa).skipTab().visibleWhen(kindIs("PS"))},
                    br,
                    Across{accountBox(&Bbiz::fszsz, anyAccount), accountBox(&Bbiz::aszsz, vatAccount),
                           accountBox(&Bbiz::mszsz, secondaryAccount), ownAccountBox(), stretch},
                    br,
                    Across{a_ker(ofLine(&Bbiz::analkod), "anal").mayStayEmpty().showing({}).skipTab(),
                           lineBox(&Bbiz::afa_sor).skipTab(), lineBox(&Bbiz::natur).skipTab(), stretch,
                           lineBox(&Bbiz::mikor).readOnly()}};
    }

    Item partnerLine()
    {
        // One box serves both kinds of partner: the binding starts as that of the customer code,
        // but reading and writing are redirected to partnerCode(), which yields the code that
        // applies to the line.
        Binding code = ofLine(&Bbiz::vevo);
        code.get = [this] { return Value(v.partnerCode()); };
        code.set = [this](const Value& typed) { v.partnerCode() = typed.text(); };
        const Condition mayHavePartner = [this] { return v.line().folyo_jel != "E"; };
        const Condition isAsked = [this] { return !repeatsPartner(); };

        Box& partner = named("partner", a_textbox(code)).caption("Partner").visibleWhen(mayHavePartner);
        // By the code as it is typed, so that the mouse can go straight from there to the partner.
        partner.tabStopWhen(isAsked).enabledWhen([this] {
            const QString kind = journal.partnerKindOf(journal.codeOf(v.line().jogcim));
            return kind == "V" || kind == "S";
        });
        partner.onLeave([this] { ofCustomer() ? leaveCustomer() : leaveSupplier(); }).withButton([this] {
            if (ofCustomer())
                lookUp(v.vevo, v.line().vevo, &Vevo::vkod);
            else
                lookUp(v.szallito, v.line().szallito, &Szallito::szkod);
        });
        return Across{partner, lineBox(&Bbiz::neve).readOnly().width(26).visibleWhen(mayHavePartner),
                      secondDateBox(kindIs("VS")).tabStopWhen(isAsked),
                      lineBox(&Bbiz::fizmod).visibleWhen(kindIs("VS")).skipTab(), stretch};
    }

    Item amountLine()
    {
        Box& amount = lineBox(&Bbiz::osszeg).mask(amountMask()).width(11).tip("Nyomd meg a / jelet a totálhoz");
        amount.onLeave([this] { v.takeAmount(); }).onKey("/", [this] { v.moveAmountToTotal(); });
        // Enter alone completes the total; leaving the box in another way runs only takeAmount().
        amount.onKey("F4", [this] { calculateAmount(); }).onKey("Return", [this] {
            v.completeTotal();
            return false;
        });
        // Read once, while the form is built, so codes added later do not appear until the form is
        // opened again.
        const std::vector<Choice> vatCodes = vatCodeChoices(v.afak.rows(Afak::by::kód).toVector(), false);
        return Across{amount, a_combo(ofLine(&Bbiz::afajel), vatCodes).width(22).skipTab().onChange([this] {
                          v.takeVatCode();
                      }),
                      lineBox(&Bbiz::alap).width(9).skipTab(), lineBox(&Bbiz::afa).width(9).skipTab(), stretch};
    }

    Item lineGrid()
    {
        const Columns columns{{"jogcim", "Jogcím"}, {"szoveg", "Gazdasági esemény"},
                              {"alap", "Alap"},     {"fszsz", "Ellenszámla"},
                              {"afa", "ÁFA"},       {"aszsz", "ÁFA szla"}};
        return a_kgrid(v.lines, v.current, columns).rowsShown(5).skipTab();
    }

    Item historyGrid()
    {
        Grid& grid = a_kgrid(m_history).rowsShown(3).skipTab();
        // The grid may grow in width but keeps the height of its three rows.
        grid.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return grid;
    }

    Item totalLine()
    {
        return Across{
            named("total", a_textbox(v.total)).caption("Total:").mask(amountMask()).width(9).skipTab(),
            shown([this] { return v.remainder(); })
                .mask("999,999,999")
                .width(9)
                .tip("Ennyi hiányzik a totálból"),
            a_check(v.keepsText, "Változatlan").skipTab(), a_check(v.countsUp, "Aut. növelés").skipTab()};
    }

    Item sumsLine()
    {
        // The return type is spelled out because a deduced one would drop the reference and return
        // a copy of the box. The inner lambda captures the member pointer by value, since it
        // outlives this call.
        const auto sum = [this](const QString& caption, Money Bbiz::*amount) -> Box& {
            return shown([this, amount] { return v.sumOf(amount); }).caption(caption).mask("999,999,999");
        };
        if (journal.kind() == u'B')
            return Across{sum("Bevétel", &Bbiz::bevet), sum("Kiadás", &Bbiz::kiad)};
        return Across{sum("Nettó", &Bbiz::alap), sum("ÁFA", &Bbiz::afa),
                      shown([this] { return v.grossTotal(); }).caption("Bruttó").mask("999,999,999")};
    }

    Item buttons()
    {
        Button& store = a_btn("&Tárol", [this] { save(); }).primary().tip("PgDown, Ctrl+S");
        // With a total of 1,000 and lines that make up 900, 100 is left over and the button stays
        // disabled until the last 100 is entered or the total is changed.
        return Across{store.enabledWhen([this] { return v.remainder().isZero(); }),
                      a_btn("Új &sor", [this] { addLine(); }).key("Ins"),
                      a_btn("Tö&röl", [this] { removeLine(); }).cancelling().key("Ctrl+Del").skipTab(),
                      m_exit.skipTab()};
    }

    // The boxes.

    template <typename T>
    Binding ofLine(T Bbiz::*member)
    {
        // The line is asked for anew at each access instead of being bound once. That is how the
        // same boxes follow when goToLine() changes the current line, and why they hold no
        // reference into a vector that grows and shrinks.
        return bind<Bbiz>([this]() -> Bbiz& { return v.line(); }, member);
    }

    template <typename T>
    Box& lineBox(T Bbiz::*member)
    {
        return a_textbox(ofLine(member));
    }

    static Box& named(const QString& field, Box& box)
    {
        // This is the name by which boxOf() finds the box, for the hot keys as well as for the
        // refusals of checkVoucher().
        box.setObjectName(field);
        return box;
    }

    Box& codeBox()
    {
        // The result of leaveCode() is passed on to the box, so it learns whether a code was
        // accepted.
        return lineBox(&Bbiz::jogcim).onLeave([this] { return leaveCode(); }).withButton([this] {
            lookUp(offeredCodes(), v.line().jogcim, &Jogcim::jogcim);
        });
    }

    Box& secondDateBox(Condition shown)
    {
        // The layout holds two of these over the same date, one in the first row for kind 'P' and
        // one beside the partner for 'V' and 'S'. The kinds exclude each other, so at most one is
        // visible.
        return a_textbox(v.ekelt)
            .caption(journal.holdsInvoices() ? "Fizetési h.i.:" : "Eredeti biz.kelte:")
            .visibleWhen(std::move(shown))
            .skipTab()
            .onLeave([this] { v.takeSecondDate(); });
    }

    Box& rateBox()
    {
        return lineBox(&Bbiz::arfolyam).visibleWhen(always(m_inCurrency)).onChange([this] { v.takeRate(); });
    }

    Box& referenceBox()
    {
        // Entering the box offers the open invoices at once, and offerInvoices() may move the
        // focus on from here.
        return lineBox(&Bbiz::szlahiv)
            .visibleWhen([this] { return v.needsReference(); })
            .enabledWhen([this] { return v.line().szlahiv_k != "N"; })
            .onEnter([this] { offerInvoices(); });
    }

    Box& accountBox(QString Bbiz::*member, AccountRule rule)
    {
        // A copy of the handle, so that the filter set here belongs to this box and the other
        // account boxes keep their own. The lambdas below capture it by value because the local
        // variable is gone when they run.
        TableOf<Sztukor> accounts = m_accounts;
        accounts.setFilter(Filter::parse(rule.listed, accounts.layout()));
        return lineBox(member)
            .skipTab()
            .onLeave([=, this] { leaveAccount(v.line().*member, accounts, rule); })
            .withButton([=, this] { lookUp(accounts, v.line().*member, &Sztukor::szszam); });
    }

    Box& ownAccountBox()
    {
        return journal.holdsInvoices()
                   ? accountBox(&Bbiz::eszsz, anyAccount).caption("Partner:")
                   : shown([this] { return journal.head()->fszsz; }).caption("Napló:").width(8);
    }

    // Only a journal in foreign currency takes decimals. calculateAmount() rounds by this mask
    // too, so that a computed amount has no more places than a typed one.
    Mask amountMask() const { return m_inCurrency ? "999,999,999.99" : "999,999,999"; }

    static Condition always(bool holds)
    {
        // The value is fixed when the form is built, so this suits only what cannot change while
        // the form is open; anything that depends on the current line needs a lambda of its own.
        return [holds] { return holds; };
    }

    // Each letter stands for one kind: kindIs("PS") holds in a journal of kind 'P' and in one of
    // kind 'S', but not in one of kind 'B'.
    Condition kindIs(const QString& kinds) const { return always(kinds.contains(journal.kind())); }

    bool ofCustomer() const { return v.line().folyo_jel == "V"; }

    /// Passing through the partner again on an invoice's further line would undo a due date that was typed.
    bool repeatsPartner() const
    {
        // The joined codes are empty only when the line has neither a customer nor a supplier, so
        // a further line without a partner is still asked for one.
        return journal.holdsInvoices() && v.current > 0 && !(v.line().vevo + v.line().szallito).isEmpty();
    }

    // Lookups.

    /// Puts the chosen row's key into `code`.
    template <RowStruct R>
    std::optional<Row<R>> lookUp(const TableOf<R>& master, QString& code, QString R::*key)
    {
        // The lookup opens near the code typed so far. When nothing is chosen the code stays as it
        // was, and the caller has to clear it if it must not remain.
        const std::optional<Row<R>> chosen = ker_form(context, master, {.near = code});
        if (chosen)
            code = (**chosen).*key;
        return chosen;
    }

    /// The row of the code when the handle's filter passes it, else the one that the user chooses.
    template <RowStruct R>
    std::optional<Row<R>> findOrLookUp(const TableOf<R>& master, QString& code, QString R::*key)
    {
        // A code that exists but is not among those offered is treated like an unknown one: the
        // row is found, fails the filter, and the lookup opens.
        const std::optional<Row<R>> found = master.find(code);
        return found && master.filter().passes(toRecord(**found)) ? found : lookUp(master, code, key);
    }

    TableOf<Jogcim> offeredCodes() const
    {
        // The filter goes on a copy, which leaves the journal's own handle unfiltered. It is built
        // anew for each call, as the codes on offer may depend on the state of the voucher.
        TableOf<Jogcim> codes = journal.books.jogcim;
        codes.setFilter(v.offeredCodes());
        return codes;
    }

    bool leaveCode()
    {
        const auto code = findOrLookUp(offeredCodes(), v.line().jogcim, &Jogcim::jogcim);
        if (code)
            v.takeCode(**code);
        else
            v.line().jogcim.clear();
        return code.has_value();
    }

    void leaveCustomer()
    {
        const auto customer = findOrLookUp(v.vevo, v.line().vevo, &Vevo::vkod);
        customer ? v.takeCustomer(**customer) : v.clearPartner();
    }

    void leaveSupplier()
    {
        // The voucher itself resolves the typed supplier code, where a customer is searched for in
        // the master directly; only when that yields nothing does the lookup open.
        auto supplier = v.typedSupplier();
        if (!supplier)
            supplier = lookUp(v.szallito, v.line().szallito, &Szallito::szkod);
        supplier ? v.takeSupplier(**supplier) : v.clearPartner();
    }

    void leaveAccount(QString& number, const TableOf<Sztukor>& accounts, AccountRule rule)
    {
        // Applied first to the typed number and then, if that fails, to the user's choice, because
        // the list can also contain accounts that may not be posted to.
        const auto isAccepted = [&](const std::optional<Row<Sztukor>>& account) {
            return account && (*account)->gyujto_jel == "K" && accounts.filter().passes(toRecord(**account));
        };
        if (isAccepted(accounts.find(number)) || isAccepted(lookUp(accounts, number, &Sztukor::szszam)))
            return;
        // lookUp() has already written the refused choice into the number, so it has to be removed
        // here.
        number.clear();
        if (rule.complaint)
            context.status(rule.complaint);
    }

    void offerInvoices()
    {
        const Voucher::Offer offer = v.offeredInvoices();
        if (offer.invoices.empty())
            return;
        // Several invoices go to a list where the user marks those to be paid; a single one needs
        // only a yes, and is then paid in full.
        if (!offer.isSingle)
            v.payMarked(szla_val(context, offer.invoices, v.partnerName()));
        else if (confirmInvoice(context, offer.invoices.front()))
            v.payInFull(offer.invoices.front());

        // With a reference on the line the amount comes next. Without one, and with no partner to
        // narrow a list of several, the user is sent to name the partner first.
        if (!v.line().szlahiv.isEmpty())
            boxOf("osszeg").focus();
        else if (!offer.isSingle && v.partnerCode().isEmpty())
            boxOf("partner").focus();
    }

    // Actions.

    Box& boxOf(const QString& field) const { return **std::ranges::find(boxes(), field, &QObject::objectName); }

    void jumpTo(const QString& field)
    {
        // When finishTyping() returns false, the focus stays where it is and the jump is dropped.
        if (finishTyping())
            boxOf(field).focus();
    }

    void goToLine(int line)
    {
        // Steps past either end stay at the end: with three lines, 3 becomes 2 and -1 becomes 0.
        // The voucher must have at least one line, since std::clamp needs an upper bound that is
        // not below the lower one.
        if (finishTyping())
            v.current = std::clamp<int>(line, 0, std::ssize(v.lines) - 1);
    }

    void addLine()
    {
        v.addLine();
        boxOf("jogcim").focus();
    }

    /// What was being typed goes with its line, and is not to be taken by the next one.
    void removeLine()
    {
        if (v.lines.size() > 1)
            abandonTyping();
        v.removeLine();
    }

    void calculateAmount()
    {
        // A calculator closed without a result and a result of zero both leave the amount as it
        // was.
        if (const Money result = kalkulator(context).value_or(0); !result.isZero()) {
            v.line().osszeg = roundTo(result, amountMask().decimals());
            // Setting the amount from code does not leave the box, so the step that normally
            // follows has to be called here.
            v.takeAmount();
        }
    }

    void save()
    {
        // Has to come first: the value still being typed belongs to the voucher and can change the
        // remainder that is tested next.
        if (!finishTyping())
            return;
        // The hot keys reach this point even while the button is disabled, so the condition is
        // tested again.
        if (!v.remainder().isZero())
            return context.status("A sorok összege eltér a totáltól!");
        if (const std::optional<Refusal> refusal = checkVoucher(v)) {
            context.messagebox2(refusal->message, Icon::Stop);
            // The line is selected before the focus moves, because the boxes show the current line
            // and the refusal may concern another one.
            v.current = refusal->line;
            return boxOf(refusal->field).focus();
        }
        if (!saveVoucher(v)) {
            if (v.takeStoredAgain())
                boxOf("jogcim").focus();
            return;
        }
        // A modified voucher ends the dialogue, while after a new one the form stays open for the
        // next.
        if (!v.isNew())
            return accept();
        // The voucher is stored, and a form that cannot begin the next one must not offer it for a second save.
        if (!context.afterSave([this] { v.beginNext(); }))
            return release();
        // The result is not looked at here: the next voucher has begun, whether or not the history
        // could be moved to its last row.
        context.afterSave([this] { m_history.last(); });
        m_exit.focus();
    }

    /// One slip of the finger does not throw a typed voucher away: it takes Esc in the first box. On "Kilép",
    /// where a stored voucher leaves the focus, Esc is that button's own key.
    void escape() override
    {
        if (boxOf("bizszam").hasFocus() || m_exit.hasFocus())
            release();
        else
            boxOf("bizszam").focus();
    }

    // Has to stay the first member. Members are initialised in the order of declaration, and
    // journal refers into this one, while m_inCurrency in turn asks the journal.
    Voucher v;
    VoucherJournal& journal = v.journal;
    const bool m_inCurrency = journal.isInForeignCurrency();
    const TableOf<Sztukor> m_accounts = nuse<Sztukor>(context);
    Table m_history = openHistory(context);
    // Made with the form and not in buttons(), because save() and escape() need it later.
    Button& m_exit = a_btn_cancel("&Kilép");
    // Neither flag is reset when the next voucher begins, so in a pile of vouchers only the first
    // one stops at the full date and at the VAT date.
    bool m_monthIsSet = false;
    bool m_vatDateIsSet = false;
};

} // namespace

void biz(Voucher voucher)
{
    // The form exists only for this call and takes the voucher over, so the caller gets nothing
    // back, and what was not stored is gone when the dialogue closes.
    VoucherForm(std::move(voucher)).exec();
}

} // namespace talvoro
