/*
 * Builds saved queries from TOML files. Settings at the top of a file serve its `[[query]]`
 * tables, which may override them. `QueryText` turns one such table into a `Query` and checks it
 * by planning a `Selection`; `saveQuery` then writes it into a change shared by the whole folder.
 * The commit comes after the last file, so a mistake in one file stops the installation before it.
 */
#include "query/rules/shipped_queries.h"

#include "platform/desktop/path.h"
#include "platform/desktop/toml_text.h"
#include "query/rules/conditions.h"
#include "query/rules/saved_query.h"
#include "query/rules/selection.h"

#include <toml++/toml.h>

namespace talvoro {

namespace {

// A missing setting gives an empty text, and so does a value that is not a string, such as a
// number without quotes.
QString textOf(const toml::node* node)
{
    return node ? QString::fromStdString(node->value_or(std::string())) : QString();
}

QStringList textsOf(const toml::node* node)
{
    // An item that is no string still takes its place as an empty text, so the positions in a row
    // do not shift.
    QStringList texts;
    if (const toml::array* items = node ? node->as_array() : nullptr)
        for (const toml::node& item : *items)
            texts << textOf(&item);
    return texts;
}

/// Does to a new query what its text says, as a user would.
class QueryText {
public:
    QueryText(Context& context, const toml::table& file, const toml::table& own)
        : m_file(file), m_own(own), m_query(context, text("structure"), defaultFormats(context))
    {
        m_query.options.fejlec = text("title");
        m_query.options.listKind = isSet("summary") ? 2 : 1;
        m_query.options.lap_irany = isSet("landscape") ? 2 : 1;
        // The order counts, because `field` finds only what the query already holds: links bring
        // in their tables, computed fields come next, and columns and conditions may then name
        // both.
        for (const QString& link : textsOf(setting("links")))
            m_query.stru_le(field(link));
        for (const QStringList& computed : rows("computed"))
            addComputed(computed);
        addColumns();
        m_query.conditions.clear();
        for (const QStringList& row : rows("conditions")) {
            // A row holds the field, the relation, the value and, if wanted, the link word.
            // Without a fourth text the link of the new condition stays.
            Sel& condition = m_query.conditions.emplace_back(conditionOn(m_query.kivmezo[field(row.value(0))]));
            condition.rel = row.value(1);
            condition.ertek = row.value(2);
            condition.kapcs = row.value(3, condition.kapcs);
        }
        // The plan is made only to find a mistake now and not at the client's.
        const Selection checked(m_query, m_query.conditions);
    }

    QString name() const { return text("name"); }
    const Query& query() const { return m_query; }

private:
    // The query's own setting replaces the file's completely, even when it is a list. `rows`
    // differs: it joins the two lists.
    const toml::node* setting(const char* key) const { return (m_own.contains(key) ? m_own : m_file).get(key); }
    QString text(const char* key) const { return textOf(setting(key)); }
    bool isSet(const char* key) const { return setting(key) && setting(key)->value_or(false); }

    /// The file's, and then the query's own.
    std::vector<QStringList> rows(const char* key) const
    {
        std::vector<QStringList> all;
        for (const toml::table* table : {&m_file, &m_own})
            if (const toml::array* list = table->get_as<toml::array>(key))
                for (const toml::node& row : *list)
                    all.push_back(textsOf(&row));
        return all;
    }

    /// "vevo.vneve", a field of the main table, or a computed field's caption.
    int field(const QString& name) const
    {
        // Captions are tried first, so a computed field hides a field of the main table with the
        // same name.
        for (int index = 0; index < std::ssize(m_query.kivmezo); ++index)
            if (m_query.kivmezo[index].gen_mezo && m_query.kivmezo[index].fejlec == name)
                return index;
        // "vevo.vneve" is split into "vevo" and "vneve"; a name without a dot is looked up whole
        // in the main table.
        const QString table = name.contains(u'.') ? name.section(u'.', 0, 0) : m_query.sfile();
        if (const std::optional<int> index = m_query.find(table, name.section(u'.', -1)))
            return *index;
        throw Failure("Hiba! Nincs ilyen mező:" + shownFieldName(name));
    }

    void addComputed(const QStringList& row)
    {
        Kivmezo computed = m_query.newComputedField();
        computed.fejlec = computed.lekfej = row.value(0);
        setComputedType(computed, row.value(1));
        computed.gen_ertek = row.value(2);
        // A dot anywhere in the expression leaves the field without a table of its own; otherwise
        // it belongs to the main table.
        computed.strunev = computed.gen_ertek.contains(u'.') ? QString() : m_query.sfile();
        m_query.add(computed);
    }

    void addColumns()
    {
        for (const QString& column : textsOf(setting("columns")))
            m_query.choose(field(column));
        // Only "sort" decides the order, whatever choosing the columns has left here. A sort field
        // should be among the columns too, as `load_lek_file` restores the sorting from chosen
        // fields alone.
        m_query.sorted.clear();
        for (const QString& column : textsOf(setting("sort")))
            m_query.sorted.push_back(field(column));
        for (const QString& column : textsOf(setting("group"))) {
            // Grouping also turns on the totals of the chosen columns, which is why the columns
            // must be chosen before this. Further groups repeat that with the same result.
            m_query.kivmezo[field(column)]._group = "A";
            for (const int chosen : m_query.chosen)
                m_query.kivmezo[chosen].totaltype = m_query.kivmezo[chosen].totaltype2;
        }
        for (const QString& column : textsOf(setting("once")))
            m_query.kivmezo[field(column)].noreprint = true;
    }

    // Both references must stay declared before `m_query`, whose initializer already reads the
    // structure's name through them. The parsed file has to outlive this object.
    const toml::table& m_file;
    const toml::table& m_own;
    Query m_query;
};

void installFile(Context& context, Change& change, const QString& path)
{
    const auto blame = [&](const QString& reason) { return Failure(fileNameOf(path) + ": " + reason); };
    try {
        const toml::table file = parseTomlText(readFile(path).toStdString());
        const toml::array* queries = file.get_as<toml::array>("query");
        // After this check `as_table` below cannot give null.
        if (!queries || !queries->is_array_of_tables())
            throw Failure("Hiányzik a [[query]].");
        for (const toml::node& own : *queries) {
            const QueryText text(context, file, *own.as_table());
            saveQuery(change, text.query(), joinPath(context.riportpath, text.name() + ".alk"));
        }
    } catch (const toml::parse_error& error) {
        // The parser's own words are English.
        throw blame(QString("%1. sor: Hibás a fájl szerkezete a(z) %2. karakternél")
                        .arg(error.source().begin.line)
                        .arg(error.source().begin.column));
    } catch (const Failure& failure) {
        // Failures from the steps above do not say which file they concern, so its name is put in
        // front.
        throw blame(failure.message());
    }
}

} // namespace

void installQueries(Context& context, const QString& dataFolder)
{
    const QString folder = joinPath(dataFolder, "queries");
    Change change(context.workstation);
    for (const QString& name : filesIn(folder, "*.toml"))
        installFile(context, change, joinPath(folder, name));
    change.commit();
}

} // namespace talvoro
