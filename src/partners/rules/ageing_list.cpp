/*
 * Prints a collected ageing as a text list: one line for each partner or a page of totals, then
 * the overpaid items with subtotals. writeAgeingList picks the sections, and an AgeingList writes
 * them into one TextList and saves it. The sections share that list's counter pr_sor, which
 * decides when a new head is due; the column heads, the detail head and the overpayment section
 * set it by hand.
 */
#include "partners/rules/ageing.h"

#include "framework/company.h"
#include "framework/text_list.h"
#include "ledger/rules/current_account.h"

namespace talvoro {

namespace {

// Compared with pr_sor before a row is written: at 66 the row still goes on the page, at 67 a new
// head comes first.
constexpr int pageLength = 66;
constexpr int totalsWidth = 70;
constexpr int partnersWidth = 182;
constexpr int detailWidth = 78;

QString days(int limit)
{
    return rightAligned(QString::number(limit), 4);
}

class AgeingList {
public:
    // Keeps references to the context, the ageing and the limits inside its request, so all of
    // them must outlive the list.
    AgeingList(Context& context, const Ageing& ageing, const QString& file)
        : m_context(context), m_ageing(ageing), m_limits(ageing.request.limits),
          m_list(context, file, {.noFile = {"File megnyitási hiba"}})
    {}

    void writePartners()
    {
        for (const AgedBalance& line : m_ageing.gyujtov) {
            if (m_list.pr_sor > pageLength) {
                writePageHead();
                writeColumnHeads();
            }
            m_list.line(padded(line.ceg, 7), " ", padded(line.name, 39), " ", amountsOf(line));
        }
        // Heads are written inside the loop, so without partners there is no page to close and no
        // sum to print.
        if (m_ageing.gyujtov.empty())
            return;
        m_list.rule(partnersWidth);
        // Blanks and label take 48 characters, as do code, name and separators above (7 + 1 + 39 +
        // 1), which keeps the sums under their columns.
        m_list.line(blanks(38), " Összesen:", amountsOf(m_ageing.total()));
        m_list.endPage();
    }

    void writeTotals()
    {
        if (!m_ageing.gyujtov.empty()) {
            writePageHead();
            m_list.rule(totalsWidth);
        }
        const AgedBalance total = m_ageing.total();
        const auto forints = [](Money amount) { return pus(amount, 12) + " Ft"; };
        m_list.line("  Összes tartozás     :", forints(total.tart));
        m_list.line("  Összes követelés    :", forints(total.kov));
        m_list.rule(totalsWidth);
        m_list.line("  Egyenlege           :", forints(total.egyenl()));
        m_list.line("");
        m_list.line("  Le nem járt tartozás:", forints(total.notYetDue()));
        m_list.line("  Lejárt tartozás     :", forints(total.overdueTotal()));
        m_list.line("");
        // Five limits part six buckets, so a bucket starts at the limit before it and the last is
        // open. With the default limits bucket 2 runs from 60 to 90 and bucket 5 from 360 up; the
        // size test keeps m_limits from being read past its end.
        for (std::size_t bucket = 0; bucket < total.overdue.size(); ++bucket) {
            const QString from = days(bucket == 0 ? 0 : m_limits[bucket - 1]);
            m_list.line(blanks(9), from,
                        bucket < m_limits.size() ? "-" + days(m_limits[bucket]) + " nap:" : " felett  :",
                        forints(total.overdue[bucket]), "  ", forints(total.overpaid[bucket]),
                        bucket == 0 ? "" : "  ");
        }
        m_list.rule(totalsWidth);
        m_list.endPage();
    }

    void writeOverpayments()
    {
        std::vector<OverpaidItem> rows = m_ageing.kovresz;
        if (rows.empty())
            return;
        // The subtotals below need the rows grouped by bucket. Rows equal in bucket, partner and
        // reference keep their collected order.
        std::ranges::stable_sort(rows, {}, [](const OverpaidItem& row) {
            return std::tuple(row.bucket, Value(row.item.ceg), Value(row.item.szlahiv));
        });

        // A value above pageLength makes the first row start a new page with the detail head.
        m_list.pr_sor = 100;
        int bucket = rows.front().bucket;
        Money ofBucket;
        Money total;
        for (const OverpaidItem& row : rows) {
            if (m_list.pr_sor > pageLength)
                writeDetailHead();
            // A change of bucket closes the one before; std::exchange hands over its number and
            // sum while setting both for the new one. Differences of 0 and -150 in bucket 0, then
            // -30 in bucket 2, print -150 here, -30 after the loop and -180 as the total.
            if (row.bucket != bucket)
                writeBucketTotal(std::exchange(bucket, row.bucket), std::exchange(ofBucket, {}));
            writeDetail(row);
            ofBucket += row.kulonb;
            total += row.kulonb;
        }
        writeBucketTotal(bucket, ofBucket);
        m_list.rule(detailWidth);
        m_list.line("Összesen:", pus(total, 10));
        m_list.endPage();
    }

    QString save() const { return m_list.save(); }

private:
    void writePageHead()
    {
        const AgeingRequest& request = m_ageing.request;
        m_list.startPage();
        m_list.line(padded(company(m_context).cégnév, 68), m_context.today().text());
        m_list.line(m_list.pr_dupbe, " Lejárt tartozások időszaki bontásban", m_list.pr_dupki);
        m_list.line("  Viszonyítási dátum:", request.referenceDate.text());
        m_list.line("  Főkönyvi szám     :", request.accountPrefix);
        m_list.line("  ", m_ageing.cegtip(), request.firstPartner, " - ", request.lastPartner);
        m_list.line("");
    }

    void writeColumnHeads()
    {
        m_list.write(m_list.pr_kesk);
        m_list.rule(partnersWidth);
        m_list.line(
            "Cég    megnevezés                                  Tartozik     Követel    Egyenleg Le nem járt    "
            "Lejárt       Számlatartozás  időszakokra bontva a viszonyítási dátumhoz képest");
        m_list.write(blanks(87), "tartozás    tartozás      0-", days(m_limits.front()));
        for (std::size_t bucket = 1; bucket < m_limits.size(); ++bucket)
            m_list.write("   ", days(m_limits[bucket - 1]), "-", days(m_limits[bucket]));
        m_list.line("  ", days(m_limits.back()), " felett");
        m_list.rule(partnersWidth);
        // Counts the heads as ten rows, so partner lines follow until the counter passes
        // pageLength.
        m_list.pr_sor = 10;
    }

    static QString amountsOf(const AgedBalance& line)
    {
        QStringList amounts{pus(line.tart), pus(line.kov), pus(line.egyenl()), pus(line.notYetDue()),
                            pus(line.overdueTotal())};
        for (const Money amount : line.overdue)
            amounts << pus(amount);
        return amounts.join(u' ');
    }

    void writeDetailHead()
    {
        m_list.startPage();
        m_list.line("Cég    Kelt       Bizonylat  Számla hiv.Tjel  összeg RGZ file   pozíció");
        m_list.rule(detailWidth);
        m_list.pr_sor = 4;
    }

    void writeDetail(const OverpaidItem& row)
    {
        const Folyo& item = row.item;
        m_list.line(padded(item.ceg, 7), " ", padded(item.kelt.text(), 10), " ", padded(item.bizszam, 25), " ",
                    padded(item.szlahiv, 25), " ", padded(item.tjel, 1), " ", pus(ownAmount(item), 10), " ",
                    padded(item.naplo, 8), rightAligned(QString::number(row.rec), 8), pus(row.kulonb, 9));
    }

    // Names a bucket by its upper limit, by default 60 for bucket 1. The last bucket has none, and
    // 9999 is printed instead.
    void writeBucketTotal(std::size_t bucket, Money sum)
    {
        m_list.rule(detailWidth);
        m_list.line(blanks(50), "Összesen:", days(bucket < m_limits.size() ? m_limits[bucket] : 9999), "-ig  ",
                    pus(sum, 10));
        m_list.line("");
    }

    Context& m_context;
    const Ageing& m_ageing;
    const std::array<int, 5>& m_limits;
    TextList m_list;
};

} // namespace

QString writeAgeingList(Context& context, const Ageing& ageing, const AgeingListOptions& options)
{
    AgeingList list(context, ageing, options.totalsOnly ? "lejart_o.lst" : "lejart_t.lst");
    if (options.withPartners)
        options.totalsOnly ? list.writeTotals() : list.writePartners();
    // Goes into the same file, behind the partner section if there is one.
    if (options.withOverpayments)
        list.writeOverpayments();
    return list.save();
}

} // namespace talvoro
