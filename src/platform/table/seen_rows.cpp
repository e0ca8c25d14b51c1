#include "platform/table/seen_rows.h"

namespace talvoro {

namespace {

/// Compares the fields that the record was seen with; a field that the table lacks has nothing to tell.
bool standsAsSeen(const Record& seen, const Record& now)
{
    const Layout& layout = seen.layout();
    for (int field = 0; field < layout.size(); ++field)
        if (const std::optional<int> index = now.layout().find(layout[field].name))
            if (converted(now[*index], layout[field].valueType()) != seen[field])
                return false;
    return true;
}

} // namespace

SeenRows::SeenRows(const Table& table, Members members) : m_table(table), m_members(std::move(members)) {}

SeenRows::SeenRows(const Table& table, RecordNumber number, Record seen) : m_table(table)
{
    see(number, std::move(seen));
}

void SeenRows::see(RecordNumber number, Record fields)
{
    m_rows.push_back({number, std::move(fields)});
}

SeenRows::Standing SeenRows::standing() const
{
    return standing([this](RecordNumber number) { return m_table.recordAt(number); });
}

std::vector<RecordNumber> SeenRows::numbersNow() const
{
    if (m_members)
        return m_members();
    std::vector<RecordNumber> numbers;
    for (const Seen& row : m_rows)
        if (m_table.recordAt(row.number))
            numbers.push_back(row.number);
    return numbers;
}

void SeenRows::lock(Change& change, const Refusals& refusals) const
{
    // With no row to lock, only the table keeps another workstation from beginning the same rows until this
    // save is stored; it would otherwise store its own beside them, or over them, unseen.
    if (m_rows.empty() && m_members)
        change.flc(m_table);
    switch (standing([&](RecordNumber number) { return change.rlc(m_table, number); })) {
    case Standing::AsSeen: return;
    case Standing::Changed: throw Failure(refusals.changed, Failure::Severity::Warning);
    case Standing::Gone: throw Failure(refusals.deleted, Failure::Severity::Warning);
    }
}

SeenRows::Standing SeenRows::standing(const std::function<std::optional<Record>(RecordNumber)>& read) const
{
    bool changed = false;
    bool anyLeft = false;
    std::vector<RecordNumber> seen;
    // Every row is read, so that `lock` holds them all before it decides.
    for (const Seen& row : m_rows) {
        seen.push_back(row.number);
        const std::optional<Record> now = read(row.number);
        anyLeft = anyLeft || now.has_value();
        changed = changed || !now || !standsAsSeen(row.fields, *now);
    }
    if (m_members) {
        std::vector<RecordNumber> members = m_members();
        anyLeft = anyLeft || !members.empty();
        std::ranges::sort(members);
        std::ranges::sort(seen);
        changed = changed || members != seen;
    }
    if (!changed)
        return Standing::AsSeen;
    return anyLeft ? Standing::Changed : Standing::Gone;
}

} // namespace talvoro
