/*
 * Builds the lists drawn from the cash journal: vouchers with their two sides, totals by movement
 * code, the VAT list and the VAT return. The dispatcher at the end picks one by its number and
 * turns the requested dates into whole months for the two VAT outputs. Each list reads the journal
 * rows of its period, looks up codes and columns, sums in full amounts and rounds to thousands
 * where its output needs it. The VAT items are collected once per request and then grouped either
 * by code or by return line.
 */
#include "cashbook/rules/cash_lists.h"

#include "cashbook/rules/movement_codes.h"
#include "closing/lists/rules/vat_return.h"
#include "framework/output.h"
#include "rows/afak.h"
#include "rows/naplo.h"
#include "rows/oszlop.h"
#include "rows/szallito.h"

namespace talvoro {

namespace {

// The szorzo of a column that holds payments. Other values from 0 up count as receipts, and a
// negative one belongs to neither side.
constexpr int paymentColumn = 2;

// The context stands first because the tables are opened from it in the order of declaration. Only
// a reference is kept, so the context must outlive this object.
struct CashTables {
    Context& context;
    TableOf<Naplo> naplo = nuse<Naplo>(context);
    TableOf<Oszlop> oszlop = nuse<Oszlop>(context);
    TableOf<Kkod> kkod = openMovementCodes(context);

    // Returns copies, so a caller can keep the lines without holding on to the table's rows.
    std::vector<Naplo> linesBetween(Date kelt1, Date kelt2) const
    {
        std::vector<Naplo> lines;
        for (const Row<Naplo>& line : naplo.rows())
            if (line->kelt.isBetween(kelt1, kelt2))
                lines.push_back(*line);
        return lines;
    }
};

Money grossOf(const Naplo& line)
{
    return line.alap + line.afa;
}

// 1,234,567 becomes 1,235. The division is done as a fraction, so rounding takes place once, at
// the end.
Money inThousands(Money amount)
{
    return roundToWhole(Fraction(amount) / 1000);
}

std::map<QString, Value> period(const CashListRequest& request, Context& context)
{
    // The print date stays an empty date unless the request asks for it, so the key is present in
    // both cases.
    std::map<QString, Value> values{{"kelt1", request.kelt1},
                                    {"kelt2", request.kelt2},
                                    {"szures", request.filter},
                                    {"nyomtatva", Date()},
                                    {"cim", request.kelt1.text() + " – " + request.kelt2.text()}};
    if (request.withDate)
        values["nyomtatva"] = context.today();
    return values;
}

/// Groups of the same direction and VAT code, each rounded to thousands on its own.
std::map<std::pair<QString, QString>, VatItem> codeGroups(const std::vector<VatItem>& items)
{
    // Amounts are added up in full and rounded afterwards. Two items of 400 give 800 and so 1
    // thousand, whereas rounding them one by one would give 0.
    std::map<std::pair<QString, QString>, VatItem> groups;
    for (const VatItem& item : items) {
        VatItem& group = groups[{item.irany, item.afajel}];
        group.irany = item.irany;
        group.afajel = item.afajel;
        group.alap += item.alap;
        group.afa += item.afa;
    }
    for (auto& [key, group] : groups) {
        group.alapx = inThousands(group.alap);
        group.afax = inThousands(group.afa);
    }
    return groups;
}

bool printVatList(Context& context, const CashListRequest& request, VatPeriod months)
{
    const std::vector<VatItem> items = cashVatItems(context, months, request.onlyWithVat);
    if (items.empty())
        return context.refuse("Nincs találat!", Icon::Warning);
    Money alapf, afaf, alapl, afal;
    // The printed totals add the rounded amounts of the groups, so they agree with them: groups of
    // 1,400 and 1,400 give 1 + 1 = 2, although 2,800 would round to 3. A group whose direction is
    // neither F nor L adds 0.
    for (const auto& [key, group] : codeGroups(items)) {
        (group.irany == u"F" ? alapf : alapl) += group.irany == u"F" || group.irany == u"L" ? group.alapx : 0;
        (group.irany == u"F" ? afaf : afal) += group.irany == u"F" || group.irany == u"L" ? group.afax : 0;
    }
    std::map<QString, Value> values = period(request, context);
    values.insert({{"alapf", alapf}, {"afaf", afaf}, {"alapl", alapl}, {"afal", afal}});
    output(context, "afa_tet", {Scratch<VatItem>(items), values});
    return true;
}

/// The suppliers' invoices of a cash-book firm: in thousands from the VAT of 100,000 up, and every one with VAT
/// from July 2020.
std::vector<SupplierInvoice> supplierInvoices(Context& context, VatPeriod months)
{
    const TableOf<Szallito> szallito = nuse<Szallito>(context);
    // The period decides for all invoices at once both which ones are included and whether amounts
    // are in forints or thousands.
    const bool inForints = reportsEveryInvoice(months);
    std::vector<SupplierInvoice> invoices;
    for (const Row<Naplo>& line : nuse<Naplo>(context).rows()) {
        // Lines without a supplier code, or with one that the table lacks, are left out, since the
        // tax number and the name come from the supplier.
        const std::optional<Row<Szallito>> supplier =
            line->szkod.isEmpty() ? std::nullopt : szallito.find(line->szkod);
        // Below the full reporting, VAT of 99,999 is left out and 100,000 is listed as 100
        // thousand. With it, VAT of 1 is enough. Zero and negative VAT is left out in both cases.
        if (!supplier || !months.holds(line->kelt) || (inForints ? line->afa <= 0 : line->afa < 100'000))
            continue;
        invoices.push_back({(*supplier)->adoszama, (*supplier)->szneve, line->bizszam, line->kelt,
                            inForints ? roundToWhole(line->alap) : inThousands(line->alap),
                            inForints ? roundToWhole(line->afa) : inThousands(line->afa)});
    }
    return invoices;
}

bool writeReturn(Context& context, const CashListRequest& request, VatPeriod months)
{
    // Invoices and lines are gathered inside one read; the message and the writing come after it.
    const auto [invoices, lines] = context.read([&] {
        return std::pair(supplierInvoices(context, months),
                         cashVatLines(cashVatItems(context, months, request.onlyWithVat)));
    });
    // As the double-entry return does: the summary tells that it found nothing, and the return that there is no
    // VAT to file.
    if (lines.empty())
        context.messagebox2("Nincs találat!", Icon::Warning);
    // The return is written even without lines, since there may still be something to tell the
    // user, but the result is then false.
    writeVatReturn(context, months, invoices, lines);
    return !lines.empty();
}

} // namespace

std::vector<CashLine> voucherList(Context& context, Date kelt1, Date kelt2, const QString& filter)
{
    // The filter is compared with the beginning of both codes, so 1 lets through a line if either
    // code starts with 1; an empty filter lets all lines through.
    const CashTables tables{context};
    std::vector<CashLine> lines;
    for (const Naplo& line : tables.linesBetween(kelt1, kelt2)) {
        if (!filter.isEmpty() && !line.mnem1.startsWith(filter) && !line.mnem2.startsWith(filter))
            continue;
        // The reference is valid within this pass only, as the next line added may move the whole
        // vector.
        CashLine& listed = lines.emplace_back(withFieldsOf<CashLine>(line));
        const Kkod first = tables.kkod.findOrBlank(line.mnem1);
        listed.jelentes = first.jelentes;
        listed.jelent2 = tables.kkod.findOrBlank(line.mnem2).jelentes;
        // A first code without a column is on neither side.
        listed.szorzo = first.oszl_kod.isEmpty() ? -1 : tables.oszlop.findOrBlank(first.oszl_kod).szorzo;
        // Cleared on every line; below, the first line of each voucher gets the ordinal, and the
        // others keep 0.
        listed.sorszam = 0;
    }
    // The walk below takes neighbouring lines with the same date and number as one voucher, so
    // they have to be brought together first.
    std::ranges::stable_sort(
        lines, {}, [](const CashLine& line) { return std::tuple(line.kelt, line.bizszam, line.al_biz); });

    int ordinal = 0;
    for (auto voucher = lines.begin(); voucher != lines.end();) {
        const auto end = std::find_if(voucher, lines.end(), [&](const CashLine& line) {
            return line.kelt != voucher->kelt || line.bizszam != voucher->bizszam;
        });
        Money receipts, payments;
        // The voucher is summed before its lines are changed, because its first line will carry
        // the totals of the whole voucher.
        for (const CashLine& line : std::ranges::subrange(voucher, end)) {
            if (line.szorzo == paymentColumn)
                payments += line.alap + line.afa;
            else if (line.szorzo >= 0)
                receipts += line.alap + line.afa;
        }
        // These assignments must come before the additions below, which they would otherwise
        // overwrite. With receipts of 100 and 50, the first line gets 150 as debit and then 100 as
        // credit, the second 50 as credit, so both sides come to 150. Payments work the other way
        // round.
        voucher->tartozik = receipts;
        voucher->kovetel = payments;
        voucher->sorszam = ++ordinal;
        // Each line stands against the money that it moves.
        for (CashLine& line : std::ranges::subrange(voucher, end)) {
            if (line.szorzo == paymentColumn)
                line.tartozik += line.alap + line.afa;
            else if (line.szorzo >= 0)
                line.kovetel += line.alap + line.afa;
        }
        voucher = end;
    }
    return lines;
}

std::vector<CodeTotal> codeTotals(Context& context, Date kelt1, Date kelt2)
{
    const CashTables tables{context};
    std::map<QString, CodeTotal> totals;
    for (const Naplo& line : tables.linesBetween(kelt1, kelt2)) {
        // Each line counts under both of its codes, so the totals of all codes together come to
        // twice the money moved.
        for (const QString& mnem : {line.mnem1, line.mnem2}) {
            const std::optional<Row<Kkod>> code = tables.kkod.find(mnem);
            // The entry is made even when the code is unknown, so its amounts still appear, with
            // the code alone and no meaning beside it.
            CodeTotal& total = totals[mnem];
            total.mnem = mnem;
            if (code) {
                total.jelentes = (*code)->jelentes;
                total.rovrov = tables.oszlop.findOrBlank((*code)->oszl_kod).rovrov;
            }
            // For a code with afakod 0 the VAT is counted into the base: a line of 1,000 and 270
            // adds 1,270 to the base and 0 to the VAT.
            const bool withoutVat = code && (*code)->afakod == u"0";
            total.alap += withoutVat ? grossOf(line) : line.alap;
            total.afa += withoutVat ? Money() : line.afa;
        }
    }
    std::vector<CodeTotal> rows;
    // The map hands the rows over in the order of the code, so no sorting is needed.
    for (auto& [mnem, total] : totals) {
        total.osszesen = total.alap + total.afa;
        rows.push_back(total);
    }
    return rows;
}

std::vector<VatItem> cashVatItems(Context& context, VatPeriod months, bool onlyWithVat)
{
    const TableOf<Afak> afak = nuse<Afak>(context);
    std::vector<VatItem> items;
    for (const Row<Naplo>& line : nuse<Naplo>(context).rows()) {
        if (!months.holds(line->kelt) || (onlyWithVat && line->afa.isZero()))
            continue;
        // An unknown VAT code gives blank fields. Such an item stays in the list, but its empty
        // direction adds nothing to the totals, and its empty line number keeps it out of the
        // return.
        const Afak code = afak.findOrBlank(line->afajel);
        // The number is padded to five places because it is sorted as text: with the blanks 9
        // comes before 10, without them it would come after.
        items.push_back({.bizszam = line->bizszam,
                         .bbizszam = QString::number(line->sorszam).rightJustified(5),
                         .bizkelt = line->kelt,
                         .szoveg = line->szoveg,
                         .alap = line->alap,
                         .afa = line->afa,
                         .afajel = line->afajel,
                         .afanev = code.afanev,
                         .irany = code.irany,
                         .sor = code.sor});
    }
    // Direction and code lead the order, so the items that codeGroups() sums together also stand
    // together in the printed list.
    std::ranges::stable_sort(items, {}, [](const VatItem& item) {
        return std::tie(item.irany, item.afajel, item.sor, item.bizkelt, item.bbizszam);
    });
    return items;
}

std::vector<VatItem> cashVatLines(const std::vector<VatItem>& items)
{
    std::map<QString, VatItem> lines;
    for (const VatItem& item : items) {
        // An item whose code belongs to no line of the return is left out.
        if (item.sor.trimmed().isEmpty())
            continue;
        VatItem& line = lines[item.sor];
        line.sor = item.sor;
        line.alap += item.alap;
        line.afa += item.afa;
    }
    std::vector<VatItem> result;
    for (auto& [sor, line] : lines) {
        // As in the code groups, the sum of the line is rounded and not its items; the full
        // amounts are kept beside the rounded ones.
        line.alapx = inThousands(line.alap);
        line.afax = inThousands(line.afa);
        result.push_back(line);
    }
    return result;
}

// The first two lists are printed even when they are empty and give true. The VAT list and the
// return may give false when nothing is found.
bool naplofok(Context& context, const CashListRequest& request)
{
    // The year is taken from kelt1 alone, so both dates must fall in the same year. The days are
    // not used: 10 March to 5 May covers months 3 to 5.
    const VatPeriod months{request.kelt1.year(), request.kelt1.month(), request.kelt2.month()};
    switch (request.list) {
    case 1:
        output(context, "nap_bizlist",
               {Scratch<CashLine>(voucherList(context, request.kelt1, request.kelt2, request.filter)),
                period(request, context)});
        return true;
    case 2:
        output(
            context, "nap_kodlist",
            {Scratch<CodeTotal>(codeTotals(context, request.kelt1, request.kelt2)), period(request, context)});
        return true;
    case 3: return printVatList(context, request, months);
    // A list number other than 1, 2 and 3 leads to the return.
    default: return writeReturn(context, request, months);
    }
}

} // namespace talvoro
