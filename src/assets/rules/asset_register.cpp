/*
 * Keeps an asset card in step with the value changes and the depreciation records that belong to
 * its inventory number. The rows are the source: gross, cumulative and net values on the card are
 * derived from their sums and written over. The writing functions work inside the caller's Change,
 * so rows and card belong to one transaction, and they expect the row that caused the call to be
 * in the table, or gone from it, already. Only repairDepreciation opens a transaction of its own,
 * around the whole register.
 */
#include "assets/rules/asset_register.h"

namespace talvoro {

// An empty `counts` takes every movement, and no movements give zero.
Money sumOf(const Movements& movements, const std::function<bool(const Movement&)>& counts)
{
    Money sum;
    for (const Movement& movement : movements)
        if (!counts || counts(movement))
            sum += movement.amount;
    return sum;
}

// Nothing is sorted here. The date order that recomputeGrossValue and the depreciation run rely on
// comes from reading by `leltári`.
Movements AssetRegister::valueChanges(const QString& leltari) const
{
    Movements all;
    for (const Row<Bruttov>& row : bruttov.rows(Bruttov::by::leltári, leltari))
        all.push_back({row->kelt, row->ertek});
    return all;
}

// records() tells the laws apart by address, so pass taxLaw itself. A copy of it would read the
// accounting table.
Movements AssetRegister::depreciation(const Law& law, const QString& leltari) const
{
    Movements all;
    for (const Row<Ecsek>& row : records(law).rows(Ecsek::by::leltári, leltari))
        all.push_back({row->kelt, row->csokkenes});
    return all;
}

bool AssetRegister::hasRows(const QString& leltari) const
{
    return bruttov.contains(leltari) || ecsek.contains(leltari) || ecsek_a.contains(leltari);
}

AssetRange::AssetRange(const AssetRegister& assets)
{
    // An empty register leaves both bounds empty.
    if (const std::vector<RecordNumber> cards = assets.eszkoz.select(Eszkoz::by::kód); !cards.empty()) {
        first = assets.eszkoz.at(cards.front())->fields.leltari;
        last = assets.eszkoz.at(cards.back())->fields.leltari;
    }
}

bool AssetRange::holds(const QString& leltari) const
{
    // Both ends belong to the range. The bounds are trimmed, the number asked about is compared as
    // it stands.
    return compareInTagOrder(leltari, first.trimmed()) >= 0 && compareInTagOrder(leltari, last.trimmed()) <= 0;
}

void takeGroupDefaults(Eszkoz& card, const Jellemzo& group)
{
    copyFields(group, card);
    // The gross account has a different name in the two rows, so it is assigned by hand.
    card.brutt_szla = group.brutto_szl;
}

void activate(const AssetRegister& assets, Change& change, const Row<Eszkoz>& card)
{
    // Without a date of putting into service there is no value change yet, and the card stays as
    // it was saved.
    if (card->uzembehely.isEmpty())
        return;
    const std::optional<Row<Bruttov>> earliest = assets.bruttov.find(card->leltari);
    // Rows that sum to zero mean a retired asset, whose zero gross value must not be refilled from
    // the purchase value. The sum is taken before the first row is corrected below, because that
    // could make it differ from zero.
    const bool isRetired = earliest && sumOf(assets.valueChanges(card->leltari)).isZero();
    change.update(card, [&](Eszkoz& asset) {
        if (asset.brutto.isZero() && !isRetired)
            asset.brutto = asset.besz_ertek;
        // Only a first activation sets the net values. Later they also carry depreciation, which
        // this would wipe out.
        if (!earliest)
            asset.netto_szam = asset.netto_ado = asset.brutto;
    });
    if (earliest)
        change.update(*earliest, [&](Bruttov& row) { row.ertek = card->besz_ertek; });
    else
        change.add(assets.bruttov, {card->leltari, card->uzembehely, "1", card->besz_ertek, card->uzembe_biz});
}

void warnOfDecrease(const AssetRegister& assets, const Bruttov& row)
{
    // The warnings concern decreasing movement types only. They inform the user and do not stop
    // the caller.
    if (!isDecreasing(assets.mozgnem.findOrBlank(row.mozg_nem)))
        return;
    const Eszkoz asset = assets.eszkoz.findOrBlank(row.leltari);
    // The record must bear the very day of the change. An asset with nothing left under a law
    // needs none, so each law is tested by its own net value.
    if (asset.netto_szam > 0 && !assets.ecsek.contains({row.leltari, row.kelt}))
        assets.context.messagebox2("Az időarányos értékcsökkenés még nincs elszámolva (Sz tv.)");
    if (asset.netto_ado > 0 && !assets.ecsek_a.contains({row.leltari, row.kelt}))
        assets.context.messagebox2("Az időarányos értékcsökkenés még nincs elszámolva (Adó tv.)");
    if (row.ertek > 0)
        assets.context.messagebox2("Negatív előjelű értéket javaslok!", Icon::Stop);
}

bool recomputeGrossValue(const AssetRegister& assets, Change& change, const Bruttov& changed)
{
    const std::optional<Row<Eszkoz>> card = assets.eszkoz.find(changed.leltari);
    if (!card)
        return false;
    bool retired = false;
    change.update(*card, [&](Eszkoz& asset) {
        const Movements changes = assets.valueChanges(asset.leltari);
        // Must be read before the gross value is overwritten, since the retirement test compares
        // the state before and after.
        const bool wasWorthless = asset.brutto.isZero();
        asset.brutto = sumOf(changes);
        for (const Law* law : {&taxLaw, &accountingLaw}) {
            Money& cumulative = asset.*law->cumulative;
            // The net value never drops below zero: gross 300 with 400 already depreciated gives
            // 0, not -100.
            asset.*law->net = asset.brutto.isZero() ? 0 : std::max(Money(), asset.brutto - cumulative);
            // A retired asset keeps no cumulative depreciation. With 400 on the card, a record of
            // -400 is added on the day of the change and the field becomes 0, so the records again
            // sum to zero.
            if (asset.brutto.isZero() && !cumulative.isZero())
                change.add(assets.records(*law), {asset.leltari, changed.kelt, -std::exchange(cumulative, {})});
        }
        // Correcting an earlier change of a retired asset does not move its retirement.
        const bool isLatest = changes.empty() || changed.kelt >= changes.back().kelt;
        // A value that has just reached zero sets the date in any case. If it was zero before,
        // only a change at least as late as the last one moves it.
        if (asset.brutto.isZero() && (!wasWorthless || isLatest)) {
            asset.kivezetve = changed.kelt;
            retired = true;
        }
    });
    return retired;
}

void recomputeDepreciation(const AssetRegister& assets, Change& change, const Law& law, const QString& leltari)
{
    Money sum;
    // Every record gets the total up to and including itself: amounts 100, 50 and -30 give 100,
    // 150 and 120.
    for (const Row<Ecsek>& record : assets.records(law).rows(Ecsek::by::leltári, leltari))
        change.update(record, [&](Ecsek& row) { row.halmozott = sum += row.csokkenes; });
    // The card takes the final total. Without records that is zero, and the net value equals the
    // gross one.
    if (const std::optional<Row<Eszkoz>> card = assets.eszkoz.find(leltari))
        change.update(*card, [&](Eszkoz& asset) {
            asset.*law.cumulative = sum;
            asset.*law.net = asset.brutto - sum;
        });
}

bool repairDepreciation(const AssetRegister& assets, const Law& law)
{
    Progress progress(assets.context, {}, assets.eszkoz.recordCount());
    return assets.context.transact([&](Change& change) {
        change.flc(assets.eszkoz);
        change.flc(assets.records(law));
        for (const Row<Eszkoz>& card : assets.eszkoz.rows()) {
            progress.setText(card->leltari);
            progress.advance();
            recomputeDepreciation(assets, change, law, card->leltari);
        }
    });
}

} // namespace talvoro
