/*
 * Works out straight-line depreciation for a range of assets and, as a separate step, stores it.
 * computeDepreciation first corrects the cards in a transaction, then reads them and collects one
 * row for each asset that earned something. The resulting run can be listed as often as needed
 * without touching the tables. transferDepreciation writes the records and moves the same amounts
 * on the cards. The run points to its law rather than copying it, because the table is chosen by
 * that address.
 */
#include "assets/rules/depreciation_run.h"

namespace talvoro {

namespace {

constexpr int daysInYear = 365;

void resynchronise(const AssetRegister& assets, Change& change, const Law& law)
{
    // Differences that vanish in rounding to whole units are tolerated, so 1000.2 and 1000.4 count
    // as equal and cause no write.
    const auto differ = [](Money left, Money right) { return roundToWhole(left) != roundToWhole(right); };
    for (const Row<Eszkoz>& card : assets.eszkoz.rows()) {
        const Money changes = sumOf(assets.valueChanges(card->leltari));
        // The rows win over the card. Changes of 1200 against a card of 1000, with 300
        // depreciated, give gross 1200 and net 900.
        const Money gross = differ(changes, card->brutto) ? changes : card->brutto;
        const Money net = gross - sumOf(assets.depreciation(law, card->leltari));
        if (gross != card->brutto)
            change.update(card, [&](Eszkoz& asset) { asset.brutto = gross; });
        if (differ(net, (*card).*law.net))
            change.update(card, [&](Eszkoz& asset) { asset.*law.net = net; });
    }
}

/// Each value change earns its own share, from its own date or from the last depreciation.
Fraction earned(const Eszkoz& asset, const Law& law, const Movements& changes, Money depreciated, Date since,
                Date until)
{
    const Fraction net = asset.*law.net;
    Money gross;
    Fraction total;
    for (const Movement& change : changes) {
        // Leaving the loop here relies on the changes being in date order.
        if (change.kelt >= until)
            break;
        gross += change.amount;
        // What is already depreciated covers all changes up to this one, so they earn nothing
        // more. With changes of 1000 and 500 and 1000 depreciated, only the second earns, up to
        // 500.
        if (depreciated >= gross) {
            total = 0;
            continue;
        }
        // Found by address, which works only while the loop variable is a reference into
        // `changes`.
        const bool isFirst = &change == &changes.front();
        const Money base = change.amount - (isFirst && law.reserveLowersBase ? asset.*law.reserve : 0);
        // Days run from the later of the last depreciation and the change's own date, and never
        // exceed a year. For a base of 20000 at 20 percent, 73 days earn 20000 * 20% * 73 / 365 =
        // 800.
        const int days = std::clamp(until - std::max(since, change.kelt), 0, daysInYear);
        const Fraction share = percentOf(base, asset.*law.rate) * days / daysInYear;
        total = std::min(total + std::min(share, Fraction(gross - depreciated)), net);
    }
    // The reserve stays on the card under both laws: net 1000 with reserve 200 yields at most 800.
    // The result can be negative, which the caller treats as nothing earned.
    return std::min(total, net - asset.*law.reserve);
}

std::optional<EcsSor> depreciationOf(const AssetRegister& assets, const Eszkoz& asset, const Law& law,
                                     Date date)
{
    const Money net = asset.*law.net;
    const Movements changes = assets.valueChanges(asset.leltari);
    // The card's net value already contains changes dated after `date`. They are taken out to see
    // whether anything was left to depreciate on that day.
    const Money later = sumOf(changes, [date](const Movement& change) { return change.kelt > date; });
    if (asset.brutto <= 0 || net - later <= 0 || date <= asset.uzembehely)
        return std::nullopt;

    const Movements records = assets.depreciation(law, asset.leltari);
    // A record on or after the date means the period is already covered, so repeating a stored run
    // for the same date finds nothing.
    if (!records.empty() && records.back().kelt >= date)
        return std::nullopt;
    // Without records the count starts the day before the asset was put into service, but earned()
    // uses a change's own date when that is later.
    const Date last = records.empty() ? asset.uzembehely - 1 : records.back().kelt;
    // The gap is only reported. The amount is still limited to 365 days, and the rest of the gap
    // is not made up for.
    if (date - last > daysInYear + 1 && net > 0)
        assets.context.messagebox2("Több mint egy éve nem amortizált:" + asset.leltari, Icon::Plain);

    const Fraction amount = earned(asset, law, changes, sumOf(records), last, date);
    if (amount <= 0)
        return std::nullopt;
    const Money leir = roundToWhole(amount);
    return EcsSor{asset.leltari, asset.megnev,    asset.brutto, net - leir,
                  leir,          asset.*law.rate, last,         asset.ellen_szla};
}

} // namespace

std::optional<DepreciationRun> computeDepreciation(const AssetRegister& assets, const Law& law, Date date,
                                                   const AssetRange& range)
{
    Context& context = assets.context;
    // Must come before the reading, which takes gross and net values from the cards. It covers the
    // whole register, not just the range.
    if (!context.transact([&](Change& change) { resynchronise(assets, change, law); }))
        return std::nullopt;
    return context.read([&] {
        DepreciationRun run{&law, date};
        Progress progress(context, {});
        for (const Row<Eszkoz>& card : assets.eszkoz.rows(Eszkoz::by::kód)) {
            // An asset retired on the date itself is still included, one retired earlier is not.
            if (!range.holds(card->leltari) || (!card->kivezetve.isEmpty() && card->kivezetve < date))
                continue;
            progress.setText(card->leltari);
            if (std::optional<EcsSor> row = depreciationOf(assets, *card, law, date))
                run.rows.push_back(*std::move(row));
        }
        return run;
    });
}

OutputRequest depreciationList(const DepreciationRun& run, bool summaryOnly)
{
    // The run stays in register order, as only this copy is sorted. The stable sort keeps that
    // order within an account.
    std::vector<EcsSor> rows = run.rows;
    if (!summaryOnly)
        std::ranges::stable_sort(rows, {}, &EcsSor::szla);
    return {summaryOnly ? "leir2" : "trgy_ecs1",
            {Scratch<EcsSor>(rows), {{"kelt", run.date}, {"torveny", run.law->caption}}}};
}

bool transferDepreciation(const AssetRegister& assets, const DepreciationRun& run)
{
    const Law& law = *run.law;
    return assets.context.transact([&](Change& change) {
        for (const EcsSor& row : run.rows) {
            const std::optional<Row<Eszkoz>> card = assets.eszkoz.find(row.leltsz);
            // A card deleted since the run was computed makes the whole transfer fail.
            if (!card)
                throw Failure("Nincs ilyen eszköz: " + row.leltsz);
            change.update(*card, [&](Eszkoz& asset) {
                // The amounts are applied as differences to the card as it is now, so every
                // transfer of a run lowers the net value again.
                asset.*law.net -= row.leir;
                // Must precede the new record, which stores the cumulative value including its own
                // amount.
                asset.*law.cumulative += row.leir;
                change.add(assets.records(law),
                           {row.leltsz, run.date, row.leir, row.kulcs, asset.*law.cumulative});
            });
        }
        assets.context.messagebox2("Értékcsökkentés átvezetve!");
    });
}

} // namespace talvoro
