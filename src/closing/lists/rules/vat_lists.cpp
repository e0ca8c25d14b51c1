/*
 * Gathers the period's items that carry VAT and prints them by code, by return line, by VAT
 * account or by partner over a threshold. vatItems feeds both the list by code and afa_t, which
 * places the items under return lines. lineTotals then folds such rows into rounded totals, from
 * which printWithTotals works out the sums beside the list. The lists by account and by partner
 * read the items directly and do without these steps.
 */
#include "closing/lists/rules/vat_lists.h"

#include "closing/lists/rules/ledger_lists.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "ledger/rules/books.h"
#include "ledger/rules/vat_codes.h"
#include "partners/rules/partner_accounts.h"
#include "platform/desktop/path.h"
#include "rows/afa65.h"
#include "rows/afa_ho.h"
#include "rows/afak.h"
#include "rows/threshold_item.h"
#include "rows/trial_line.h"

namespace talvoro {

namespace {

std::vector<Tetel> itemsBetween(Context& context, Date tol, Date ig,
                                const std::function<bool(const Tetel&)>& wanted)
{
    std::vector<Tetel> items;
    forSelectedItems(context, {.napi = true, .tol = tol, .ig = ig}, [&](const Tetel& item) {
        if (wanted(item))
            items.push_back(item);
    });
    return items;
}

std::vector<VatItem> vatItems(Context& context, VatPeriod period, bool onlyWithVat)
{
    const auto afak = nuse<Afak>(context);
    // Code N is left out whatever its amount. An item with no VAT amount stays only if it has a
    // code and onlyWithVat is off; one with an amount but no code stays either way.
    const auto wanted = [&](const Tetel& item) {
        return item.afajel != u"N" && (item.afa != 0 || (!onlyWithVat && !item.afajel.isEmpty()));
    };
    std::vector<VatItem> rows;
    for (const Tetel& item : itemsBetween(context, period.first(), period.last(), wanted)) {
        VatItem& row = rows.emplace_back(withFieldsOf<VatItem>(item));
        // An unknown code yields a blank name and direction, but the row is kept; printByCode
        // drops such rows later.
        const Afak code = afak.findOrBlank(item.afajel);
        row.alap = item.afa_tvk == u"T" ? item.tartozik : item.kovetel;
        row.afanev = code.afanev;
        row.irany = code.irany;
        row.sor = item.afa_sor;
    }
    return rows;
}

void printWithTotals(Context& context, const QString& layout, VatPeriod period,
                     const std::vector<VatItem>& rows, const std::vector<VatItem>& totals)
{
    const auto sum = [&](const char* direction, Money VatItem::*amount) {
        Money result;
        // A row flagged in kiem is skipped because afa_t has put the same item under its code's
        // line as well, and counting both would double it.
        for (const VatItem& total : totals)
            if (total.irany == direction && total.kiem.isEmpty())
                result += total.*amount;
        return result;
    };
    output(context, layout,
           {Scratch<VatItem>(rows),
            {{"cim", period.first().text() + " – " + period.last().text()},
             {"alapf", sum("F", &VatItem::alapx)},
             {"afaf", sum("F", &VatItem::afax)},
             {"alapl", sum("L", &VatItem::alapx)},
             {"afal", sum("L", &VatItem::afax)}}});
}

void printByCode(Context& context, VatPeriod period, bool onlyWithVat)
{
    const auto afak = nuse<Afak>(context);
    std::vector<VatItem> rows = vatItems(context, period, onlyWithVat);
    std::erase_if(rows, [&](const VatItem& row) { return !afak.contains(row.afajel); });
    std::ranges::stable_sort(
        rows, {}, [](const VatItem& row) { return std::tie(row.irany, row.afajel, row.sor, row.bizkelt); });
    if (rows.empty())
        context.messagebox2("Nincs találat!");
    // With the line cleared, a code's items are rounded together even when they stand under
    // several lines: 1,400 and 1,400 make 2,800 and give 3, where two lines would give 1 + 1 = 2.
    std::vector<VatItem> byCodeAlone = rows;
    for (VatItem& row : byCodeAlone)
        row.sor.clear();
    printWithTotals(context, "afa_tet", period, rows, lineTotals(byCodeAlone));
}

void printVatAccounts(Context& context, VatPeriod period)
{
    // Filled beforehand with the accounts marked F or L, so the lookups below also serve as the
    // test for a VAT account.
    std::map<QString, TrialLine> accounts;
    for (const Sztukor& account : nuse<Sztukor>(context).rows().values())
        if (account.afairany == u"F" || account.afairany == u"L")
            accounts[account.szszam] = {account.szszam, account.neve};
    forSelectedItems(context, {.napi = true, .tol = period.first(), .ig = period.last()},
                     [&](const Tetel& item) {
                         // The two sides are tested apart, so an item between two VAT accounts
                         // counts for both.
                         if (accounts.contains(item.szsz))
                             accounts[item.szsz].tartozik += item.tartozik;
                         if (accounts.contains(item.eszsz))
                             accounts[item.eszsz].kovetel += item.kovetel;
                     });
    Scratch<TrialLine> rows;
    for (const auto& [account, line] : accounts)
        if (line.tartozik != 0 || line.kovetel != 0)
            rows.append(line);
    output(context, "afa_szsz1", {rows, {{"cim", period.first().text() + " – " + period.last().text()}}});
}

} // namespace

VatPeriod VatPeriod::due(Context& context)
{
    // The month is today's but the year below is the business year, so an earlier year's books
    // give a period in that earlier year.
    const auto row =
        nuse<AfaHo>(context, joinPath(constansFolder(context), "afa_ho")).at(context.today().month());
    // A month without a row gives a blank record, whose months come out as 0; exists() then
    // answers false.
    const AfaHo months = row ? **row : AfaHo();
    const QString frequency = setup(context, "AFABE").text();
    if (frequency.startsWith(u'N'))
        return {context.year(), months.ho21.toInt(), months.ho22.toInt()};
    if (frequency.startsWith(u'É'))
        return {context.year(), months.ho31.toInt(), months.ho32.toInt()};
    return {context.year(), months.ho11.toInt(), months.ho12.toInt()};
}

std::vector<VatItem> afa_t(Context& context, VatPeriod period, bool onlyWithVat)
{
    const auto afak = nuse<Afak>(context);
    const auto afa65 = nuse<Afa65>(context, vatReturnTable(context));
    // The codes carry two line numbers. `sor` holds when the AFAEV setting equals the business
    // year, `sor_1` in any other case.
    const auto lineOfCode = u_setup(context, "AFAEV").number() == context.year() ? &Afak::sor : &Afak::sor_1;
    std::vector<VatItem> rows;
    for (VatItem& row : vatItems(context, period, onlyWithVat)) {
        const QString codeLine = afak.findOrBlank(row.afajel).*lineOfCode;
        // An item's own line takes precedence over its code's line, and then the line's direction
        // replaces the code's as well.
        if (row.sor.isEmpty()) {
            row.sor = codeLine;
        } else {
            const Afa65 line = afa65.findOrBlank(row.sor);
            row.irany = line.irany;
            if (line.summos == u"K") {
                // The copy must be made before the flag is set, so that only the original carries
                // it. An item on highlighted line A whose code belongs to line B gives an
                // unflagged row under B, with A in sor2, and a row flagged K under A.
                VatItem& copy = rows.emplace_back(row);
                copy.sor2 = std::exchange(copy.sor, codeLine);
                row.kiem = "K";
            }
        }
        rows.push_back(row);
    }
    // Names are looked up after the copies exist, since a copy stands under a different line from
    // its original.
    for (VatItem& row : rows)
        row.nev = afa65.findOrBlank(row.sor).nev;
    std::ranges::stable_sort(rows, {},
                             [](const VatItem& row) { return std::tie(row.sor, row.afajel, row.bizkelt); });
    if (rows.empty())
        context.messagebox2("Semmit se találtam!");
    return rows;
}

std::vector<VatItem> lineTotals(const std::vector<VatItem>& items)
{
    // The outer key makes the output row; the inner one keeps the VAT codes apart until each has
    // been rounded.
    std::map<std::tuple<QString, QString, QString>, std::map<QString, VatItem>> lines;
    for (const VatItem& item : items) {
        VatItem& group = lines[{item.irany, item.sor, item.kiem}][item.afajel];
        group.nev = item.nev;
        group.alap += item.alap;
        group.afa += item.afa;
    }
    std::vector<VatItem> totals;
    for (const auto& [key, groups] : lines) {
        VatItem& total = totals.emplace_back();
        std::tie(total.irany, total.sor, total.kiem) = key;
        for (const auto& [code, group] : groups) {
            total.nev = group.nev;
            // Two codes with 1,400 each add 1 + 1 = 2, not the 3 that their joint 2,800 would
            // give. The unrounded `alap` and `afa` of the total are left unset.
            total.alapx += roundToWhole(Fraction(group.alap) / 1000);
            total.afax += roundToWhole(Fraction(group.afa) / 1000);
        }
    }
    return totals;
}

bool printVatList(Context& context, const QString& list, VatPeriod period, bool onlyWithVat)
{
    if (list == u"afa_tet") {
        printByCode(context, period, onlyWithVat);
    } else if (list == u"afa_tszsz") {
        printVatAccounts(context, period);
    } else {
        const bool totalsOnly = list == u"afa_t1";
        // The totals-only list takes in items without VAT even when onlyWithVat is set. Any name
        // not matched above prints the itemised list.
        const auto items = afa_t(context, period, onlyWithVat && !totalsOnly);
        if (items.empty())
            return false;
        const auto totals = lineTotals(items);
        printWithTotals(context, totalsOnly ? "afa_65_1" : "afa_65", period, totalsOnly ? totals : items,
                        totals);
    }
    return true;
}

void listPartnersOverThreshold(Context& context, bool customers, const QString& list, Date tol, Date ig)
{
    // Any other list name falls back to the lowest threshold.
    const Money threshold = list == u"2MFt" ? 2'000'000 : list == u"1MFt" ? 1'000'000 : 100'000;
    const auto code = customers ? &Tetel::vevo : &Tetel::szallito;
    std::vector<Tetel> items = itemsBetween(
        context, tol, ig, [&](const Tetel& item) { return item.afa != 0 && !(item.*code).isEmpty(); });
    std::ranges::stable_sort(items, {}, [&](const Tetel& item) { return std::tie(item.*code, item.bizkelt); });
    std::map<QString, Money> totals;
    for (const Tetel& item : items)
        totals[item.*code] += item.afa;

    const Table master = PartnerAccounts{context}.partners(customers ? Customers : Suppliers);
    Scratch<ThresholdItem> rows;
    for (const Tetel& item : items) {
        const auto partner = master.recordAt(master.locate(Order::numbered(1), item.*code));
        // An item that reaches the threshold alone still counts towards the total but is not
        // listed. At 100,000, amounts of 40,000 and 150,000 list just the first; 60,000 and 30,000
        // list nothing.
        if (!partner || totals[item.*code] < threshold || item.afa >= threshold)
            continue;
        auto row = fromRecord<ThresholdItem>(*partner);
        copyFields(item, row);
        rows.append(row);
    }
    // The name drops the list's last letter and adds an o: "2MFt" for customers becomes "v_2mfo",
    // "100eFt" for suppliers "sz_100efo".
    context.run("leker", {"tetel", rows, (customers ? "v_" : "sz_") + list.toLower().chopped(1) + "o"});
}

} // namespace talvoro
