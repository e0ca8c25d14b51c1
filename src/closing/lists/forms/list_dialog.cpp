#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/journal_lists.h"
#include "closing/lists/rules/vat_return.h"
#include "ledger/rules/vat_codes.h"
#include "lib/dvk_boxes.h"
#include "lib/dvk_form.h"
#include "rows/afa65.h"
#include "rows/ceg.h"
#include "rows/jogcim.h"
#include "rows/setup.h"
#include "rows/szallito.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

struct ListKind {
    QString kinds;
    QString list; ///< empty for any
    QString caption;
    QString tick = "Tételes";
    QString parameter = "Számlaszám"; ///< empty when the box is hidden
};

ListKind findKind(const QString& kind, const QString& list)
{
    const ListKind known[] = {
        {"Y1", "", "Havi bizonylat lista", "Tételes", "Könyvelési kód szűrés"},
        {"Y2", "", "Gyűjtés könyvelési kódokra ", "Tételes", ""},
        {"Y3", "", "Tételes ÁFA lista ", "Csak nem 0 ÁFA-t", ""},
        {"S", "2MFt", "2 Mft feletti ÁFA tartalom", "ÁFA-k összesítve", ""},
        {"S V", "1MFt", "1 Mft feletti ÁFA tartalom", "ÁFA-k összesítve", ""},
        {"S V", "100eFt", "100 eft feletti ÁFA tartalom", "ÁFA-k összesítve", ""},
        {"A", "afa_tszsz", "ÁFA számlaszámokra", "Csak nem 0 ÁFA-t", ""},
        {"A", "afa_t1", "ÁFA 65 összesítő", "Csak nem 0 ÁFA-t", ""},
        {"A", "", "ÁFA analitika nyomtatása", "Csak nem 0 ÁFA-t", ""},
        {"P", "bizony", "Bizonylatok listázása", "Bizonylat nélküli", "Bizonylat"},
        {"P", "kontir", "Pénztár kontír lista"},
        {"B", "kontir", "Bank kontír lista"},
        {"B", "bnaplo", "Bank napló"},
        {"V", "kontir", "Vevők kontír lista"},
        {"S", "kontir", "Szállítók kontír lista"},
        {"X", "tetel", "Vegyes napló lista"},
        {"T", "btukor", "Befektetési tükör", "Tételes", "Év:"},
        {"T", "ecs_kont", "Écs.kontír lista", "Feladás", "Év:"},
        {"T", "akt_kont", "Aktiválás.kontír lista", "Feladás", "Év:"},
    };
    for (const ListKind& row : known)
        if (row.kinds.split(u' ').contains(kind) && (row.list.isEmpty() || row.list == list))
            return row;
    return {kind, list, "Napló lista"};
}

/// The general journal's and the running balances' lists read neither the free box nor the tick.
bool readsParameter(const QString& kind, const QString& list)
{
    return kind != u"X" && list != u"pnaplo" && list != u"bnaplo" && list != u"naplo";
}

/// The threshold lists and the VAT accounts' turnover take every item.
bool readsTick(const QString& kind, const QString& list)
{
    return readsParameter(kind, list) && !list.endsWith(u"Ft") && list != u"afa_tszsz";
}

/// Opened with a kind, a list, and the free parameter's text or the calling form's journal.
class nlista : public dvk_form {
public:
    nlista(Context& context, const Arguments& arguments)
        : dvk_form(context, {}), analkod(arguments[0].text("Y3")), fnev(arguments[1].text()),
          par3(arguments[2].text()), check1(analkod == u"Y3")
    {
        const ListKind kind = findKind(analkod, fnev);
        setCaption(kind.caption);
        sizeToContent();
        if (const Table* journal = arguments[2].get<Table>())
            kfa = *journal;
        // The mirror looks back on the year last closed, the postings offer the calendar's year; a posting of
        // another year than the business year is refused and listed only.
        if (analkod == u"T")
            par3 = QString::number(context.today().year() - (fnev == u"btukor" ? 1 : 0));

        std::vector<Item> lines;
        if (analkod == u"A" || analkod == u"Y3") {
            // The return-line lists and the return cannot run without the year's lines, so the user hears of a
            // missing table as the dialog opens; the lists by VAT code and by VAT account still work.
            if (analkod == u"A")
                context.attempt([&] { nuse<Afa65>(context, vatReturnTable(context)); });
            m_period = VatPeriod::due(context);
            m_firstMonth = &a_textbox(m_period.ho1).mask("99").caption("Időszak");
            m_lastMonth = &a_textbox(m_period.ho2).mask("99").caption("-");
            lines.push_back(
                Across{m_firstMonth, m_lastMonth, stretch,
                       a_btn("&XML", [this] { writeReturn(); }).tip("XML állomány  az ÁNYK-nak").skipEnter()});
        } else if (analkod != u"T") {
            lines.push_back(
                Across{dvkdate(*this, kelt1).caption("Időszak"), dvkdate(*this, kelt2).caption("-"), stretch});
        }
        if (!kind.parameter.isEmpty() && readsParameter(analkod, fnev))
            lines.push_back(
                Across{a_textbox(par3).mask(analkod == u"T" ? "9999" : "XXXXXXXXXX").caption(kind.parameter),
                       stretch});
        if (readsTick(analkod, fnev))
            lines.push_back(a_check(check1, kind.tick));
        if (analkod.startsWith(u'Y'))
            lines.push_back(a_check(check2, "Dátummal"));
        Down(lines).attachTo(this);
    }

private:
    /// A month that makes no period takes the focus back, for the user to correct it.
    VatPeriod period() const
    {
        if (!m_period.exists()) {
            (1 <= m_period.ho1 && m_period.ho1 <= 12 ? m_lastMonth : m_firstMonth)->focus();
            throw Failure("Nincs ilyen időszak!");
        }
        return m_period;
    }

    void start_cmd() override
    {
        if (analkod.startsWith(u'Y')) {
            naplofok(analkod.mid(1).toInt());
        } else if (analkod == u"T") {
            context.run(fnev, {par3.toInt(), check1});
            // Another year's records are only listed, and the tick no longer claims that they were posted.
            if (fnev != u"btukor" && par3.toInt() != context.year())
                check1 = false;
        } else if (analkod == u"A") {
            if (printVatList(context, fnev, period(), check1))
                release();
        } else if (analkod == u"X") {
            printDoubleEntryJournal(
                context, kfa.isOpen() ? kfa : openJournal<Xtetel>(context, *listedHead(context, "X")), kelt1,
                kelt2);
        } else if (fnev.endsWith(u"Ft")) {
            listPartnersOverThreshold(context, analkod == u"V", fnev, kelt1, kelt2);
        } else {
            listJournal({context, *listedHead(context, analkod), kelt1, kelt2});
        }
    }

    void listJournal(const JournalLists& journal) const
    {
        if (fnev == u"bizony")
            journal.biznyom(par3.trimmed(), check1);
        else if (fnev == u"kontir")
            journal.printByCounterAccount(par3.trimmed(), check1);
        else if (fnev == u"naplo")
            journal.printInvoices();
        else
            journal.printRunningBalance();
    }

    /// The cash book's lists 1 to 3; its list 4 is the VAT return.
    void naplofok(int list)
    {
        const bool byMonths = list >= 3;
        context.run("naplofok", {list, byMonths ? period().first() : kelt1, byMonths ? period().last() : kelt2,
                                 par3.trimmed(), check1, check2});
    }

    void writeReturn()
    {
        if (analkod == u"A")
            writeLedgerVatReturn(context, period(), check1);
        else
            naplofok(4);
    }

    // Every kind may read them; without any of them the dialog does not open.
    const TableOf<Vevo> m_vevo = nuse<Vevo>(context);
    const TableOf<Szallito> m_szallito = nuse<Szallito>(context);
    const TableOf<Jogcim> m_jogcim = nuse<Jogcim>(context);
    const TableOf<Sztukor> m_sztukor = nuse<Sztukor>(context);
    const TableOf<Tetel> m_tetel = nuse<Tetel>(context);
    const TableOf<Setup> m_setup = nuse<Setup>(context);
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    const QString analkod;
    const QString fnev;
    QString par3;
    bool check1;
    bool check2 = false;
    Date kelt1{context.year(), 1, 1};
    Date kelt2{context.year(), 12, 31};
    VatPeriod m_period;
    Box* m_firstMonth = nullptr;
    Box* m_lastMonth = nullptr;
    Table kfa;
};

} // namespace

void addListDialog(Catalogue& catalogue)
{
    addForm<nlista>(catalogue, "nlista");
}

} // namespace talvoro
