/*
 * Keeps entries by lower-case name and hooks by event, and reads the arguments that callers hand
 * to entries.
 */
#include "framework/catalogue.h"

namespace talvoro {

bool Argument::logical() const
{
    // A text that does not parse as a logical value counts as false.
    if (m_value.type() == ValueType::Text)
        return Value::parse(m_value.text(), ValueType::Logical).value_or(false).logical();
    return m_value.logical();
}

const Argument& Arguments::operator[](int index) const
{
    static const Argument missing;
    return index < size() ? m_given[index] : missing;
}

void Arguments::refuse()
{
    throw Failure("Ez az ablak csak a saját helyéről nyitható meg!");
}

void Catalogue::addEntry(const QString& name, Entry entry)
{
    // The key is not trimmed, though find trims, so add names without outer blanks. Adding a name
    // again replaces its entry.
    m_entries[name.toLower()] = std::move(entry);
}

const Catalogue::Entry* Catalogue::find(const QString& name) const
{
    const auto found = m_entries.find(name.trimmed().toLower());
    return found == m_entries.end() ? nullptr : &found->second;
}

QStringList Catalogue::names() const
{
    QStringList names;
    for (const auto& [name, entry] : m_entries)
        names << name;
    return names;
}

void Catalogue::announce(Event event, Context& context) const
{
    if (const auto hooks = m_hooks.find(event); hooks != m_hooks.end())
        for (const Hook& hook : hooks->second)
            hook(context);
}

} // namespace talvoro
