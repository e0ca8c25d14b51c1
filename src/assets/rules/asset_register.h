#pragma once

#include "framework/tables.h"
#include "rows/bruttov.h"
#include "rows/ecsek.h"
#include "rows/eszkoz.h"
#include "rows/jellemzo.h"
#include "rows/mozgnem.h"

namespace talvoro {

/// Depreciation is kept twice. A law is the table and the fields that belong to it.
struct Law {
    const char* table;
    const char* caption;
    Money Eszkoz::*rate;
    Money Eszkoz::*cumulative;
    Money Eszkoz::*net;
    /// What is never depreciated.
    Money Eszkoz::*reserve;
    /// Whether the yearly amount, too, is reckoned without the reserve.
    bool reserveLowersBase;
};

inline constexpr Law accountingLaw{"ecsek",
                                   "(Számviteli törvény szerint)",
                                   &Eszkoz::kulcs_szam,
                                   &Eszkoz::csokk_szam,
                                   &Eszkoz::netto_szam,
                                   &Eszkoz::maradvany,
                                   true};
inline constexpr Law taxLaw{"ecsek_a",
                            "(Adó törvény szerint)",
                            &Eszkoz::kulcs_ado,
                            &Eszkoz::csokk_ado,
                            &Eszkoz::netto_ado,
                            &Eszkoz::fejlesztt,
                            false};

/// A value change or a depreciation record, as far as sums go.
struct Movement {
    Date kelt;
    Money amount;
};

using Movements = std::vector<Movement>;

Money sumOf(const Movements& movements, const std::function<bool(const Movement&)>& counts = {});

/// The asset cards with their value changes and depreciation records.
struct AssetRegister {
    Context& context;
    Access depreciationAccess = Access::Shared;
    TableOf<Eszkoz> eszkoz = nuse<Eszkoz>(context);
    TableOf<Bruttov> bruttov = nuse<Bruttov>(context);
    TableOf<Mozgnem> mozgnem = nuse<Mozgnem>(context);
    TableOf<Ecsek> ecsek = nuse<Ecsek>(context, accountingLaw.table, depreciationAccess);
    TableOf<Ecsek> ecsek_a = nuse<Ecsek>(context, taxLaw.table, depreciationAccess);

    const TableOf<Ecsek>& records(const Law& law) const { return &law == &taxLaw ? ecsek_a : ecsek; }

    /// In date order.
    Movements valueChanges(const QString& leltari) const;
    Movements depreciation(const Law& law, const QString& leltari) const;
    bool hasRows(const QString& leltari) const;
};

/// Inventory numbers from one to another.
struct AssetRange {
    /// The whole register.
    explicit AssetRange(const AssetRegister& assets);

    QString first;
    QString last;

    bool holds(const QString& leltari) const;
};

inline bool isDecreasing(const Mozgnem& type)
{
    return type.irany == u"C" || type.irany == u"2";
}

void takeGroupDefaults(Eszkoz& card, const Jellemzo& group);

/// After a card is saved: its purchase value becomes, or corrects, its first value change.
void activate(const AssetRegister& assets, Change& change, const Row<Eszkoz>& card);

/// Warns of a decrease whose day has not been depreciated, or whose amount is positive.
void warnOfDecrease(const AssetRegister& assets, const Bruttov& row);

/// After a value change was saved or deleted: recomputes the card, and retires an asset that has no value left.
/// True when this change retired it, which is to be said once the change is stored.
bool recomputeGrossValue(const AssetRegister& assets, Change& change, const Bruttov& changed);

/// Recomputes the running sums of the asset's records, and its card, under one law.
void recomputeDepreciation(const AssetRegister& assets, Change& change, const Law& law, const QString& leltari);
/// The same for every asset.
[[nodiscard]] bool repairDepreciation(const AssetRegister& assets, const Law& law);

} // namespace talvoro
