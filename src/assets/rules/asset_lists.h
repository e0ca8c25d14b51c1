#pragma once

#include "assets/rules/asset_register.h"
#include "framework/output.h"
#include "rows/kisertek.h"

namespace talvoro {

/// One ledger card for each asset: its value changes and both laws' depreciation, day by day.
OutputRequest assetCards(const AssetRegister& assets, const std::vector<Eszkoz>& cards);
OutputRequest inventorySheet(const TableOf<Eszkoz>& eszkoz, Date date);

OutputRequest lowValueInventory(const TableOf<Kisertek>& kisertek);
OutputRequest lowValueAssetsOfVoucher(const TableOf<Kisertek>& kisertek, const QString& bizonylat);
OutputRequest lowValueAssetsScrapped(const TableOf<Kisertek>& kisertek, int year);

/// The year's opening values, decreases, increases and closing values, by account group or for each asset.
OutputRequest investmentMirror(Context& context, int year, bool perAsset);

/// The same by whole accounts, for a range of assets.
struct AssetComparison {
    enum Subject : int { GrossValue = 1, TaxDepreciation, AccountingDepreciation, OneMonth };

    AssetRange range;
    int year = 0;
    int month = 0;
    int subject = GrossValue;
    bool summaryOnly = true;
    bool withRetired = false;
};

OutputRequest compareAssets(const AssetRegister& assets, const AssetComparison& comparison);

} // namespace talvoro
