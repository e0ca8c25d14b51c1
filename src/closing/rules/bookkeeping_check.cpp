/*
 * Checks the chart of accounts and then the posted items, rounding fractional amounts to whole
 * ones on the way. checkChart() has to run first: it fills the map of postable accounts, without
 * which checkItems() would report the accounts of the items as deleted. checkItems() changes
 * postings and therefore runs inside a transaction; the findings and the vouchers left unbalanced
 * are shown only if that succeeds.
 */
#include "closing/rules/logical_checks.h"

#include "closing/rules/ledger_cards.h"
#include "framework/kept_files.h"
#include "platform/desktop/path.h"
#include "rows/biz_egyenleg.h"

namespace talvoro {

namespace {

constexpr int accountWidth = 8;

bool hasFraction(Money amount)
{
    return amount.decimals() > 0;
}

/// Such as the item's VAT row.
bool balancesOnOneSide(const Tetel& next, const Tetel& item)
{
    // Exactly one of the next row's amounts may be zero, so that the difference has a single place
    // to go.
    return next.bbizszam == item.bbizszam && next.tartozik.isZero() != next.kovetel.isZero()
           && item.tartozik + next.tartozik == item.kovetel + next.kovetel;
}

class BookkeepingCheck {
public:
    explicit BookkeepingCheck(Context& context) : m_context(context)
    {
        const std::vector<Idoszak> periods = nuse<Idoszak>(context).rows().values();
        if (periods.empty())
            throw Failure("Nincs ilyen időszak!");
        m_firstDay = periods.front().tol;
        // The range ends with the thirteenth period at the latest: of 12 periods the last one
        // counts, at index 11, and of 14 the one at index 12.
        m_lastDay = periods[std::min<std::size_t>(12, periods.size() - 1)].ig;
    }

    void checkChart()
    {
        const AccountBalances balances = cardBalances(nuse<Karton>(m_context));
        const auto noteBalance = [&](const char* text, const QString& account) {
            if (const auto card = balances.find(account); card != balances.end() && !card->second.isZero())
                note(text + padded(account, accountWidth) + "  " + rightAligned(card->second.shown(), 10));
        };
        Sztukor previous;
        for (const Row<Sztukor>& account : m_sztukor.rows(Sztukor::by::kód)) {
            const QString number = padded(account->szszam, accountWidth);
            // In code order an account's subdivisions follow it, so a longer number right after an
            // account marked "K" means that the mark is wrong: "311" with "K" followed by "3111"
            // is noted. The empty initial value of previous keeps the first account out of this
            // test.
            if (account->szszam.size() > previous.szszam.size() && previous.gyujto_jel == u"K") {
                note("gyűjtőjel hiba:" + padded(previous.szszam, accountWidth) + "  van " + number);
                noteBalance("álgyűjtőre könyvelt:", previous.szszam);
                noteBalance("könyvelt:", account->szszam);
            }
            // An entry among the balances is enough here, even one of zero, whereas noteBalance()
            // passes over zeros.
            if (account->gyujto_jel == u"G" && balances.contains(account->szszam))
                note("gyűjtőre könyvelt:" + number);
            // Accounts without "K" are entered too, as false, so that checkFields() can tell a
            // collecting account from one that is not in the chart.
            m_postable[account->szszam] = account->gyujto_jel == u"K";
            previous = *account;
        }
    }

    void checkItems(Change& change)
    {
        const std::vector<RecordNumber> order = m_tetel.select(Tetel::by::belső);
        Progress progress(m_context, "Könyvelés ellenőrzése", std::ssize(order));
        for (std::size_t index = 0; index < order.size(); ++index, progress.advance()) {
            // Each row is fetched only when its turn comes, because rounding the row before may
            // have changed it.
            std::optional<Row<Tetel>> item = m_tetel.at(order[index]);
            if (!item)
                continue;
            checkFields(**item);
            if (hasFraction((*item)->tartozik) || hasFraction((*item)->kovetel))
                item = roundAmounts(change, *item, index + 1 < order.size() ? order[index + 1] : 0);
            // This sums the amounts after rounding. A voucher leaves the map whenever its sum
            // reaches zero and returns if a later item unbalances it, so what remains at the end
            // is what does not balance.
            if ((m_unbalanced[(*item)->bbizszam] += (*item)->tartozik - (*item)->kovetel).isZero())
                m_unbalanced.erase((*item)->bbizszam);
        }
    }

    void show() const
    {
        Scratch<BizEgyenleg> vouchers;
        for (const auto& [number, difference] : m_unbalanced)
            vouchers.append({number, difference});
        m_context.showTable(vouchers, "Nem egyező bizonylatok");
        writeOutput(m_context, joinPath(m_context.programpath, "hiba.txt"), encode(m_findings));
        m_context.showText(m_findings, "hiba.txt");
    }

private:
    void note(const QString& line) { m_findings += line + "\r\n"; }

    void checkFields(const Tetel& item)
    {
        const auto noteOfItem = [&](const char* text, const QString& what) {
            note(text + item.bbizszam + u' ' + what);
        };
        for (const QString& account : {item.szsz, item.eszsz})
            if (!account.isEmpty() && !m_postable.value(account))
                noteOfItem(m_postable.contains(account) ? "gyűjtő számlaszám:" : "törölt számlaszám:", account);
        if (item.bizkelt.isEmpty() || !item.bizkelt.isBetween(m_firstDay, m_lastDay))
            noteOfItem("kelt???:", item.bizkelt.text());
        // Two empty accounts count as identical as well.
        if (item.szsz == item.eszsz)
            noteOfItem("azonos számlaszám:", item.szsz);
    }

    /// The credit is rounded only where the voucher stays balanced.
    Row<Tetel> roundAmounts(Change& change, const Row<Tetel>& row, RecordNumber nextNumber)
    {
        const Tetel item = *change.rlc(row);
        const Money debit = roundToWhole(item.tartozik);
        Money credit = roundToWhole(item.kovetel);
        if (hasFraction(item.kovetel)) {
            // The finding shows the debit already rounded but the credit as it was, and is noted
            // even if the credit then keeps its fraction.
            note("tizedes:" + item.bbizszam + u' ' + rightAligned(debit.shown(3), 12)
                 + rightAligned(item.kovetel.shown(3), 12));
            // With a debit of 1270.4, a credit of 1000.3 and a next row crediting 270.1, the
            // rounded amounts are 1270 and 1000, and the next row receives the difference of 270.
            // If no row can take the difference, the credit goes back to 1000.3.
            if (debit != credit && !passOnDifference(change, item, nextNumber, debit - credit))
                credit = item.kovetel;
        }
        // The updated row is returned so that the caller adds up the rounded amounts.
        return change.update(row, [&](Tetel& rounded) {
            rounded.tartozik = debit;
            rounded.kovetel = credit;
        });
    }

    // Returns false with the next row unchanged if there is none or it does not complete the item.
    // The difference is debit less credit, so it fits a credit as it is and a debit with its sign
    // reversed: -270 becomes a debit of 270.
    bool passOnDifference(Change& change, const Tetel& item, RecordNumber nextNumber, Money difference) const
    {
        const std::optional<Row<Tetel>> next = m_tetel.at(nextNumber);
        if (!next || !balancesOnOneSide(*change.rlc(*next), item))
            return false;
        change.update(*next, [&](Tetel& row) {
            if (row.tartozik.isZero())
                row.kovetel = difference;
            else
                row.tartozik = -difference;
        });
        return true;
    }

    Context& m_context;
    TableOf<Tetel> m_tetel = nuse<Tetel>(m_context);
    TableOf<Sztukor> m_sztukor = nuse<Sztukor>(m_context);
    Date m_firstDay;
    Date m_lastDay;
    QHash<QString, bool> m_postable;
    std::map<QString, Money> m_unbalanced;
    QString m_findings;
};

} // namespace

void checkBookkeeping(Context& context)
{
    BookkeepingCheck check(context);
    check.checkChart();
    if (context.transact([&](Change& change) { check.checkItems(change); }))
        check.show();
}

} // namespace talvoro
