/*
 * Turns condition rows into tests on records and into a readable sentence. felt_gen and filterOf
 * pick out the rows that take part and hand them to RowCondition, whose constructor builds a test
 * for each, from an expression or from a field, relation and value. An unknown relation or a bad
 * value is thrown as a Failure while building, before a record is read. The tests read their
 * values by slot, so holds() needs the Terms with which the condition was built.
 */
#include "query/rules/conditions.h"

#include "platform/value/figure.h"

namespace talvoro {

namespace {

using ValueTest = std::function<bool(const Value&)>;

bool isOneOf(const Sel& row, QStringView relations)
{
    // Only the first character of the relation counts. A row without a relation matches nothing,
    // so a true answer also means that rel[0] may be read.
    return !row.rel.isEmpty() && relations.contains(row.rel[0]);
}

bool joinsWithOr(const Sel& row)
{
    // The connective ties a row to the one after it. Without a capital V at the start it means
    // "and", even when it is empty.
    return row.kapcs.startsWith(u'V');
}

std::vector<int> rowsTakingPart(const std::vector<Sel>& rows)
{
    // Positions in the full list are kept, so an error can name a row by its place even when blank
    // rows before it are left out.
    std::vector<int> taken;
    for (int index = 0; index < std::ssize(rows); ++index)
        if (rows[index].generalt || !rows[index].rel.isEmpty())
            taken.push_back(index);
    return taken;
}

/// `origin` names the file that the condition came from, if any.
Failure faultyRow(const Sel& row, int number, const QString& reason, const QString& origin)
{
    return Failure(QString("Hibás feltétel a(z) %1. sorban: %2\n%3%4")
                       .arg(QString::number(number), row.fejlec, reason, origin));
}

QString readable(const Sel& row)
{
    if (row.generalt)
        return row.fejlec;
    QString value = row.ertek.trimmed();
    if (row.field_type == "C" || row.field_type == "M")
        value = u'"' + value + u'"';
    else if (value.isEmpty() && QStringView(u"NYI").contains(row.field_type))
        value = "0";
    switch (row.rel[0].unicode()) {
    case u'1':
    case u'2': return row.fejlec + " jobbról " + row.rel + u'=' + value;
    case u'$': return row.fejlec + " tartalmazza " + value;
    case u'%': return row.fejlec + " nem tartalmazza " + value;
    case u':': return row.fejlec + "= ( " + value + u')';
    case u'^': return row.fejlec + "# ( " + value + u')';
    case u'-': return row.fejlec + " üres";
    case u'*': return row.fejlec + " nem üres";
    default: return row.fejlec + row.rel + value;
    }
}

/// "#", "%" and "^" are tested as the relations that they deny.
ValueTest textTest(QChar relation, const QString& wanted)
{
    // Compares only as many characters as were typed: against "KO", the text "KOVA" is cut to "KO"
    // and is neither less nor greater.
    const auto beginning = [wanted](const Value& value) {
        return compareInTagOrder(trimmedRight(value.text().left(wanted.size())), wanted);
    };
    switch (relation.unicode()) {
    case u'=':
    // A match at the beginning is enough. An empty value therefore matches every text, and "#"
    // with an empty value lets none through.
    case u'#': return [wanted](const Value& value) { return value.text().startsWith(wanted); };
    case u'<': return [beginning](const Value& value) { return beginning(value) < 0; };
    case u'>': return [beginning](const Value& value) { return beginning(value) > 0; };
    case u'$':
    case u'%':
        // An empty value would be found in every text. It counts as not found instead, so "$"
        // passes no row and "%" passes them all.
        return [wanted](const Value& value) { return !wanted.isEmpty() && value.text().contains(wanted); };
    case u'1':
    case u'2':
        return [wanted, length = relation.digitValue()](const Value& value) {
            // With relation 2 and value "4", the text "1245" is cut to "45" and matches. A value
            // longer than the cut can never match.
            return value.text().trimmed().right(length).startsWith(wanted);
        };
    default: break;
    }
    // What is left is ":" and "^", whose value is a list: "A, B,,C" gives A, B and C.
    QStringList members;
    for (const QString& member : wanted.split(u','))
        if (!member.trimmed().isEmpty())
            members << member.trimmed();
    return [members](const Value& value) { return members.contains(value.text().trimmed()); };
}

ValueTest comparison(QChar relation, const Value& wanted)
{
    switch (relation.unicode()) {
    case u'<': return [wanted](const Value& value) { return value < wanted; };
    case u'>': return [wanted](const Value& value) { return value > wanted; };
    default: return [wanted](const Value& value) { return value == wanted; };
    }
}

QString complaintAbout(ValueType type)
{
    switch (type) {
    case ValueType::Number: return "Az érték nem szám: ";
    case ValueType::Logical: return "Az érték csak I vagy N lehet: ";
    default: return "Az érték nem dátum: ";
    }
}

ValueTest valueTest(const Sel& row, int number, const Field& field, const QString& origin)
{
    const ValueType type = field.valueType();
    const QString typed = row.ertek.trimmed();
    if (!isOneOf(row, u"=#<>$%:^-*12"))
        throw faultyRow(row, number, "Nincs ilyen reláció: " + row.rel, origin);
    // Emptiness needs no value, so ertek is ignored. "*" gets the same test and is turned round in
    // fieldTest.
    if (!takesValue(row))
        return [](const Value& value) { return isempty(value); };
    if (type == ValueType::Text)
        return textTest(row.rel[0], typed);
    if (!isOneOf(row, u"=#<>"))
        throw faultyRow(row, number, "Ez a reláció csak szöveges mezőre használható: " + row.rel, origin);

    // A figure reads as in a box of its field: "1.250" is a thousand two hundred and fifty.
    const int decimals = field.displayMask().decimals();
    const Figure figure = readFigure(typed, decimals);
    if (type == ValueType::Number && !typed.isEmpty() && !figure.amount)
        throw faultyRow(row, number, figureRefusal(typed, figure.fault, decimals), origin);
    const std::optional<Value> wanted =
        type == ValueType::Number && !typed.isEmpty()
            ? (figure.amount ? std::optional<Value>(*figure.amount) : std::nullopt)
            : Value::parse(typed, type);
    // Text without a digit is refused for numbers and dates, even if parse accepted it. Logical
    // values are letters, so they are exempt.
    const bool isWord = type != ValueType::Logical && !typed.isEmpty() && digitsOf(typed).isEmpty();
    if (!wanted || isWord)
        throw faultyRow(row, number, complaintAbout(type) + typed, origin);
    return comparison(row.rel[0], *wanted);
}

} // namespace

bool takesValue(const Sel& row)
{
    return !isOneOf(row, u"-*");
}

bool takesList(const Sel& row)
{
    return isOneOf(row, u":^");
}

bool isAsked(const Sel& row)
{
    const QString value = row.ertek.trimmed();
    // A blank value and "-0" both count as not given, while "0" is a value, so an amount row fresh
    // from conditionOn is not asked for.
    return !row.generalt && !row.rel.isEmpty() && takesValue(row) && (value.isEmpty() || value == "-0");
}

Sel conditionOn(const Kivmezo& field)
{
    return {.fejlec = field.fejlec,
            .rel = "=",
            .ertek = isAmount(field) ? "0" : "",
            .kapcs = "És",
            .strunev = field.strunev,
            .field_name = field.field_name,
            .field_type = field.field_type};
}

QString felt_hu(const std::vector<Sel>& rows)
{
    QString text;
    QString connective;
    for (const int index : rowsTakingPart(rows)) {
        text += connective + readable(rows[index]);
        connective = joinsWithOr(rows[index]) ? " vagy " : " és ";
    }
    return text;
}

/// The first run of "Vagy" rows stands in brackets; after it "És" binds more tightly, as usual.
RowCondition::RowCondition(Terms& terms, const std::vector<Sel>& rows, const std::vector<int>& taken)
    : m_alternatives(1)
{
    // Take A Vagy B És C És D Vagy E. A opens a group and B joins it; B ends the first run, so C
    // and D open groups of their own, and E, after a later Vagy, opens a new alternative. The
    // outcome is ((A or B) and C and D) or E. With no rows, the one empty conjunction holds for
    // everything.
    bool followsOr = false;
    bool firstRunIsOver = false;
    for (const int index : taken) {
        const Sel& row = rows[index];
        if (followsOr && firstRunIsOver)
            m_alternatives.emplace_back();
        AllOf& conjunction = m_alternatives.back();
        if (!followsOr || firstRunIsOver)
            conjunction.emplace_back();
        conjunction.back().push_back(row.generalt ? expressionTest(terms, row, index + 1)
                                                  : fieldTest(terms, row, index + 1));
        // Needs followsOr as it was for this row, so it must come before the next line. The run
        // ends with a row that was joined by Vagy but is not itself followed by one.
        firstRunIsOver |= followsOr && !joinsWithOr(row);
        followsOr = joinsWithOr(row);
    }
}

RowCondition::Test RowCondition::expressionTest(Terms& terms, const Sel& row, int number)
{
    // Serves both the parsing now and the evaluating later, so either error names the row. The row
    // and the origin are copied because the returned test outlives this call.
    const auto blamingRow = [row, number, origin = terms.origin()](auto work) {
        try {
            return work();
        } catch (const ExpressionError& error) {
            throw faultyRow(row, number, error.message(), origin);
        }
    };
    const Expression expression = blamingRow([&] { return terms.condition(row.ertek, row.strunev); });
    std::ranges::copy(expression.slotsRead(), std::back_inserter(m_slots));
    return [=](const Terms& known, const Values& values) {
        return blamingRow(
            [&] { return expression.holds([&](int slot) { return known.valueOf(slot, values); }); });
    };
}

RowCondition::Test RowCondition::fieldTest(Terms& terms, const Sel& row, int number)
{
    const int slot = terms.slotOf(row.strunev, row.field_name);
    m_slots.push_back(slot);
    // valueTest runs here once, so a bad value fails while the condition is built. For "#", "%",
    // "^" and "*" the answer is reversed: "#" with "BU" finds a match in "BUDA" and so refuses it.
    return [slot, test = valueTest(row, number, terms[slot].field, terms.origin()),
            denies = isOneOf(row, u"#%^*")](const Terms& known, const Values& values) {
        return test(known.valueOf(slot, values)) != denies;
    };
}

bool RowCondition::holds(const Terms& terms, const Values& row) const
{
    using std::ranges::all_of, std::ranges::any_of;
    return any_of(m_alternatives, [&](const AllOf& conjunction) {
        return all_of(conjunction, [&](const AnyOf& tests) {
            return any_of(tests, [&](const Test& test) { return test(terms, row); });
        });
    });
}

bool RowCondition::readsOnly(const Terms& terms, const QString& table) const
{
    // A condition that reads no slot passes for any table.
    return std::ranges::all_of(m_slots, [&](int slot) { return terms.readsOnly(slot, table); });
}

std::vector<RowCondition> felt_gen(Terms& terms, const std::vector<Sel>& rows)
{
    const std::vector<int> taken = rowsTakingPart(rows);
    const auto crossesTables = [&](int one, int next) {
        return joinsWithOr(rows[one]) && !sameName(rows[one].strunev, rows[next].strunev);
    };
    // An "or" between two tables cannot be divided into a condition for each, so one such pair
    // keeps all the rows together.
    if (std::ranges::adjacent_find(taken, crossesTables) != taken.end())
        return {RowCondition(terms, rows, taken)};

    std::map<QString, std::vector<int>> byTable;
    for (const int index : taken)
        byTable[rows[index].strunev.toLower()].push_back(index);
    std::vector<RowCondition> conditions;
    for (const auto& [table, own] : byTable)
        conditions.emplace_back(terms, rows, own);
    return conditions;
}

Filter filterOf(const Query& query)
{
    const std::vector<int> taken = rowsTakingPart(query.conditions);
    if (taken.empty())
        return {};
    Terms terms(query);
    const RowCondition condition(terms, query.conditions, taken);
    // The closure holds its own copies of terms and condition, since it runs after this call has
    // ended. Slots outside the main table keep a default-built Value.
    const auto passes = [terms, condition, slots = terms.storedIn(query.sfile())](const Record& record) {
        Values row(terms.size());
        for (const int slot : slots)
            row[slot] = record[terms[slot].field.name];
        return condition.holds(terms, row);
    };
    return {passes, felt_hu(query.conditions)};
}

} // namespace talvoro
