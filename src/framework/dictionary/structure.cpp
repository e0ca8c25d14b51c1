/*
 * Turns compiled dictionary entries into run-time structures and answers lookups by structure name
 * or by table file. The constructor adds the shipped entries; for each, the schema is built first,
 * then the field rules, then the grid, which reads both. The results live in one map keyed by
 * name, and lookups return pointers or references into it, so they are good only as long as the
 * dictionary is. A table is matched against a structure's list of files, which may hold patterns.
 */
#include "framework/dictionary/structure.h"

#include "framework/dictionary/entry.h"
#include "platform/desktop/path.h"

#include <algorithm>

namespace talvoro {

namespace {

FieldRules rulesOf(const entry::Field& field)
{
    // The heading is the first of header, caption and name that is not null, so an entry may leave
    // out the first two.
    FieldRules rules{.header = field.header    ? field.header
                               : field.caption ? field.caption
                                               : field.name,
                     .flags = field.flags,
                     .choices = field.choices,
                     .typed = field.typed,
                     .initial = field.initial,
                     .valid = field.valid,
                     .message = field.message,
                     .when = field.when,
                     .comment = field.comment,
                     .required = field.required,
                     .unique = field.unique,
                     .duplicated = !field.fresh && !field.unique};
    // A null and an empty link both mean that the field points to no master.
    if (field.link && *field.link)
        rules.link = Link{field.link, field.linkName, field.where};
    return rules;
}

std::vector<GridColumn> gridOf(const entry::Entry& entry, const Structure& structure)
{
    const Layout& layout = structure.schema.layout;
    std::vector<GridColumn> grid;
    for (const entry::Column& column : entry.grid)
        grid.push_back({column.value, column.header, column.width, column.mask});
    // An entry without a grid gets one column for each field; the loop below then fills in their
    // headers and masks.
    if (grid.empty())
        for (const Field& field : layout.fields())
            grid.push_back({field.name});

    for (GridColumn& column : grid) {
        const std::optional<int> field = layout.find(column.value);
        if (field && column.header.isEmpty())
            column.header = structure.rules[*field].header;
        if (field && column.mask.isEmpty())
            column.mask = layout[*field].mask;
    }
    return grid;
}

Structure structureOf(const entry::Entry& entry)
{
    Structure structure{.name = entry.name,
                        .caption = entry.caption,
                        .place = entry.place,
                        .nameField = entry.nameField,
                        .rightsCode = entry.rightsCode,
                        .files = QStringList(entry.files.begin(), entry.files.end()),
                        .created = QStringList(entry.created.begin(), entry.created.end()),
                        .schema = schemaOf(entry)};
    for (const entry::Field& field : entry.fields)
        structure.rules.push_back(rulesOf(field));
    // gridOf() indexes the rules by the field's position in the layout, so they must be complete
    // and in field order by now.
    structure.grid = gridOf(entry, structure);
    for (const entry::Key& key : entry.keys)
        structure.keys.push_back({key.key, key.action});
    return structure;
}

} // namespace

Schema entry::schemaOf(const Entry& entry)
{
    std::vector<talvoro::Field> fields;
    for (const Field& field : entry.fields)
        fields.push_back({field.name, static_cast<FieldType>(field.type), field.width, field.decimals,
                          field.caption, field.mask});
    Schema schema{std::move(fields)};
    for (const Tag& tag : entry.tags)
        schema.tags.push_back({tag.name, QString(tag.parts).split(u';'), tag.unique});
    return schema;
}

QString Structure::keyField() const
{
    // Without tags the first field of the layout serves as the key.
    return schema.tags.empty() ? schema.layout[0].name : schema.tags.front().parts.front();
}

bool Structure::describes(const QString& table) const
{
    return std::ranges::any_of(files, [&](const QString& pattern) { return matchesPattern(table, pattern); });
}

Dictionary::Dictionary()
{
    add(shippedEntries());
}

void Dictionary::add(const std::vector<const entry::Entry*>& entries)
{
    // emplace() keeps the structure that is already there when a name comes twice. find() looks
    // for the lower-case form, so an entry's name must be in lower case to be found.
    for (const entry::Entry* entry : entries)
        m_structures.emplace(entry->name, structureOf(*entry));
}

const Structure* Dictionary::find(const QString& name) const
{
    const auto found = m_structures.find(name.trimmed().toLower());
    return found == m_structures.end() ? nullptr : &found->second;
}

const Structure& Dictionary::operator[](const QString& name) const
{
    if (const Structure* structure = find(name))
        return *structure;
    throw Failure("Nincs ilyen struktúra: " + name);
}

const Structure* Dictionary::describing(const QString& table) const
{
    // A table's own name outranks another entry's pattern that happens to fit it.
    for (const auto& [name, structure] : m_structures)
        if (structure.files.contains(table, Qt::CaseInsensitive)
            && name.compare(table, Qt::CaseInsensitive) == 0)
            return &structure;
    // Next comes a file listed by its exact name, and only then one that fits a pattern; within a
    // step the first structure in name order wins.
    for (const auto& [name, structure] : m_structures)
        if (structure.files.contains(table, Qt::CaseInsensitive))
            return &structure;
    for (const auto& [name, structure] : m_structures)
        if (structure.describes(table))
            return &structure;
    return nullptr;
}

std::vector<const Structure*> Dictionary::structures() const
{
    std::vector<const Structure*> all;
    for (const auto& [name, structure] : m_structures)
        all.push_back(&structure);
    return all;
}

} // namespace talvoro
