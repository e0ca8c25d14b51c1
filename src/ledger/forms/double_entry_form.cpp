/*
 * Enters, corrects, deletes, prints and posts the vouchers of a double-entry journal. The voucher
 * on the screen is m_draft, and the boxes edit its current line; m_journal supplies the rules and
 * the storing, and m_pager finds the records to show. m_editing divides the form into two modes,
 * and the conditions editing and browsing enable boxes and buttons by it. During entry, an account
 * that belongs to a partner sends the focus on a detour through the partner and the reference, and
 * then back to the amount box.
 */
#include "class/dialogs.h"
#include "ledger/forms/draft_form.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/double_entry_journal.h"
#include "ledger/rules/voucher_prints.h"
#include "lib/dvk_ker_form.h"
#include "lib/menulib.h"
#include "lib/open_item_choice.h"
#include "rows/afak.h"

namespace talvoro {

namespace {

class DoubleEntryForm : public DraftForm {
public:
    DoubleEntryForm(Context& context, const Arguments& arguments)
        : DoubleEntryForm(DoubleEntryJournal(context, arguments[0].text("xtetel").toLower()))
    {}

private:
    // The base needs the journal's heading and pager before the members of this class exist, so
    // the public constructor builds the journal and hands it in. It is a temporary there; the
    // callbacks must use the copy in m_journal.
    explicit DoubleEntryForm(const DoubleEntryJournal& journal)
        : DraftForm(journal.context, journal.head()->neve, journal.pager()), m_journal(journal)
    {
        m_keepsText = journal.is("F");
        Down{headLine(), grid(), textLine(), sides(), partnerLine(), vatLine(), buttons()}.attachTo(this);
        wireAccounts();
        wireBar();
        // The VAT boxes are missing from this list because vatLine gives them the same condition.
        for (Box* box : std::initializer_list<Box*>{&m_number, &m_date, &m_text, &m_debitAccount,
                                                    &m_debitAmount, &m_creditAccount, &m_creditAmount,
                                                    &m_customer, &m_supplier, &m_reference})
            box->enabledWhen(editing);
    }

    void start() override
    {
        // The carry-over is offered just while the journal has no rows. Its result can be ignored,
        // since the next step shows the last voucher whether or not one was made.
        if (m_journal.is("N") && m_journal.rows().rows().empty() && context.confirm("Előző évet átfordítsam?"))
            static_cast<void>(m_journal.atfordit());
        showVoucher(m_pager.last());
        // An empty journal opens ready for typing. This must follow showVoucher, which turns
        // editing off when it finds nothing stored.
        if (!m_draft.isStored())
            newVoucher();
    }

    // The layout.

    Item headLine()
    {
        m_date.selectsFrom(5);
        return Across{m_number.mask(QString(16, u'X')), m_date, stretch,
                      shown([this] { return m_draft.bbizszam; }).caption("Belső szám:").width(11),
                      shown([this] { return m_draft.naplo; }).caption("Napló:").width(3)};
    }

    Item grid()
    {
        Grid& lines = lineGrid({{"szoveg", "Gazdasági művelet", 14},
                                {"szsz", "Tartozik", 6},
                                {"tartozik", "Összeg", 9},
                                {"eszsz", "Követel", 6},
                                {"kovetel", "Összeg", 9},
                                {"szlahiv", "Szla.hiv.", 9},
                                {"vevo", "Vevő", 6},
                                {"szallito", "Száll.", 6},
                                {"mszszk", "Másodl.", 6}});
        // The debit cell is left for another row, or for another cell of its own row.
        const auto leaveCell = [this, &lines] {
            const bool isInDebitCell = lines.currentField() == "szsz";
            if (!isInDebitCell || m_debitCell != m_draft.current)
                leaveDebitCell();
            if (isInDebitCell)
                m_debitCell = m_draft.current;
        };
        return lines.onMove(leaveCell).onAnyCellClick(leaveCell);
    }

    void leavingLine() override { leaveDebitCell(); }

    /// The line whose debit cell is left keeps only an account that can be posted to.
    void leaveDebitCell()
    {
        const int reached = m_draft.current;
        // Resetting to -1 before anything else means that a further call made while pick is open
        // finds nothing to check.
        const int left = std::exchange(m_debitCell, -1);
        // The remembered row may have gone with a removed line, hence the check against the
        // present count.
        if (!m_editing || left < 0 || left >= std::ssize(m_draft.lines))
            return;
        // m_debitAccount works on the current line, so the line that was left is made current for
        // the check and the choice, and the reached one is put back afterwards. An account that
        // cannot be posted to is cleared if pick brings no other.
        m_draft.current = left;
        if (!m_draft.line().szsz.isEmpty() && !m_debitAccount.isPostable() && !m_debitAccount.pick())
            m_draft.line().szsz.clear();
        m_draft.current = reached;
    }

    Item textLine()
    {
        m_text.onKey("F3", [this] { newVoucher(); }).onEnter([this] { proposeText(); });
        return Across{m_text, a_check(m_keepsText, "&Ugyanaz").skipTab(), stretch};
    }

    Item partnerLine()
    {
        // One wiring serves customers and suppliers. The inner functions copy what they use, since
        // they run long after partnerLine has returned; the line itself is looked up through
        // m_draft at each call, so they follow the current line.
        const auto wire = [this](Box& code, const QString& mark, auto master, auto key, auto name,
                                 QString Xbiz::*field) {
            const auto lookUp = [=, this] {
                const auto chosen = ker_form(context, master, {.near = m_draft.line().*field});
                if (chosen)
                    m_draft.line().*field = (**chosen).*key;
                return chosen;
            };
            // Both boxes bear the same caption, and folyo_jel decides which of them shows: "V" the
            // customer, "S" the supplier.
            code.caption("Partner").skipTab().visibleWhen(
                [=, this] { return m_draft.line().folyo_jel == mark; });
            // A code that the master lacks opens the choice. If that is cancelled too, takePartner
            // receives an empty code and name, which clears the typed one.
            code.withButton(lookUp).onLeave([=, this] {
                auto partner = master.find(m_draft.line().*field);
                if (!partner)
                    partner = lookUp();
                takePartner(field, partner ? (**partner).*key : QString(),
                            partner ? (**partner).*name : QString());
            });
        };
        wire(m_customer, "V", m_journal.vevo, &Vevo::vkod, &Vevo::rneve, &Xbiz::vevo);
        wire(m_supplier, "S", m_journal.szallito, &Szallito::szkod, &Szallito::szneve, &Xbiz::szallito);
        m_reference.skipTab().width(20).onEnter([this] { offerItems(); }).onLeave([this] {
            m_afterPartner->focus();
        });
        return visibleWhen([this] { return hasPartners(); }, Across{m_customer, m_supplier, a_label([this] {
                                                                        return m_draft.line().neve.left(25);
                                                                    }),
                                                                    stretch, m_reference});
    }

    Item vatLine()
    {
        // The codes are read once, while the form is being built, so a later change in the table
        // shows when the form is opened again.
        const std::vector<Choice> codes =
            vatCodeChoices(nuse<Afak>(context).rows(Afak::by::kód).toVector(), true);
        const auto aside = [this](Box& box) -> Box& { return box.skipTab().enabledWhen(editing); };
        Box& amount = aside(a_textbox(ofLine(&Xbiz::afa)));
        // The Tab key passes the VAT boxes by, so F7 leads to the amount. finishTyping comes
        // first, and when it answers false the focus stays where it is.
        hotKey("F7", [this, &amount] {
            if (m_editing && m_journal.is("XNZA") && finishTyping())
                amount.focus();
        });
        // The list and the "Kód" box edit the same field, afajel, so a code can be chosen or
        // typed.
        return visibleWhen([this] { return m_journal.is("XNZA"); },
                           Across{aside(a_combo(ofLine(&Xbiz::afajel), codes)).width(20),
                                  aside(a_textbox(ofLine(&Xbiz::afajel))).caption("Kód").mask("!"),
                                  aside(a_textbox(ofLine(&Xbiz::afa_tvk))),
                                  aside(a_textbox(ofLine(&Xbiz::afa_sor))), amount, stretch});
    }

    Item buttons()
    {
        m_newLine.enabledWhen(editing);
        m_removeLine.enabledWhen(editing);
        return Across{
            lineButtons(a_btn("&Tárol", [this] { save(); }).enabledWhen(editing)), stretch,
            a_btn("Se&géd", [this] { compensate(); }).skipTab().visibleWhen([this] {
                // Posting replaces the draft with the stored voucher, so "Könyvelés" is disabled
                // during editing, when typed changes would be lost.
                return m_journal.is("FY");
            }),
            a_btn("K&önyvelés", [this] { postAll(); }).tip("Könyvelés").skipTab().enabledWhen(browsing)};
    }

    void wireAccounts()
    {
        // Accounts that begin with 0, 6 or 7 are not offered on the debit side; the credit side
        // leaves out 6 and 7 alone.
        m_debitAccount.offering("not inlist(left(szszam, 1), '0', '6', '7')").onLeave([this] {
            Xbiz& line = m_draft.line();
            if (markPartnerSide(line, partnerKindOf(line.szsz), false))
                enterPartner(m_debitAmount);
        });
        m_creditAccount.offering("not inlist(left(szszam, 1), '6', '7')").onLeave([this] {
            Xbiz& line = m_draft.line();
            // The line is marked in any case, but one that already has a reference is spared the
            // detour through the partner.
            if (markPartnerSide(line, partnerKindOf(line.eszsz), true) && line.szlahiv.isEmpty())
                enterPartner(m_creditAmount);
        });
        m_creditAccount.onEnter([this] {
            if (m_editing)
                m_journal.proposeCreditAccount(m_draft.line());
        });
    }

    void wireBar()
    {
        nav(Nav::Print).does([this] { print(); });
        nav(Nav::New).caption("Új tétel").does([this] { newVoucher(); }).enabledWhen(browsing);
        nav(Nav::Delete).enabledWhen(browsing).does([this] {
            if (m_draft.isStored() && m_journal.remove(m_draft))
                showNeighbour();
        });
        nav(Nav::Modify).caption([this] { return m_editing ? "Mégse" : "Módosít"; }).cancellingWhen(editing);
        // The same button cancels during editing. While browsing it starts a correction, though
        // not on an empty form, where there is no stored voucher to correct.
        nav(Nav::Modify).does([this] { m_editing ? cancel() : setset(m_draft.isStored()); });
    }

    // A line's partner.

    bool hasPartners() const { return !m_journal.is("JEK"); }

    void enterPartner(Box& comeBackTo)
    {
        // The way back is noted before the focus moves, because leaving the partner or reference
        // box reads it.
        m_afterPartner = &comeBackTo;
        if (hasPartners())
            (m_draft.line().folyo_jel == "V" ? m_customer : m_supplier).focus();
    }

    void takePartner(QString Xbiz::*field, const QString& code, const QString& name)
    {
        // The partner is stored in the line before offerItems runs, since the open items are
        // sought from the draft. Without a code there is nothing to refer to, and the focus goes
        // straight back to the amount.
        m_draft.line().*field = code;
        m_draft.line().neve = name;
        offerItems();
        (code.isEmpty() ? *m_afterPartner : m_reference).focus();
    }

    void offerItems()
    {
        // A line that already has a reference keeps it; nothing is offered over it.
        if (!m_editing || !m_draft.line().szlahiv.isEmpty())
            return;
        if (const auto item =
                chooseOpenItem(context, m_journal.openItemsFor(m_draft), m_draft.line().folyo_jel == "V"))
            m_journal.settle(m_draft.line(), *item);
    }

    // Actions.

    void showVoucher(const Records& records) override
    {
        // Unfinished typing is dropped while the old draft is still in place, so that it does not
        // end up in the voucher about to be shown.
        abandonTyping();
        m_draft = m_journal.egybizbe(records);
        // The remembered row number belonged to the former voucher's lines.
        m_debitCell = -1;
        // A stored voucher leaves the mode as it was, so callers that mean to end editing call
        // setset(false) themselves.
        if (!m_draft.isStored())
            setset(false);
    }

    void setset(bool edits)
    {
        // The mode changes before the focus does, because m_number is enabled only during editing.
        m_editing = edits;
        if (edits)
            m_number.focus();
    }

    void newVoucher()
    {
        abandonTyping();
        m_draft = m_journal.newVoucher();
        setset(true);
    }

    void addLine() override
    {
        DraftForm::addLine();
        proposeText();
    }

    void proposeText()
    {
        if (m_editing)
            m_journal.proposeText(m_draft.line());
    }

    void save()
    {
        if (!m_journal.save(m_draft)) {
            // When showStoredElsewhere answers true, editing is turned on again, with the focus in
            // the first box.
            if (showStoredElsewhere())
                setset(true);
            return;
        }
        setset(false);
        // The first record is read from the draft when the callback runs, not when it is handed
        // over.
        if (m_draft.isStored())
            context.afterSave([this] { m_pager.around(m_draft.records.front()); });
    }

    void cancel()
    {
        // A stored voucher is read again from the table, which discards the typed changes; a new
        // one gives way to an empty form.
        showVoucher(m_draft.isStored() ? m_pager.around(m_draft.records.front()) : Records());
        setset(false);
    }

    /// One slip of the finger does not throw a typed voucher away: it takes Esc in the first box.
    void escape() override
    {
        // From an amount box, leaving takes three presses: the first goes to m_number, the second
        // back to browsing, the third closes the form.
        if (!m_editing)
            release();
        else if (m_number.hasFocus())
            cancel();
        else
            m_number.focus();
    }

    /// The shown voucher's lines are marked posted too, and a correction of it starts from them as marked.
    void postAll()
    {
        m_journal.postAll();
        if (m_draft.isStored())
            showVoucher(m_pager.around(m_draft.records.front()));
    }

    void compensate()
    {
        const Argument written = context.run("kompenz", {{}, {}, m_journal.rows().name()});
        // Without a result, nothing is posted and the shown voucher stays.
        if (!written.isGiven())
            return;
        m_journal.postAll();
        // The result is the key by which the written voucher is located, after posting, so that it
        // is shown as posted. If it is not found, the last voucher is shown instead.
        const Records voucher = m_pager.around(m_journal.rows().locate(Xtetel::by::belső, written.text()));
        showVoucher(voucher.empty() ? m_pager.last() : voucher);
        setset(false);
    }

    void print()
    {
        printFromJournal(context, m_journal.rows(), m_draft, m_journal.title(),
                         menulib(context, journalPrints()));
    }

    DoubleEntryJournal m_journal;
    bool m_editing = false;
    // Both conditions look at m_editing each time they are asked, so changing that one flag is
    // enough to switch the boxes and buttons.
    const Condition editing = [this] { return m_editing; };
    const Condition browsing = [this] { return !m_editing; };
    Box& m_customer = a_textbox(ofLine(&Xbiz::vevo));
    Box& m_supplier = a_textbox(ofLine(&Xbiz::szallito));
    Box& m_reference = a_textbox(ofLine(&Xbiz::szlahiv));
    // It starts on a real box, so leaving the reference has somewhere to go even when no account
    // has led there.
    Box* m_afterPartner = &m_debitAmount;
    int m_debitCell = -1; ///< the line whose debit account was last clicked in the grid
};

} // namespace

void addDoubleEntryForm(Catalogue& catalogue)
{
    addForm<DoubleEntryForm>(catalogue, "tetel");
}

} // namespace talvoro
