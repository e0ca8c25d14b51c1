/*
 * One dialog for several journal lists, chosen by the code in `listakod`. The constructor adds
 * only the boxes that the list needs, and `run` tests the same code again to pick the printing or
 * posting, so a new list has to be added in both places. The boxes write into the members, and
 * `run` reads the period and filters from there.
 */
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/currency_vat.h"
#include "lib/dvk_boxes.h"
#include "rows/ceg.h"
#include "rows/folyo.h"
#include "rows/szallito.h"

namespace talvoro {

namespace {

/// Opened with the journal's kind, the list, perhaps a voucher's number, and the journal's code.
class nlista1 : public a_form {
public:
    // `m_text` serves as voucher number or as account filter, depending on the list. The tick
    // starts set only when no third argument came: opened for a given voucher, the box for items
    // without one is clear.
    nlista1(Context& context, const Arguments& arguments)
        : a_form(context, "Napló listázó"), analkod(arguments[0].text("S")),
          listakod(arguments[1].text("nyszall")), m_text(arguments[2].text()), m_bkod(arguments[3].text()),
          m_ticked(!arguments[2].isGiven())
    {
        setModal();
        sizeToContent();
        std::vector<Item> lines{
            Across{dvkdate(*this, m_tol).caption("Időszak"), dvkdate(*this, m_ig).caption("-"), stretch}};
        if (listakod == u"nyszall") {
            setCaption("Rendezetlen szállítók");
            lines.push_back(
                Across{a_textbox(m_days).mask("999").caption("Befizetés a záró dátum után"), "nap", stretch});
        }
        if (listakod == u"DEV") {
            setCaption("Devizás beszerzés ÁFA könyvelése");
            // Replaces whatever the third argument gave, so this list starts from the account for
            // currency purchases; the user can still change it in the box added below.
            m_text = currencyPurchaseAccount(context);
        }
        if (listakod == u"DEV" || listakod == u"kontir")
            lines.push_back(Across{a_textbox(m_text).width(10).caption("Számlaszám szűrő"), stretch});
        if (listakod == u"bnaplo")
            lines.push_back(a_check(m_ticked, "Tételes"));
        if (listakod == u"bizony")
            lines.push_back(Across{a_textbox(m_text).width(12).caption("Bizonylatszám"),
                                   a_check(m_ticked, "Bizonylat nélküli")});
        lines.push_back(Across{stretch, a_btn_ok([this] { run(); }), a_btn_cancel()});
        Down(lines).attachTo(this);
    }

private:
    void run()
    {
        // This list needs no journal head, so it is done before one is looked up.
        if (listakod == u"nyszall")
            return printUnsettledInvoices(context, m_tol, m_ig, m_days);
        const JournalLists journal{context, *listedHead(context, analkod, m_bkod), m_tol, m_ig};
        // The unticked `bnaplo` has to be tested first, because the next branch takes `bnaplo`
        // with any tick. So `bnaplo` gives daily balances when unticked and the running balance,
        // as `pnaplo` does, when ticked. For `DEV` the dialog closes only if the posting
        // succeeded.
        if (listakod == u"bnaplo" && !m_ticked)
            journal.printDailyBalances();
        else if (listakod == u"bnaplo" || listakod == u"pnaplo")
            journal.printRunningBalance();
        else if (listakod == u"naplo")
            journal.printInvoices();
        else if (listakod == u"kontir")
            journal.printByCounterAccount(m_text.trimmed(), true);
        else if (listakod == u"naplis")
            journal.printByVoucher();
        else if (listakod == u"bizony")
            journal.printCashVouchers(m_text.trimmed(), m_ticked);
        else if (listakod == u"DEV" && postCurrencyVat(journal, m_text.trimmed()))
            release();
    }

    // The unsettled invoices read them; without any of them the dialog does not open.
    const TableOf<Folyo> m_folyo = nuse<Folyo>(context);
    // The same row type as `m_folyo`, read from a second table, `folyo_z`.
    const TableOf<Folyo> m_settled = nuse<Folyo>(context, "folyo_z");
    const TableOf<Szallito> m_szallito = nuse<Szallito>(context);
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    const QString analkod;
    const QString listakod;
    QString m_text;
    QString m_bkod;
    bool m_ticked;
    int m_days = 0;
    // The period runs from the first day of the open year to today, whichever year is open.
    Date m_tol{context.year(), 1, 1};
    Date m_ig = context.today();
};

} // namespace

void addJournalLister(Catalogue& catalogue)
{
    addForm<nlista1>(catalogue, "nlista1");
}

} // namespace talvoro
