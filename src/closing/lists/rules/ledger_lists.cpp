/*
 * Computes the general ledger's lists from two sources: the items in `tetel` and the sums by
 * account and period in `karton`. Trial balances and the income summary add up the period sums,
 * while account cards, journal lists and daily totals walk the items that the selection lets
 * through. Account cards use both, as their opening balance comes from the period sums or from
 * earlier items, depending on the kind of selection. The results go to print layouts or back to
 * the caller.
 */
#include "closing/lists/rules/ledger_lists.h"

#include "framework/output.h"
#include "ledger/rules/periods.h"
#include "platform/value/text.h"
#include "rows/card_item.h"
#include "rows/daily_total.h"
#include "rows/idoszak.h"
#include "rows/karton.h"
#include "rows/sztukor.h"
#include "rows/trial_line.h"

namespace talvoro {

namespace {

/// Places a date as the ledger cards do.
class Periods {
public:
    // The opening day is 1 January of the context's year unless the period table has a period 0,
    // whose first day then replaces it.
    explicit Periods(Context& context)
        : m_periods(nuse<Idoszak>(context).rows().values()), m_openingDay(context.year(), 1, 1)
    {
        for (const Idoszak& period : m_periods)
            if (period.honap == 0)
                m_openingDay = period.tol;
    }

    Date openingDay() const { return m_openingDay; }

    /// -1 before the opening day.
    int of(Date date) const { return cardPeriodOf(date, m_openingDay, m_periods).value_or(-1); }

private:
    std::vector<Idoszak> m_periods;
    Date m_openingDay;
};

// Either the dates or the periods decide, not both. A date without a period counts as -1 and so
// falls outside a range that starts at 0 or later. The filter comes last, as it needs the item
// turned into a record.
bool isSelected(const Tetel& item, const LedgerSelection& selection, const Periods& periods)
{
    const int period = periods.of(item.bizkelt);
    const bool inRange = selection.napi ? item.bizkelt.isBetween(selection.tol, selection.ig)
                                        : selection.idoszak1 <= period && period <= selection.idoszak2;
    return inRange && (selection.filter.isEmpty() || selection.filter.passes(toRecord(item)));
}

// The visitor runs inside the read, once for each item of the table.
void forEachItem(Context& context, const std::function<void(const Tetel&)>& visit)
{
    const auto tetel = nuse<Tetel>(context);
    context.read([&] {
        Progress progress(context, "Legyűjtés", tetel.recordCount());
        for (const Row<Tetel>& item : tetel.rows()) {
            progress.advance();
            visit(*item);
        }
    });
}

/// The heading that the card layouts take has room for 35 characters.
QString headingOfCard(const QString& text)
{
    return text.left(35);
}

QString periodRange(const LedgerSelection& selection)
{
    // Numbers are padded to two places: periods 1 to 12 give " 1-12".
    return QString("%1-%2").arg(selection.idoszak1, 2).arg(selection.idoszak2, 2);
}

// Sums the period cards by the first `depth` characters of the account. For periods 4 to 6, cards
// of periods below 4 go into the opening columns, 4 to 6 into the turnover, and later ones are
// left out.
std::vector<TrialLine> cardTotals(Context& context, const LedgerSelection& selection, int depth)
{
    const auto karton = nuse<Karton>(context);
    std::map<QString, TrialLine> totals;
    context.read([&] {
        for (const Row<Karton>& card : karton.rows()) {
            // Leaves out accounts that begin with 0 and cards with an empty account, since both
            // compare as not above "0".
            if (card->szszam.left(1) <= "0" || card->idoszak > selection.idoszak2
                || !selection.filter.passes(toRecord(*card)))
                continue;
            TrialLine& line = totals[card->szszam.left(depth)];
            const bool isOpening = card->idoszak < selection.idoszak1;
            (isOpening ? line.tnyit : line.tartozik) += card->tartozik;
            (isOpening ? line.knyit : line.kovetel) += card->kovetel;
        }
    });
    std::vector<TrialLine> lines;
    for (auto& [key, line] : totals) {
        line.szszam = key;
        // Compared as text: "49" falls into E, "5" and "51" into F.
        line.csop = key < "5" ? "E" : "F";
        line.neve = nameUnder(context, key);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

QString LedgerSelection::heading() const
{
    return napi ? "Kelt:" + tol.text() + "-" + ig.text() : "Időszak:" + periodRange(*this);
}

QString LedgerSelection::periodLine(Context& context) const
{
    if (napi)
        return "Időszak:" + tol.text() + "-" + ig.text();
    // The year is that of the opening day, which may differ from the context's year when period 0
    // starts earlier.
    return QString("Időszak:%1.%2-%3").arg(Periods(context).openingDay().year()).arg(idoszak1).arg(idoszak2);
}

// Stops at the first period that is not closed. With 1 and 2 closed, 3 open and 4 closed the
// answer is 2; with none closed it is 0.
int lastClosedPeriod(Context& context)
{
    int last = 0;
    for (const Idoszak& period : nuse<Idoszak>(context).rows(Idoszak::by::kód).values()) {
        if (period.zart != u"Z")
            break;
        last = period.honap;
    }
    return last;
}

QString nameUnder(Context& context, const QString& key)
{
    const auto sztukor = nuse<Sztukor>(context);
    const auto account = sztukor.at(sztukor.locate(Sztukor::by::kód, key, Match::Prefix));
    // An empty key would match as a prefix of any account, so it gets no name.
    return account && !key.isEmpty() ? (*account)->neve : QString();
}

void forSelectedItems(Context& context, const LedgerSelection& selection,
                      const std::function<void(const Tetel&)>& visit)
{
    const Periods periods(context);
    forEachItem(context, [&](const Tetel& item) {
        if (isSelected(item, selection, periods))
            visit(item);
    });
}

Turnover turnoverOn(const QString& account, const Tetel& item)
{
    return {item.szsz == account ? item.tartozik : Money(), item.eszsz == account ? item.kovetel : Money()};
}

// Works in steps that build on each other: empty cards from the chart, opening balances, items,
// and last the choice of cards that have items. Accounts missing from the chart get no card, and
// their items are passed over.
std::vector<AccountCard> accountCards(Context& context, const LedgerSelection& selection, const QString& first,
                                      const QString& last)
{
    std::map<QString, AccountCard> cards;
    // The limits compare as text, so a range ending in "39" leaves out "391".
    for (const Sztukor& account : nuse<Sztukor>(context).rows().values())
        if (first <= account.szszam && account.szszam <= last)
            cards[account.szszam] = {account.szszam, account.neve};

    // With a selection by periods the opening is the sum of the earlier period cards; with dates
    // it has to be added up from the items below.
    if (!selection.napi)
        for (const Karton& period : nuse<Karton>(context).rows().values())
            if (period.idoszak < selection.idoszak1 && cards.contains(period.szszam))
                cards[period.szszam].nyito += period.tartozik - period.kovetel;

    const Periods periods(context);
    const auto enter = [&](const QString& account, const Tetel& item) {
        const auto card = cards.find(account);
        if (card == cards.end())
            return;
        // With an opening day of 1 January and a first date of 10 March, items from 1 January to 9
        // March go into the opening and are not listed. The selection's filter does not apply to
        // them.
        if (selection.napi && item.bizkelt.isBetween(periods.openingDay(), selection.tol - 1))
            card->second.nyito += turnoverOn(account, item).balance();
        else if (isSelected(item, selection, periods))
            card->second.items.push_back(item);
    };
    forEachItem(context, [&](const Tetel& item) {
        enter(item.szsz, item);
        // An item with the same account on both sides is entered once, because turnoverOn already
        // counts both of its amounts.
        if (item.eszsz != item.szsz)
            enter(item.eszsz, item);
    });

    // Cards without items are dropped even when they have an opening balance, so callers may rely
    // on a first item. Within a day the items keep their record order.
    std::vector<AccountCard> moved;
    for (auto& [account, card] : cards) {
        std::ranges::stable_sort(card.items, {}, &Tetel::bizkelt);
        if (!card.items.empty())
            moved.push_back(std::move(card));
    }
    return moved;
}

void printIncomeSummary(Context& context, const LedgerSelection& selection)
{
    output(context, "fok_kiv0",
           {Scratch<TrialLine>(cardTotals(context, selection, 1)),
            {{"cim", "Időszak:" + context.cegevm + "." + periodRange(selection)}}});
}

std::vector<TrialLine> trialBalance(Context& context, const LedgerSelection& selection, int depth)
{
    const auto sztukor = nuse<Sztukor>(context);
    std::vector<TrialLine> lines = cardTotals(context, selection, depth);
    // Drops keys that the chart does not know. With depth 3, the key "38" is shorter than the
    // depth and so needs an account 38 itself, while "381" needs any account that begins with it.
    std::erase_if(lines, [&](const TrialLine& line) {
        return !sztukor.locate(Sztukor::by::kód, line.szszam,
                               line.szszam.size() < depth ? Match::Whole : Match::Prefix);
    });
    return lines;
}

void printTrialBalance(Context& context, const LedgerSelection& selection, int depth, bool withOpening)
{
    output(context, withOpening ? "fok_kiv1" : "fok_lis2",
           {Scratch<TrialLine>(trialBalance(context, selection, depth)),
            {{"cim", "Időszak:" + context.cegevm + periodRange(selection)}}});
}

void printAccountCards(Context& context, const LedgerSelection& selection, const QString& first,
                       const QString& last, bool dense)
{
    Scratch<CardItem> rows;
    for (AccountCard& card : accountCards(context, selection, first, last)) {
        for (const Tetel& item : card.items) {
            auto row = withFieldsOf<CardItem>(item);
            row.szszamx = card.szszam;
            row.neve = card.neve;
            // The opening goes into the first row of the card and zero into the rest: an opening
            // of 500 with three items gives 500, 0, 0, so a sum over the rows counts it once.
            row.nyito = std::exchange(card.nyito, 0);
            rows.append(row);
        }
    }
    output(context, dense ? "kart_tets" : "kart_tet",
           {rows,
            {{"cim", headingOfCard("Karton:" + first + "-" + padded(last, 8) + "  " + selection.heading())}}});
}

void printJournalItems(Context& context, const LedgerSelection& selection, const QString& journal)
{
    std::vector<Tetel> items;
    forSelectedItems(context, selection, [&](const Tetel& item) {
        // An empty journal code takes the items of every journal.
        if (item.naplo.startsWith(journal))
            items.push_back(item);
    });
    std::ranges::stable_sort(items, {}, &Tetel::bizkelt);
    output(context, "fok_lis3",
           {Scratch<Tetel>(items), {{"cim", "Napló:" + journal + "  " + selection.heading()}}});
}

void printDailyTotals(Context& context, const LedgerSelection& selection, const QString& account)
{
    std::map<Date, Turnover> days;
    forSelectedItems(context, selection, [&](const Tetel& item) {
        // Tested before the map is touched, so days without movement on the account get no row.
        // The map also puts the days in order.
        if (item.szsz == account || item.eszsz == account)
            days[item.bizkelt] += turnoverOn(account, item);
    });
    Scratch<DailyTotal> rows;
    for (const auto& [day, turnover] : days)
        rows.append({day, turnover.tartozik, turnover.kovetel});
    output(context, "kart_napi",
           {rows, {{"cim", headingOfCard(padded(account, 8) + " " + nameUnder(context, account))}}});
}

} // namespace talvoro
