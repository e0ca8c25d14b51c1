/*
 * Shows one dialog for several ledger lists, with a mode number from the first argument choosing
 * the title, the boxes and the list that is run. The boxes write straight into the form's fields
 * and the shared selection, which collect() checks and then hands to the printing or listing
 * function of the mode. The filter is optional and travels in the same selection. Nothing is
 * printed until the user starts the collection.
 */
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/ledger_text_lists.h"
#include "lib/dvk_boxes.h"
#include "lib/wizard_form.h"
#include "rows/ceg.h"
#include "rows/idoszak.h"
#include "rows/karton.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"

namespace talvoro {

namespace {

enum Mode { Income = 0, TrialBalance = 1, Cards = 2, Journal = 3, CostCentres = 5, Daily = 6 };

// Runs while the base class is being constructed, so a number without a list, such as 4, throws
// before any table member is opened.
QString titleOf(int mode)
{
    switch (mode) {
    case Income: return "Eredmény kimutatás";
    case TrialBalance: return "Főkönyvi kivonat nyomtatás";
    case Cards: return "Számla karton tételes listája";
    case Journal: return "Napló tételes listája";
    case CostCentres: return "Másodlagos kivonat nyomtatás";
    case Daily: return "Számla karton napi összesítő";
    default: throw Failure("Nincs ilyen lista!");
    }
}

class listak : public WizardForm {
public:
    listak(Context& context, const Arguments& arguments)
        : WizardForm(context, "Könyvelés - listák", titleOf(arguments[0].integer(Daily))),
          lkod(arguments[0].integer(Daily))
    {
        sizeToContent();
        // Set before periodBoxes() ties a box to this field, so that the form offers the last
        // closed period as the end of the range.
        m_selection.idoszak2 = lastClosedPeriod(context);
        std::vector<Item> lines = subjectBoxes();
        lines.push_back(periodBoxes());
        if (lkod == Cards)
            lines.push_back(Down{a_check(m_monthly, "Időszaki összesítés kell"),
                                 a_check(m_asText, "Text lista"), a_check(m_dense, "Sűrű lista")});
        if (lkod == CostCentres)
            lines.push_back(a_check(m_asText, "Táblázatos"));
        lines.push_back(
            Across{stretch, a_btn("&Legyűjtés", [this] { collect(); }).primary(),
                   a_btn("&Szűrő", [this] { chooseFilter(); }).visibleWhen([this] { return lkod != Income; }),
                   a_btn_cancel()});
        Down(lines).attachTo(this);
    }

private:
    std::vector<Item> subjectBoxes()
    {
        switch (lkod) {
        case Income: return {};
        case Cards:
            // Leaving the first box overwrites the second, even one already filled: with 311 to
            // 319 entered, passing through the first box again makes it 311 to 311. A range
            // therefore has to be completed in the second box last.
            return {Across{dvk_foksz(*this, m_first).caption("Számla:").onLeave([this] { m_last = m_first; }),
                           dvk_foksz(*this, m_last).caption("-"), stretch}};
        case Daily: return {Across{dvk_foksz(*this, m_first).caption("Számla:"), stretch}};
        case Journal: return {Across{a_textbox(m_journal).mask("!!").caption("Napló:"), stretch}};
        // The trial balance and the cost centre list share these two boxes.
        default:
            return {Across{a_textbox(m_depth).withSpinner().range(1, 8).mask("9").caption("Számla   mélység:"),
                           a_check(m_withOpening, "Nyitó értékkel"), stretch}};
        }
    }

    Item periodBoxes()
    {
        // The conditions read the flag through the form, so ticking "Napi" swaps the period boxes
        // for the date boxes. Modes without that tick box give the user no way to swap them.
        const Condition byDates = [this] { return m_selection.napi; };
        const Condition byPeriods = std::not_fn(byDates);
        return Across{a_textbox(m_selection.idoszak1).mask("99").caption("Időszak:").visibleWhen(byPeriods),
                      a_textbox(m_selection.idoszak2).mask("99").caption("-").visibleWhen(byPeriods),
                      dvkdate(*this, m_selection.tol).caption("Időszak:").visibleWhen(byDates),
                      dvkdate(*this, m_selection.ig).caption("-").visibleWhen(byDates),
                      a_check(m_selection.napi, "Napi").visibleWhen([this] {
                          return lkod == Cards || lkod == Journal || lkod == Daily;
                      }),
                      stretch};
    }

    void chooseFilter()
    {
        // The trial balance is filtered on the account cards, the other lists on the items.
        // Leaving the search without a filter keeps the one chosen earlier.
        const Table table = lkod == TrialBalance ? Table(nuse<Karton>(context)) : Table(nuse<Tetel>(context));
        if (const auto filter = searchAndFilter(context, table, table.name()))
            m_selection.filter = *filter;
    }

    void collect()
    {
        if ((lkod == Cards || lkod == Daily) && m_first.isEmpty())
            throw Failure("Számlaszámot kérek!");
        if (lkod == Journal && m_journal.trimmed().isEmpty())
            throw Failure("Naplószámot kérek!");
        switch (lkod) {
        case Income: return printIncomeSummary(context, m_selection);
        case TrialBalance: return printTrialBalance(context, m_selection, m_depth, m_withOpening);
        case Journal: return printJournalItems(context, m_selection, m_journal.trimmed());
        case Daily: return printDailyTotals(context, m_selection, m_first);
        case CostCentres:
            return m_asText ? listCostCentres(context, m_selection, m_depth, m_withOpening) : void();
        }
        // Only the account cards get this far, as the other modes have returned above. An empty
        // upper end means a single account: 311 and nothing gives 311 to 311.
        const QString last = m_last.isEmpty() ? m_first : m_last;
        if (m_asText)
            listAccountCards(context, m_selection, accountCards(context, m_selection, m_first, last), m_monthly,
                             m_dense);
        else
            printAccountCards(context, m_selection, m_first, last, m_dense);
    }

    const int lkod;
    // The lists read them all; without any of them the form does not open.
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    const TableOf<Idoszak> m_idoszak = nuse<Idoszak>(context);
    const TableOf<Tetel> m_tetel = nuse<Tetel>(context);
    const TableOf<Karton> m_karton = nuse<Karton>(context);
    const TableOf<Sztukor> m_sztukor = nuse<Sztukor>(context);
    LedgerSelection m_selection;
    QString m_first;
    QString m_last;
    QString m_journal = "P0";
    int m_depth = 8;
    bool m_withOpening = false;
    bool m_monthly = false;
    bool m_asText = false;
    bool m_dense = true;
};

} // namespace

void addLedgerListForm(Catalogue& catalogue)
{
    addForm<listak>(catalogue, "listak");
}

} // namespace talvoro
