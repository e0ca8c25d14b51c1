/*
 * Posts depreciation, asset value changes and low-value activations to the asset journal, and
 * prints the posting lists. The two yearly runs collect the records into entries, each with its
 * list line and, where one is due, its journal row; post writes these rows and marks the records
 * in one transaction, and list prints the entries whether or not they were posted. AssetJournal
 * chooses the journal when constructed, must be opened before add is called, and gives each row
 * its voucher number.
 */
#include "assets/rules/asset_posting.h"

#include "assets/rules/asset_register.h"
#include "framework/output.h"
#include "ledger/rules/journals.h"
#include "ledger/rules/voucher_numbers.h"
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/eszkoz_kontir.h"
#include "rows/setup.h"

namespace talvoro {

namespace {

constexpr auto noJournal = "Nincs eszköznapló!";

/// A record with its line of the list, and the journal row that it gives; none when it is only to be marked.
template <RowStruct R>
struct Entry {
    Row<R> record;
    EszkozKontir line;
    std::optional<Xtetel> posting;
};

// One row carries both sides with the same amount, debit in szsz and credit in eszsz. The voucher
// number and the journal mark are still missing; AssetJournal::add fills them in.
Xtetel transfer(Date date, const QString& text, const QString& debit, const QString& credit, Money amount)
{
    return {
        .bizkelt = date, .szoveg = text, .szsz = debit, .tartozik = amount, .eszsz = credit, .kovetel = amount};
}

bool mayPost(Context& context, int year)
{
    return year == context.year()
           || context.refuse("Csak az aktuális év adatai adhatók fel! Váltson könyvelési évet ha az "
                             + rightAligned(QString::number(year), 10) + "-et akarja feladni!");
}

template <RowStruct R>
void post(Context& context, AssetJournal& journal, const TableOf<R>& records,
          const std::vector<Entry<R>>& entries)
{
    int written = 0;
    const bool stored = journal.open() && context.transact([&](Change& change) {
        change.flc(records);
        for (const Entry<R>& entry : entries) {
            // The mark is read under its lock: another workstation may have posted meanwhile.
            if (!change.rlc(entry.record)->konyvelve.isEmpty())
                continue;
            // The first row written asks for a new voucher and later ones ask to continue it. An
            // entry without a posting is only marked below and does not count in written.
            if (entry.posting)
                journal.add(change, *entry.posting, written++ > 0);
            // The mark is set in the same transaction as the journal row, so neither is stored
            // without the other.
            change.update(entry.record, [](R& record) { record.konyvelve = "K"; });
        }
    });
    if (stored && written > 0)
        context.messagebox2("Könyvelve " + rightAligned(QString::number(written), 10) + " tétel!",
                            Icon::Information);
}

template <RowStruct R>
void list(Context& context, const QString& layout, const std::vector<Entry<R>>& entries)
{
    Scratch<EszkozKontir> rows;
    for (const Entry<R>& entry : entries)
        rows.append(entry.line);
    output(context, layout, {rows});
}

std::vector<Entry<Ecsek>> depreciationOfYear(const AssetRegister& assets, int year)
{
    std::vector<Entry<Ecsek>> entries;
    for (const Row<Ecsek>& record : assets.ecsek.rows(Ecsek::by::leltári)) {
        const auto asset = record->kelt.year() == year ? assets.eszkoz.find(record->leltari) : std::nullopt;
        if (!asset)
            continue;
        // The asset's fields come first, and those of the record then replace any of the same
        // name.
        auto line = withFieldsOf<EszkozKontir>(**asset);
        copyFields(*record, line);
        // A write-back takes the depreciated part off the gross value.
        if (line.csokkenes < 0)
            line.ecs_szla = line.brutt_szla;
        // The account must be settled before this call. A record of -50 debits the gross value
        // account instead of the depreciation account, and the amount stays -50.
        entries.push_back(
            {record, line,
             transfer(line.kelt, "Écs. " + line.megnev, line.ecs_szla, line.ellen_szla, line.csokkenes)});
    }
    // AssetJournal::add compares a row only with the one before it, so rows of one date must be
    // adjacent to share a voucher number.
    std::ranges::stable_sort(
        entries, {}, [](const auto& entry) { return std::tie(entry.line.kelt, entry.line.ellen_szla); });
    return entries;
}

std::optional<Entry<Bruttov>> entryOf(const AssetRegister& assets, const Row<Bruttov>& change)
{
    // A change whose asset or movement type is not found gives no entry, so it is neither listed
    // nor marked.
    const auto asset = assets.eszkoz.find(change->leltari);
    const auto found = assets.mozgnem.find(change->mozg_nem);
    if (!asset || !found)
        return std::nullopt;
    const Mozgnem& type = **found;
    Entry<Bruttov> entry{change, withFieldsOf<EszkozKontir>(**asset)};
    copyFields(*change, entry.line);
    copyFields(type, entry.line);
    // Without a ledger account for the movement there is nothing to post, and the entry goes back
    // with its posting empty.
    if (type.fok_szla.isEmpty())
        return entry;
    const QString text = type.mozg_neve.trimmed() + u' ' + entry.line.megnev;
    const QString& gross = entry.line.brutt_szla;
    // A decrease swaps the accounts and turns the sign: -300 becomes 300 debited to fok_szla and
    // credited to the gross value account. Other movements debit the gross value account.
    entry.posting = isDecreasing(type) ? transfer(change->kelt, text, type.fok_szla, gross, -change->ertek)
                                       : transfer(change->kelt, text, gross, type.fok_szla, change->ertek);
    entry.posting->bizszam = change->bizonylat;
    return entry;
}

/// A client whose ledger is still kept in the DOS program takes the whole year's depreciation from this file.
bool writeDosPostings(Context& context, const QString& path, std::span<const Entry<Ecsek>> entries, int year)
{
    return context.transact([&](Change& change) {
        const Table dos_kk = nuse(context, path, {.access = Access::Exclusive, .codePage = CodePage::Dos852});
        // The file is emptied even when entries is empty. Clearing and refilling share one
        // transaction.
        change.empty(dos_kk);
        for (const Entry<Ecsek>& entry : entries) {
            Record row(dos_kk.layout());
            // The general fields are copied first, because the next lines replace some of them.
            // For 2005 each row gets the number ECS-05.12.31 and the date of 31 December, whatever
            // the date of its record.
            row.copyFieldsFrom(toRecord(*entry.posting));
            row.set("bizszam", "ECS-" + zeroPadded(year % 100, 2) + ".12.31");
            row.set("bizkelt", Date(year, 12, 31));
            row.set("bizszov", "Écs " + entry.line.megnev);
            row.set("nszam", "600");
            change.add(dos_kk, row);
        }
    });
}

/// The posting lists, like the other asset prints, need the company record: without it they neither post nor
/// print.
void requireCompany(Context& context)
{
    nuse<Ceg>(context);
}

/// A row without a type letter would read as missing.
bool mendTypeOf(Context& context, const QString& key)
{
    // True means that the caller may go on: the row is absent, has its type already, or has just
    // been given one.
    const std::optional<Row<Setup>> row = nuse<Setup>(context).find(key);
    return !row || !row->fields.tip.isEmpty() || context.transact([&](Change& change) {
        change.update(*row, [](Setup& parameter) { parameter.tip = "C"; });
    });
}

} // namespace

AssetJournal::AssetJournal(Context& context, const QString& complaint) : m_context(context)
{
    const std::vector<Row<Fejek>> heads = headsOf(nuse<Fejek>(context), "E");
    if (heads.empty())
        throw Failure(complaint);
    m_head = heads.front();
}

bool AssetJournal::open()
{
    return m_context.attempt([this] { m_rows = openJournal<Xtetel>(m_context, *m_head); });
}

QString AssetJournal::add(Change& change, Xtetel row, bool continuesVoucher)
{
    // A number is shared only if the caller continues a voucher and the date is unchanged. Three
    // rows of 31 January, 31 January and 28 February, posted in one run, get a new number, the
    // same number and another new one.
    const bool sharesNumber = continuesVoucher && row.bizkelt == m_previous.bizkelt;
    row.bbizszam = sharesNumber ? m_previous.bbizszam : issueVoucherNumber(m_context, change, m_head);
    row.naplo = journalMark(*m_head);
    change.add(m_rows, row);
    m_previous = row;
    return row.bbizszam;
}

void ecs_kont(Context& context, int year, bool posts)
{
    requireCompany(context);
    const AssetRegister assets{context};
    AssetJournal journal(context, noJournal);
    // mayPost is asked only when posting was requested. If it refuses the year, the run goes on as
    // a mere listing.
    posts = posts && mayPost(context, year);
    const std::vector<Entry<Ecsek>> entries = context.read([&] { return depreciationOfYear(assets, year); });
    // Where the DOS file exists it takes the place of the journal, and the records get no posting
    // mark. When nothing is to be posted the span is empty, so the file is only cleared.
    if (const QString dos_kk = joinPath(context.torzspath, "dos_kk.dbf"); fileExists(dos_kk))
        writeDosPostings(context, dos_kk, std::span(entries).first(posts ? entries.size() : 0), year);
    else if (posts)
        post(context, journal, assets.ecsek, entries);
    list(context, "ecs_kont", entries);
}

void akt_kont(Context& context, int year, bool posts)
{
    requireCompany(context);
    const AssetRegister assets{context};
    AssetJournal journal(context, noJournal);
    posts = posts && mayPost(context, year);

    std::vector<Row<Bruttov>> unposted = assets.bruttov.rows(Bruttov::by::leltári).toVector();
    // Keeps the unmarked changes of the year. post repeats the test of the mark under lock, since
    // this reading may be outdated by then.
    std::erase_if(unposted,
                  [year](const auto& row) { return row->kelt.year() != year || !row->konyvelve.isEmpty(); });
    if (unposted.empty())
        return context.messagebox2("Nincs könyveletlen aktiválás!", Icon::Stop);
    std::ranges::stable_sort(unposted, {}, [](const auto& row) { return row->kelt; });

    std::vector<Entry<Bruttov>> entries;
    for (const Row<Bruttov>& change : unposted)
        if (auto entry = entryOf(assets, change))
            entries.push_back(*std::move(entry));
    if (posts)
        post(context, journal, assets.bruttov, entries);
    list(context, "akt_kont", entries);
}

void activateLowValueAsset(Context& context, AssetJournal& journal, const Row<Kisertek>& asset)
{
    // The question comes only after the year and the empty voucher number have been checked. The
    // type is mended before the account numbers are read from the same setup below.
    if (asset->uzembe.year() != context.year() || !asset->abiz.isEmpty() || !context.confirm("Aktiválhatom?")
        || !mendTypeOf(context, "AZECL"))
        return;
    const QString debit = setup(context, "AZECS").text();
    const QString credit = setup(context, "AZECL").text();
    if (debit.isEmpty() || credit.isEmpty())
        return context.messagebox2("Setup beállítási hiba!", Icon::Stop);

    const bool stored = context.transact([&](Change& change) {
        change.update(asset, [&](Kisertek& row) {
            // Tested again inside the update, as the asset may have been activated since it was
            // shown. The journal row and its number in abiz are stored in one transaction.
            if (row.abiz.isEmpty())
                row.abiz = journal.add(
                    change, transfer(row.uzembe, "Aktiválás " + row.megnevezes, debit, credit, row.ertek),
                    false);
        });
    });
    if (stored)
        context.status("Aktiválás az eszköz naplóban kész!");
}

} // namespace talvoro
