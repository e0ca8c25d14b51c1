#pragma once

#include "framework/tables.h"
#include "rows/fejek.h"
#include "rows/kisertek.h"
#include "rows/xtetel.h"

namespace talvoro {

/// The journal of the year's first head of kind "E". Its rows are written unposted.
class AssetJournal {
public:
    /// Without such a head it fails with `complaint`.
    AssetJournal(Context& context, const QString& complaint);

    /// Answers false, having said why, when the journal's table cannot be opened.
    [[nodiscard]] bool open();
    /// Rows of one date that follow each other in a `Change` share a voucher. Gives its number.
    QString add(Change& change, Xtetel row, bool continuesVoucher);

private:
    Context& m_context;
    Row<Fejek> m_head;
    TableOf<Xtetel> m_rows;
    Xtetel m_previous;
};

/// Lists the year's depreciation with its accounts, and with `posts` writes what is not yet in the asset
/// journal.
void ecs_kont(Context& context, int year, bool posts);
/// The same for the value changes.
void akt_kont(Context& context, int year, bool posts);

/// Writes a low-value asset off in one sum, once, in the year in which it was put into service.
void activateLowValueAsset(Context& context, AssetJournal& journal, const Row<Kisertek>& asset);

} // namespace talvoro
