/*
 * Builds yearly statements of assets: opening value, decreases, increases and closing value, for
 * gross values and for depreciation under either law. Both public functions open a read, select
 * the cards through a Mirror and choose the layout. Mirror turns each card into one line per
 * block, and either lists the lines, adds them up by account group or sets gross values beside
 * accounting depreciation. The statement of a single month takes only the selected cards from
 * Mirror and does its own sums.
 */
#include "assets/rules/asset_lists.h"

#include "rows/ecs_sor.h"
#include "rows/sztukor.h"
#include "rows/tukor_sor.h"
#include "rows/tukor_tetel.h"

namespace talvoro {

namespace {

constexpr auto mirrorTitle = "Befektetési tükör";

/// The gross values, or one law's depreciation.
using Block = const Law*;
constexpr Block grossValues = nullptr;

// Holds copies of the selected cards, taken once in register order. The later sorts are stable, so
// that order survives within each account. The register is held by reference and must outlive the
// object.
class Mirror {
public:
    /// Rows are grouped by the first `digits` of their account.
    Mirror(const AssetRegister& assets, int year, int digits, const std::function<bool(const Eszkoz&)>& belongs)
        : m_assets(assets), m_year(year), m_digits(digits)
    {
        std::ranges::copy_if(assets.eszkoz.rows(Eszkoz::by::kód).values(), std::back_inserter(m_cards),
                             belongs);
    }

    const std::vector<Eszkoz>& cards() const { return m_cards; }

    OutputRequest list(const QString& title, const std::vector<Block>& blocks, bool byGroup) const
    {
        Scratch<TukorSor> rows;
        // Each block is sorted or grouped by itself and appended whole, so the blocks follow one
        // another in the order asked for.
        for (const Block block : blocks)
            for (const TukorSor& line : byGroup ? groupsOf(block) : linesOf(block))
                rows.append(line);
        return {byGroup ? "trgy_btuk" : "befr", {rows, {{"cim", title}, {"ev", m_year}}}};
    }

    OutputRequest sideBySide() const
    {
        std::vector<TukorTetel> rows;
        for (const Eszkoz& asset : m_cards) {
            const TukorSor gross = lineOf(asset, grossValues);
            const TukorSor worn = lineOf(asset, &accountingLaw);
            // The row is filed under the gross value account. The account group of the
            // depreciation line is not used here.
            rows.push_back({asset.leltari, asset.megnev, asset.kulcs_szam, gross.fok, gross.brutto, gross.csokk,
                            gross.nov, gross.egyenleg, worn.brutto, worn.csokk, worn.nov, worn.egyenleg});
        }
        std::ranges::stable_sort(rows, {}, &TukorTetel::fok);
        return {"trgy_btukt", {Scratch<TukorTetel>(rows), {{"cim", mirrorTitle}, {"ev", m_year}}}};
    }

private:
    TukorSor lineOf(const Eszkoz& asset, Block block) const
    {
        // Gross values are filed under the asset's own account, depreciation under its contra
        // account. Account 1311 with two digits falls into group 13.
        TukorSor line{.leltari = asset.leltari,
                      .megnev = asset.megnev,
                      .fok = (block ? asset.ellen_szla : asset.brutt_szla).left(m_digits),
                      .kod = block ? block->caption : "(Bruttó értékek)"};
        // For 2020, changes of 1000 in 2019, then 200 in March and -1200 in June 2020, give
        // opening 1000, increase 200, decrease -1200 and closing 0. Movements of later years fall
        // into no column.
        for (const auto& [kelt, amount] :
             block ? m_assets.depreciation(*block, asset.leltari) : m_assets.valueChanges(asset.leltari)) {
            // Applies to gross values only: an increase dated after the retirement is left out,
            // while a decrease still counts.
            const bool followsRetirement = !block && !asset.kivezetve.isEmpty() && kelt > asset.kivezetve;
            if (kelt.year() < m_year)
                line.brutto += amount;
            else if (kelt.year() == m_year && amount < 0)
                line.csokk += amount;
            else if (kelt.year() == m_year && !followsRetirement)
                line.nov += amount;
        }
        // Decreases are held as negative amounts, so the closing value is a plain sum.
        line.egyenleg = line.brutto + line.csokk + line.nov;
        return line;
    }

    std::vector<TukorSor> linesOf(Block block) const
    {
        std::vector<TukorSor> lines;
        for (const Eszkoz& asset : m_cards)
            lines.push_back(lineOf(asset, block));
        // groupsOf depends on this order, because it compares a line only with the group before
        // it.
        std::ranges::stable_sort(lines, {}, &TukorSor::fok);
        return lines;
    }

    std::vector<TukorSor> groupsOf(Block block) const
    {
        std::vector<TukorSor> groups;
        for (const TukorSor& line : linesOf(block)) {
            // A new group begins where the account changes. It takes the block's caption from its
            // first line, which is the same for all lines of the block.
            if (groups.empty() || groups.back().fok != line.fok)
                groups.push_back({.fok = line.fok, .nev = nameOfGroup(line.fok), .kod = line.kod});
            for (const auto amount : {&TukorSor::brutto, &TukorSor::csokk, &TukorSor::nov, &TukorSor::egyenleg})
                groups.back().*amount += line.*amount;
        }
        return groups;
    }

    QString nameOfGroup(const QString& fok) const
    {
        // The group number may be shorter than any account, so the first account that begins with
        // it lends its name. Without a match, or for assets without an account, the name stays
        // empty.
        const auto account = m_sztukor.at(m_sztukor.locate(Sztukor::by::kód, fok, Match::Prefix));
        return account && !fok.isEmpty() ? account->fields.neve : QString();
    }

    const AssetRegister& m_assets;
    // Initialised from m_assets, so it must stay declared after it.
    TableOf<Sztukor> m_sztukor = nuse<Sztukor>(m_assets.context);
    int m_year;
    int m_digits;
    std::vector<Eszkoz> m_cards;
};

OutputRequest oneMonth(const AssetRegister& assets, const std::vector<Eszkoz>& cards, int year, int month)
{
    const Date first(year, month, 1);
    // The last day of the month is included, and everything earlier counts too, whatever its year.
    const auto byItsEnd = [last = lastday(first)](const Movement& movement) { return movement.kelt <= last; };
    Scratch<EcsSor> rows;
    for (const Eszkoz& asset : cards) {
        EcsSor row{asset.leltari, asset.megnev, sumOf(assets.valueChanges(asset.leltari), byItsEnd)};
        row.netto = row.brutto - sumOf(assets.depreciation(accountingLaw, asset.leltari), byItsEnd);
        // The month's depreciation takes positive records with a rate. This leaves out the
        // negative record that recomputeGrossValue adds, without a rate, when an asset is retired.
        for (const Row<Ecsek>& record : assets.ecsek.rows(Ecsek::by::leltári, asset.leltari))
            if (firstday(record->kelt) == first && record->csokkenes > 0 && !record->kulcs.isZero())
                row.leir += record->csokkenes;
        rows.append(row);
    }
    // With quarterly depreciation set, the last month of a quarter is labelled by the quarter:
    // month 6 becomes "2. negyedév", month 5 stays "5. hó".
    const bool endsQuarter = setup(assets.context, "CSOKK").text() == "Negyedéves" && month % 3 == 0;
    const QString period =
        endsQuarter ? QString::number(month / 3) + ". negyedév" : QString::number(month) + ". hó";
    return {"bef2", {rows, {{"cim", "Negyedéves é.cs tükör"}, {"ev", year}, {"idoszak", period}}}};
}

} // namespace

OutputRequest investmentMirror(Context& context, int year, bool perAsset)
{
    const AssetRegister assets{context};
    return context.read([&] {
        const Mirror mirror(assets, year, setup(context, "BEFTU").number().toInt(),
                            [year](const Eszkoz& asset) {
                                // An asset retired during the year still belongs, since its
                                // decrease has to appear. One retired in an earlier year does not.
                                return asset.kivezetve.isEmpty() || asset.kivezetve.year() >= year;
                            });
        return perAsset ? mirror.sideBySide()
                        : mirror.list(mirrorTitle, {grossValues, &accountingLaw, &taxLaw}, true);
    });
}

OutputRequest compareAssets(const AssetRegister& assets, const AssetComparison& asked)
{
    const Date firstOfMonth(asked.year, asked.month, 1);
    // An impossible year or month gives an empty date, which must be caught before the cut-off is
    // derived from it.
    if (firstOfMonth.isEmpty())
        throw Failure("Hibás év vagy hónap!");
    // The 29th of the month, or its last day if that comes sooner: 29 April, but 28 February in a
    // common year. An asset retired on 30 April is therefore still listed for April, one retired
    // on the 29th only on request.
    const Date cutOff = std::min(firstOfMonth + 28, lastday(firstOfMonth));
    constexpr int wholeAccount = 8;

    return assets.context.read([&] {
        const Mirror mirror(assets, asked.year, wholeAccount, [&](const Eszkoz& asset) {
            return asked.range.holds(asset.leltari)
                   && (asked.withRetired || asset.kivezetve.isEmpty() || asset.kivezetve > cutOff);
        });
        if (asked.subject == AssetComparison::OneMonth)
            return oneMonth(assets, mirror.cards(), asked.year, asked.month);
        if (asked.subject == AssetComparison::GrossValue)
            return mirror.list(mirrorTitle, {grossValues, &accountingLaw}, asked.summaryOnly);
        // Any subject that is not handled above and is not tax depreciation gets the accounting
        // law.
        const Block law = asked.subject == AssetComparison::TaxDepreciation ? &taxLaw : &accountingLaw;
        return mirror.list("Amortizációs tükör", {law}, asked.summaryOnly);
    });
}

} // namespace talvoro
