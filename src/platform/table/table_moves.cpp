/*
 * Moves a `Table` handle from row to row and turns positions into rough ranks for a scroll bar.
 * Each move builds a short-lived `Walk` from the handle's order, limit and filter, lets it find a
 * record number, and stores that through `moveTo`, where 0 means past the end. A `Walk` steps
 * either through the file by record number or through a tag's sorted keys, then goes on in the
 * same direction until a row passes the filter.
 */
#include "platform/table/engine/store.h"

namespace talvoro {

using Place = SortedKeys::Place;

/// Steps through a handle's rows: in its order, within its limit, past the rows that its filter turns away.
/// Each step starts afresh from a record, so the table may change between two of them. 0 stands for no row, and
/// as a starting point for the outside of either end.
class Table::Walk {
public:
    // The values are used in arithmetic: added to a record number in `stepInFile`, and negated in
    // `stepInTag` to pick an end.
    enum Direction { Backward = -1, Forward = 1 };

    explicit Walk(const Table& table)
        : m_table(table), m_content(table.opened().store()->current()),
          // Plain record order needs no tag, so the largest table opens at once.
          m_tag(table.m_order == 0 && table.m_limit.parts.empty() ? nullptr
                                                                  : &table.opened().tag(table.m_order)),
          m_limit(m_tag ? m_tag->format().beginningOf(table.m_limit, Match::Whole) : std::string())
    {}

    // The start itself is not a candidate. From 0, forward gives the first row and backward the
    // last.
    RecordNumber from(RecordNumber start, Direction direction)
    {
        return settle(step(start, direction), direction);
    }

    RecordNumber seek(const Key& key, Match match)
    {
        // A seek needs keys even in plain record order, where the constructor left the tag out.
        m_tag = &m_table.opened().tag(m_table.m_order);
        const std::string beginning = m_tag->format().beginningOf(key, match);
        // The later of the two beginnings is used, so a key that sorts before the limit does not
        // start the search outside it.
        const RecordNumber first = m_tag->keys().firstAfter(Place::before(std::max(beginning, m_limit)));
        if (!isWithinLimit(first))
            return 0;
        // Narrowing the walk to the key keeps the filter from carrying it on to a row with another
        // key. With limit 12 and key 123, the walk ends before 124. Only this `Walk` is narrowed;
        // the handle's limit stays.
        if (match != Match::Nearest && beginning.size() > m_limit.size())
            m_limit = beginning;
        else if (match != Match::Nearest && !m_limit.starts_with(beginning))
            return 0;
        // Tested again because the limit may just have become narrower: with limit B and key AC,
        // the first row found begins with B and is now outside.
        return settle(isWithinLimit(first) ? first : 0, Forward);
    }

    RecordNumber rankOf(RecordNumber number)
    {
        if (number == 0 || number > m_content.count())
            return m_content.count();
        // Counts over the whole tag, not just the limit. In record order, record 5 has rank 4, and
        // `near` steps forward from 4 to reach 5 again.
        return m_tag ? m_tag->keys().countBefore({keyOf(number), number}) : number - 1;
    }

    RecordNumber near(RecordNumber rank)
    {
        const RecordNumber found = m_tag ? stepToRank(rank) : step(std::min(rank, m_content.count()), Forward);
        const RecordNumber settled = settle(found, Forward);
        // Past the last row that passes, the nearest one is the last, so dragging to the bottom
        // does not leave the handle without a row.
        return settled != 0 ? settled : from(0, Backward);
    }

private:
    RecordNumber settle(RecordNumber number, Direction direction)
    {
        while (number != 0 && !passes(number))
            number = step(number, direction);
        return number;
    }

    bool passes(RecordNumber number) const
    {
        // Saves reading and decoding the record when there is nothing to test.
        if (m_table.m_filter.isEmpty())
            return true;
        const auto record = m_table.recordAt(number);
        return record && m_table.m_filter.passes(*record);
    }

    RecordNumber step(RecordNumber start, Direction direction)
    {
        // A row that was rolled back or packed away stood at the end.
        if (start > m_content.count())
            return direction == Forward ? 0 : step(0, Backward);
        return m_tag ? stepInTag(start, direction) : stepInFile(start, direction);
    }

    RecordNumber stepInFile(RecordNumber start, Direction direction)
    {
        // Going forward, 0 + 1 is already the first record; only backward needs the count as its
        // start.
        RecordNumber number = start == 0 && direction == Backward ? m_content.count() : start + direction;
        for (; number >= 1 && number <= m_content.count(); number += direction)
            if (m_content.liveRecord(number))
                return number;
        return 0;
    }

    RecordNumber stepInTag(RecordNumber start, Direction direction)
    {
        const std::string key = start == 0 ? m_limit : keyOf(start);
        // Negative means before the limit, positive after it, 0 inside. Forward from 0 gives -1,
        // hence the limit's first row; backward gives 1, hence its last. Inside the limit the
        // record number goes with the key, so that rows with equal keys are passed one by one.
        const SortedKeys& keys = m_tag->keys();
        // From a row outside the limit, the step is to the limit's near end.
        const int side = start == 0 ? -direction : key.compare(0, m_limit.size(), m_limit);
        const RecordNumber number = direction == Forward
                                        ? keys.firstAfter(side < 0 ? Place::before(m_limit) : Place{key, start})
                                        : keys.lastBefore(side > 0 ? Place::after(m_limit) : Place{key, start});
        return isWithinLimit(number) ? number : 0;
    }

    RecordNumber stepToRank(RecordNumber rank)
    {
        const SortedKeys& keys = m_tag->keys();
        // A rank before the limit is raised to that of the limit's first row. One beyond the limit
        // gives 0, and `near` then takes the last row.
        const RecordNumber number = keys.atRank(std::max(rank, keys.countBefore(Place::before(m_limit))));
        return isWithinLimit(number) ? number : 0;
    }

    bool isWithinLimit(RecordNumber number) const
    {
        // Needs a tag, and a number that the tag lists. An empty limit admits every such row.
        return number != 0 && m_tag->keys().keyOf(number).starts_with(m_limit);
    }

    /// From the record, since the tag does not list a deleted row.
    std::string keyOf(RecordNumber number)
    {
        std::string key(m_tag->format().size(), '\0');
        m_tag->format().write(m_content.record(number), key.data());
        return key;
    }

    // The order of these members matters: `m_limit` is initialised from `m_tag`, so it must be
    // declared after it.
    const Table& m_table;
    Content& m_content;
    TagIndex* m_tag;
    std::string m_limit;
};

void Table::setOrder(const Order& order)
{
    const int position = order.positionIn(schema());
    // The limit's values belong to the parts of the old tag and mean nothing in another. Choosing
    // the same order again keeps them.
    if (position != m_order)
        m_limit = {};
    m_order = position;
}

void Table::limitTo(Key key)
{
    // The handle does not move. If it now stands outside the limit, the next step towards the
    // limit enters at its near end.
    m_limit = std::move(key);
}

bool Table::moveTo(RecordNumber number)
{
    m_position = number;
    return number != 0;
}

bool Table::first()
{
    return moveTo(Walk(*this).from(0, Walk::Forward));
}

bool Table::last()
{
    return moveTo(Walk(*this).from(0, Walk::Backward));
}

bool Table::next()
{
    // Without the test for the end, a step from 0 would start over at the first row.
    return !atEnd() && moveTo(Walk(*this).from(m_position, Walk::Forward));
}

bool Table::previous()
{
    if (moveTo(Walk(*this).from(m_position, Walk::Backward)))
        return true;
    // The failed move has already set the position to 0, so the first row is looked up again. If
    // no row passes, the handle stays past the end.
    first();
    return false;
}

bool Table::goTo(RecordNumber number)
{
    // The limit is ignored as well as the filter; only a deleted or absent row is refused.
    return moveTo(opened().store()->current().liveRecord(number) ? number : 0);
}

bool Table::seek(const Key& key, Match match)
{
    return moveTo(Walk(*this).seek(key, match));
}

RecordNumber Table::roughRank() const
{
    return Walk(*this).rankOf(m_position);
}

bool Table::goToRoughRank(RecordNumber rank)
{
    return moveTo(Walk(*this).near(std::max(rank, 0)));
}

bool softseek(Table& table, const Key& key)
{
    if (table.seek(key, Match::Prefix))
        return true;
    // Its answer is dropped, as the row found does not begin with the key. Among AB and AD, the
    // key A gives true on AB, AC gives false on AD, and AE gives false past the end.
    table.seek(key, Match::Nearest);
    return false;
}

} // namespace talvoro
