/*
 * Gathers the current account items that meet a query, puts payments behind the invoice with the
 * same partner and reference, and gives each row the balance of its reference. collectBalances
 * runs a Collection, whose passes over folyo_z and folyo append to one shared row list; that list
 * is then thinned by period, balanced and, if asked, cleared of settled references. The finished
 * rows feed either report, itemised or summed by partner, and both take their headings from the
 * same query.
 */
#include "partners/rules/balance_query.h"

#include "rows/folyo_osszeg.h"

namespace talvoro {

namespace {

/// An opening balance counts as an invoice; every other journal's item is a payment.
bool isInvoice(const auto& item)
{
    // The emptiness test must come first, since front() needs a character; an item without a
    // journal counts as a payment.
    return !item.naplo.isEmpty() && QStringView(u"SVN").contains(item.naplo.front());
}

class Collection {
public:
    Collection(const PartnerAccounts& accounts, const BalanceQuery& query)
        : m_accounts(accounts), m_query(query), m_prefix(query.accountPrefix()),
          m_progress(accounts.context, "pill ... ")
    {}

    std::vector<FolyoGyujto> run()
    {
        if (!m_query.openOnly)
            addInvoicesWithPayments(sorted(selected(m_accounts.folyo_z), true), true);
        // An invoice dropped for its due date leaves its payments waiting, and they would come in
        // as strays. With a due date filter this pass therefore adds no strays.
        addInvoicesWithPayments(sorted(selected(m_accounts.folyo), false), !m_query.filtersDueDates);
        if (m_rows.empty())
            m_accounts.context.messagebox2("Nincs tétel!");

        // With equal periods each chosen payment already lies in the invoice period, so the test
        // could remove nothing and its lookups are spared.
        if (m_query.paymentDates != m_query.invoiceDates)
            std::erase_if(m_rows, [this](const FolyoGyujto& row) { return paysInvoiceOfOtherPeriod(row); });
        // Has to follow the removal above, so that balances cover just the rows that stay, and
        // precede the one below, which reads them.
        balanceEachReference();
        if (m_query.unsettledOnly)
            std::erase_if(m_rows, [](const FolyoGyujto& row) { return row.egyen.isZero(); });
        return std::move(m_rows);
    }

private:
    /// In record order.
    std::vector<Folyo> selected(const TableOf<Folyo>& items)
    {
        // Sorting the numbers restores record order, which the stable sort later keeps for items
        // that compare equal.
        std::vector<RecordNumber> numbers =
            m_query.partner.isEmpty() ? items.select({}) : items.select(Folyo::by::cég, m_query.partner);
        std::ranges::sort(numbers);
        const RowReader reader(items, Folyo::type());
        const QString reference = m_query.reference.trimmed();
        std::vector<Folyo> chosen;
        for (Folyo item; const RecordNumber number : numbers) {
            m_progress.advance();
            if (reader.read(number, &item) && item.fszsz.startsWith(m_prefix)
                && item.szlahiv.startsWith(reference)
                && (isInvoice(item) ? m_query.invoiceDates : m_query.paymentDates).holds(item.kelt))
                chosen.push_back(item);
        }
        return chosen;
    }

    // Partner comes first in both orders, because add() takes a repeated name from the row before
    // and balances are formed over neighbouring rows.
    static std::vector<Folyo> sorted(std::vector<Folyo> items, bool byDate)
    {
        std::ranges::stable_sort(items, [byDate](const Folyo& left, const Folyo& right) {
            if (left.ceg != right.ceg)
                return compareInTagOrder(left.ceg, right.ceg) < 0;
            if (byDate && left.kelt != right.kelt)
                return left.kelt < right.kelt;
            return compareInTagOrder(left.szlahiv, right.szlahiv) < 0;
        });
        return items;
    }

    void addInvoicesWithPayments(const std::vector<Folyo>& items, bool withStrayPayments)
    {
        // Holds pointers into items, so that vector must stay unchanged while the map is in use.
        std::map<std::pair<QString, QString>, std::vector<const Folyo*>> waiting;
        for (const Folyo& item : items)
            if (!isInvoice(item))
                waiting[{item.ceg, item.szlahiv}].push_back(&item);

        for (const Folyo& item : items) {
            // An invoice without a due date is passed over even when due dates are not filtered.
            // Payments of a skipped invoice stay in the map.
            if (!isInvoice(item) || item.fizhat.isEmpty()
                || (m_query.filtersDueDates && !m_query.dueDates.holds(item.fizhat)))
                continue;
            add(item);
            // Taking the entry out gives the payments to the first invoice with this key alone,
            // and leaves just the unclaimed ones for the loop below.
            if (const auto payments = waiting.extract({item.ceg, item.szlahiv}))
                for (const Folyo* payment : payments.mapped())
                    add(*payment);
        }
        if (withStrayPayments)
            for (const Folyo& item : items)
                if (!isInvoice(item) && waiting.contains({item.ceg, item.szlahiv}))
                    add(item);
    }

    void add(const Folyo& item)
    {
        auto row = withFieldsOf<FolyoGyujto>(item);
        const bool isNextPartner = m_rows.empty() || m_rows.back().ceg != item.ceg;
        if (isNextPartner)
            m_progress.setText(item.ceg + ' ' + item.kelt.text());
        row.cegnev = isNextPartner ? m_accounts.nameOf(m_query.master, item.ceg) : m_rows.back().cegnev;
        // The other side only marks how much has been matched.
        row.tartozik = item.tjel == u"T" ? item.tartozik : 0;
        // A customer invoice of 100 with 40 matched becomes 100 and 0, and its payment row brings
        // the 40. The balance is then 60; keeping the matched amount too would give 20.
        row.kovetel = item.tjel == u"K" ? item.kovetel : 0;
        m_rows.push_back(std::move(row));
    }

    bool paysInvoiceOfOtherPeriod(const FolyoGyujto& row) const
    {
        if (isInvoice(row) || m_query.invoiceDates.holds(row.kelt))
            return false;
        // The invoice may stand in either table, and the first one found decides. A payment
        // without an invoice is kept.
        for (const TableOf<Folyo>* items : {&m_accounts.folyo, &m_accounts.folyo_z})
            for (const Row<Folyo>& item : items->rows(Folyo::by::cég, {row.ceg, row.szlahiv}))
                if (isInvoice(*item))
                    return !m_query.invoiceDates.holds(item->kelt);
        return false;
    }

    void balanceEachReference()
    {
        // The search stops at the first row of another partner or reference, so a run has at least
        // one row and the loop moves on. The balance is taken before first advances: rows of 100
        // debit and 40 credit both get 60.
        for (auto first = m_rows.begin(); first != m_rows.end();) {
            const auto end = std::find_if(first, m_rows.end(), [&](const FolyoGyujto& row) {
                return row.ceg != first->ceg || row.szlahiv.trimmed() != first->szlahiv.trimmed();
            });
            for (const Money balance = balanceOf({first, end}); first != end; ++first)
                first->egyen = balance;
        }
    }

    const PartnerAccounts& m_accounts;
    const BalanceQuery& m_query;
    QString m_prefix;
    Progress m_progress;
    std::vector<FolyoGyujto> m_rows;
};

/// The lists follow the account, whichever master gave the names.
bool listsCustomers(const BalanceQuery& query)
{
    return query.accountPrefix().startsWith(u'3');
}

std::map<QString, Value> headingsOf(const BalanceQuery& query)
{
    const auto text = [](const DateRange& range) { return range.first.text() + " – " + range.last.text(); };
    return {{"kik", listsCustomers(query) ? "Vevők" : "Szállítók"},
            {"szamla", query.accountPrefix()},
            {"teljesites", text(query.invoiceDates)},
            {"befizetes", text(query.paymentDates)},
            {"hatarido", query.filtersDueDates ? text(query.dueDates) : "mind"}};
}

} // namespace

// dueDates reads invoiceDates.first, so invoiceDates must stay declared before it. A today in 2024
// lets due dates run to 31 December 2025.
BalanceQuery::BalanceQuery(Date today)
    : invoiceDates{Date(2002, 1, 1), today}, dueDates{invoiceDates.first, Date(today.year() + 1, 12, 31)},
      paymentDates(invoiceDates)
{}

QString BalanceQuery::accountPrefix() const
{
    return !account.trimmed().isEmpty() ? account.trimmed() : master == Customers ? "3" : "4";
}

std::vector<FolyoGyujto> collectBalances(const PartnerAccounts& accounts, const BalanceQuery& query)
{
    return accounts.context.read([&] { return Collection(accounts, query).run(); });
}

Money balanceOf(std::span<const FolyoGyujto> rows)
{
    Money balance;
    for (const FolyoGyujto& row : rows)
        balance += row.tartozik - row.kovetel;
    return balance;
}

OutputRequest itemisedBalances(std::vector<FolyoGyujto> rows, const BalanceQuery& query)
{
    // Journals in descending order, which puts an invoice before its bank and cash payments.
    std::ranges::stable_sort(rows, [](const FolyoGyujto& left, const FolyoGyujto& right) {
        return std::tuple(Value(left.ceg), Value(left.szlahiv), Value(right.naplo), left.kelt)
               < std::tuple(Value(right.ceg), Value(right.szlahiv), Value(left.naplo), right.kelt);
    });
    return {listsCustomers(query) ? "folyo_kimv" : "folyo_kims",
            {Scratch<FolyoGyujto>(rows), headingsOf(query)}};
}

OutputRequest balancesByPartner(const std::vector<FolyoGyujto>& rows, const BalanceQuery& query, Money least)
{
    const bool customers = listsCustomers(query);
    std::map<Value, FolyoOsszeg> partners;
    for (const FolyoGyujto& row : rows) {
        FolyoOsszeg& line = partners.try_emplace(row.ceg, FolyoOsszeg{row.ceg, row.cegnev}).first->second;
        line.db += row.naplo.startsWith(customers ? u'V' : u'S') ? 1 : 0;
        line.tartozik += row.tartozik;
        line.kovetel += row.kovetel;
        // The sign follows the side, so an amount still owed is positive: 100 debit and 60 credit
        // give 40 for a customer, -40 for a supplier.
        line.osszeg = customers ? line.tartozik - line.kovetel : line.kovetel - line.tartozik;
    }
    std::vector<FolyoOsszeg> lines;
    for (const auto& [code, line] : partners)
        if (line.osszeg >= least)
            lines.push_back(line);
    std::ranges::stable_sort(lines, std::greater(), &FolyoOsszeg::osszeg);
    return {query.unsettledOnly ? "folyo_kimv1" : "folyo_kimv2",
            {Scratch<FolyoOsszeg>(lines), headingsOf(query)}};
}

} // namespace talvoro
