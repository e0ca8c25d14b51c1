/*
 * Turns a query into a result: the table q1 in memory and a column description for each of its
 * fields, in the same order. prepareColumns adjusts and checks the query and belongs before
 * collect, which cannot change it. collect takes rows from the selection or from a special
 * program, may fold them into a cross table, and has resultOf copy them into q1. Rows travel as a
 * Listing until then. followFormats later applies changed formats without selecting again, and
 * graf reads the finished result.
 */
#include "query/rules/query_run.h"

#include "query/rules/listing.h"
#include "query/rules/selection.h"

namespace talvoro {

namespace {

// Runs the catalogue program named in specquery. The first word is the name, in lower case, and
// the rest is the parameter as typed: "PreLista 12 B" gives prelista and "12 B". A name that the
// catalogue lacks throws in the constructor, before any row is read.
class SpecialProgram {
public:
    enum class Moment { Never, Before, Instead, After };

    SpecialProgram(Context& context, const QString& specquery)
        : m_context(context), m_name(specquery.trimmed().section(u' ', 0, 0).toLower()),
          m_parameter(specquery.trimmed().section(u' ', 1)), m_entry(context.catalogue.find(m_name))
    {
        if (!m_name.isEmpty() && !m_entry)
            throw Failure("Nincs ilyen speciális lekérdezés vezérlő: " + m_name);
    }

    Moment moment() const
    {
        // The prefix alone decides: prelista runs before the selection, aft_lista after it, and
        // lista replaces it.
        return m_name.isEmpty()            ? Moment::Never
               : m_name.startsWith("pre")  ? Moment::Before
               : m_name.startsWith("aft_") ? Moment::After
                                           : Moment::Instead;
    }

    /// Gives the table that the program returns, else `rows`.
    Table run(const Table& rows = {}) const
    {
        // Must not be reached when the moment is Never, since the constructor does not check the
        // entry of an empty name.
        const Argument result = (*m_entry)(m_context, {m_parameter, rows});
        if (const Table* table = result.get<Table>())
            return *table;
        // Only a program that replaces the selection has to return a table; for the others the
        // rows passed in stand.
        if (moment() == Moment::Instead)
            throw Failure("A(z) " + m_name + " nem adott eredményt!");
        return rows;
    }

private:
    Context& m_context;
    QString m_name;
    QString m_parameter;
    // Found by m_name, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const Catalogue::Entry* m_entry;
};

std::vector<Kivmezo> chosenColumns(const Query& query)
{
    std::vector<Kivmezo> columns;
    for (const int field : query.chosen)
        columns.push_back(query.kivmezo[field]);
    return columns;
}

// A key is a position among the chosen columns, not an index into kivmezo: with 4, 7 and 9 chosen,
// sorting by 7 gives key 1. A sorted field must therefore be a chosen one too. Fields of type M
// are left out, and a _GENER field counts only as the first in the order.
std::vector<SortKey> sortKeys(const Query& query)
{
    std::vector<SortKey> keys;
    for (const int field : query.sorted) {
        const Kivmezo& column = query.kivmezo[field];
        const bool isLateFormula = column.field_name.startsWith("_GENER") && field != query.sorted.front();
        if (column.field_type != "M" && !isLateFormula)
            keys.push_back(
                {int(std::ranges::find(query.chosen, field) - query.chosen.begin()), column.asc_desc != 0});
    }
    return keys;
}

Listing selectedRows(Context& context, const Query& query, Selection& selection, QuerySources& sources)
{
    Listing list{chosenColumns(query)};
    std::vector<SortKey> keys = sortKeys(query);
    if (query.options.isSummary()) {
        Summary summary(list.columns);
        selection.run(context, sources, [&](const Values& row) { summary.add(row); });
        list = summary.listing();
        // The group columns follow the user's own keys, so rows that tie on those still come out
        // in group order.
        for (int column = 0; column < summary.groupColumns(); ++column)
            keys.push_back({column});
    } else {
        selection.run(context, sources, [&](const Values& row) { list.rows.push_back(row); });
    }
    // Without tobbfile an empty list goes on as an empty result, which deliver reports.
    if (list.rows.empty() && sources.tobbfile())
        throw Failure("Nincs megfelelő tétel!");

    const Progress progress(context, "Táblák összefésülése folyik..");
    sortRows(list.rows, keys);
    return list;
}

/// When no column is found, every field of the table is one.
Listing matchedRows(const Query& query, std::vector<Kivmezo> columns, const Table& table)
{
    // Columns that the table lacks must go first, because the lookups by name further down expect
    // to find each one.
    std::erase_if(columns, [&](const Kivmezo& column) { return !table.layout().find(column.field_name); });
    if (columns.empty())
        for (const Field& field : table.layout().fields()) {
            Kivmezo& column = columns.emplace_back(query.formats.field);
            column.field_name = field.name;
            column.lekfej = field.caption.isEmpty() ? field.name : field.caption;
        }
    // The table decides the type, whatever the query said. The value of a FieldType is a character
    // code, so the cast gives a one-letter type.
    for (Kivmezo& column : columns)
        column.field_type = QChar(char(table.layout()[table.layout().indexOf(column.field_name)].type));

    Listing list{std::move(columns)};
    table.forEach([&](const Record& record) {
        Values& row = list.rows.emplace_back();
        for (const Kivmezo& column : list.columns)
            row.push_back(record[column.field_name]);
    });
    return list;
}

/// Wide enough for every value, a total or a formula's too, under a name that no earlier column has.
Field resultField(const Listing& list, std::size_t column, const std::vector<Field>& earlier)
{
    constexpr int widestText = 254;
    Field field = storedField(list.columns[column]);
    // If megnevezes is already taken, the column at index 3 becomes megnev_4.
    if (std::ranges::count(earlier, field.name, &Field::name) > 0)
        field.name = field.name.left(6) + u'_' + QString::number(column + 1);
    if (field.valueType() == ValueType::Number) {
        // The mask is fixed while the field still has its own type; the next line makes it
        // Currency.
        field.mask = field.displayMask();
        field.type = FieldType::Currency;
    } else if (field.type == FieldType::Text) {
        field.width = std::max(field.width, 1);
        for (const Values& row : list.rows)
            field.width = std::max(field.width, int(row[column].text().size()));
        // A text column is widened to its longest value, and from 255 characters on it becomes a
        // memo.
        if (field.width > widestText)
            field.type = FieldType::Memo;
    }
    return field;
}

QueryResult resultOf(Listing list)
{
    std::vector<Field> fields;
    for (std::size_t column = 0; column < list.columns.size(); ++column)
        fields.push_back(resultField(list, column, fields));
    Table q1 = Table::inMemory({std::move(fields)}, "q1");
    Record record(q1.layout());
    for (Values& row : list.rows) {
        // The list is this function's own copy, so the values can be moved out of it. Each row
        // must hold as many values as there are fields, in the same order.
        for (int column = 0; Value & value : row)
            record.set(column++, std::move(value));
        q1.append(record);
    }
    // Appending moves through the table, so it is set back to its first record for the reader.
    q1.first();
    return {q1, std::move(list.columns)};
}

/// The plain workbook and the browse window take their headers from the table itself.
void followHeaders(QueryResult& result)
{
    const auto isHeaded = [](const Kivmezo& column, const Field& field) {
        return field.caption == column.lekfej.trimmed();
    };
    // Rebuilding copies every row, so it is done only if at least one heading differs.
    if (std::ranges::equal(result.columns, result.q1.layout().fields(), isHeaded))
        return;
    Listing list{result.columns};
    result.q1.forEach([&](const Record& record) {
        Values& row = list.rows.emplace_back();
        for (int column = 0; column < record.layout().size(); ++column)
            row.push_back(record[column]);
    });
    result.q1 = resultOf(std::move(list)).q1;
}

} // namespace

void prepareColumns(Query& query)
{
    constexpr int spaceAfterAmount = 1000;
    query.rel_write();
    for (std::size_t position = 1; position < query.chosen.size(); ++position) {
        Kivmezo& column = query.kivmezo[query.chosen[position]];
        // A text or date right after an amount gets room between them: an interval of 50 becomes
        // 1000, while one of 100 or more is kept.
        if (isAmount(query.kivmezo[query.chosen[position - 1]]) && !isAmount(column) && column.interval < 100)
            column.interval = spaceAfterAmount;
    }

    const std::vector<Kivmezo> columns = chosenColumns(query);
    if (query.options.isCrossTable() && columns.size() != 3)
        throw Failure("3 mező kell a táblázathoz!", Failure::Severity::Warning);
    // The check above guarantees three columns, so back() is valid here. A column that is not an
    // amount passes if it has a calculation, such as a count.
    if (query.options.isCrossTable() && !isAmount(columns.back()) && columns.back().totaltype2 == 0)
        throw Failure("Az utolsó mező legyen numerikus a táblázathoz!", Failure::Severity::Warning);
    if (std::ranges::count(columns, query.sfile(), &Kivmezo::strunev) == 0)
        throw Failure("A főtábláról (" + query.tables.front().fejlec + ")  legalább egy mező kell!");
}

QueryResult collect(Context& context, const Query& query, const std::vector<Sel>& conditions,
                    QuerySources& sources)
{
    using enum SpecialProgram::Moment;
    // Made first, so that an unknown program name stops the query before anything is run or
    // selected.
    const SpecialProgram program(context, query.options.specquery);
    Selection selection(query, conditions);
    if (program.moment() == Before)
        program.run();
    Listing list = program.moment() == Instead ? matchedRows(query, chosenColumns(query), program.run())
                                               : selectedRows(context, query, selection, sources);

    // The number of columns is checked again because matchedRows may have dropped some or taken
    // all fields of a table. An empty list stays a plain one.
    const bool crosses = query.options.isCrossTable() && list.columns.size() == 3 && !list.rows.empty();
    QueryResult result = resultOf(crosses ? tablazat(list) : std::move(list));
    // The program may hand back the same table, and then the result stands. A different one is
    // matched against the present columns and rebuilt.
    if (program.moment() == After)
        if (const Table rows = program.run(result.q1); !rows.isSameTable(result.q1))
            result = resultOf(matchedRows(query, result.columns, rows));
    // Set last, since a result rebuilt above starts without these two. The text describes the
    // conditions even if a program replaced the selection and they were not applied.
    result.szuro = felt_hu(conditions);
    result.isCrossTable = crosses;
    return result;
}

QueryResult readyResult(const Query& query, const Table& rows)
{
    // The rows are taken as they come: no selection, no sorting and no filter text.
    return resultOf(matchedRows(query, chosenColumns(query), rows));
}

void followFormats(QueryResult& result, const Query& query)
{
    for (Kivmezo& column : result.columns) {
        const std::optional<int> index = query.find(column.strunev, column.field_name);
        // The columns of a cross table no longer correspond to fields of the query, so they keep
        // their formats, as does a column that the query does not know.
        if (!index || result.isCrossTable)
            continue;
        Kivmezo format = query.kivmezo[*index];
        // The rows were calculated as the column then was.
        if (format.field_type != column.field_type) {
            format.field_type = column.field_type;
            format.picturepar = column.picturepar;
            format.alighment = column.alighment;
        }
        // The rows of a summary already hold the outcome of this calculation, so a later change
        // must not relabel them.
        if (query.options.isSummary())
            format.totaltype2 = column.totaltype2;
        column = format;
    }
    followHeaders(result);
}

Chart graf(const QueryResult& result)
{
    const Layout& fields = result.q1.layout();
    Chart chart;
    result.q1.forEach([&](const Record& row) { chart.labels << row[0].text(); });
    // The first column gives the labels, so the series start at the second. Of a name, an amount
    // and a date, only the amount becomes a series.
    for (int column = 1; column < fields.size(); ++column) {
        if (fields[column].valueType() != ValueType::Number)
            continue;
        Chart::Series& series =
            chart.series.emplace_back(Chart::Series{result.columns[column].lekfej.trimmed()});
        // Both passes read the records in the same order, so the nth value belongs to the nth
        // label.
        result.q1.forEach(
            [&](const Record& row) { series.values.push_back(roundToWhole(row[column].number())); });
    }
    return chart;
}

} // namespace talvoro
