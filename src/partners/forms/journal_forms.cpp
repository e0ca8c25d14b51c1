// The forms of the cash, bank, customer and supplier journals: one design, and a table of differences.

#include "class/a_formk.h"
#include "class/dialogs.h"
#include "framework/output.h"
#include "ledger/rules/partner_posting.h"
#include "lib/dvk_boxes.h"
#include "lib/dvk_form.h"
#include "partners/forms/entries.h"
#include "partners/forms/voucher_form.h"
#include "partners/rules/journal_upkeep.h"
#include "partners/rules/voucher_history.h"

namespace talvoro {

namespace {

// PadBar holds pointers to member functions of this class and needs its name before the
// definition.
class JournalForm;

/// A bar of a journal's pad: an operation of the form, or a list of `nlista1`.
struct PadBar {
    // A bar fills either operation or list; operation wins if it is set. A bar written as {}
    // leaves all three empty.
    const char* caption = "";
    void (JournalForm::*operation)() = nullptr;
    const char* list = nullptr;
};

// What differs between the journals; everything else is decided in JournalForm by the journal's
// kind. The forms keep a reference to their entry, so the entries must last as long as the program
// can open forms.
struct Design {
    const char* name;
    const char* caption;
    const char* structure;
    // The table opened when the caller names none, such as "NP0" for penz1.
    const char* firstJournal;
    const char* postedMessage;
    // Read only by summarise, and empty in vevon1 and iktato1, whose pads have no such bar.
    const char* summaryQuery;
    const char* pad;
    std::vector<PadBar> bars;
};

// Asks for a period and a code and passes them to convert. The form counts as accepted only if
// that succeeds, which is what JournalForm waits for.
class TakeoverForm : public dvk_form {
public:
    explicit TakeoverForm(const VoucherJournal& cash) : dvk_form(cash.context, "Konvertálás"), m_cash(cash)
    {
        setObjectName("convert");
        Box& code = a_textbox(m_code).caption("Jogcím:").mask("!!!!").withButton([this] { chooseCode(); });
        code.onLeave([this] {
            // An empty code passes; another one must be in jogcim, or else refuse gives the
            // message and the answer.
            return m_code.isEmpty() || m_cash.books.jogcim.contains(m_code)
                   || context.refuse("Nincs ilyen kód");
        });
        Form{dvkdate(*this, m_from).caption("Dátumtól:"), dvkdate(*this, m_to).caption("Dátumig:"), br,
             Across{code, a_label([this] { return m_cash.codeOf(m_code).jneve; })}}
            .attachTo(this);
    }

private:
    void chooseCode()
    {
        // m_cash is const, so the filter is set on a table object of this method.
        TableOf<Jogcim> codes = m_cash.books.jogcim;
        codes.setFilter(m_cash.usableCodes());
        if (const auto chosen = ker_form(context, codes, {.near = m_code}))
            m_code = (*chosen)->jogcim;
    }

    void start_cmd() override
    {
        // When convert answers false, the form stays open with its dates and code, ready for
        // another attempt.
        if (convert(m_cash, m_from, m_to, m_code))
            accept();
    }

    const VoucherJournal& m_cash;
    // The period starts as the whole year of the context: for 2024, 1 January to 31 December.
    Date m_from{context.year(), 1, 1};
    Date m_to{context.year(), 12, 31};
    QString m_code;
};

// One form for the four journals. The base class supplies the record handling and calls the
// overrides below, which pass the work to the voucher form and the journal rules. m_voucher holds
// the rows of the current voucher for the totals line and is renewed in egysorbe, so code that
// changes rows should end up there.
class JournalForm : public a_formk<PartnerRow> {
public:
    /// The arguments are the journal's table, and perhaps the internal number of a voucher to show.
    JournalForm(Context& context, const Design* design, const Arguments& arguments)
        : a_formk(context, design->caption, arguments[0].text(design->firstJournal), design->structure),
          m_design(*design), m_journal(context, _tabla.name())
    {
        Down{headLine(), rowBoxes(), totalsLine()}.attachTo(this);
        addPad();
        showGrid(true);
        if (arguments[1].isGiven()) {
            // The table is put into the order of the internal number first, so that the form
            // stands in the same order in which the voucher is located.
            setOrder(PartnerRow::by::belső);
            startAt(_tabla.locate(PartnerRow::by::belső, arguments[1].text()));
        }
    }

    // The pads' operations.

    void konyvel()
    {
        // The message appears only if the posting succeeded, but the order by date is set in both
        // cases.
        if (postPartnerJournal(m_journal.books, *m_journal.head()))
            context.messagebox2(m_design.postedMessage, Icon::Information);
        setOrder(PartnerRow::by::dátum);
    }

    void felsum()
    {
        // The namespace is spelt out because the plain name would find this method and not the
        // free function. The balance is read from the head after the transaction, so the status
        // shows the new figure.
        if (context.transact([this](Change& change) { talvoro::felsum(m_journal, change); }))
            context.status("Egyenleg: " + balanceMask().format(m_journal.head()->egyenleg));
    }

    void atsorszam()
    {
        if (talvoro::atsorszam(m_journal))
            setOrder({});
    }

    void convert()
    {
        // The journal is passed by reference and lives in this form, so the dialog works on the
        // same one; the view moves only if rows were taken over.
        if (TakeoverForm(m_journal).exec().isGiven())
            vege();
    }
    void kado() { output(context, "pen_ado", {talvoro::kado(m_journal), {{"neve", m_journal.head()->neve}}}); }
    void summarise() { context.run("leker", {m_design.structure, _tabla.name(), m_design.summaryQuery}); }
    // The same list as the bar for all vouchers, but with the internal number of the current row.
    void printVoucher() { listak("bizony", t.bbizszam); }

    void dev_afa()
    {
        if (showsCurrency())
            listak("DEV");
        else
            context.messagebox2("Csak devizás naplóban futtatható!", Icon::Stop);
    }

private:
    void addPad()
    {
        std::vector<Bar> bars;
        // After an operation or a list, egysorbe reads the current row again, since either may
        // have changed it or moved the table. The last condition keeps the bars off while a row is
        // being edited.
        for (const PadBar& bar : m_design.bars)
            bars.push_back({bar.caption,
                            [this, bar] {
                                bar.operation ? (this->*bar.operation)() : listak(bar.list);
                                egysorbe();
                            },
                            {},
                            [this] { return !isEditing(); }});
        setPad(m_design.pad, bars);
    }

    /// The lister is told the journal's code too, since several journals of a kind may be open.
    void listak(const QString& list, const Argument& voucher = {})
    {
        context.run("nlista1", {QString(m_journal.kind()), list, voucher, m_journal.head()->bkod});
    }

    // The record form's actions.

    bool ujtetel() override
    {
        // vege comes before the date is read, so t is the row reached after entry. Its date
        // becomes the proposal for the next voucher: after one dated 15 March the next starts with
        // 15 March. An empty date leaves the earlier proposal.
        biz(Voucher(m_journal, last_kelt));
        vege();
        if (!t.bizkelt.isEmpty())
            last_kelt = t.bizkelt;
        return true;
    }

    bool javit() override
    {
        // Without a current row no voucher is opened and the answer is false. egysorbe runs either
        // way, so the view is renewed even if the voucher was given up.
        const std::optional<Row<PartnerRow>> row = _tabla.current();
        if (row)
            biz(Voucher(m_journal, *row));
        egysorbe();
        return row.has_value();
    }

    bool torol() override
    {
        egysorbe();
        // The base class does the deletion, and a refused one leaves the order as it is.
        if (!a_formk::torol())
            return false;
        setOrder(PartnerRow::by::dátum);
        return true;
    }

    bool before_del() override { return mayDelete(m_journal, t); }
    // Works within the change it is handed, so the reposting belongs together with the deletion.
    void after_delete(Change& change) override { repostAfterDeletion(m_journal, change, t); }

    bool fogas(Change& change) override
    {
        registerCopy(m_journal, change, t, _back);
        return true;
    }

    void riport() override
    {
        output(context, structure().name, {_tabla, {}, {{"fej", toRecord(*m_journal.head())}}});
    }

    void egysorbe() override
    {
        // The base class goes first, and the voucher is then looked up by the internal number now
        // in t. The rows are copied, so they show the state at this moment until the next call.
        a_formk::egysorbe();
        m_voucher = m_journal.rows().rows(PartnerRow::by::belső, t.bbizszam).toVector();
    }

    // The single-row view.

    Item headLine()
    {
        // Name, account and currency are taken once, when the form is built; the balance is asked
        // from the head at each showing, because posting and recalculation change it.
        const Fejek head = *m_journal.head();
        return Across{
            heading(head.neve), head.fszsz, showsCurrency() ? head.deviza : QString(), stretch,
            only(
                "PB",
                shown([this] { return m_journal.head()->egyenleg; }).caption("Egyenleg:").mask(balanceMask()))};
    }

    Item voucherBoxes()
    {
        return Across{field(t.bbizszam).caption("Belső bizonylatszám").readOnly(),
                      field(t.bizszam).caption("Bizonylat").width(18),
                      field(t.bizkelt).caption("Bizonylat kelt")};
    }

    Item rowBoxes()
    {
        const bool isCash = is("P");
        // Boxes under only depend on the kind of journal, the others also on the current row. In a
        // "PB" journal a row with 500 in bevet shows the receipt and hides the payment; with bevet
        // at zero the payment shows, even if it is zero too.
        return Form{
            voucherBoxes(),
            br,
            a_ker(t.jogcim).offering([this] { return m_journal.usableCodes(); }).caption("Jogcímkód"),
            only("PVS", field(t.ekelt).caption(isCash ? "Külső bizonylat kelt" : "Fizetési határidő")),
            br,
            field(t.szoveg).caption("Gazdasági esemény"),
            only("S", field(t.afakelt).caption("ÁFA kelt")),
            br,
            customerBox(),
            br,
            supplierBox(),
            br,
            only("PBS", field(t.szlahiv).caption(is("S") ? "Hivatkozás" : "Számlahivatkozás")),
            only("S", field(t.penzforgal)),
            br,
            amountBox(t.bevet, "Bevétel", "V", [this] { return !t.bevet.isZero(); }),
            br,
            amountBox(t.kiad, "Kiadás", "S", [this] { return t.bevet.isZero(); }),
            br,
            field(t.osszeg).caption("Összeg").visibleWhen([this] { return is("VS") || showsCurrency(); }),
            field(t.arfolyam).mask(isCash ? "999.9999" : "999,999.999").visibleWhen([this] {
                return showsCurrency();
            }),
            br,
            Across{field(t.afa),
                   shown([this] { return t.osszeg - t.afa; }).caption("Nettó").mask("999,999,999")},
            only("PS", field(t.afa_sor).caption("ÁFA bev. sor").mask("99").readOnly()),
            br,
            a_ker(t.afajel).mayStayEmpty().caption("ÁFA jel"),
            a_comker(t.konyvelt, "Könyvelve,Ne,m").readOnly(),
            br,
            a_ker(t.fszsz).caption("Ellen szla."),
            field(t.mikor).caption("Rögzítve"),
            br,
            a_ker(t.aszsz).mayStayEmpty().offering("inlist(afairany, 'F', 'L')").caption("ÁFA szla."),
            field(t.ki).caption("Könyvelő"),
            br,
            a_ker(t.mszsz)
                .mayStayEmpty()
                .offering("inlist(left(szszam, 1), '6', '7')")
                .caption("Másodlagos szla."),
            br,
            only("VS", a_ker(t.eszsz).mayStayEmpty().caption("Szla.szám"))};
    }

    Box& customerBox()
    {
        // Always present in a "V" journal, but in "P" and "B" only for a row that has a customer
        // code.
        return a_ker(t.vevo).showing(is("V") ? "vneve" : "rneve").visibleWhen([this] {
            return is("V") || (is("PB") && !t.vevo.isEmpty());
        });
    }

    Box& supplierBox()
    {
        // In "P" and "B" the customer takes precedence: the supplier shows only when vevo is
        // empty, so the two boxes do not appear together.
        return a_ker(t.szallito).showing("rszneve").visibleWhen([this] {
            return is("S") || (is("PB") && t.vevo.isEmpty() && !t.szallito.isEmpty());
        });
    }

    /// A receipt or a payment; in a journal of `invoiceKind`, the gross amount in its currency.
    Box& amountBox(Money& amount, const QString& caption, const QString& invoiceKind, const Condition& holdsIt)
    {
        const QString currency = m_journal.head()->deviza;
        const bool hasCents = is("PB") && !QString("HUF,FT").contains(currency);
        // The condition outlives this call, so caption, kind and holdsIt are captured as copies.
        // In "P" and "B" holdsIt decides; elsewhere the box needs both the matching kind and a
        // foreign currency.
        return field(amount)
            .caption(is("PB") ? caption : "Bruttó")
            .mask(hasCents ? "9,999,999,999.99" : "999,999,999")
            .visibleWhen([=, this] { return is("PB") ? holdsIt() : is(invoiceKind) && showsCurrency(); });
    }

    Item totalsLine()
    {
        const Item ofSeveralRows = Across{
            a_label(
                [this] { return QString("Tételszám: %1/ %2").arg(placeInVoucher()).arg(m_voucher.size()); }),
            only("PVS", total("Összesen", &PartnerRow::osszeg)),
            only("B", total("Bevétel", &PartnerRow::bevet)), only("B", total("Kiadás", &PartnerRow::kiad))};
        // The count and sums appear only for a voucher of two or more rows, while the VAT total
        // stays for a single row as well.
        return Across{visibleWhen([this] { return m_voucher.size() > 1; }, ofSeveralRows), stretch,
                      only("PS", total("Számla szerinti  ÁFA", &PartnerRow::szamlafa))};
    }

    Box& total(const QString& caption, Money PartnerRow::*amount)
    {
        // The member pointer chooses the amount, and the sum is made anew at each showing from
        // m_voucher, so it follows the current voucher.
        const auto sum = [this, amount] {
            Money sum;
            for (const Row<PartnerRow>& row : m_voucher)
                sum += (*row).*amount;
            return sum;
        };
        return shown(sum).caption(caption).mask("999,999,999");
    }

    int placeInVoucher() const
    {
        // Counted from 1: the third row is found at offset 2 and gives 3. A row that is not in
        // m_voucher would give one more than its size, so the vector must belong to the current
        // row.
        return std::ranges::find(m_voucher, _tabla.recordNumber(), &Row<PartnerRow>::number) - m_voucher.begin()
               + 1;
    }

    // The argument is a set of letters, not a name: "PVS" is true for a kind of "P", "V" or "S".
    bool is(const QString& kinds) const { return kinds.contains(m_journal.kind()); }

    Box& only(const QString& kinds, Box& box)
    {
        // Worked out once, since the kind of an open journal does not change.
        return box.visibleWhen([shows = is(kinds)] { return shows; });
    }

    /// The view goes by the code as it is stored, so it shows the currency boxes for "HUF" too.
    bool showsCurrency() const
    {
        const QString currency = m_journal.head()->deviza;
        return !currency.isEmpty() && currency != "Ft";
    }

    Mask balanceMask() const { return showsCurrency() ? "999,999,999.99" : "9,999,999,999"; }

    const Design& m_design;
    // Opened by the name of the table that the base class has already chosen, so it cannot be
    // built from the arguments alone.
    VoucherJournal m_journal;
    Date last_kelt = context.today();
    std::vector<Row<PartnerRow>> m_voucher; ///< that of the current row
};

using J = JournalForm;

// clang-format off
const Design designs[] = {
    {"penz1", "Pénztárak", "ptetel", "NP0", "Feladás kész!", "penz_jsum", "&Pénztár", {
        {"Feladás", &J::konyvel},
        {"&Kontírlista", {}, "kontir"},
        {"&Pénztárkönyv", {}, "pnaplo"},
        {"Kon&tírlista bizonylatonként", {}, "naplis"},
        {"&Bizonylatok", {}, "bizony"},
        {"&Nyomtatsd ezt a bizonylatot", &J::printVoucher},
        {},
        {"Egyenleg újraszámítása", &J::felsum},
        {"Átsorszámozás", &J::atsorszam},
        {},
        {"Készpénzes számlák átvétele", &J::convert},
        {"Kedvezményes adó", &J::kado},
        {"Jogcím összesítö", &J::summarise}}},
    {"bank1", "Bank napló", "btetel", "NB0", "Feladás kész!", "bank_jsum", "&Bank", {
        {"Feladás", &J::konyvel},
        {"Egyenleg újraszámítása", &J::felsum},
        {},
        {"&Bank napló", {}, "bnaplo"},
        {"&Kontírlista", {}, "kontir"},
        {"Kon&tírlista bizonylatra", {}, "naplis"},
        {"Jogcím összesítö", &J::summarise}}},
    {"vevon1", "Vevő napló", "vtetel", "NV0", "Vevő számla feladása kész!", "", "&Vevö", {
        {"&Feladás", &J::konyvel},
        {"&Vevö napló", {}, "naplo"},
        {"&Kontírlista", {}, "kontir"},
        {"Kon&tírlista bizonylatra", {}, "naplis"}}},
    {"iktato1", "Szállító napló", "stetel", "NS0", "Szállító számla feladása kész!", "", "Sz&állító", {
        {"&Feladás", &J::konyvel},
        {"&Szállító napló", {}, "naplo"},
        {"&Kontírlista", {}, "kontir"},
        {"Kontír lista &bizonylatra", {}, "naplis"},
        {"&Devizás beszerzés ÁFA könyvelése", &J::dev_afa}}},
};
// clang-format on

} // namespace

void addJournalForms(Catalogue& catalogue)
{
    // The address must be that of the table's own entry, hence the loop by reference; a copy would
    // end with each pass and leave the form a dangling pointer.
    for (const Design& design : designs)
        addForm<JournalForm>(catalogue, design.name, &design);
    // Trimming is tied to reindexing and opens the history for exclusive use.
    catalogue.on(Catalogue::Event::Reindex,
                 [](Context& context) { trimHistory(context, openHistory(context, Access::Exclusive)); });
}

} // namespace talvoro
