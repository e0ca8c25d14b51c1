/*
 * Builds the ledger cards in memory from the stored card rows, once, in the constructor, and looks
 * up an account's posted items through an index that is rebuilt when the table's revision changes.
 */
#include "ledger/rules/account_cards.h"

#include "rows/karton.h"
#include "rows/sztukor.h"

namespace talvoro {

AccountCards::AccountCards(Context& context) : tetel(nuse<Tetel>(context)), m_context(context)
{
    const TableOf<Karton> cards = nuse<Karton>(context);
    const TableOf<Sztukor> chart = nuse<Sztukor>(context);
    std::vector<CardAccount> accounts;
    for (const Karton& card : context.read([&] { return cards.rows(Karton::by::számlaszám).values(); })) {
        // The rows arrive in account order, so comparing with the last account is enough to notice
        // a new one.
        if (accounts.empty() || accounts.back().szszam != card.szszam)
            accounts.push_back({.szszam = card.szszam});
        CardAccount& account = accounts.back();
        account.tartozik += card.tartozik;
        account.kovetel += card.kovetel;

        auto period = withFieldsOf<CardPeriod>(card);
        // The first balance is the period's own, the second runs on through the account: a debit
        // of 100 and then a credit of 30 give -30 and 70 in the second period.
        period.egyenleg = card.tartozik - card.kovetel;
        period.kegyen = account.tartozik - account.kovetel;
        karton.append(period);
    }
    for (CardAccount& account : accounts) {
        // An account missing from the chart gets no row in kk, though its periods are already in
        // karton.
        if (const auto named = chart.find(account.szszam)) {
            const Money balance = account.tartozik - account.kovetel;
            (balance < 0 ? account.kegy : account.tegy) = abs(balance);
            account.neve = (*named)->neve;
            kk.append(account);
        }
    }
    kk.setOrder(CardAccount::by::kód);
    karton.setOrder(CardPeriod::by::kód);
}

std::vector<RecordNumber> AccountCards::tetelgy(const QString& account)
{
    if (account.isEmpty())
        return {};
    if (m_indexedRevision != tetel.revision())
        m_context.read([this] { indexItems(); });
    auto& items = m_items[account];
    // Sorted when an account is first asked for, by date and then by record number.
    if (!std::ranges::is_sorted(items))
        std::ranges::sort(items);
    const auto records = std::views::values(items);
    return {records.begin(), records.end()};
}

void AccountCards::indexItems()
{
    m_items.clear();
    for (const Row<Tetel>& item : tetel.rows().only(&Tetel::szsz, &Tetel::eszsz, &Tetel::bizkelt)) {
        m_items[item->szsz].emplace_back(item->bizkelt, item.number());
        // An item with the same account on both sides is listed once.
        if (item->eszsz != item->szsz)
            m_items[item->eszsz].emplace_back(item->bizkelt, item.number());
    }
    m_indexedRevision = tetel.revision();
}

} // namespace talvoro
