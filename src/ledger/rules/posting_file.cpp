/*
 * Opens a posting file as a set of vouchers, stores or removes one voucher at a time, and fills
 * voucher lines that settle current-account items. Saving and removing each run in one transaction
 * over the same table that the pager reads.
 */
#include "ledger/rules/posting_file.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

Table openByVoucherNumber(Context& context, const QString& name)
{
    const QString path = joinPath(context.datapath, withDefaultExtension(name, ".dbf"));
    // The file is named by whoever types in the repair console, and its rows are written back.
    requireQueryableFile(context, path);
    if (const Structure* own = context.dictionary.describing(name.section(u'.', 0, 0));
        own && path.endsWith(u".dbf", Qt::CaseInsensitive))
        return nuse(context, *own, path);
    // Any other file is opened once just for its layout, then again with a "bizonylat" order on
    // `bizszam`, which `pager` relies on.
    const Schema schema{nuse(context, path).layout(), {{"bizonylat", {"bizszam"}}}};
    return nuse(context, path, {.schema = &schema});
}

} // namespace

PostingFile::PostingFile(Context& context, const QString& name)
    : m_context(context), m_name(name), m_rows(openByVoucherNumber(context, name))
{}

bool PostingFile::save(VoucherDraft& draft)
{
    if (draft.debitTotal() != draft.creditTotal())
        return m_context.refuse("Nem egyezik a követel és a tartozik oldal");
    // The work is done on a copy, so a failed save leaves the caller's draft as it was.
    VoucherDraft saved = draft;
    const auto stamp = [&](Record& row, bool isNew) {
        if (isNew && row.layout().find(u"idoszak"))
            row.set("idoszak", draft.idoszak);
    };
    const bool stored = m_context.transact([&](Change& change) {
        // Only a voucher that was stored before has seen rows to lock.
        if (saved.isStored())
            saved.seen.lock(change, voucherStoredMeanwhile);
        saved.write(change, m_rows, stamp);
    });
    if (!stored)
        return false;
    draft = saved;
    m_context.afterSave([&] { draft.seeAsStored(pager()); });
    m_context.status("Bizonylat rögzítve!");
    return true;
}

bool PostingFile::remove(const VoucherDraft& draft)
{
    return m_context.confirm("Biztosan törölni akarja ezt a bizonylatot?", Icon::QuestionDefaultNo)
           && m_context.transact([&](Change& change) {
                  for (const RecordNumber number : draft.records)
                      change.remove(m_rows, number);
              });
}

void settleItem(Xbiz& line, const Folyo& item)
{
    // Any mark other than "T" is taken as a supplier's. A customer item with 127 in `tartozik`
    // gives a line with 127 in `kovetel` and the item's account in `eszsz`.
    const bool ofCustomer = item.tjel == u"T";
    line.folyo_jel = ofCustomer ? "V" : "S";
    (ofCustomer ? line.vevo : line.szallito) = item.ceg;
    line.szlahiv = item.szlahiv;
    if (ofCustomer) {
        line.eszsz = item.fszsz;
        line.kovetel = item.tartozik;
    } else {
        line.szsz = item.fszsz;
        line.tartozik = item.kovetel;
    }
}

} // namespace talvoro
