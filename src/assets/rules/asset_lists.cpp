/*
 * Prepares the rows for the printed asset cards, the inventory sheet and the low-value lists, and
 * returns them as output requests. A Card merges value changes and the depreciation of both laws
 * into dated lines, then sorts them and computes the net value. The low-value lists differ only in
 * title, order and filter and share one helper.
 */
#include "assets/rules/asset_lists.h"

#include "rows/ceg.h"
#include "rows/eszkoz_karton.h"
#include "rows/eszkoz_leltar.h"

namespace talvoro {

namespace {

constexpr std::size_t linesOnCard = 13;
constexpr QStringView depreciationText = u"Értékcsökkenés";

class Card {
public:
    Card(const AssetRegister& assets, const Eszkoz& asset) : m_blank(withFieldsOf<EszkozKarton>(asset))
    {
        m_blank.bizonylat.clear();
        // The order counts: value changes open their lines first, and the depreciation records
        // then look for a line of the same day to join.
        addValueChanges(assets);
        addAccountingRecords(assets.depreciation(accountingLaw, asset.leltari));
        addTaxRecords(assets.depreciation(taxLaw, asset.leltari));

        std::ranges::stable_sort(m_lines, {}, &EszkozKarton::kelt);
        // The net value runs over the sorted lines, so it must follow the sort. A purchase of 1000
        // gives 1000, depreciation of 200 then gives 800, and a write-back of 50 gives 850. Tax
        // depreciation does not enter it.
        for (Money net; EszkozKarton & line : m_lines)
            line.netto = net += line.bnov - line.bcsokk - line.enov + line.ecsokk;
        // Short cards are filled up with blank lines: 5 lines become 13, while 20 stay 20. Added
        // after the sort, the blanks remain at the end.
        m_lines.resize(std::max(m_lines.size(), linesOnCard), m_blank);
    }

    const std::vector<EszkozKarton>& lines() const { return m_lines; }

private:
    // The reference is valid only until the next line is added, because the vector may then move
    // its elements.
    EszkozKarton& newLine(Date date)
    {
        m_lines.push_back(m_blank);
        m_lines.back().kelt = date;
        return m_lines.back();
    }

    /// The day's first line that can take the record, else a new one.
    EszkozKarton& lineOf(Date date, bool sharesDepreciation)
    {
        const auto found = std::ranges::find_if(m_lines, [&](const EszkozKarton& line) {
            return line.kelt == date && (sharesDepreciation || line.bizszov != depreciationText);
        });
        return found == m_lines.end() ? newLine(date) : *found;
    }

    void addValueChanges(const AssetRegister& assets)
    {
        for (Money gross;
             const Row<Bruttov>& change : assets.bruttov.rows(Bruttov::by::leltári, m_blank.leltari)) {
            EszkozKarton& line = newLine(change->kelt);
            copyFields(*change, line);
            line.bizszov = assets.mozgnem.findOrBlank(change->mozg_nem).mozg_neve;
            (change->ertek > 0 ? line.bnov : line.bcsokk) = abs(change->ertek);
            line.begyen = gross += change->ertek;
        }
    }

    void addAccountingRecords(const Movements& records)
    {
        // A line holds one accounting amount, as it is assigned and not added. Records of 100 and
        // 40 on one day therefore take two lines, with running sums of 100 and 140.
        for (Money sum; const Movement& record : records) {
            EszkozKarton& line = lineOf(record.kelt, false);
            (record.amount > 0 ? line.enov : line.ecsokk) = abs(record.amount);
            line.eegyen = sum += record.amount;
            // This text is also the mark by which lineOf recognizes a line that already has
            // accounting depreciation.
            line.bizszov = depreciationText.toString();
            line.bizonylat.clear();
        }
    }

    void addTaxRecords(const Movements& records)
    {
        for (Money sum; const Movement& record : records) {
            EszkozKarton& line = lineOf(record.kelt, true);
            // Several tax records of a day can share a line, so increases are added up. After 100
            // and -30 anov is 100, while the running sum in aegyen is 70.
            line.anov += std::max(record.amount, Money());
            line.aegyen = sum += record.amount;
        }
    }

    EszkozKarton m_blank;
    std::vector<EszkozKarton> m_lines;
};

OutputRequest lowValueList(const QString& title, Table rows, const Order& order, Filter filter)
{
    rows.setOrder(order);
    rows.setFilter(std::move(filter));
    return {"kisertek", {rows.copyToMemory(), {{"cim", title}}}};
}

} // namespace

OutputRequest assetCards(const AssetRegister& assets, const std::vector<Eszkoz>& cards)
{
    // The card's head names the company from its record; without that record no card is printed.
    nuse<Ceg>(assets.context);
    Scratch<EszkozKarton> rows;
    assets.context.read([&] {
        for (const Eszkoz& asset : cards)
            for (const Card card(assets, asset); const EszkozKarton& line : card.lines())
                rows.append(line);
    });
    return {"trgy_karton", {rows}};
}

OutputRequest inventorySheet(const TableOf<Eszkoz>& eszkoz, Date date)
{
    Scratch<EszkozLeltar> rows;
    for (const Row<Eszkoz>& asset : eszkoz.rows())
        rows.append({asset->leltari, asset->megnev, asset->uzembehely, asset->megjegyz, "db", 1, 0});
    return {"eszkoz_leltar", {rows, {{"lkelt", date}}}};
}

OutputRequest lowValueInventory(const TableOf<Kisertek>& kisertek)
{
    return lowValueList("Leltár lista", kisertek, Kisertek::by::kód,
                        Filter::of<Kisertek>([](auto& asset) { return asset.kivezetve.isEmpty(); }));
}

OutputRequest lowValueAssetsOfVoucher(const TableOf<Kisertek>& kisertek, const QString& bizonylat)
{
    // The filter holds bizonylat by reference, so the string must live until lowValueList has
    // copied the rows.
    return lowValueList("Bizonylat: " + bizonylat, kisertek, {},
                        Filter::of<Kisertek>([&](auto& asset) { return asset.bizonylat == bizonylat; }));
}

OutputRequest lowValueAssetsScrapped(const TableOf<Kisertek>& kisertek, int year)
{
    return lowValueList("Selejtezett eszközök", kisertek, {},
                        Filter::of<Kisertek>([year](auto& asset) { return asset.kivezetve.year() == year; }));
}

} // namespace talvoro
