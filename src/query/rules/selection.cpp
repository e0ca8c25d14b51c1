/*
 * Plans and runs the joins of a query. The constructor gives a slot to each needed field, splits
 * the conditions by whether they need a joined table, and lists the joins so that a table follows
 * the one it hangs on. `run` loads the joined tables into memory by key, then scans the main files
 * and sends each row that passes through `passOn`. The steps share one working row, `m_row`, whose
 * slots are overwritten as the scan goes on.
 */
#include "query/rules/selection.h"

namespace talvoro {

// What runs for every row is flattened, for the reason that `Record::set` gives.

namespace {

// The slot's type was set by its blank value. A file that stores the field with another type is
// converted, so later comparisons and keys see one type.
[[gnu::flatten]] void assignKeepingType(Value& slot, const Value& value)
{
    if (slot.type() == value.type())
        slot = value;
    else
        slot = converted(value, slot.type());
}

} // namespace

// The query is kept by reference and the joins point to its tables, so it must outlive the
// selection and stay unchanged.
Selection::Selection(const Query& query, const std::vector<Sel>& conditions) : m_query(query)
{
    for (const int column : query.chosen)
        m_columns.push_back(m_terms.slotOf(query.kivmezo[column].strunev, query.kivmezo[column].field_name));
    // Conditions on the main table alone are tested first, which spares the lookups for rows that
    // fail them.
    for (RowCondition& condition : felt_gen(m_terms, conditions))
        (condition.readsOnly(m_terms, query.sfile()) ? m_beforeJoins : m_afterJoins)
            .push_back(std::move(condition));
    // The loop goes over a copy, because `join` asks `m_terms` for further slots.
    for (const QString& table : std::set(m_terms.tablesUsed()))
        if (!table.isEmpty())
            join(table, 0);
    // Sized only now, since the joins have added slots for their link fields.
    m_row.resize(m_terms.size());
    m_selected.resize(m_columns.size());
}

void Selection::join(const QString& name, std::size_t depth)
{
    const QueryTable* table = m_query.table(name);
    if (name == m_query.sfile() || std::ranges::count(m_joins, table, &Join::table) > 0)
        return;
    // An unknown name gives a null table and ends here. So does a circle: if two tables hang on
    // each other, the depth grows with each call until it exceeds the number of tables.
    if (!table || !m_query.table(table->up_torzs) || depth > m_query.tables.size())
        throw Failure("A(z) " + name + " tábla nem kapcsolódik a főtáblához!"
                      + (m_query.source.isEmpty() ? QString() : "\nFájl: " + m_query.source));
    // The upper table goes first, so that `upperSlot` is filled by the time this join looks up its
    // key.
    join(table->up_torzs, depth + 1);
    m_joins.push_back(
        {table, m_terms.slotOf(table->up_torzs, table->up_field), m_terms.slotOf(name, table->join_field)});
}

void Selection::run(Context& context, QuerySources& sources, const std::function<void(const Values&)>& take)
{
    const std::vector<Table> files = sources.openMain(m_query);
    std::vector<Table> masters;
    for (const Join& join : m_joins)
        masters.push_back(sources.open(m_query, *join.table));

    context.read([&] {
        for (std::size_t index = 0; index < m_joins.size(); ++index)
            load(context, m_joins[index], masters[index]);
        for (const Table& file : files)
            read(context, m_query.tables.front(), file, [&] {
                if (meets(m_beforeJoins))
                    passOn(0, take);
            });
    });
}

/// Puts each row of the file into its slots. A field that an old archive lacks is blank.
void Selection::read(Context& context, const QueryTable& table, const Table& file,
                     const std::function<void()>& visit)
{
    constexpr int rowsPerStep = 256;
    std::vector<int> slots;
    std::vector<int> fields;
    for (const int slot : m_terms.storedIn(table.strunev)) {
        const Field& wanted = m_terms[slot].field;
        // Without this, a field missing from this file would keep the value from the last row of
        // the file before.
        m_row[slot] = Value::blank(wanted.valueType());
        if (const std::optional<int> field = file.layout().find(wanted.name)) {
            slots.push_back(slot);
            fields.push_back(*field);
        }
    }
    Progress progress(context, "A(z) " + table.fejlec + " válogatása folyik! (" + file.name() + ")",
                      file.recordCount());
    file.scan(fields, [&](const Record& record) {
        for (std::size_t index = 0; index < slots.size(); ++index)
            assignKeepingType(m_row[slots[index]], record[fields[index]]);
        visit();
        if (record.number() % rowsPerStep == 0)
            progress.advance(rowsPerStep);
    });
}

void Selection::load(Context& context, Join& join, const Table& file)
{
    join.slots = m_terms.storedIn(join.table->strunev);
    // A second run would otherwise find each master row twice.
    join.rowsByKey.clear();
    read(context, *join.table, file, [&] {
        Values& kept = join.rowsByKey[m_terms.valueOf(join.keySlot, m_row).text()].emplace_back();
        for (const int slot : join.slots)
            kept.push_back(m_row[slot]);
    });
}

// Fills the slots of one join after another and calls itself for the next. A row without a match
// is dropped; 2 matches in one table and 3 in the next give 6 rows. `take` gets a buffer that the
// next row overwrites, so it must copy what it keeps.
[[gnu::flatten]] void Selection::passOn(std::size_t next, const std::function<void(const Values&)>& take)
{
    if (next == m_joins.size()) {
        if (!meets(m_afterJoins))
            return;
        for (std::size_t column = 0; column < m_columns.size(); ++column)
            m_selected[column] = m_terms.valueOf(m_columns[column], m_row);
        return take(m_selected);
    }
    const Join& join = m_joins[next];
    const auto matches = join.rowsByKey.constFind(m_terms.valueOf(join.upperSlot, m_row).text());
    if (matches == join.rowsByKey.cend())
        return;
    for (const Values& master : *matches) {
        for (std::size_t index = 0; index < master.size(); ++index)
            m_row[join.slots[index]] = master[index];
        passOn(next + 1, take);
    }
}

bool Selection::meets(const std::vector<RowCondition>& conditions) const
{
    return std::ranges::all_of(conditions, [this](auto& condition) { return condition.holds(m_terms, m_row); });
}

} // namespace talvoro
