/*
 * Shows the double-entry vouchers of one journal and lets the user page, search, correct, add,
 * delete and print them. A single draft holds the voucher on screen, the boxes are bound to that
 * draft, and the pager finds the stored records that fill it next. The form is either browsing or
 * editing, and one flag behind both states enables the boxes and buttons. The journal object
 * stores, removes and settles, while the form looks up codes and partners and moves the focus.
 * Before the draft is replaced or stored, the box being typed in has to be abandoned or finished.
 */
#include "cashbook/forms/entries.h"
#include "class/dialogs.h"
#include "ledger/rules/double_entry_journal.h"
#include "ledger/rules/voucher_prints.h"
#include "lib/dvk_boxes.h"
#include "lib/dvk_ker_form.h"
#include "lib/menulib.h"
#include "lib/open_item_choice.h"
#include "lib/wizard_form.h"
#include "platform/desktop/path.h"
#include "rows/afak.h"
#include "rows/kkod.h"
#include "rows/naplo.h"

namespace talvoro {

namespace {

constexpr const char* amountMask = "999,999,999";

/// "Bizonylat karbantartás": the double-entry vouchers of a journal, with the cash book's movement codes on the
/// two sides in place of accounts, and their partner kinds asking for customers and suppliers.
class CashJournalForm : public WizardForm {
    using Records = VoucherPager::Records;

public:
    // The journal is opened first and handed to the private constructor, because the base class
    // already needs the journal's context. At least one argument must be given; its text names the
    // journal and is lowered before use.
    CashJournalForm(Context& context, const Arguments& arguments)
        : CashJournalForm(DoubleEntryJournal(context, arguments[0].text("xtetel").toLower(),
                                             DoubleEntryJournal::Opens::AlsoPostedItems))
    {}

private:
    // m_journal is the form's own copy, so the temporary opened by the public constructor may go
    // once construction ends.
    explicit CashJournalForm(const DoubleEntryJournal& journal)
        : WizardForm(journal.context, "Bizonylat karbantartás"), m_journal(journal), m_pager(journal.pager())
    {
        Down{headLine(), lineGrid(), textLine(), sides(), vatLine(), partnerLine(), buttons()}.attachTo(this);
        // The layout has to be built before this loop, since headLine() is what sets m_internal.
        // Outside the posted items the internal number becomes read-only and gets no editing
        // condition. The totals get none either, as they are computed and not typed.
        for (Box* box : boxes())
            if (box == m_internal && !m_journal.isPostedItems())
                box->readOnly();
            else if (!box->objectName().startsWith(u"total"))
                box->enabledWhen(editing);
        wireBar();
    }

    void start() override
    {
        // With no voucher in the journal the draft comes back unstored, and the form opens on a
        // new voucher in editing mode instead of an empty screen.
        showVoucher(m_pager.last());
        if (!m_draft.isStored())
            newVoucher();
    }

    // The layout.

    Item headLine()
    {
        m_date.selectsFrom(5).caption("Kelte:");
        // Among the posted items the internal number is typed; a journal's head numbers its own vouchers.
        Box& internal = a_textbox(m_draft.bbizszam).caption("Belső szám:").mask(QString(10, u'X')).width(11);
        // Kept for the constructor, which treats this box differently from the others. The number
        // box is kept because Esc returns to it.
        m_internal = &internal;
        m_number = &a_textbox(m_draft.bizszam).caption("Bizonylatszám:").mask(QString(16, u'X'));
        return Across{m_number, m_date, stretch, internal};
    }

    Item lineGrid()
    {
        Columns columns{{"szoveg", "Gazdasági művelet", 14},
                        {"szsz", "Tartozik", 5},
                        {"tartozik", "Összeg", 9},
                        {"eszsz", "Követel", 5},
                        {"kovetel", "Összeg", 9},
                        {"szlahiv", "Szla.hiv.", 9},
                        // A partner's code has seven capitals; a code cut short would mislead.
                        {"vevo", "Vevő", 8},
                        {"szallito", "Száll.", 8},
                        {"mszszk", "Másodl.", 6}};
        // The ordinal is computed from the line and has no field name, so it cannot stand in the
        // list above and is put in front afterwards.
        columns.emplace(
            columns.begin(), [](const Record& line) { return Value(line.number()); }, "Sorsz.", 3);
        return a_kgrid(m_draft.lines, m_draft.current, std::move(columns)).rowsShown(6).skipTab();
    }

    Item textLine()
    {
        Box& text = a_textbox(ofLine(&Xbiz::szoveg)).caption("Gazdasági esemény:").width(25);
        // F3 replaces the draft with a new voucher and does not store the present one first.
        text.onKey("F3", [this] { newVoucher(); }).onEnter([this] { m_journal.proposeText(m_draft.line()); });
        m_text = &text;
        return Across{text, a_check(m_sameText, "&Ugyanaz").skipTab(), stretch};
    }

    Item sides()
    {
        // Builds one side of the voucher from its two fields; sign is 1 for debit and -1 for
        // credit, and is compared with sideAhead(). When that gives 1, the debit code and amount
        // are both skipped by Tab and the credit side stays open. When it gives -1, the credit
        // amount is skipped, but its code is still visited.
        const auto side = [this](const QString& title, QString Xbiz::*code, Money Xbiz::*amount, int sign) {
            const Condition isOpen = [this, sign] { return m_draft.sideAhead() != sign; };
            // The side that is ahead is passed by: the debit side whole, the credit side only its amount.
            Box& codeBox = a_textbox(ofLine(code)).caption("Kód").mask("!!!").width(4);
            if (sign > 0)
                codeBox.tabStopWhen(isOpen);
            // A code picked with the button does not pass through onLeave here, so the follow-up
            // for partners is called directly.
            codeBox.withButton([this, code] {
                if (pickCode(m_draft.line().*code))
                    leaveSide(code);
            });
            codeBox.onLeave([this, code, &codeBox] {
                // The line is fetched at the moment of leaving, as the current line may have
                // changed since the box was built. An empty or known code goes on to leaveSide();
                // an unknown one opens the choice first, and if nothing is chosen it is cleared
                // and the focus stays on this box.
                QString& typed = m_draft.line().*code;
                // A code that the movement codes lack stands for no account, and is not kept.
                if (!typed.isEmpty() && !m_codes.contains(typed) && !pickCode(typed)) {
                    typed.clear();
                    codeBox.focus();
                    return false;
                }
                leaveSide(code);
                return true;
            });
            Box& amountBox = a_textbox(ofLine(amount)).mask(amountMask).width(11);
            amountBox.tabStopWhen(isOpen);
            if (sign < 0) {
                amountBox.onLeave([this] { m_draft.completeCreditAmount(); });
            }
            const auto total = [this, sign] { return sign > 0 ? m_draft.debitTotal() : m_draft.creditTotal(); };
            Box& sum = shown(total).caption("Összesen").mask(amountMask);
            // The prefix works as a key: the constructor's loop recognises the totals by it and
            // leaves them out of the editing condition.
            sum.setObjectName("total" + title);
            return Group{title, Down{Across{codeBox, amountBox, stretch},
                                     Across{a_label([this, code] {
                                                return m_codes.findOrBlank(m_draft.line().*code).jelentes;
                                            }),
                                            stretch, sum}}};
        };
        return Across{side("T a r t o z i k", &Xbiz::szsz, &Xbiz::tartozik, 1),
                      side("K ö v e t e l", &Xbiz::eszsz, &Xbiz::kovetel, -1)};
    }

    Item vatLine()
    {
        const std::vector<Choice> codes =
            vatCodeChoices(nuse<Afak>(context).rows(Afak::by::kód).toVector(), true);
        const auto aside = [](Box& box) -> Box& { return box.skipTab(); };
        // The letter box and the combo are bound to the same field, afajel, so typing in one and
        // choosing in the other set the same value. All five boxes are passed by Tab.
        return Across{aside(a_textbox(ofLine(&Xbiz::afa))).caption("ÁFA:").mask(amountMask).width(11),
                      aside(a_textbox(ofLine(&Xbiz::afa_sor))).caption("65-s").mask("999"),
                      aside(a_textbox(ofLine(&Xbiz::afajel))).caption("Kód").mask("!"),
                      aside(a_textbox(ofLine(&Xbiz::afa_tvk))).caption("T / K").mask("!"),
                      aside(a_combo(ofLine(&Xbiz::afajel), codes)).width(22),
                      stretch};
    }

    Item partnerLine()
    {
        // Wires one partner box to its own table, key and name, so that customers and suppliers
        // share the same steps. The box shows only while the line's folyo_jel equals the mark,
        // which leaves at most one of the two visible.
        const auto wire = [this](Box& box, const QString& mark, auto master, auto key, auto name,
                                 QString Xbiz::*field) {
            // Captures by value because the handlers outlive this call; the locals of wire would
            // be gone when the button is pressed.
            const auto lookUp = [=, this] {
                const auto chosen = ker_form(context, master, {.near = m_draft.line().*field});
                if (chosen)
                    m_draft.line().*field = (**chosen).*key;
                return chosen;
            };
            box.caption("Partner").width(8).visibleWhen([=, this] { return m_draft.line().folyo_jel == mark; });
            // Tries the typed code, then the choice. If both give nothing, the code and the name
            // are emptied together, so a line does not keep the name of an earlier partner.
            box.withButton(lookUp).onLeave([=, this] {
                auto partner = master.find(m_draft.line().*field);
                if (!partner)
                    partner = lookUp();
                // The key is written back from the row found, so the line carries the code as the
                // partner table holds it.
                m_draft.line().*field = partner ? (**partner).*key : QString();
                m_draft.line().neve = partner ? (**partner).*name : QString();
                if (partner)
                    m_reference.focus();
            });
        };
        wire(m_customer, "V", m_journal.vevo, &Vevo::vkod, &Vevo::rneve, &Xbiz::vevo);
        wire(m_supplier, "S", m_journal.szallito, &Szallito::szkod, &Szallito::szneve, &Xbiz::szallito);
        m_reference.caption("Számlahivatkozás:").width(20).onEnter([this] { offerItems(); });
        return visibleWhen(
            [this] { return m_draft.line().folyo_jel == "V" || m_draft.line().folyo_jel == "S"; },
            Across{m_customer, m_supplier, a_label([this] { return m_draft.line().neve.left(25); }), stretch,
                   m_reference});
    }

    Item buttons()
    {
        Button& store = a_btn("&Tárol", [this] { save(); }).primary().key("PgDown").key("Ctrl+S");
        Button& add = a_btn("Új &sor", [this] { addLine(); }).key("Ins");
        Button& remove = a_btn("Sor tö&rlés", [this] { m_draft.removeLine(); }).cancelling().skipTab();
        for (Button* button : {&store, &add, &remove})
            button->enabledWhen(editing);
        return Across{add, store, remove, stretch};
    }

    void wireBar()
    {
        addNavigationBar(m_barTable, "tetel");
        nav(Nav::First).does([this] { showVoucher(m_pager.first()); });
        nav(Nav::Last).does([this] { showVoucher(m_pager.last()); });
        nav(Nav::Previous).does([this] {
            // An unstored draft has no place among the stored vouchers to step back from, so
            // Previous goes to the last one. At the beginning of the journal, where nothing
            // precedes, the first voucher is shown again.
            const Records previous = m_draft.isStored() ? m_pager.previous() : m_pager.last();
            showVoucher(previous.empty() ? m_pager.first() : previous);
        });
        // From an unstored draft, or from the last voucher, there is nothing further, and the
        // screen stays as it is.
        nav(Nav::Next).does([this] {
            if (const Records next = m_draft.isStored() ? m_pager.next() : Records(); !next.empty())
                showVoucher(next);
        });
        nav(Nav::Find).does([this] {
            if (const std::optional<Filter> filter = searchAndFilter(context, m_barTable, "tetel")) {
                // The filter must be set before first() is asked, so that the voucher shown is
                // already one of the filtered ones.
                m_pager.setFilter(*filter);
                showVoucher(m_pager.first());
            }
        });
        nav(Nav::Search).does([this] { position(); });
        nav(Nav::Print).does([this] { print(); });
        nav(Nav::New).caption("Új tétel").does([this] { newVoucher(); }).enabledWhen(browsing);
        nav(Nav::Delete).enabledWhen(browsing).does([this] {
            // After a removal the voucher before it is shown, or the first one if none precedes. A
            // draft that was not stored is not passed to remove().
            if (m_draft.isStored() && m_journal.remove(m_draft)) {
                const Records previous = m_pager.previous();
                showVoucher(previous.empty() ? m_pager.first() : previous);
            }
        });
        nav(Nav::Modify).caption([this] { return m_editing ? "Mégse" : "Módosít"; }).cancellingWhen(editing);
        // The same button starts and abandons editing. From browsing it starts only on a stored
        // voucher; with none on screen the form stays in browsing, and New is the way to begin.
        nav(Nav::Modify).does([this] { m_editing ? cancel() : setEditing(m_draft.isStored()); });
    }

    // The lines.

    template <typename T>
    Binding ofLine(T Xbiz::*member)
    {
        // The binding asks for the current line each time it is used. A reference taken once would
        // go stale when the current line changes or the draft is replaced.
        return bind<Xbiz>([this]() -> Xbiz& { return m_draft.line(); }, member);
    }

    /// Puts the chosen movement code into the box; false when none was chosen.
    bool pickCode(QString& code)
    {
        const std::optional<Row<Kkod>> chosen = ker_form(context, m_codes, {.near = code});
        if (chosen)
            code = (*chosen)->mnem;
        return chosen.has_value();
    }

    /// A code of customers or suppliers asks for the partner, except on the credit side of a referenced line.
    void leaveSide(QString Xbiz::*side)
    {
        Xbiz& line = m_draft.line();
        const bool onCredit = side == &Xbiz::eszsz;
        // markPartnerSide() stands first so that the line is marked even when the focus is not
        // moved. A debit code of customers leads to the customer box; the same code on the credit
        // side does so only while szlahiv is empty, since a line with a reference needs no partner
        // asked again.
        if (markPartnerSide(line, m_codes.findOrBlank(line.*side).partner, onCredit)
            && (!onCredit || line.szlahiv.isEmpty()))
            (line.folyo_jel == "V" ? m_customer : m_supplier).focus();
    }

    void offerItems()
    {
        // A line that already has a reference is not offered another item, so pressing Enter again
        // in the box cannot settle it twice.
        if (!m_editing || !m_draft.line().szlahiv.isEmpty())
            return;
        if (const auto item =
                chooseOpenItem(context, m_journal.openItemsFor(m_draft), m_draft.line().folyo_jel == "V"))
            m_journal.settle(m_draft.line(), *item);
    }

    void addLine()
    {
        // The debit code is copied before the new line becomes the current one, then put into that
        // line, so a run of lines on one debit code needs it typed once.
        const QString debit = m_draft.line().szsz;
        m_draft.addLine(m_sameText);
        m_draft.line().szsz = debit;
        m_text->focus();
    }

    // The voucher.

    void showVoucher(const Records& records)
    {
        // Unfinished text belongs to the old draft; it has to be dropped before the assignment, or
        // it could end up in the voucher shown next.
        abandonTyping();
        m_draft = m_journal.egybizbe(records);
        // An unstored draft ends editing. A stored one leaves the mode as it was, which is why
        // cancel() switches editing off itself.
        if (!m_draft.isStored())
            setEditing(false);
    }

    void setEditing(bool edits)
    {
        m_editing = edits;
        if (edits)
            focusFirst();
    }

    void newVoucher()
    {
        abandonTyping();
        m_draft = m_journal.newVoucher();
        setEditing(true);
    }

    void save()
    {
        // The box with the focus may still hold text that the draft lacks, and its own check may
        // refuse it; nothing is stored in that case.
        if (!finishTyping())
            return;
        // When saving fails with no newer records from elsewhere, the typed draft stays on screen
        // and editing goes on, so the user can correct it and try again.
        if (!m_journal.save(m_draft)) {
            // Another workstation's correction stands, and the user makes this one on it again.
            if (const Records now = m_draft.storedElsewhere(); !now.empty()) {
                showVoucher(m_pager.around(now.front()));
                setEditing(true);
            }
            return;
        }
        setEditing(false);
        // The pager is moved to the stored voucher so that Previous and Next step from it. The
        // check comes first because front() needs at least one record.
        if (m_draft.isStored())
            context.afterSave([this] { m_pager.around(m_draft.records.front()); });
    }

    void cancel()
    {
        // A stored voucher is read again through the pager, which discards the changes made on
        // screen; an unstored one gives way to an empty set of records.
        showVoucher(m_draft.isStored() ? m_pager.around(m_draft.records.front()) : Records());
        setEditing(false);
    }

    void position()
    {
        // The list opens at the voucher on screen, and the order chosen in it is remembered for
        // the next search. If nothing is chosen, the voucher on screen stays.
        Table rows = m_pager.rows();
        if (m_draft.isStored())
            rows.goTo(m_draft.records.front());
        if (const auto found = dvk_ker_form(context, rows, {.order = m_lastOrder, .maintenance = false})) {
            m_lastOrder = found->order;
            if (const Records voucher = m_pager.around(found->row.number()); !voucher.empty())
                showVoucher(voucher);
        }
    }

    /// One slip of the finger does not throw a typed voucher away: it takes Esc in the first box.
    void escape() override
    {
        // While editing, Esc in another box first goes to the number box, a second one cancels,
        // and a third one, now in browsing, closes the form.
        if (!m_editing)
            release();
        else if (m_number->hasFocus())
            cancel();
        else
            m_number->focus();
    }

    void print()
    {
        printFromJournal(context, m_journal.rows(), m_draft, m_journal.title(),
                         menulib(context, journalPrints()));
    }

    DoubleEntryJournal m_journal;
    // The form refuses to open without the cash book and the codes that the DOS takeover fills.
    const TableOf<Naplo> m_naplo = nuse<Naplo>(context);
    const TableOf<Kkod> m_codes = nuse<Kkod>(context, joinPath(context.rendszerpath, "kkod"));
    const TableOf<Folyo> m_settled = nuse<Folyo>(context, "folyo_z");
    VoucherPager m_pager;
    // These members build on each other in the order of declaration: the table comes from the
    // pager, and the starting order from that table.
    Table m_barTable = m_pager.rows();
    Order m_lastOrder = Order::numbered(m_barTable.order());
    // Boxes and grids are bound to this object's own fields, so a new voucher is assigned into it
    // and the object itself stays in place. It must be declared before the boxes below.
    VoucherDraft m_draft;
    bool m_editing = false;
    bool m_sameText = false;
    const Condition editing = [this] { return m_editing; };
    const Condition browsing = [this] { return !m_editing; };
    DateBox& m_date = dvkdate(*this, m_draft.bizkelt);
    Box* m_text = nullptr;
    Box* m_internal = nullptr;
    Box* m_number = nullptr;
    Box& m_customer = a_textbox(ofLine(&Xbiz::vevo));
    Box& m_supplier = a_textbox(ofLine(&Xbiz::szallito));
    Box& m_reference = a_textbox(ofLine(&Xbiz::szlahiv));
};

} // namespace

// The catalogue knows the form as naplo; the argument given on opening decides which journal it
// works on.
void addJournalForm(Catalogue& catalogue)
{
    addForm<CashJournalForm>(catalogue, "naplo");
}

} // namespace talvoro
