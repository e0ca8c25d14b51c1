/*
 * Loads an employee's monthly allowances or deductions into an editable list and writes the list
 * back as a whole. Loading also remembers the stored rows as they were seen, and saving locks and
 * checks them before anything is removed. An allowance list replaces its own month, while a
 * deduction list may replace several months of the year.
 */
#include "payroll/rules/item_lists.h"

namespace talvoro {

namespace {

/// The items as they were read, whoever adds to them or takes from them since.
template <RowStruct R>
SeenRows seenItems(const TableOf<R>& table, const Key& key)
{
    return {table, table.rows(R::by::kód, key).toVector(),
            [table, key] { return table.select(R::by::kód, key); }};
}

} // namespace

AllowanceList::AllowanceList(Context& context, EmployeeMonth of)
    : types(nuse<Berjov>(context)), m_context(context), m_of(std::move(of)), m_berpot(nuse<Berpot>(context))
{
    load();
}

void AllowanceList::load()
{
    // Remembered before the lines are read: a change stored between the two reads then refuses the
    // save instead of passing unnoticed.
    m_seen = seenItems(m_berpot, m_of.key());
    lines.clear();
    for (const Row<Berpot>& item : m_berpot.rows(Berpot::by::kód, m_of.key())) {
        const Berjov type = types.findOrBlank(item->jogkod);
        lines.push_back({item->jogkod, type.jov_nev, type.jov_me, item->ertek, item->szamfejt});
    }
    startNextLine();
}

void AllowanceList::takeType(const Berjov& type)
{
    line().pkod = type.jov_kod;
    line().pnev = type.jov_nev;
    line().me = type.jov_me;
}

bool AllowanceList::store()
{
    return m_context.transact([this](Change& change) {
        m_seen.lock(change, recordStoredMeanwhile);
        // Removing everything first means that lines deleted from the list vanish from the table
        // too. The empty last line is skipped for want of a code.
        change.remove(m_berpot.rows(Berpot::by::kód, m_of.key()));
        for (const PotlekSor& line : lines)
            if (!line.pkod.isEmpty() && isKept(line))
                change.add(m_berpot, {m_of.szekod, m_of.ho, line.pkod, line.ertek});
    });
}

bool AllowanceList::takeStoredAgain()
{
    // Rows that stand as they were seen mean the save failed for another reason, so the user's
    // edits are kept.
    if (m_seen.standing() == SeenRows::Standing::AsSeen)
        return false;
    load();
    return true;
}

DeductionList::DeductionList(Context& context, EmployeeMonth of)
    : types(nuse<Berlevt>(context)), m_context(context), m_of(std::move(of)), m_berlev(nuse<Berlev>(context))
{
    load();
}

void DeductionList::load()
{
    // The save may replace any later month of the year.
    m_seen = seenItems(m_berlev, {m_of.szekod});
    lines.clear();
    const std::vector<Berlev> ofYear = m_berlev.rows(Berlev::by::kód, m_of.szekod).values();
    for (const Row<Berlev>& item : m_berlev.rows(Berlev::by::kód, m_of.key())) {
        // `tick` works on the current line, so `current` must point to the new line before its
        // months are ticked. A type stored in months 03 and 04 gets `n3` and `n4` set to 1; month
        // "00" has no tick and is passed over.
        current = int(lines.size());
        lines.push_back(
            {item->levkod, types.findOrBlank(item->levkod).lev_nev, item->szaz, item->ertek, item->szamfejt});
        for (const Berlev& other : ofYear)
            if (const int month = other.ho.toInt(); other.levkod == item->levkod && month >= 1 && month <= 12)
                tick(month) = 1;
    }
    startNextLine();
}

// The month must be from 1 to 12; it indexes the array unchecked.
int& DeductionList::tick(int month)
{
    using L = BlevonSor;
    constexpr int L::*ticks[] = {&L::n1, &L::n2, &L::n3, &L::n4,  &L::n5,  &L::n6,
                                 &L::n7, &L::n8, &L::n9, &L::n10, &L::n11, &L::n12};
    return line().*ticks[month - 1];
}

void DeductionList::takeType(const Berlevt& type)
{
    line().pkod = type.lev_kod;
    line().pnev = type.lev_nev;
}

bool DeductionList::store()
{
    return m_context.transact([this](Change& change) {
        m_seen.lock(change, recordStoredMeanwhile);
        // A list of month 05 ticked for 3, 5 and 6 replaces 05 and 06 and leaves 03 alone. The
        // ticks of the other lines play no part, so `current` must stand on the intended line.
        for (int month = std::max(1, m_of.month()); month <= 12; ++month)
            if (tick(month) == 1)
                replaceMonth(change, zeroPadded(month, 2));
    });
}

bool DeductionList::takeStoredAgain()
{
    if (m_seen.standing() == SeenRows::Standing::AsSeen)
        return false;
    load();
    return true;
}

// Whatever the employee has stored for that month goes, including deductions of types that this
// list does not hold.
void DeductionList::replaceMonth(Change& change, const QString& ho) const
{
    change.remove(m_berlev.rows(Berlev::by::kód, {m_of.szekod, ho}));
    for (const BlevonSor& line : lines)
        if (!line.pkod.isEmpty() && isKept(line))
            change.add(m_berlev, {m_of.szekod, ho, line.pkod, line.ertek, line.szaz});
}

} // namespace talvoro
