/*
 * Nets current-account items per partner and invoice reference, and spreads what remains over age
 * buckets counted back from a reference date. A pass reads a table in partner order, gathers
 * neighbouring items into a group, and books the group into the partner's line as soon as another
 * one begins. Grouping compares neighbours only, so it depends on that order. The collected lines
 * are then turned into report data, either by partner or as one total with a chart.
 */
#include "partners/rules/ageing.h"

#include "ledger/rules/current_account.h"
#include "rows/gyujtov.h"

#include <numeric>

namespace talvoro {

namespace {

/// The items of one partner and invoice reference that count at the reference date.
struct InvoiceGroup {
    std::vector<OverpaidItem> items;
    Money owed; ///< the invoice side less the payment side
    Date dueDate;
    Date paymentDate;

    void add(const Row<Folyo>& row)
    {
        items.push_back({*row, row.number()});
        // A 'T' item on account 311 and a 'K' item on account 454 are both on the invoice side and
        // add to the debt; a 'K' item on 311 is a payment and reduces it.
        const bool isInvoiceSide = (row->tjel == u"T") == row->fszsz.startsWith(u'3');
        owed += isInvoiceSide ? ownAmount(*row) : -ownAmount(*row);
        // A payment without fizhat is dated by kelt, but an invoice without it sets no due date.
        // If a group has several dates of one sort, the last one read wins.
        if (!isInvoiceSide)
            paymentDate = row->fizhat.isEmpty() ? row->kelt : row->fizhat;
        else if (!row->fizhat.isEmpty())
            dueDate = row->fizhat;
    }
};

class AgeingPass {
public:
    AgeingPass(const PartnerAccounts& accounts, Ageing& ageing)
        : m_accounts(accounts), m_ageing(ageing), m_request(ageing.request)
    {}

    void run(TableOf<Folyo> items)
    {
        Progress progress(m_accounts.context, "Partnerkód:");
        items.setOrder(Folyo::by::cég);
        for (items.seek(m_request.firstPartner, Match::Nearest); !items.atEnd(); items.next()) {
            const Row<Folyo> row = *items.current();
            // The comparison has to follow the order of the index, or the loop could stop before
            // the last partner is reached.
            if (compareInTagOrder(row->ceg, m_request.lastPartner) > 0)
                break;
            if (!continuesGroup(*row)) {
                closeGroup();
                progress.setText("Partnerkód:" + row->ceg);
            }
            if (counts(*row))
                m_group.add(row);
        }
        // No further item follows to close the last group.
        closeGroup();
    }

private:
    bool continuesGroup(const Folyo& item) const
    {
        return !m_group.items.empty() && m_group.items.front().item.ceg == item.ceg
               && m_group.items.front().item.szlahiv == item.szlahiv;
    }

    bool counts(const Folyo& item) const
    {
        // run() closes a finished group before it asks here, so a group that is not empty belongs
        // to this item's invoice. With the cut on the debit side a later 'K' item may still join
        // it, with the cut on the other side a later 'T' item.
        if (!item.fszsz.startsWith(m_request.accountPrefix.trimmed()))
            return false;
        if (item.kelt <= m_request.referenceDate)
            return true;
        // A later item never opens a group, but on the side that is not cut it may join one.
        return !m_group.items.empty() && m_request.cut != AgeingRequest::BothSides
               && (item.tjel == u"K") == (m_request.cut == AgeingRequest::DebitSide);
    }

    void closeGroup()
    {
        // Empties the member at once, so that each way out of this method leaves it ready for the
        // next group.
        InvoiceGroup group = std::exchange(m_group, {});
        // Drops settled invoices, such as 1,000 owed and 1,000 paid. An empty group also ends
        // here, before front() would need an item.
        if (group.owed.isZero())
            return;
        AgedBalance& line = lineOf(group.items.front().item.ceg);
        if (group.owed > 0) {
            line.tart += group.owed;
            // A debt that is not yet due counts in tart but in no bucket.
            if (group.dueDate <= m_request.referenceDate)
                line.overdue[bucketOf(group.dueDate)] += group.owed;
            return;
        }
        // The amount is negative here and keeps its sign in kov, in the bucket and in kulonb.
        line.kov += group.owed;
        if (!m_request.bucketsOverpayments || group.paymentDate > m_request.referenceDate)
            return;
        const int bucket = bucketOf(group.paymentDate);
        line.overpaid[bucket] += group.owed;
        if (!m_request.recordsOverpayments)
            return;
        // Only the last item carries the difference, so that it is entered once for the whole
        // group.
        group.items.back().kulonb = group.owed;
        for (OverpaidItem& item : group.items) {
            item.bucket = bucket;
            m_ageing.kovresz.push_back(std::move(item));
        }
    }

    /// Without a date a debt counts as the oldest.
    int bucketOf(Date since) const
    {
        const int days = m_request.referenceDate - since;
        // With limits of 30, 60 and 90, an age of 30 days gives bucket 0, 45 gives 1 and 91 gives
        // 3, one past the last limit. The limits have to ascend, and there may be at most five, as
        // the lines have six buckets.
        const auto limit =
            std::ranges::find_if(m_request.limits, [&](int last) { return !since.isEmpty() && days <= last; });
        return static_cast<int>(limit - m_request.limits.begin());
    }

    AgedBalance& lineOf(const QString& partner)
    {
        std::vector<AgedBalance>& lines = m_ageing.gyujtov;
        // Within a pass the items come in partner order, so comparing with the last line is
        // enough.
        if (lines.empty() || lines.back().ceg != partner)
            lines.push_back({partner, m_accounts.nameOf(m_request.master, partner)});
        return lines.back();
    }

    const PartnerAccounts& m_accounts;
    Ageing& m_ageing;
    const AgeingRequest& m_request;
    InvoiceGroup m_group;
};

ReportData reportOf(const Ageing& ageing, const std::vector<AgedBalance>& lines)
{
    Scratch<Gyujtov> rows;
    for (const AgedBalance& line : lines) {
        // Unpacking compiles only with exactly six buckets; another one would need its own columns
        // in the report rows too.
        const auto& [t1, t2, t3, t4, t5, t6] = line.overdue;
        const auto& [k1, k2, k3, k4, k5, k6] = line.overpaid;
        rows.append({line.ceg, line.name, line.tart, line.kov, line.egyenl(), t1, t2, t3, t4, t5, t6, k1, k2,
                     k3, k4, k5, k6});
    }
    const AgeingRequest& request = ageing.request;
    ReportData data{rows,
                    {{"szszamm", request.accountPrefix},
                     {"vdat", request.referenceDate},
                     {"p1", request.firstPartner},
                     {"p2", request.lastPartner},
                     {"cegtip", ageing.cegtip()}}};
    // Numbered from one: the first limit becomes "knap1".
    for (int bucket = 0; const int limit : request.limits)
        data.values["knap" + QString::number(++bucket)] = limit;
    return data;
}

} // namespace

Money AgedBalance::overdueTotal() const
{
    return std::accumulate(overdue.begin(), overdue.end(), Money());
}

AgedBalance Ageing::total() const
{
    AgedBalance sum;
    for (const AgedBalance& line : gyujtov) {
        sum.tart += line.tart;
        sum.kov += line.kov;
        std::ranges::transform(sum.overdue, line.overdue, sum.overdue.begin(), std::plus());
        std::ranges::transform(sum.overpaid, line.overpaid, sum.overpaid.begin(), std::plus());
    }
    return sum;
}

QString Ageing::cegtip() const
{
    return request.master == Customers ? "Vevők             :" : "Szállítók         :";
}

Ageing collectAgeing(const PartnerAccounts& accounts, const AgeingRequest& request)
{
    return accounts.context.read([&] {
        Ageing ageing{request};
        // Each pass has its own group, so items from the two tables are not netted against each
        // other.
        AgeingPass(accounts, ageing).run(accounts.folyo);
        if (request.withSettled)
            AgeingPass(accounts, ageing).run(accounts.folyo_z);
        return ageing;
    });
}

OutputRequest ageingByPartner(const Ageing& ageing)
{
    return {ageing.request.master == Customers ? "lejart_v" : "lejart_s", reportOf(ageing, ageing.gyujtov)};
}

OutputRequest ageingTotals(const Ageing& ageing)
{
    const AgedBalance total = ageing.total();
    Chart chart{.series = {{"Lejárt tartozások"}}};
    for (const int limit : ageing.request.limits)
        chart.labels << QString::number(limit);
    // Names the bucket beyond the last limit, so five limits give the six labels that the six
    // amounts need.
    chart.labels << "Felett";
    for (const Money amount : total.overdue)
        chart.series.front().values.push_back(roundToWhole(amount));

    OutputRequest request{"lejart_o", reportOf(ageing, {total})};
    request.data.chart = std::move(chart);
    return request;
}

} // namespace talvoro
