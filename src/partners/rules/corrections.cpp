/*
 * Sums the current-account items by account, partner and reference and, for the groups whose debit
 * and credit differ in a way the pass may close, writes correcting rows to the X journal. The
 * public `run` checks the choice and the date, then sends both passes through the private `run`,
 * exchange before rounding. A `Pass` brings the accounts and a `Kind` the texts and tests;
 * `groupsOf` collects under a read, and `rowFor` shapes the rows inside one transaction.
 */
#include "partners/rules/corrections.h"

#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"

namespace talvoro {

/// The open items of one account, partner and invoice reference.
struct Corrections::Group {
    QString fszsz;
    QString ceg;
    QString szlahiv;
    QChar invoiceJournal; ///< "V" or "S"; a group without an invoice has none
    Money debit;
    Money credit;
    Money foreignDebit;
    Money foreignCredit;

    // A "T" item adds only its `tartozik` and a "K" item only its `kovetel`; what stands in the
    // opposite column is left out of the sums. Other marks add nothing, though such an item can
    // still set the journal letter.
    void add(const Folyo& item)
    {
        if (item.naplo.startsWith(u'V') || item.naplo.startsWith(u'S'))
            invoiceJournal = item.naplo.front();
        if (item.tjel == u"T") {
            debit += item.tartozik;
            foreignDebit += item.deviza_ert;
        } else if (item.tjel == u"K") {
            credit += item.kovetel;
            foreignCredit += item.deviza_ert;
        }
    }

    Money difference() const { return abs(debit - credit); }
};

// `counts` filters single items before they are grouped, while `corrects` judges the finished
// group.
struct Corrections::Kind {
    QString rowText;
    QString report;
    std::function<bool(const Folyo&)> counts;
    std::function<bool(const Group&)> corrects;
};

// The date is capped at the last day of the business year: for 2025, opened on 10 February 2026,
// it becomes 31 December 2025.
Corrections::Corrections(Context& context)
    : exchange{false, setup(context, "ARFVE").text(), setup(context, "ARFNY").text()},
      rounding{false, setup(context, "KERVE").text(), setup(context, "KERNY").text()},
      bizkelt(std::min(context.today(), Date(context.year(), 12, 31))), m_context(context)
{}

bool Corrections::checkDate() const
{
    return bizkelt.year() == m_context.year()
           || m_context.refuse("A dátum " + m_context.cegevm + ". évi legyen!");
}

bool Corrections::run()
{
    if (!exchange.wanted && !rounding.wanted)
        return m_context.refuse("Jelölje ki, hogy mit korrigáljak!");
    // An invoice of 100 in currency booked at 40,000 and paid with 100 at 39,500 leaves 500 to
    // correct, whatever the size. Once that 500 is among the items as an X item, the sides agree
    // and the group drops out.
    const Kind exchangeDifferences{
        "Árfolyam különbözet", " árfolyamkülönbözet készült! ",
        // An earlier correction has no currency amount, but its forints count.
        [](const Folyo& item) { return !item.deviza_ert.isZero() || item.naplo.startsWith(u'X'); },
        [](const Group& group) {
            // Without the zero test, a group with no currency on either side would pass as
            // balanced.
            return !group.foreignDebit.isZero() && group.foreignDebit == group.foreignCredit;
        }};
    // The comparison is strict: with a tolerance of 5, a difference of 4 is closed and one of 5
    // stays.
    const Kind roundingDifferences{"Kerekítés ", " kerekítés készült! ",
                                   [](const Folyo& item) { return item.deviza_ert.isZero(); },
                                   [this](const Group& group) { return group.difference() < tolerance; }};
    // Each pass has its own transaction, so a refusal in the second leaves the first one's voucher
    // stored.
    return checkDate() && run(exchange, exchangeDifferences) && run(rounding, roundingDifferences);
}

bool Corrections::run(const Pass& pass, const Kind& kind)
{
    if (!pass.wanted)
        return true;
    // Both accounts are needed beforehand, because the direction of each group is not known until
    // `rowFor`.
    if (pass.lossAccount.isEmpty() || pass.gainAccount.isEmpty())
        return m_context.refuse("Számlaszámokat kérek");
    const std::vector<Row<Fejek>> heads = headsOf(m_fejek, "X");
    if (heads.empty())
        return m_context.refuse("Nincs ilyen naplófej:X");

    const std::vector<Group> groups = m_context.read([&] { return groupsOf(kind); });
    QString bbizszam;
    // With no groups the transaction is skipped, so no voucher number is used up and the message
    // reports 0.
    const bool stored = groups.empty() || m_context.transact([&](Change& change) {
        bbizszam = issueVoucherNumber(m_context, change, heads.front());
        for (const Group& group : groups) {
            Xtetel row = rowFor(group, pass);
            row.bbizszam = bbizszam;
            row.naplo = journalMark(*heads.front());
            row.szoveg = kind.rowText;
            change.add(m_xtetel, row);
        }
    });
    if (stored)
        m_context.messagebox2(rightAligned(QString::number(groups.size()), 3) + kind.report + bbizszam
                              + " Ellenőrzés után könyvelje le a vegyesnaplót!");
    return stored;
}

std::vector<Corrections::Group> Corrections::groupsOf(const Kind& kind) const
{
    std::map<std::array<Value, 3>, Group> all;
    for (const Row<Folyo>& item : m_folyo.rows())
        if (kind.counts(*item))
            all.try_emplace({item->fszsz, item->ceg, item->szlahiv},
                            Group{item->fszsz, item->ceg, item->szlahiv})
                .first->second.add(*item);

    std::vector<Group> groups;
    for (const auto& [key, group] : all)
        if (!group.invoiceJournal.isNull() && group.debit != group.credit && kind.corrects(group))
            groups.push_back(group);
    return groups;
}

// Puts the group's account on the side that is short. Debit 10,000 against credit 9,997 gives a
// row of 3 that debits the loss account and credits the group's account; the reverse case debits
// the group's account and credits the gain account. The number, journal mark and text are filled
// in by `run`.
Xtetel Corrections::rowFor(const Group& group, const Pass& pass) const
{
    // Less received from a customer, or more paid to a supplier, than the invoice says.
    const bool isLoss = group.debit > group.credit;
    Xtetel row{.bizkelt = bizkelt,
               .szsz = isLoss ? pass.lossAccount : group.fszsz,
               .tartozik = group.difference(),
               .eszsz = isLoss ? group.fszsz : pass.gainAccount,
               .kovetel = group.difference(),
               .szlahiv = group.szlahiv};
    (group.invoiceJournal == u'S' ? row.szallito : row.vevo) = group.ceg;
    return row;
}

} // namespace talvoro
