/*
 * Edits the vouchers of a posting file as drafts: a voucher is loaded from the pager's records
 * into m_draft, changed through the boxes and handed back to the file to be saved or removed.
 * After a successful save the form starts a new voucher or pages on, depending on whether the
 * draft was new. The store button is enabled only while the file is not processed. The first
 * argument names the file, with "tetel" as the default.
 */
#include "class/dialogs.h"
#include "ledger/forms/draft_form.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/posting_file.h"
#include "ledger/rules/voucher_prints.h"
#include "rows/afak.h"
#include "rows/folyo.h"

namespace talvoro {

namespace {

QString captionOf(const PostingFile& file, const QString& name)
{
    return (file.isProcessed() ? "Feldolgozott állomány:" : "Bizonylat karbantartás") + QString(20, u' ')
           + " Állomány:" + name;
}

class PostingFileForm : public DraftForm {
public:
    // Opens the file before delegating, because the other constructor needs it for the caption and
    // the pager, which the base class takes first.
    PostingFileForm(Context& context, const Arguments& arguments)
        : PostingFileForm(context, PostingFile(context, arguments[0].text("tetel")), arguments[0].text("tetel"))
    {}

private:
    // The base class is initialised before m_file, so its arguments must come from the parameter
    // `file`; m_file becomes the form's own copy afterwards.
    PostingFileForm(Context& context, const PostingFile& file, const QString& name)
        : DraftForm(context, captionOf(file, name), file.pager()), m_file(file)
    {
        Button& store =
            a_btn("&Tárol", [this] { save(); }).enabledWhen([this] { return !m_file.isProcessed(); });
        // The mask follows the file's own field width: a bizszam of width 8 gets eight X
        // characters.
        Down{Across{m_number.mask(QString(file.field(u"bizszam").width, u'X')), m_date,
                    a_textbox(m_draft.naplo).caption("Napló:").mask("XX"), stretch},
             lineGrid({{"szoveg", "Gazdasági művelet", 14},
                       {"szsz", "Tartozik", 6},
                       {"tartozik", "Összeg", 9},
                       {"mszsz", "Másodl.", 6},
                       {"eszsz", "Követel", 6},
                       {"kovetel", "Összeg", 9},
                       {"mszszk", "Másodl.", 6},
                       {"afa", "ÁFA", 8},
                       {"afa_tvk", "T/K"}}),
             Across{m_text, a_check(m_keepsText, "Változatlan").skipTab(), stretch},
             sides(),
             Across{a_textbox(ofLine(&Xbiz::mszsz)).caption("Másodlagos számlaszám:").readOnly(),
                    a_textbox(ofLine(&Xbiz::mszszk)).caption("/").readOnly(), stretch},
             Across{a_combo(ofLine(&Xbiz::afajel), vatChoices()).width(20),
                    a_textbox(ofLine(&Xbiz::afa)).skipTab(), stretch},
             Across{lineButtons(store), stretch}}
            .attachTo(this);
        wireBoxes();
        nav(Nav::Print).does([this] { listVoucher(this->context, m_file.baseName(), m_draft); });
        nav(Nav::Modify).caption("Folyó").tip("A bizonylat rögzítése").does([this] { pickItemToSettle(); });
        nav(Nav::New).caption("Új tétel").tip("Új bizonylat  felvitele").does([this] { newVoucher(); });
        // A draft that was not stored has no records to remove, so the button then does nothing.
        // The form moves to a neighbour only after the removal has succeeded.
        nav(Nav::Delete).does([this] {
            if (m_draft.isStored() && m_file.remove(m_draft))
                showNeighbour();
        });
        showVoucher(m_pager.first());
    }

    /// A text field holds the VAT code, a number its position in the list.
    std::vector<Choice> vatChoices()
    {
        const Field& afajel = m_file.field(u"afajel");
        std::vector<Choice> choices;
        for (const Row<Afak>& code : nuse<Afak>(context).rows(Afak::by::kód)) {
            // Positions count from 1 over the codes taken so far. In a numeric field of width 1
            // the tenth code would need "10", so it and those after it are left out, as their
            // position could not be stored.
            const QString position = QString::number(choices.size() + 1);
            if (afajel.type == FieldType::Text)
                choices.push_back({code->afanev, code->kod});
            else if (position.size() <= afajel.width)
                choices.push_back({code->afanev, position});
        }
        return choices;
    }

    /// The line settles a current-account item that the user picks.
    void pickItemToSettle()
    {
        // Leaving the search without a choice changes nothing on the line.
        const std::optional<Row<Folyo>> chosen = ker_form(context, nuse<Folyo>(context));
        if (!chosen)
            return;
        talvoro::settleItem(m_draft.line(), **chosen);
        m_newLine.focus();
    }

    void wireBoxes()
    {
        m_text.onKey("F3", [this] { pickItemToSettle(); });
        // Offers accounts marked 'K' in gyujto_jel whose number does not begin with 6 or 7: such
        // an account "381" is offered, "611" is not.
        for (AccountBox* account : {&m_debitAccount, &m_creditAccount})
            account->offering("gyujto_jel = 'K' and not inlist(left(szszam, 1), '6', '7')");
        // The period follows the voucher's date by its month, so a date in March sets 3. It is set
        // on leaving the date box, not while typing.
        m_date.onLeave([this] { m_draft.idoszak = m_draft.bizkelt.month(); });
        // A debit that answers earlier credit lines needs no credit side of its own.
        m_debitAmount.onEnter([this] { m_debitWasShort = m_draft.sideAhead() < 0; });
        // Whether the credits were ahead is judged on entry, because the amount typed since then
        // changes the balance. Reading the flag also clears it, so one entry moves the focus at
        // most once.
        m_debitAmount.onLeave([this] {
            if (std::exchange(m_debitWasShort, false))
                m_newLine.focus();
        });
    }

    // Ends any typing under way before the draft behind the boxes is replaced. Where the records
    // give no stored voucher, as in an empty file, a new one is started.
    void showVoucher(const Records& records) override
    {
        abandonTyping();
        m_draft = VoucherDraft::load(m_file.pager(), records);
        if (!m_draft.isStored())
            newVoucher();
    }

    void newVoucher()
    {
        // The right side is evaluated before the assignment, so the journal mark carries over from
        // the old draft. Everything else but the date starts from its default, the lines and
        // record numbers included, and the next save therefore adds a voucher.
        m_draft = {.bizkelt = context.today(), .naplo = m_draft.naplo};
        m_number.focus();
    }

    void addLine() override
    {
        DraftForm::addLine();
        m_number.focus();
    }

    void save()
    {
        // Asked before the save, which receives the draft itself and may leave it marked as
        // stored.
        const bool isNew = !m_draft.isStored();
        if (!m_file.save(m_draft)) {
            if (showStoredElsewhere())
                m_number.focus();
            return;
        }
        if (isNew)
            return newVoucher();
        // The pager is first set on the saved voucher, and next() then steps on from there, so the
        // two calls must stay in this order. At the last voucher next() gives nothing and the
        // saved one is shown again.
        const Records saved = m_pager.around(m_draft.records.front());
        const Records following = m_pager.next();
        showVoucher(following.empty() ? saved : following);
    }

    PostingFile m_file;
    // Set on entering the debit amount and cleared on leaving it.
    bool m_debitWasShort = false;
};

} // namespace

void addPostingFileForm(Catalogue& catalogue)
{
    addForm<PostingFileForm>(catalogue, "bizkarb");
}

} // namespace talvoro
