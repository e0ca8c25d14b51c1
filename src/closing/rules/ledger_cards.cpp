/*
 * Adds up the posted items into whole-amount cards by account and period, and sums stored cards
 * into balances. `totalCards` feeds each item to a `Turnover`, which knows the chart's accounts
 * and the period of each day in the range, and takes the sorted cards from it after the last item.
 * An item that does not fit comes back as a `Fault`, and the messages are shown only once the pass
 * is over. The balance functions read the stored cards alone, so they show the state of the last
 * rebuild.
 */
#include "closing/rules/ledger_cards.h"

#include "ledger/rules/periods.h"

#include <cstring>
#include <unordered_map>

namespace talvoro {

namespace {

enum class Fault { None, EarlyDate, UnknownDebit, NoDebit, UnknownCredit, NoCredit };

// Needs the item with all its fields, since the messages name the journal and the voucher. The
// default branch serves `NoCredit`; `totalCards` does not ask for `None`.
QString complaint(Fault fault, const Tetel& item, const Table& tetel)
{
    const QString date = item.bizkelt.text();
    const QString voucher = item.bbizszam + u' ' + date;
    const QString unknown = " nincs a számlatükörben! ";
    const QString leftOut = "\nKimarad!";
    switch (fault) {
    case Fault::EarlyDate: return asStored(tetel, u"bizszam", item.bizszam) + u' ' + date + " hibás dátum!";
    case Fault::UnknownDebit: return item.szsz + unknown + voucher + leftOut;
    case Fault::NoDebit: return "Számlaszám nélkül a tartozik oldal " + voucher + leftOut;
    case Fault::UnknownCredit: return item.eszsz + unknown + item.naplo + u' ' + voucher + leftOut;
    default:
        return "Számlaszám nélkül a kovetel oldal " + date + u' ' + item.naplo + u' ' + item.bbizszam + u' '
               + rightAligned(item.kovetel.shown(), 12) + leftOut;
    }
}

/// Each item looks up two accounts. QString's own equality compares in order, which this does not need.
struct SameText {
    bool operator()(const QString& first, const QString& second) const
    {
        // The sizes are compared first, so `memcmp` stays within both texts.
        return first.size() == second.size()
               && std::memcmp(first.constData(), second.constData(), first.size() * sizeof(QChar)) == 0;
    }
};

struct TextHash {
    std::size_t operator()(const QString& text) const { return qHash(text); }
};

class Turnover {
public:
    Turnover(const TableOf<Sztukor>& sztukor, const ClosedRange& range) : m_range(range)
    {
        // The accounts go in without periods, so a failed lookup in `addSide` means that the chart
        // lacks the account.
        for (const Row<Sztukor>& account : sztukor.rows().only(&Sztukor::szszam))
            m_cards.try_emplace(account->szszam);
        // One entry for each day, so that `add` finds the period by subtraction: with an opening
        // on 1 January, 3 January has index 2. `cardPeriodOf` must give a period for every day up
        // to the end.
        for (Date day = range.openingDay; day <= range.end; day += 1)
            m_periodByDay.push_back(*cardPeriodOf(day, range.openingDay, range.periods));
    }

    Fault add(const Tetel& item)
    {
        // This test and the next keep the index into `m_periodByDay` within its bounds.
        if (item.bizkelt < m_range.openingDay)
            return Fault::EarlyDate;
        // An item after the range is no fault and is passed over without a message.
        if (item.bizkelt > m_range.end)
            return Fault::None;
        const int period = m_periodByDay[item.bizkelt - m_range.openingDay];
        if (!addSide(item.szsz, period, &Karton::tartozik, item.tartozik))
            return item.szsz.isEmpty() ? Fault::NoDebit : Fault::UnknownDebit;
        if (!addSide(item.eszsz, period, &Karton::kovetel, item.kovetel))
            return item.eszsz.isEmpty() ? Fault::NoCredit : Fault::UnknownCredit;
        return Fault::None;
    }

    std::vector<Karton> cards() const
    {
        std::vector<Karton> all;
        for (const std::vector<Karton>& cards : m_cards | std::views::values)
            std::ranges::copy_if(cards, std::back_inserter(all),
                                 [](const Karton& card) { return !card.szszam.isEmpty(); });
        // The map yields the accounts in no set order. Within an account the periods already
        // ascend, and a stable sort keeps them so.
        std::ranges::stable_sort(all, {}, &Karton::szszam);
        return all;
    }

private:
    bool addSide(const QString& account, int period, Money Karton::*side, Money amount)
    {
        // A side may lack its account as long as it carries no amount.
        if (account.isEmpty())
            return amount.isZero();
        const auto cards = m_cards.find(account);
        if (cards == m_cards.end())
            return false;
        std::vector<Karton>& periods = cards->second;
        // A first item in period 3 makes four cards, of which 0 to 2 stay blank.
        if (std::ssize(periods) <= period)
            periods.resize(period + 1);
        Karton& card = periods[period];
        if (card.szszam.isEmpty())
            card = {.szszam = cards->first, .idoszak = period};
        // Each amount is rounded before it is added, not the sum. Whole amounts skip the rounding.
        card.*side += amount.units() % Money::unitsPerWhole == 0 ? amount : roundToWhole(amount);
        return true;
    }

    // Only a reference, so the range must outlive this object.
    const ClosedRange& m_range;
    std::vector<int> m_periodByDay;
    /// By period; blank where there was no turnover.
    std::unordered_map<QString, std::vector<Karton>, TextHash, SameText> m_cards;
};

// An account appears only if one of its cards is within the limit. A debit of 500 and a credit of
// 200 give 300; a credit balance is negative.
AccountBalances balancesUpTo(const TableOf<Karton>& karton, int lastPeriod)
{
    AccountBalances balances;
    for (const Row<Karton>& card : karton.rows())
        if (card->idoszak <= lastPeriod)
            balances[card->szszam] += card->tartozik - card->kovetel;
    return balances;
}

} // namespace

std::vector<Karton> totalCards(Context& context, const TableOf<Tetel>& tetel, const TableOf<Sztukor>& sztukor,
                               const ClosedRange& range)
{
    return context.read([&] {
        Turnover turnover(sztukor, range);
        // Keyed by voucher number, so the messages come in that order and not in the table's.
        std::multimap<QString, QString> complaints;
        Progress progress(context, "Havi zárás", tetel.recordCount());
        // Reading the clock for the progress window would cost a tenth of the pass if done for every item.
        constexpr int itemsPerStep = 256;
        int sinceStep = 0;
        for (const Row<Tetel>& row : tetel.rows().only(&Tetel::bizkelt, &Tetel::szsz, &Tetel::tartozik,
                                                       &Tetel::eszsz, &Tetel::kovetel)) {
            if (const Fault fault = turnover.add(*row); fault != Fault::None) {
                // The pass loads only five columns, so the row is read again in full for the
                // message.
                const Tetel item = tetel.at(row.number())->fields;
                complaints.emplace(item.bbizszam, complaint(fault, item, tetel));
            }
            // With 600 items this reports 256 twice, and the last 88 are reported after the loop.
            if (++sinceStep == itemsPerStep)
                progress.advance(std::exchange(sinceStep, 0));
        }
        progress.advance(sinceStep);
        for (const QString& text : complaints | std::views::values)
            context.messagebox2(text, Icon::Stop);
        return turnover.cards();
    });
}

AccountBalances yearBalances(const TableOf<Karton>& karton)
{
    return balancesUpTo(karton, periodAfterYearEnd);
}

AccountBalances cardBalances(const TableOf<Karton>& karton)
{
    return balancesUpTo(karton, std::numeric_limits<int>::max());
}

} // namespace talvoro
