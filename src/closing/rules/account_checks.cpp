/*
 * Compares the open items of one account with its ledger postings, and separately finds the days
 * on which accounts with a given prefix do not net to zero. A Reconciliation does its reading in
 * the constructor: the postings first, then the items of both item tables, each adding to shared
 * totals, day rows and findings, which show() then presents. Debits count as positive and credits
 * as negative on both sides, so equal books give equal sums.
 */
#include "closing/rules/logical_checks.h"

#include "ledger/rules/current_account.h"
#include "rows/hiba.h"
#include "rows/hiba2.h"
#include "rows/napi_egyenleg.h"

namespace talvoro {

namespace {

void requireAccount(const QString& account)
{
    if (account.isEmpty())
        throw Failure("Kérek egy főkönyviszámot!", Failure::Severity::Warning);
}

class Reconciliation {
public:
    Reconciliation(Context& context, QString account) : m_context(context), m_account(std::move(account))
    {
        context.read([&] {
            Progress progress(context, "Folyószámla - főkönyv", m_tetel.recordCount());
            for (const Row<Tetel>& posted : m_tetel.rows(Tetel::by::belső)) {
                if (posted->szsz == m_account || posted->eszsz == m_account) {
                    progress.setText(posted->bbizszam);
                    takePosted(*posted);
                }
                progress.advance();
            }
            for (const TableOf<Folyo>& items : m_items)
                for (const Row<Folyo>& item : items.rows())
                    takeItem(*item);
        });
    }

    // Agreeing totals do not mean agreeing days, so the day table does not depend on the first
    // test. A posting of 100 on 3 March whose item is dated 5 March leaves the totals equal but
    // gives two differing days.
    void show() const
    {
        if (m_ledgerTotal != m_itemTotal)
            m_context.messagebox2("Főkönyv:" + pus(m_ledgerTotal) + "  Folyó:" + pus(m_itemTotal)
                                  + " Eltérés:" + pus(m_ledgerTotal - m_itemTotal));
        m_context.showTable(m_findings, "Folyószámla hibák");
        Scratch<Hiba2> differing;
        for (const Hiba2& day : m_days | std::views::values)
            if (day.osszegly != day.osszegfk)
                differing.append(day);
        m_context.showTable(differing, "Eltérő napok");
    }

private:
    // The first call for a journal and date creates the row, and later calls return the same one,
    // so the ledger and the item side add up in one place.
    Hiba2& dayOf(const QString& naplo, Date kelt)
    {
        return m_days.try_emplace({naplo, kelt}, Hiba2{.naplo = naplo, .kelt = kelt}).first->second;
    }

    void takePosted(const Tetel& posted)
    {
        const bool isDebit = posted.szsz == m_account;
        const Money amount = isDebit ? posted.tartozik : posted.kovetel;
        m_ledgerTotal += isDebit ? amount : -amount;
        // The amount plays no part in this match; a wrong amount shows up in the totals and in the
        // day's row instead.
        const bool hasOwnItem = hasItem(posted, isDebit ? u"T" : u"K");
        // An opening balance carried over from the closing entries stands for the earlier years' open items.
        const bool carriesEarlierItems = !hasOwnItem && posted.naplo.startsWith(u'N');
        (carriesEarlierItems ? dayOf("FN", Date(m_context.year(), 1, 1)) : dayOf(posted.naplo, posted.bizkelt))
            .osszegfk += isDebit ? amount : -amount;
        if (!hasOwnItem && !carriesEarlierItems)
            m_findings.append({"Nincs folyóban:" + posted.bbizszam, posted.bizkelt, amount});
    }

    bool hasItem(const Tetel& posted, QStringView side) const
    {
        for (const TableOf<Folyo>& items : m_items)
            for (const Row<Folyo>& item : items.rows(Folyo::by::bizonylat, posted.bbizszam))
                if (item->fszsz == m_account && item->tjel == side && item->kelt == posted.bizkelt)
                    return true;
        return false;
    }

    // The test for a current account comes before the return and so covers the items of all
    // accounts and years. The other tests and the sums take only the examined account, up to the
    // year of the context.
    void takeItem(const Folyo& item)
    {
        const auto noteIf = [&](bool faulty, const char* text, Money amount = 0) {
            if (faulty)
                m_findings.append({text + item.bbizszam, item.kelt, amount});
        };
        noteIf(!isCustomerAccount(item.fszsz) && !isSupplierAccount(item.fszsz),
               "Nem folyószámlás főkönyviszám:");
        if (item.fszsz != m_account || item.kelt.year() > m_context.year())
            return;
        noteIf(item.tjel != u"T" && item.tjel != u"K", "Nem TK jel:");
        noteIf(item.ceg.isEmpty(), "Nincs partner kód:");
        noteIf(item.kelt.isEmpty(), "Nincs dátum:");
        noteIf(item.kelt > m_context.today() + 365, "Túl nagy dátum:");

        // An item with neither mark has been noted above and still counts here, as a credit.
        const Money amount = item.tjel == u"T" ? item.tartozik : -item.kovetel;
        // Items of earlier years go under "FN" on 1 January, the row where takePosted() puts the
        // opening balance that stands for them, so the two can cancel out.
        const bool isOfThisYear = item.kelt.year() == m_context.year();
        m_itemTotal += amount;
        (isOfThisYear ? dayOf(item.naplo, item.kelt) : dayOf("FN", Date(m_context.year(), 1, 1))).osszegly +=
            amount;
        // A correction has no posted item.
        noteIf(isOfThisYear && !item.bbizszam.startsWith(u'F') && !isPosted(item),
               "Csak a folyóban van:", ownAmount(item));
    }

    // The counterpart of hasItem(): a debit item needs a posting with the account in szsz, a
    // credit item one with it in eszsz, under the same voucher number and date.
    bool isPosted(const Folyo& item) const
    {
        for (const Row<Tetel>& posted : m_tetel.rows(Tetel::by::belső, item.bbizszam))
            if (posted->bizkelt == item.kelt && (item.tjel == u"T" ? posted->szsz : posted->eszsz) == m_account)
                return true;
        return false;
    }

    Context& m_context;
    QString m_account;
    // The tables are initialised from m_context, which must therefore stay declared above them.
    std::array<TableOf<Folyo>, 2> m_items{nuse<Folyo>(m_context), nuse<Folyo>(m_context, "folyo_z")};
    TableOf<Tetel> m_tetel = nuse<Tetel>(m_context);
    Money m_ledgerTotal;
    Money m_itemTotal;
    Scratch<Hiba> m_findings;
    std::map<std::pair<QString, Date>, Hiba2> m_days;
};

// Each sum is the movement of that day alone, with nothing carried over from the day before. 1000
// debited and 1000 credited on the same day give 0; if the credit comes a day later, the days hold
// 1000 and -1000.
std::map<Date, Money> dayBalances(const TableOf<Tetel>& tetel, const QString& prefix)
{
    std::map<Date, Money> days;
    for (const Row<Tetel>& item : tetel.rows()) {
        if (item->szsz.startsWith(prefix))
            days[item->bizkelt] += item->tartozik;
        if (item->eszsz.startsWith(prefix))
            days[item->bizkelt] -= item->kovetel;
    }
    return days;
}

} // namespace

void checkCurrentAccount(Context& context, const QString& account)
{
    requireAccount(account);
    Reconciliation(context, account).show();
}

void checkTransferAccounts(Context& context, const QString& prefix)
{
    // An empty prefix would match accounts of any number, so it is refused before anything is
    // read.
    requireAccount(prefix);
    Scratch<NapiEgyenleg> open;
    for (const auto& [day, balance] : context.read([&] { return dayBalances(nuse<Tetel>(context), prefix); }))
        if (!balance.isZero())
            open.append({day, balance});
    if (open.recordCount() == 0)
        context.messagebox2("Az átvezetési számla minden nap nulla!");
    else
        context.showTable(open, "Átvezetési számlák");
}

} // namespace talvoro
