/*
 * Turns a chart's number into tab-separated text: the number picks a kind, the kind's invoices are
 * added into labelled sums, and the sums become lines. Journals, issued invoices and received
 * invoices are first brought into one row type, so the same labelling and adding serves them all.
 * Partner charts pass through a further step that swaps codes for names and keeps the ten largest.
 * A number outside the table takes another path, which stores balances of the result accounts in a
 * table and opens that instead.
 */
#include "closing/lists/rules/management_charts.h"

#include "ledger/rules/journals.h"
#include "partners/rules/partner_accounts.h"
#include "platform/value/text.h"
#include "rows/eredmeny_egyenleg.h"
#include "rows/iktat.h"
#include "rows/karton.h"
#include "rows/szamlak.h"

namespace talvoro {

namespace {

enum class Source { Journals, Issued, Received, SideBySide, Difference };
enum class Axis { Partner, Month, Age };

struct ChartKind {
    const char* kod;
    const char* heading;
    Source source;
    Axis axis;
    // The invoice member that the chart adds up; a kind that names none adds `brutto`.
    Money Szamlak::*amount = &Szamlak::brutto;
};

constexpr ChartKind chartKinds[] = {
    {"001", "Vevők\tForgalom", Source::Journals, Axis::Partner},
    {"002", "Vevők\tHátralék", Source::Issued, Axis::Partner, &Szamlak::hatralek},
    {"003", "Szállító\tForgalom", Source::Received, Axis::Partner},
    {"004", "Szállító\tHátralék", Source::Received, Axis::Partner, &Szamlak::hatralek},
    {"005", "Hónap\tForgalom", Source::Issued, Axis::Month},
    {"006", "Hónap\tForgalom", Source::Received, Axis::Month},
    {"007", "Hónap\tVevő\tSzállító", Source::SideBySide, Axis::Month},
    {"008", "Hónap\tEredmény", Source::Difference, Axis::Month},
    {"009", "Napok\tHátralék", Source::Issued, Axis::Age, &Szamlak::hatralek},
    {"010", "Napok\tTartozásaink", Source::Received, Axis::Age, &Szamlak::hatralek},
};

// One point of a chart. `brutto2` is filled when received invoices are set against issued ones and
// stays zero otherwise.
struct Figure {
    QString label;
    Money brutto;
    Money brutto2;
};

/// Every source in the shape of an issued invoice.
std::vector<Szamlak> invoicesOf(Context& context, Source source)
{
    std::vector<Szamlak> invoices;
    if (source == Source::Journals) {
        // The tax is taken off here. fizhat and hatralek stay blank, so this source can serve
        // neither the age axis nor a chart of hatralek.
        for (const Row<Fejek>& head : headsOf(nuse<Fejek>(context), "V"))
            for (const Row<PartnerRow>& row : openJournal<PartnerRow>(context, *head).rows())
                invoices.push_back(
                    {.vkod = row->vevo, .tkelt = row->bizkelt, .brutto = row->osszeg - row->afa});
    } else if (source == Source::Received) {
        // The values go in by position and must follow the order of Szamlak's members. The
        // supplier's code lands in vkod, where labelOf looks for it.
        for (const Row<Iktat>& row : nuse<Iktat>(context).rows())
            invoices.push_back({row->szkod, row->tkelt, row->fizhat, row->brutto, row->hatralek});
    } else {
        invoices = nuse<Szamlak>(context).rows().values();
        std::erase_if(invoices, [](const Szamlak& invoice) { return invoice.stornojel == u"S"; });
    }
    return invoices;
}

/// Empty for an invoice that the chart leaves out.
QString labelOf(const Szamlak& invoice, Axis axis, Date today)
{
    if (axis == Axis::Partner)
        return invoice.vkod;
    if (axis == Axis::Month)
        return "'" + invoice.tkelt.text().left(7);
    // Counts the days past fizhat: 95 gives "> 90", 30 gives ">  0", and 0 or less leaves the
    // invoice out. The blanks pad the labels so that they sort by age as text.
    const int days = today - invoice.fizhat;
    return days > 180 ? ">180" : days > 90 ? "> 90" : days > 30 ? "> 30" : days > 0 ? ">  0" : "";
}

std::vector<Figure> figuresOf(Context& context, const ChartKind& kind, Date tol, Date ig)
{
    // Keyed by label, so the figures come out in label order, and a label met in one series alone
    // has zero in the other.
    std::map<QString, Figure> sums;
    const auto add = [&](Source source, Money Figure::*series) {
        // The period is tested on tkelt for the age axis too, while the age itself runs to today
        // and not to `ig`.
        for (const Szamlak& invoice : invoicesOf(context, source))
            if (const QString label = labelOf(invoice, kind.axis, context.today());
                !label.isEmpty() && invoice.tkelt.isBetween(tol, ig))
                sums[label].*series += invoice.*kind.amount;
    };
    add(kind.source, &Figure::brutto);
    // For these two kinds the first pass has read the issued invoices, because invoicesOf treats
    // every source but Journals and Received that way.
    if (kind.source == Source::SideBySide || kind.source == Source::Difference)
        add(Source::Received, &Figure::brutto2);
    std::vector<Figure> figures;
    for (const auto& [label, sum] : sums)
        figures.push_back(
            {label, kind.source == Source::Difference ? sum.brutto - sum.brutto2 : sum.brutto, sum.brutto2});
    return figures;
}

std::vector<Figure> tenLargestPartners(Context& context, const std::vector<Figure>& byCode, bool suppliers)
{
    const Table master = PartnerAccounts{context}.partners(suppliers ? Suppliers : Customers);
    std::vector<Figure> named;
    // A code without a master record is dropped before the ranking, so it takes up none of the ten
    // places.
    for (const Figure& figure : byCode)
        if (const auto partner = master.recordAt(master.locate(Order::numbered(1), figure.label)))
            named.push_back({(*partner)[suppliers ? "rszneve" : "rneve"].text(), figure.brutto});
    std::ranges::stable_sort(named, std::greater(), &Figure::brutto);
    named.resize(std::min<std::size_t>(named.size(), 10));
    return named;
}

/// The balances of the result accounts by period and by the account's first two digits, stored in the
/// workstation's folder for the user to browse.
void showResultAccounts(Context& context)
{
    // Period comes first in the key, so the stored rows run period by period. An account 911 with
    // 700 in tartozik and 900 in kovetel adds -200 under "91".
    std::map<std::pair<int, QString>, Money> balances;
    for (const Karton& card : nuse<Karton>(context).rows().values())
        if (QStringList{"5", "8", "9"}.contains(card.szszam.left(1)))
            balances[{card.idoszak, card.szszam.left(2)}] += card.tartozik - card.kovetel;
    Scratch<EredmenyEgyenleg> rows;
    for (const auto& [key, balance] : balances)
        rows.append({.szszam = key.second, .idoszak = key.first, .egyenleg = balance});
    if (context.transact([&](Change& change) { change.copy(rows, tablePath<EredmenyEgyenleg>(context)); }))
        context.showTable(nuse<EredmenyEgyenleg>(context));
}

} // namespace

std::optional<QString> chartData(Context& context, const Grafikon& chart, Date tol, Date ig)
{
    const auto kind =
        std::ranges::find_if(chartKinds, [&](const ChartKind& known) { return chart.kod == known.kod; });
    if (kind == std::end(chartKinds)) {
        showResultAccounts(context);
        // An empty string, unlike nullopt, means that the request was served although there is
        // nothing to plot. The dates play no part on this path.
        return QString();
    }
    std::vector<Figure> figures = figuresOf(context, *kind, tol, ig);
    if (kind->axis == Axis::Partner)
        figures = tenLargestPartners(context, figures, kind->source == Source::Received);
    if (figures.empty()) {
        context.messagebox2("Nem találtam rekordot.");
        return std::nullopt;
    }
    // Rounds the finished sum, not its parts: 1,234,600 becomes 1235.
    const auto cell = [](Money amount) { return "\t" + roundToWhole(Fraction(amount) / 1000).text(); };
    QString data = QString(kind->heading) + "\r\n";
    if (chart.oszlop == 2 || chart.oszlop == 3)
        for (const Figure& figure : figures)
            data += figure.label + cell(figure.brutto) + (chart.oszlop == 3 ? cell(figure.brutto2) : QString())
                    + "\r\n";
    return data;
}

} // namespace talvoro
