#pragma once

#include "platform/table/seen_rows.h"
#include "rows/xbiz.h"

namespace talvoro {

class VoucherPager;

/// The double-entry voucher on the screen. It always has a line, and each line remembers its record.
struct VoucherDraft {
    /// Gives a line's record the head's fields before it is written.
    using Stamp = std::function<void(Record& row, bool isNew)>;

    QString bizszam;
    QString bbizszam;
    Date bizkelt;
    QString naplo;
    int idoszak = 0;
    std::vector<Xbiz> lines{Xbiz()};
    int current = 0;
    /// The records that it was loaded from or last saved into; none for a new voucher.
    std::vector<RecordNumber> records;
    /// Its records as they were loaded, which a save must find unchanged.
    SeenRows seen;

    /// The voucher of these records, from any table with the posted items' field names, which the pager reads.
    /// Without a record, the empty voucher.
    static VoucherDraft load(const VoucherPager& pager, const std::vector<RecordNumber>& records);

    bool isStored() const { return !records.empty(); }
    /// After a refused save: the records of the voucher as another workstation has stored it meanwhile, for the
    /// user to correct it again. None when it stands as it was loaded, or has gone.
    std::vector<RecordNumber> storedElsewhere() const;
    Xbiz& line() { return lines[current]; }
    const Xbiz& line() const { return lines[current]; }
    Money debitTotal() const;
    Money creditTotal() const;
    /// The side that is ahead, 1 for the debit and -1 for the credit side, or 0 while they are level. A
    /// reversal is entered with negative amounts, so the sides are compared by their size, whatever the sign.
    int sideAhead() const;

    void addLine(bool withSameText);
    /// Refuses the only line with a `Failure`.
    void removeLine();
    void dropLine(int index);
    /// An empty credit amount repeats the debit amount, as long as the credit side is short.
    void completeCreditAmount();

    /// Writes each line into its own record, appends the new ones and deletes the records of removed lines.
    /// Call it on a copy: the draft then refers to records that exist only if the `Change` is committed.
    void write(Change& change, const Table& table, const Stamp& stamp);
    /// After a save, its records as they are now stored.
    void seeAsStored(const VoucherPager& pager);
};

/// Pages through a table by vouchers: runs of neighbouring rows that agree in some fields. The filter only
/// chooses which vouchers are reached; each comes whole. Where there is none, no records are given.
class VoucherPager {
public:
    using Records = std::vector<RecordNumber>;

    VoucherPager(Table table, const Order& order, const QStringList& commonFields);

    /// In the vouchers' order, under the filter.
    const Table& rows() const { return m_rows; }
    void setFilter(Filter filter) { m_rows.setFilter(std::move(filter)); }

    Records first();
    /// Backwards a voucher is reached at the first row of its key, the first common field: a key whose rows
    /// span several runs opens on its first run.
    Records last();
    /// These go on from the voucher that was given last, even when it has been deleted since.
    Records next();
    Records previous();
    Records around(RecordNumber number);
    /// The voucher at the first row of the key that the row carries.
    Records startOf(RecordNumber number);

private:
    Records reachedBy(Table from, bool (Table::*move)());
    Records firstOfKey(Table row);

    Table m_rows;
    std::vector<int> m_commonFields;
    Table m_firstRow;
    Table m_lastRow;
    Value m_shownKey;
};

} // namespace talvoro
