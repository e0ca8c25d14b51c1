/*
 * Compiles a layout's expressions against the names they may use and evaluates them for a position
 * in the report. The constructor runs in a fixed order: names first, then the rows, which are
 * filtered, sorted and split into groups, since each step compiles phrases that rest on the
 * earlier ones. A name leads to a numbered slot, and the reader in that slot fetches the value for
 * the position. Totals become such names too, made while a phrase is expanded, so compiling adds
 * to the shared state.
 */
#include "platform/report/report_source.h"

#include <numeric>

namespace talvoro {

namespace {

// Definitions that name each other would otherwise be expanded without end: with a = "b" and b =
// "a", the ninth step inwards is refused. Going into a total's arguments counts as a step too.
constexpr int deepestDefinition = 8;

/// The first of `wanted` from `from` on that stands outside quotes and brackets; -1 when there is none.
qsizetype findOutside(QStringView text, qsizetype from, QStringView wanted)
{
    int open = 0;
    for (qsizetype at = from; at < text.size(); ++at) {
        const QChar character = text[at];
        // Tested before the bracket count, so the ")" that closes a call is found while `open` is
        // still 0. In "a, f(b))" the first ")" only lowers the count and the second is returned.
        if (open == 0 && wanted.contains(character))
            return at;
        if (character == u'\'' || character == u'"') {
            at = text.indexOf(character, at + 1);
            if (at < 0)
                break;
        }
        open += int(character == u'(' || character == u'{') - int(character == u')' || character == u'}');
    }
    return -1;
}

// A blank remainder after the last separator is dropped, but a blank part before one is kept: "a,"
// gives one part and ",a" two.
QStringList splitOutside(const QString& text, QStringView separator)
{
    const qsizetype at = findOutside(text, 0, separator);
    if (at < 0)
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text};
    return QStringList{text.left(at)} + splitOutside(text.mid(at + 1), separator);
}

/// The end of the name or the quoted text that begins at `from`, else the next character.
qsizetype endOfToken(const QString& text, qsizetype from)
{
    const auto isNamePart = [&](qsizetype at) { return text[at].isLetterOrNumber() || text[at] == u'_'; };
    if (text[from] == u'\'' || text[from] == u'"') {
        const qsizetype closing = text.indexOf(text[from], from + 1);
        return closing < 0 ? text.size() : closing + 1;
    }
    qsizetype end = from;
    // A point counts only after the first character, so "szemely.szeneve" is one token and is
    // looked up whole.
    while (end < text.size() && (isNamePart(end) || (end > from && text[end] == u'.')))
        ++end;
    // Moves on by at least one character, or the loop in `expanded` would stand still at an
    // operator or a blank.
    return std::max(end, from + 1);
}

bool isTotal(const QString& function)
{
    static const QStringList totals{"sum", "count", "average", "lowest", "highest", "running"};
    return totals.contains(function);
}

Layout declaredFields(const Phrase& entry, const Surroundings& surroundings)
{
    if (entry.isEmpty())
        return {};
    if (const auto fields = surroundings.fieldsOf ? surroundings.fieldsOf(entry.text) : std::nullopt)
        return *fields;
    throw layoutFailure(entry.origin, "Nincs ilyen struktúra: " + entry.text);
}

QString shown(const Value& value, const TextPattern::Piece& piece)
{
    if (value.type() != ValueType::Number)
        return piece.mask.format(value);
    const Money number = value.number();
    if (piece.blankZero && number.isZero())
        return {};
    QString digits = piece.mask.isEmpty() ? number.shown(number.decimals()) : piece.mask.format(number);
    return digits.replace(u' ', QChar::Nbsp);
}

} // namespace

ReportSource::ReportSource(const ReportLayout& layout, const ReportData& data, const Surroundings& surroundings,
                           const Heartbeat& heartbeat)
    : m_definitions(layout.definitions)
{
    // Of two equal names, the later one holds.
    nameSupplied(surroundings);
    // Hence a row's field hides a value of the same name, and both hide what the surroundings
    // supply.
    for (const auto& [name, entry] : layout.records) {
        const auto given = data.records.find(name);
        nameRecord(name, declaredFields(entry, surroundings),
                   given == data.records.end() ? Record() : given->second);
    }
    nameValues(layout, data);
    const Layout declared = declaredFields(layout.rows, surroundings);
    // A table that is not open has no layout to offer; the declared fields stand in, so that the
    // expressions still compile and read blanks.
    nameFields(data.rows.isOpen() ? data.rows.layout() : declared, declared);

    readRows(data.rows, layout.where, heartbeat);
    sortRows(layout.order);
    findGroups(layout.groups);
}

// The slot is the reader's index. Naming something anew adds a reader and leaves the old one in
// place, so formulas compiled earlier keep reading what they were compiled for.
void ReportSource::name(const QString& name, ValueType type, Reader reader, std::optional<Field> field)
{
    m_names[name] = {{int(m_readers.size()), type, field ? field->width : 0}, std::move(field)};
    m_readers.push_back(std::move(reader));
}

void ReportSource::nameConstant(const QString& constant, const Value& value, std::optional<Field> field)
{
    name(
        constant, value.type(), [value](const ReportPosition&) { return value; }, std::move(field));
}

void ReportSource::nameSupplied(const Surroundings& surroundings)
{
    nameConstant("client", surroundings.client);
    nameConstant("year", surroundings.year);
    nameConstant("today", surroundings.now.date);
    name("page", ValueType::Number, &ReportPosition::page);
    name("pages", ValueType::Number, &ReportPosition::pages);
    for (const auto& [name, record] : surroundings.records)
        nameRecord(name, record.layout(), record);
}

void ReportSource::nameValues(const ReportLayout& layout, const ReportData& data)
{
    // A declared value that the data lacks is named all the same, from an empty `Value`, so that
    // phrases can still refer to it.
    for (const auto& [name, type] : layout.values) {
        const auto given = data.values.find(name);
        nameConstant(name, converted(given == data.values.end() ? Value() : given->second, type));
    }
}

void ReportSource::nameRecord(const QString& name, const Layout& fields, const Record& record)
{
    for (const Field& field : fields.fields()) {
        const auto index = record.layout().find(field.name);
        nameConstant(name + u'.' + field.name, converted(index ? record[*index] : Value(), field.valueType()),
                     field);
    }
}

void ReportSource::nameFields(const Layout& fields, const Layout& declared)
{
    for (int index = 0; index < fields.size(); ++index) {
        const ValueType type = fields[index].valueType();
        // Keeps `this` and a field index, not a row, because `sortRows` replaces `m_rows` after
        // the name is made. When no rows are left, row 0 does not exist either, hence the blank.
        const auto read = [this, index, type](const ReportPosition& position) {
            return m_rows.empty() ? Value::blank(type) : m_rows[position.row][index];
        };
        const auto known = declared.find(fields[index].name);
        // The declared field brings its caption and mask, which are used only when its type is the
        // one the table really holds.
        const bool isAsDeclared = known && declared[*known].valueType() == type;
        name(fields[index].name, type, read, isAsDeclared ? declared[*known] : fields[index]);
    }
}

void ReportSource::readRows(const Table& table, const Phrase& where, const Heartbeat& heartbeat)
{
    // Compiled before the table is looked at, so a mistake in the filter is reported even without
    // rows.
    const ReportFormula wanted = formula(where.isEmpty() ? Phrase::of(true) : where, ValueType::Logical);
    if (!table.isOpen())
        return;
    table.forEach([&](const Record& row) {
        // The row goes in first because the readers find it by its index in `m_rows`; one that
        // fails the filter is taken out again.
        m_rows.push_back(row);
        if (!evaluate(wanted, {.row = int(m_rows.size()) - 1}).logical())
            m_rows.pop_back();
        heartbeat();
    });
}

std::vector<std::vector<Value>> ReportSource::keysOfRows(const std::vector<Phrase>& parts)
{
    std::vector<std::vector<Value>> keys(m_rows.size());
    for (const Phrase& phrase : parts) {
        const ReportFormula part = formula(phrase);
        for (int row = 0; row < std::ssize(keys); ++row)
            keys[row].push_back(evaluate(part, {.row = row}));
    }
    return keys;
}

void ReportSource::sortRows(const std::vector<Phrase>& order)
{
    // The keys stay numbered by the old order, so row numbers are sorted and the records moved
    // afterwards: keys b, a, b give 1, 0, 2. Rows with equal keys keep the table's order, as do
    // all rows when `order` is empty.
    const auto keys = keysOfRows(order);
    std::vector<int> rows(m_rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::ranges::stable_sort(rows, [&](int left, int right) { return keys[left] < keys[right]; });
    std::vector<Record> sorted;
    for (const int row : rows)
        sorted.push_back(std::move(m_rows[row]));
    m_rows = std::move(sorted);
}

// Only neighbouring rows are joined. A key that comes back later opens a new group, so the rows
// should be sorted to match.
void ReportSource::findGroups(const std::vector<ReportGroup>& groups)
{
    for (const ReportGroup& group : groups) {
        const auto keys = keysOfRows(group.by);
        std::vector<int> starts;
        // `depth()` counts the levels finished so far, so this asks for the enclosing group, whose
        // first row starts a group here even if the key is unchanged. With outer starts 0 and 3
        // and keys a, a, b, b, c, the starts are 0, 2, 3 and 4. Testing it first also keeps row 0
        // from reading the row before it.
        for (int row = 0; row < std::ssize(keys); ++row)
            if (groupOf(row, depth()).first == row || keys[row] != keys[row - 1])
                starts.push_back(row);
        m_groupStarts.push_back(std::move(starts));
    }
    // Only now can `nameTotal` accept totals; the filter, order and group keys were compiled
    // before the groups were known.
    m_isGrouped = true;
}

ReportSource::Range ReportSource::groupOf(int row, int level) const
{
    const int rows = int(m_rows.size());
    if (level == 0 || rows == 0)
        return {0, rows};
    const std::vector<int>& starts = m_groupStarts[level - 1];
    // The starts ascend from 0, so there is one before `next` for every row. With starts 0, 2, 3,
    // 4 and six rows, row 2 gives 2 to 3 and row 5 gives 4 to 6.
    const auto next = std::ranges::upper_bound(starts, row);
    return {*std::prev(next), next == starts.end() ? rows : *next};
}

/// The expression with its definitions written out, and with a name of our own for each total.
QString ReportSource::expanded(const Phrase& phrase, int nesting)
{
    if (nesting > deepestDefinition)
        throw layoutFailure(phrase.origin, "A meghatározások körben hivatkoznak egymásra.");
    const QString& text = phrase.text;
    QString result;
    for (qsizetype at = 0, end = 0; at < text.size(); at = end) {
        end = endOfToken(text, at);
        // Quoted text is a single token and is copied whole, so a name inside it is not replaced.
        const QString token = text.mid(at, end - at);
        const bool isCall = QStringView(text).mid(end).startsWith(u'(');
        const qsizetype closing = isCall ? findOutside(text, end + 1, u")") : -1;
        const auto definition = m_definitions.find(token.toLower());
        if (closing >= 0 && isTotal(token.toLower())) {
            // Expanded before the split, so a total inside a total already has its own name when
            // the outer one is compiled.
            const QString arguments =
                expanded({text.mid(end + 1, closing - end - 1), phrase.origin}, nesting + 1);
            result += nameTotal(token.toLower(), splitOutside(arguments, u","), phrase.origin);
            end = closing + 1;
        } else if (!isCall && definition != m_definitions.end()) {
            // The brackets hold the definition together: with net = "a + b", "net * 2" becomes "(a
            // + b) * 2".
            result += u'(' + expanded(definition->second, nesting + 1) + u')';
        } else {
            result += token;
        }
    }
    return result;
}

QString ReportSource::nameTotal(const QString& function, QStringList arguments, const QString& origin)
{
    if (!m_isGrouped)
        throw layoutFailure(origin, "Szűrésben, rendezésben és csoportosításban nem állhat összesítés.");
    // Counting is summing 1 for each row. The level moves to second place, where the other totals
    // have it: count(1) is treated like sum(1, 1).
    if (function == "count")
        arguments.prepend("1");
    bool isLevel = true;
    // Without a level, -1 makes the total cover the group level of the position it is read at.
    const int level = arguments.size() == 2 ? int(arguments[1].trimmed().toUShort(&isLevel)) : -1;
    if (arguments.isEmpty() || arguments.size() > 2 || !isLevel || level > depth())
        throw layoutFailure(origin, "Hibás paraméterek: " + function);

    const bool isExtreme = function == "lowest" || function == "highest";
    const auto wanted = isExtreme ? std::nullopt : std::optional(ValueType::Number);
    // The reader below holds a reference to this series; a deque keeps it valid when more are
    // added at the end.
    Series& series = m_series.emplace_back(Series{formula({arguments[0], origin}, wanted)});
    const auto read = [=, this, &series](const ReportPosition& position) -> Value {
        Range range = groupOf(position.row, level < 0 ? position.level : level);
        if (isExtreme)
            return extremeOver(series.formula, range, function == u"highest");
        // In a group of rows 4 to 9 with `printed` at 6, a running total adds rows 4 and 5.
        if (function == u"running")
            range.end = std::clamp(position.printed, range.first, range.end);
        const Money sum = sumOver(series, range);
        // An empty group divides by 1 and gives 0; a sum of 10 over three rows gives 3.33.
        return function == u"average" ? roundTo(Fraction(sum) / std::max(range.end - range.first, 1), 2) : sum;
    };
    const QString ownName = QString("_%1_%2").arg(function).arg(m_readers.size());
    name(ownName, series.formula.expression.type(), read);
    return ownName;
}

Money ReportSource::sumOver(Series& series, Range range) const
{
    // Entry n is the sum of the rows before n: amounts 5, 3, 2 give 0, 5, 8, 10, and rows 1 to 3
    // come to 10 - 5 = 5. It is filled once, so the rows must not change afterwards.
    if (series.sumsBefore.empty()) {
        std::vector<Money> sums{0};
        for (int row = 0; row < std::ssize(m_rows); ++row)
            sums.push_back(sums.back() + evaluate(series.formula, {row, depth(), row + 1}).number());
        series.sumsBefore = std::move(sums);
    }
    return series.sumsBefore[range.end] - series.sumsBefore[range.first];
}

Value ReportSource::extremeOver(const ReportFormula& formula, Range range, bool highest) const
{
    Value extreme = Value::blank(formula.expression.type());
    for (int row = range.first; row < range.end; ++row) {
        Value value = evaluate(formula, {row, depth(), row + 1});
        // The first row is taken whatever it holds, so that the blank never competes with real
        // values; it remains only for an empty range.
        if (row == range.first || (highest ? value > extreme : value < extreme))
            extreme = std::move(value);
    }
    return extreme;
}

ReportFormula ReportSource::formula(const Phrase& phrase, std::optional<ValueType> wanted)
{
    const QString source = expanded(phrase, 0);
    const Names names = [this](const QString& name) {
        const auto found = m_names.find(name);
        return found == m_names.end() ? std::nullopt : std::optional(found->second.symbol);
    };
    // Only a phrase that is a bare name once expanded gets a field. A definition does not, as it
    // arrives in brackets.
    const auto named = m_names.find(source.trimmed().toLower());
    try {
        return {wanted ? Expression(source, names, *wanted) : Expression(source, names), phrase.origin,
                named == m_names.end() ? std::nullopt : named->second.field};
    } catch (const ExpressionError& error) {
        throw layoutFailure(phrase.origin, error.reason() + u'\n' + phrase.text);
    }
}

TextPattern ReportSource::pattern(const Phrase& phrase)
{
    const QString& text = phrase.text;
    // Each piece is plain text with at most one expression after it: "A: {x} Ft" becomes "A: "
    // with x, then " Ft" alone.
    TextPattern pattern{{{}}};
    for (qsizetype at = 0; at < text.size(); ++at) {
        TextPattern::Piece& piece = pattern.pieces.back();
        if (text[at] != u'{') {
            piece.before += text[at];
        } else if (QStringView(text).mid(at).startsWith(u"{{")) {
            piece.before += text[++at];
        } else {
            const qsizetype closing = findOutside(text, at + 1, u"}");
            if (closing < 0)
                throw layoutFailure(phrase.origin, "Hiányzik a záró kapcsos zárójel.\n" + text);
            const QStringList parts = splitOutside(text.mid(at + 1, closing - at - 1), u":");
            piece.formula = formula({parts.value(0), phrase.origin});
            const auto& field = piece.formula->field;
            // A mask after the colon wins over the field's own.
            piece.mask = parts.size() == 1 && field ? field->displayMask() : Mask(parts.value(1));
            // Must come after the last use of `piece`, since growing the vector can move its
            // elements.
            pattern.pieces.emplace_back();
            at = closing;
        }
    }
    return pattern;
}

Value ReportSource::evaluate(const ReportFormula& formula, const ReportPosition& position) const
{
    try {
        return formula.expression.evaluate([&](int slot) { return m_readers[slot](position); });
    } catch (const ExpressionError& error) {
        throw layoutFailure(formula.origin, error.message());
    }
}

QString ReportSource::text(const TextPattern& pattern, const ReportPosition& position) const
{
    const Slots slots = [&](int slot) { return m_readers[slot](position); };
    QString text;
    try {
        for (const TextPattern::Piece& piece : pattern.pieces) {
            text += piece.before;
            if (piece.formula)
                text += shown(piece.formula->expression.evaluate(slots), piece);
        }
    } catch (const ExpressionError& error) {
        // A ratio without a base is no reason to withhold the list; any other fault is.
        if (error.reason() != "Nullával való osztás!")
            throw;
        // The whole text goes, its fixed words included, not just the piece that failed.
        return {};
    }
    return text;
}

} // namespace talvoro
