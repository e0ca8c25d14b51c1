#pragma once

#include "assets/rules/asset_register.h"
#include "framework/output.h"
#include "rows/ecs_sor.h"

namespace talvoro {

/// The depreciation that the assets have earned by a date under one law, not yet written anywhere.
struct DepreciationRun {
    const Law* law;
    Date date;
    std::vector<EcsSor> rows;
};

/// Straight-line by days, on a year of 365. It first brings every card in line with its rows; nothing when that
/// fails.
std::optional<DepreciationRun> computeDepreciation(const AssetRegister& assets, const Law& law, Date date,
                                                   const AssetRange& range);

OutputRequest depreciationList(const DepreciationRun& run, bool summaryOnly);

/// Writes the run's records and takes them onto the cards.
[[nodiscard]] bool transferDepreciation(const AssetRegister& assets, const DepreciationRun& run);

} // namespace talvoro
