/*
 * Checks an edited record by its dictionary rules and looks for repeated values and keys in the
 * table. The checks stop at the first objection, and an empty result means there is none. One
 * field number indexes the rules, the structure's layout and the edited record alike, so these
 * must list the fields in the same order.
 */
#include "class/record_checks.h"

namespace talvoro {

// The names and the slots come from the same record, so a name in the expression finds its own
// value. The expression is built anew at each call.
Value evaluate(const QString& expression, const Record& record)
{
    return Expression(expression, record.layout().names()).evaluate(record.slots());
}

// The structure and the table are held by reference and must outlive this object; the two records
// are its own.
RecordChecks::RecordChecks(const Structure& structure, const Table& table, Record edited,
                           std::optional<Record> stored)
    : m_structure(structure), m_table(table), m_edited(std::move(edited)), m_stored(std::move(stored))
{}

// A `when` that is false switches off all the other rules here. An empty field that is not
// required must still pass `valid`. The comparison with other rows comes last, as it may read the
// whole table.
std::optional<Objection> RecordChecks::ofField(int field) const
{
    const FieldRules& rules = m_structure.rules[field];
    if (!rules.when.isEmpty() && !evaluate(rules.when, m_edited).logical())
        return std::nullopt;
    if (rules.required && isempty(m_edited[field]))
        return Objection{field, "Kötelező kitölteni: " + captionOf(field)};
    if (!rules.valid.isEmpty() && !evaluate(rules.valid, m_edited).logical())
        return Objection{field, rules.message.isEmpty() ? "Hibás adat: " + captionOf(field) : rules.message};
    return repeatedField(field);
}

std::optional<Objection> RecordChecks::ofRecord() const
{
    for (int field = 0; field < m_edited.layout().size(); ++field)
        if (auto objection = ofField(field))
            return objection;
    return ofKeys();
}

// Asks about single fields first, then about the tags. Unlike `ofField`, it does not look at
// `when`, so a unique field is compared here even if its other rules are switched off.
std::optional<Objection> RecordChecks::ofKeys() const
{
    for (int field = 0; field < m_edited.layout().size(); ++field)
        if (auto objection = repeatedField(field))
            return objection;
    for (int tag = 0; tag < std::ssize(m_structure.schema.tags); ++tag)
        if (auto objection = repeatedKey(tag))
            return objection;
    return std::nullopt;
}

// Empty values never count as repeated. An unchanged value of a modified row is passed over,
// because the search would find that very row.
std::optional<Objection> RecordChecks::repeatedField(int field) const
{
    const Value& value = m_edited[field];
    if (!m_structure.rules[field].unique || isempty(value) || (m_stored && (*m_stored)[field] == value))
        return std::nullopt;
    if (!isTakenAsTyped(field) && !isTakenInCapitals(field))
        return std::nullopt;
    return Objection{field, QString("Van már ilyen tétel! %1: %2").arg(captionOf(field), value.text())};
}

bool RecordChecks::isTakenAsTyped(int field) const
{
    const Value& value = m_edited[field];
    // The table may hold its fields in another order than the edited record, so the column is
    // found by name. Only this one column is asked of the scan.
    const int stored[] = {m_table.layout().indexOf(m_edited.layout()[field].name)};
    bool taken = false;
    m_table.scan(stored, [&](const Record& other) { taken = taken || other[stored[0]] == value; });
    return taken;
}

bool RecordChecks::isTakenInCapitals(int field) const
{
    // A value that is found through a tag over its capitals, as the login finds a user by the name, is one
    // value whatever its case: "KATA" is Kata's name.
    const QString capitals = "upper(" + m_edited.layout()[field].name + ")";
    const std::vector<Tag>& tags = m_structure.schema.tags;
    for (int tag = 0; tag < std::ssize(tags); ++tag) {
        // Only a tag that consists of this one expression will do: for a field nev, "UPPER(NEV)"
        // matches, but a tag with a second part does not.
        if (tags[tag].parts.size() != 1 || tags[tag].parts.front().compare(capitals, Qt::CaseInsensitive) != 0)
            continue;
        const Value key = evaluate(capitals, m_edited);
        // Only the row's own spelling has changed.
        if (m_stored && evaluate(capitals, *m_stored) == key)
            return false;
        Key sought;
        sought.parts.push_back(key);
        // Orders count from 1 and the list of tags from 0, so the tag at index 0 is order 1.
        return m_table.locate(Order::numbered(tag + 1), sought) != 0;
    }
    return false;
}

// Compares the whole key, part by part, with the stored row's, and searches the tag only if some
// part differs; otherwise the row would be found as its own duplicate.
std::optional<Objection> RecordChecks::repeatedKey(int tag) const
{
    const Tag& described = m_structure.schema.tags[tag];
    if (!described.unique)
        return std::nullopt;
    Key key;
    QStringList shown;
    // Starts as true for a new record, so that the `||` below never reaches into the missing
    // stored row.
    bool changed = !m_stored;
    for (const QString& part : described.parts) {
        key.parts.push_back(evaluate(part, m_edited));
        shown << key.parts.back().text();
        changed = changed || evaluate(part, *m_stored) != key.parts.back();
    }
    if (!changed || m_table.locate(Order::numbered(tag + 1), key) == 0)
        return std::nullopt;
    // The objection points at the field of the last part. If that part is an expression such as
    // upper(nev), no field has that name and the first field is taken.
    return Objection{m_edited.layout().find(described.parts.back()).value_or(0),
                     "Van már ilyen tétel! " + shown.join(u' ')};
}

// The colon of a caption is dropped, so "Név:" is shown as "Név" in a message.
QString RecordChecks::captionOf(int field) const
{
    const Field& described = m_structure.schema.layout[field];
    return described.caption.isEmpty() ? described.name : QString(described.caption).remove(u':');
}

} // namespace talvoro
