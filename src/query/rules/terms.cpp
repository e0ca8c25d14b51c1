/*
 * Turns the names in a query's formulas and conditions into slots, adding a term at its first
 * mention, and later works out the value of a slot from a row. Names are looked up while an
 * expression is being compiled: namesFor supplies the callback, resolve chooses the table, and
 * lookUp finds or adds the term. A computed field's formula is compiled through the same callback
 * before its own term is stored, so every slot it reads already exists. valueOf then follows these
 * slots down to the stored values in the row.
 */
#include "query/rules/terms.h"

namespace talvoro {

namespace {

constexpr ExpressionOptions queryLanguage{.comparesBeginnings = true};

Failure faultyField(const QString& expression, const QString& reason)
{
    return Failure("Hibás mező generálás:" + expression + u'\n' + reason);
}

} // namespace

int Terms::slotOf(const QString& table, const QString& name)
{
    // Both names are lowered here because lookUp compares them exactly.
    if (const std::optional<int> slot = lookUp(table.toLower(), name.toLower()))
        return *slot;
    throw Failure("Hiba! Nincs ilyen mező:" + shownFieldName(name) + origin());
}

Expression Terms::condition(const QString& source, const QString& table)
{
    // The condition's table counts as used even if the condition reads none of its fields.
    m_tables.insert(table.toLower());
    return {source, namesFor(table.toLower()), ValueType::Logical, queryLanguage};
}

std::optional<int> Terms::lookUp(const QString& table, const QString& name)
{
    for (int slot = 0; slot < size(); ++slot)
        if (m_terms[slot].table == table && m_terms[slot].field.name == name)
            return slot;

    const Structure* structure = m_query->table(table) ? &m_query->structure(table) : nullptr;
    const std::optional<int> offered = m_query->find(table, name);
    // A field that the dictionary hides from queries is read by none of their formulas, filters or columns.
    const std::optional<int> index = structure ? structure->schema.layout.find(name) : std::nullopt;
    // A stored field goes before a computed one of the same name. Where its flags contain "*", the
    // computed field takes the name instead, if there is one.
    if (index && !structure->rules[*index].flags.contains(u'*'))
        m_terms.push_back({table, structure->schema.layout[*index]});
    else if (offered)
        m_terms.push_back(computed(m_query->kivmezo[*offered]));
    else
        return std::nullopt;
    // Compiling a computed field may have added other terms, but that ends before its own
    // push_back, so the last slot is still the one asked for.
    m_tables.insert(table);
    return size() - 1;
}

/// "_vevo.vneve" names its table. A bare name is the owner's; without an owner, the first table's that has it.
std::optional<int> Terms::resolve(const QString& name, const QString& owner)
{
    if (name.startsWith(u'_') && name.contains(u'.'))
        return lookUp(name.section(u'.', 0, 0).mid(1), name.section(u'.', 1));
    std::optional<int> slot = lookUp(owner, name);
    // A computed field without a table is found from any owner's formula. Other tables are tried
    // only when there is no owner, so a table's formula must name a foreign field in full.
    if (!slot)
        slot = lookUp({}, name);
    for (const QueryTable& table : m_query->tables)
        if (!slot && owner.isEmpty())
            slot = lookUp(table.strunev, name);
    return slot;
}

Names Terms::namesFor(const QString& owner)
{
    return [this, owner](const QString& name) -> std::optional<Symbol> {
        if (const std::optional<int> slot = resolve(name, owner))
            return Symbol{*slot, m_terms[*slot].field.valueType()};
        // Within a computed field's formula, a missing name with "_gener" in it is reported at
        // once, along with that formula. Other unknown names are left to the expression.
        if (name.contains("_gener") && !m_compiling.empty())
            throw faultyField(m_compiling.back()->gen_ertek,
                              name.toUpper() + " nincs meg!" + m_query->originOf(m_compiling.back()));
        return std::nullopt;
    };
}

Terms::Term Terms::computed(const Kivmezo& field)
{
    Term term{field.strunev, storedField(field), std::nullopt, m_query->originOf(&field)};
    // m_compiling is the stack of fields whose formulas are being compiled. If a reads b and b
    // reads a, the second visit to a is caught here; a is not yet among the terms, so the
    // recursion would otherwise never end.
    if (std::ranges::count(m_compiling, &field) > 0)
        throw faultyField(field.gen_ertek, field.field_name + " önmagára hivatkozik!" + term.origin);
    m_compiling.push_back(&field);
    try {
        term.formula.emplace(field.gen_ertek, namesFor(field.strunev), term.field.valueType(), queryLanguage);
    } catch (const ExpressionError& error) {
        throw faultyField(field.gen_ertek, error.reason() + term.origin);
    }
    m_compiling.pop_back();
    return term;
}

std::vector<int> Terms::storedIn(const QString& table) const
{
    std::vector<int> slots;
    for (int slot = 0; slot < size(); ++slot)
        if (m_terms[slot].table == table && !m_terms[slot].formula)
            slots.push_back(slot);
    return slots;
}

bool Terms::readsOnly(int slot, const QString& table) const
{
    const Term& term = m_terms[slot];
    if (!term.formula)
        return term.table == table;
    // A formula that reads no slot, such as a constant, passes for every table.
    return std::ranges::all_of(term.formula->slotsRead(), [&](int read) { return readsOnly(read, table); });
}

// Nothing is cached: a computed slot that two formulas read is worked out twice for the same row.
[[gnu::flatten]] Value Terms::valueOf(int slot, const Values& row) const
{
    const std::optional<Expression>& formula = m_terms[slot].formula;
    if (!formula)
        return row[slot];
    try {
        return formula->evaluate([&](int read) { return valueOf(read, row); });
    } catch (const ExpressionError& error) {
        throw faultyField(formula->source(), error.reason() + m_terms[slot].origin);
    }
}

} // namespace talvoro
