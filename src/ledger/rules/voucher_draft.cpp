/*
 * Loads, edits and saves a double-entry voucher, and finds vouchers in a table. `VoucherPager`
 * turns a position into the record numbers of a whole voucher, `VoucherDraft::load` reads those
 * into lines, and `write` puts the lines back under the same numbers. `around` is where the
 * pager's place is set, and `next` and `previous` start from it. The draft also keeps the records
 * as seen at loading, to tell whether somebody else has changed them.
 */
#include "ledger/rules/voucher_draft.h"

#include "platform/value/failure.h"

namespace talvoro {

namespace {

Money sumOf(const std::vector<Xbiz>& lines, Money Xbiz::*amount)
{
    Money sum;
    for (const Xbiz& line : lines)
        sum += line.*amount;
    return sum;
}

// Returns the record as it stands under the lock, so that `write` keeps the fields that a line
// does not cover.
Record lockedRecord(Change& change, const Table& table, RecordNumber number)
{
    if (std::optional<Record> stored = change.rlc(table, number))
        return *std::move(stored);
    throw Failure("A bizonylat egy sorát közben törölték egy másik munkahelyen!");
}

/// The records of the voucher that the pager gathers around these, as it stands now.
SeenRows::Members gatheredAround(VoucherPager pager, const std::vector<RecordNumber>& records)
{
    // The pager is captured as a copy because `around` moves it; the user's own pager keeps its
    // place. The numbers are tried in turn, so the voucher is still found when its first record
    // has been deleted.
    return [pager, records]() mutable {
        for (const RecordNumber number : records)
            if (VoucherPager::Records now = pager.around(number); !now.empty())
                return now;
        return VoucherPager::Records();
    };
}

} // namespace

VoucherDraft VoucherDraft::load(const VoucherPager& pager, const std::vector<RecordNumber>& records)
{
    VoucherDraft draft;
    // Kept apart from the draft until the end, since the assignment in the loop replaces the whole
    // draft.
    SeenRows seen(pager.rows(), gatheredAround(pager, records));
    for (const RecordNumber number : records) {
        const std::optional<Record> row = pager.rows().recordAt(number);
        if (!row)
            continue;
        seen.see(number, *row);
        // True only for the first record found, which supplies the head. Records deleted meanwhile
        // are skipped.
        if (!draft.isStored()) {
            const auto text = [&](QStringView field) {
                const std::optional<int> index = row->layout().find(field);
                return index ? (*row)[*index].text() : QString();
            };
            // The empty list at the end takes away the blank line a new draft starts with, so the
            // lines match the records one to one. Without any record the blank line stays.
            draft = {text(u"bizszam"), text(u"bbizszam"), (*row)["bizkelt"].date(), text(u"naplo"), 0, {}};
        }
        draft.lines.emplace_back(fromRecord<Xbiz>(*row)).rekord = number;
        draft.records.push_back(number);
    }
    draft.seen = std::move(seen);
    return draft;
}

std::vector<RecordNumber> VoucherDraft::storedElsewhere() const
{
    return seen.standing() == SeenRows::Standing::Changed ? seen.numbersNow() : std::vector<RecordNumber>();
}

Money VoucherDraft::debitTotal() const
{
    return sumOf(lines, &Xbiz::tartozik);
}

Money VoucherDraft::creditTotal() const
{
    return sumOf(lines, &Xbiz::kovetel);
}

int VoucherDraft::sideAhead() const
{
    const Money debit = abs(debitTotal());
    const Money credit = abs(creditTotal());
    return debit > credit ? 1 : debit < credit ? -1 : 0;
}

void VoucherDraft::addLine(bool withSameText)
{
    lines.push_back({.szoveg = withSameText ? line().szoveg : QString()});
    current = std::ssize(lines) - 1;
}

void VoucherDraft::removeLine()
{
    if (lines.size() == 1)
        throw Failure("Törölje a bizonylatot a sor törlés helyett!", Failure::Severity::Warning);
    dropLine(current);
}

void VoucherDraft::dropLine(int index)
{
    // Keeps two rules that `line()` relies on: there is a line, and `current` points at one.
    // Dropping the last of three lines while it is current moves `current` from 2 to 1.
    lines.erase(lines.begin() + index);
    if (lines.empty())
        lines.emplace_back();
    current = std::min<int>(current, std::ssize(lines) - 1);
}

void VoucherDraft::completeCreditAmount()
{
    // The line's own debit is copied, not the shortfall: if an earlier line debits 500 and this
    // one 300, the credit becomes 300, not 800.
    if (line().kovetel.isZero() && !line().eszsz.isEmpty() && sideAhead() > 0)
        line().kovetel = line().tartozik;
}

void VoucherDraft::write(Change& change, const Table& table, const Stamp& stamp)
{
    // A record that no line refers to belongs to a removed line. If it is already gone, the lock
    // yields nothing and it is passed over. `records` is emptied here and refilled below in the
    // order of the lines.
    for (const RecordNumber number : std::exchange(records, {}))
        if (std::ranges::find(lines, number, &Xbiz::rekord) == lines.end() && change.rlc(table, number))
            change.remove(table, number);

    for (Xbiz& line : lines) {
        const bool isNew = line.rekord == 0;
        Record row = isNew ? Record(table.layout()) : lockedRecord(change, table, line.rekord);
        line.bizszam = bizszam;
        row.copyFieldsFrom(toRecord(line));
        // A posting file's number may be wider than a line's.
        row.set("bizszam", bizszam);
        row.set("bizkelt", bizkelt);
        if (row.layout().find(u"naplo"))
            row.set("naplo", naplo);
        // Runs last, so the caller's fields win over those set above.
        stamp(row, isNew);
        if (isNew)
            line.rekord = change.add(table, row);
        else
            change.update(table, line.rekord, row);
        records.push_back(line.rekord);
    }
}

void VoucherDraft::seeAsStored(const VoucherPager& pager)
{
    // Only `seen` is taken over; the lines and the current line stay as they are on the screen.
    seen = load(pager, records).seen;
}

VoucherPager::VoucherPager(Table table, const Order& order, const QStringList& commonFields)
    : m_rows(std::move(table))
{
    // The two marks are copied after the order is set but before `setFilter` can be called, so
    // `around` walks over neighbours that the filter would hide. The first common field is the
    // key, so at least one is needed.
    m_rows.setOrder(order);
    m_firstRow = m_lastRow = m_rows;
    for (const QString& field : commonFields)
        m_commonFields.push_back(m_rows.layout().indexOf(field));
}

VoucherPager::Records VoucherPager::first()
{
    return reachedBy(m_rows, &Table::first);
}

VoucherPager::Records VoucherPager::last()
{
    Table from = m_rows;
    return from.last() ? firstOfKey(from) : Records();
}

VoucherPager::Records VoucherPager::next()
{
    return reachedBy(m_lastRow, &Table::next);
}

VoucherPager::Records VoucherPager::previous()
{
    Table from = m_firstRow;
    from.setFilter(m_rows.filter());
    // Passes over the other runs of the shown key. If number 7 has runs on two dates, going back
    // from its second run leads to 6, not to the start of 7 again. The key is remembered because
    // the shown rows may be deleted by now.
    while (from.previous()) {
        if (from.record()[m_commonFields.front()] != m_shownKey)
            return firstOfKey(from);
    }
    return {};
}

VoucherPager::Records VoucherPager::startOf(RecordNumber number)
{
    Table row = m_rows;
    return row.goTo(number) ? firstOfKey(row) : Records();
}

VoucherPager::Records VoucherPager::firstOfKey(Table row)
{
    // A number whose rows span several dates is one voucher to the bookkeeper: it is entered at its first date.
    const Value key = row.record()[m_commonFields.front()];
    // `row` follows only while the step back succeeds and the key agrees, so it stops on the key's
    // first row.
    for (Table before = row; before.previous() && before.record()[m_commonFields.front()] == key;)
        row = before;
    return around(row.recordNumber());
}

VoucherPager::Records VoucherPager::reachedBy(Table from, bool (Table::*move)())
{
    // `from` is a copy, so the filter does not stick to `m_lastRow`.
    from.setFilter(m_rows.filter());
    return (from.*move)() ? around(from.recordNumber()) : Records();
}

VoucherPager::Records VoucherPager::around(RecordNumber number)
{
    // A missing record returns before the marks move, so paging goes on from the voucher shown
    // before.
    const std::optional<Record> member = m_rows.recordAt(number);
    if (!member)
        return {};
    const auto belongs = [&](const Record& row) {
        return std::ranges::all_of(m_commonFields, [&](int field) { return row[field] == (*member)[field]; });
    };

    m_firstRow.goTo(number);
    for (Table before = m_firstRow; before.previous() && belongs(before.record());)
        m_firstRow = before;
    Records records{m_firstRow.recordNumber()};
    for (Table after = m_firstRow; after.next() && belongs(after.record());)
        records.push_back(after.recordNumber());
    m_lastRow.goTo(records.back());
    m_shownKey = (*member)[m_commonFields.front()];
    return records;
}

} // namespace talvoro
