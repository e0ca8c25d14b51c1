/*
 * Reads the TOML files of each subsystem into one map from target path to structure and rows; no
 * table is opened or written here. A file is either a single block or a list of [[tables]] blocks,
 * for which the keys at its top serve as defaults. Since all files fill the same map, a later one
 * can add rows to a table that an earlier one began, or amend them by key. Mistakes found on the
 * way are thrown with the path and line.
 */
#include "shell/rules/starter_tables.h"

#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "platform/desktop/toml_text.h"

#include <QRegularExpression>

#include <toml++/toml.h>

namespace talvoro {

namespace {

bool fits(const Value& value, const Field& field)
{
    // The round trip refuses characters that the table's encoding cannot hold, which would
    // otherwise be stored as something else.
    if (field.type == FieldType::Text)
        return value.text().size() <= field.width && decode(encode(value.text())) == value.text();
    // The width is measured with all the field's decimals written out: at width 6 with 2 decimals,
    // 1234.5 becomes 1234.50, seven characters, and is refused.
    if (field.type == FieldType::Numeric)
        return value.number().decimals() <= field.decimals
               && value.number().text(field.decimals).size() <= field.width;
    return true;
}

/// Gives the values by which two rows are the same row; none when rows are only appended.
class MergeKey {
public:
    MergeKey(const Schema& schema, QStringList parts)
    {
        // Without a "key" setting the first tag serves, if it is unique. With neither, the key has
        // no parts, which `mergeRows` takes as "append".
        if (parts.isEmpty() && !schema.tags.empty() && schema.tags.front().unique)
            parts = schema.tags.front().parts;
        for (const QString& part : parts)
            m_parts.emplace_back(part, schema.layout.names());
    }

    std::vector<Value> of(const Record& row) const
    {
        std::vector<Value> key;
        for (const Expression& part : m_parts)
            key.push_back(part.evaluate(row.slots()));
        return key;
    }

private:
    std::vector<Expression> m_parts;
};

class StarterFile {
public:
    StarterFile(const Context& context, QString path) : m_context(context), m_path(std::move(path))
    {
        const QByteArray text = readFile(m_path);
        // The lines are kept because `textOf` goes back to them for values as they were written.
        m_lines = QString::fromUtf8(text).split(u'\n');
        try {
            m_top = parseTomlText(std::string_view(text.constData(), text.size()));
        } catch (const toml::parse_error& error) {
            // The parser's own words are English.
            fail(error.source(),
                 QString("Hibás a fájl szerkezete a(z) %1. karakternél").arg(error.source().begin.column));
        }
    }

    void addTo(StarterTables& tables)
    {
        checkKeys(m_top);
        // Here `m_block` still points at the top of the file, which so serves as the only block.
        if (!m_top.contains("tables"))
            return addBlock(tables);
        for (const toml::node& block : list(*m_top.get("tables"))) {
            m_block = block.as_table();
            if (!m_block)
                fail(block.source(), "[[tables]] blokk kell");
            checkKeys(*m_block);
            addBlock(tables);
        }
    }

private:
    [[noreturn]] void fail(const toml::source_region& where, const QString& reason) const
    {
        throw Failure(QString("%1:%2: %3").arg(m_path, QString::number(where.begin.line), reason));
    }

    void checkKeys(const toml::table& block) const
    {
        // An unknown key is refused, since a misspelt one would otherwise be passed over without a
        // word.
        static const std::set<std::string_view> known{"table",  "structure", "into",  "key",
                                                      "fields", "rows",      "tables"};
        for (const auto& [key, value] : block)
            if (!known.contains(key.str()))
                fail(value.source(), "ismeretlen kulcs: " + QString::fromUtf8(key.data(), key.length()));
    }

    const toml::node* setting(std::string_view key) const
    {
        // The block's own setting goes before the one at the top of the file. It replaces that one
        // whole; lists are not joined.
        return m_block->contains(key) ? m_block->get(key) : m_top.get(key);
    }

    const toml::array& list(const toml::node& node) const
    {
        if (!node.is_array())
            fail(node.source(), "lista kell");
        return *node.as_array();
    }

    /// One text or a list of them.
    QStringList texts(std::string_view key) const
    {
        const toml::node* node = setting(key);
        if (!node)
            return {};
        if (!node->is_array())
            return {textOf(*node)};
        QStringList all;
        for (const toml::node& item : list(*node))
            all << textOf(item);
        return all;
    }

    /// A number or a date is taken as it is written, so that a decimal stays exact.
    QString textOf(const toml::node& node) const
    {
        if (const auto* text = node.as_string())
            return QString::fromStdString(text->get());
        if (const auto* logical = node.as_boolean())
            return Value(logical->get()).text();
        if (!node.is_value())
            fail(node.source(), "egyetlen érték kell");
        static const QRegularExpression literal(R"([^\s,\]#]+)");
        const toml::source_position begin = node.source().begin;
        // Line and column count from 1, hence the two subtractions. In the line "[7, 1_250.50]"
        // the second value begins at column 5; the match from offset 4 gives "1_250.50", and
        // without the underscore "1250.50".
        return literal.match(m_lines[begin.line - 1], begin.column - 1).captured().remove(u'_');
    }

    void addBlock(StarterTables& tables) const
    {
        const QStringList names = texts("table");
        if (names.isEmpty())
            fail(m_block->source(), "hiányzik a tábla neve");
        for (const QString& name : names) {
            const Structure& structure = structureOf(name);
            // Each name goes into each folder, so two names and two folders make four tables with
            // the same rows.
            for (const QString& folder : foldersFor(structure)) {
                // The entry arises here even if the block has no rows, so that an empty table is
                // installed as well.
                StarterTable& table = tables[joinPath(folder, withDefaultExtension(name.toLower(), ".dbf"))];
                if (table.structure && table.structure != &structure)
                    fail(m_block->source(), "máshol más a struktúrája: " + name);
                table.structure = &structure;
                mergeRows(table);
            }
        }
    }

    const Structure& structureOf(const QString& table) const
    {
        const QStringList named = texts("structure");
        const Dictionary& dictionary = m_context.dictionary;
        // Without a "structure" setting the dictionary goes by the table's name.
        const Structure* structure = named.isEmpty() ? dictionary.describing(table) : dictionary.find(named[0]);
        if (!structure)
            fail(m_block->source(), "nincs struktúrája: " + table);
        return *structure;
    }

    QStringList foldersFor(const Structure& structure) const
    {
        // These are the template folders, not those of the current client.
        const auto of = [&](Place place) { return templateFolder(m_context, place); };
        const std::map<QString, QString> byName{
            {"system", of(Place::System)},       {"client", of(Place::Client)},
            {"year", of(Place::Year)},           {"asset", of(Place::Asset)},
            {"structure", of(Place::Structure)}, {"registry", of(Place::Registry)},
            {"program", of(Place::Program)},     {"constans", constansFolder(m_context)},
            {"report", m_context.riportpath}};
        QStringList folders;
        for (const QString& name : texts("into")) {
            if (!byName.contains(name))
                fail(setting("into")->source(), "ismeretlen könyvtár: " + name);
            folders << byName.at(name);
        }
        return folders.isEmpty() ? QStringList{of(structure.place)} : folders;
    }

    void mergeRows(StarterTable& table) const
    {
        // A block without rows only declares its table, and leaves rows from other blocks as they
        // are.
        if (!setting("rows"))
            return;
        const Schema& schema = table.structure->schema;
        const std::vector<int> fields = fieldsIn(schema.layout);
        const MergeKey key(schema, texts("key"));
        std::map<std::vector<Value>, std::size_t> places;
        // Rows that earlier blocks or files gave this table take part in the merge. Where two have
        // the same key, the first keeps the place.
        for (std::size_t place = 0; place < table.rows.size(); ++place)
            places.emplace(key.of(table.rows[place]), place);

        for (const toml::node& values : list(*setting("rows"))) {
            const Record row = amended(Record(schema.layout), fields, values);
            // The size is the index that the row gets if it is appended below. For a known key
            // `emplace` changes nothing and returns the earlier place.
            const auto [known, isNew] = places.emplace(key.of(row), table.rows.size());
            // An empty key equals every other empty key, so without this test all rows after the
            // first would merge into one. For a known key only the listed fields change: with
            // fields "kod" and "ertek", the values ["A", "7"] leave any other field of row "A" as
            // it was.
            if (isNew || known->first.empty())
                table.rows.push_back(row);
            else
                table.rows[known->second] = amended(table.rows[known->second], fields, values);
        }
    }

    std::vector<int> fieldsIn(const Layout& layout) const
    {
        std::vector<int> fields;
        for (const QString& name : texts("fields")) {
            const std::optional<int> field = layout.find(name);
            if (!field)
                fail(setting("fields")->source(), "nincs ilyen mező: " + name);
            fields.push_back(*field);
        }
        return fields;
    }

    Record amended(Record row, const std::vector<int>& fields, const toml::node& values) const
    {
        // Also keeps `index` from running past the end below. Fewer values are allowed, and the
        // remaining fields keep what the row had.
        if (list(values).size() > fields.size())
            fail(values.source(), "több az érték, mint a mező");
        auto index = fields.begin();
        for (const toml::node& written : list(values)) {
            const Field& field = row.layout()[*index];
            const std::optional<Value> value = Value::parse(textOf(written), field.valueType());
            if (!value || !fits(*value, field))
                fail(written.source(), "nem való a(z) " + field.name + " mezőbe: " + textOf(written));
            row.set(*index++, *value);
        }
        return row;
    }

    const Context& m_context;
    QString m_path;
    QStringList m_lines;
    toml::table m_top;
    // Points at `m_top` or into it, so a copy of the object would still refer to the first one's
    // data.
    const toml::table* m_block = &m_top;
};

} // namespace

StarterTables readStarterTables(const Context& context, const QString& folder)
{
    StarterTables tables;
    // Only files one level down are read, and the order of the listing decides which of two values
    // for a field stays: the later.
    for (const QString& subsystem : foldersIn(folder))
        for (const QString& name : filesIn(joinPath(folder, subsystem), "*.toml"))
            StarterFile(context, joinPath(folder, subsystem + '/' + name)).addTo(tables);
    return tables;
}

} // namespace talvoro
