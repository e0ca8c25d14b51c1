/*
 * Reads a report layout from TOML. parse() begins with the layout named by `like`, or with an
 * empty one, and lays the file's own keys over it. Keys fetches a value and hands it to the read()
 * overload of the target's type, and these call each other down through groups, bands, lines and
 * cells. A key that is absent leaves its target alone, which is how a base's settings survive.
 * Wrong values and unknown keys end in a layoutFailure that names the file and the line.
 */
#include "platform/desktop/path.h"
#include "platform/desktop/toml_text.h"
#include "platform/report/report_layout.h"
#include "platform/value/failure.h"

#include <QRegularExpression>

#include <toml++/toml.h>

namespace talvoro {

namespace {

// Counts links between layouts, which ends a circle. The first file has depth 0, so eight bases
// can be read and a ninth is refused.
constexpr int longestLikeChain = 8;
constexpr int headingSize = 13;
/// No width, height or size of type is larger than the paper.
constexpr int largestMeasure = 300;

using Node = toml::node;

QString originOf(const toml::source_region& source)
{
    const QString path = source.path ? QString::fromStdString(*source.path) : QString();
    return QString("%1, %2. sor").arg(path, QString::number(source.begin.line));
}

[[noreturn]] void reject(const Node& node, const QString& reason)
{
    throw layoutFailure(originOf(node.source()), reason);
}

/// A list's items; anything else is a list of one.
std::vector<const Node*> itemsOf(const Node& node)
{
    // The pointers lead into the parsed tree and must not outlive it.
    if (!node.is_array())
        return {&node};
    std::vector<const Node*> items;
    for (const Node& item : *node.as_array())
        items.push_back(&item);
    return items;
}

const toml::table& tableOf(const Node& node)
{
    if (!node.is_table())
        reject(node, "Itt { kulcs = érték } alakot várok.");
    return *node.as_table();
}

QString nameOf(const toml::key& key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.length()));
}

void read(const Node& node, QString& text)
{
    if (!node.is_string())
        reject(node, "Itt idézőjeles szöveget várok.");
    text = QString::fromStdString(node.as_string()->get());
}

template <typename T>
T as(const Node& node);

void read(const Node& node, bool& flag)
{
    if (!node.is_boolean())
        reject(node, "Itt true vagy false állhat.");
    flag = node.as_boolean()->get();
}

void read(const Node& node, int& number)
{
    // Takes integers alone, so 12.0 is refused. The range is checked in 64 bits, before the value
    // is narrowed.
    const auto given = node.value_exact<std::int64_t>();
    if (!given || *given < 0 || *given > largestMeasure)
        reject(node, QString("Itt 0 és %1 közötti egész számot várok.").arg(largestMeasure));
    number = int(*given);
}

void read(const Node& node, Phrase& phrase)
{
    // A bare number is kept as its digits but passes through the int reader, so its range holds
    // here too. The origin is set last because the assignments replace the whole phrase.
    if (node.is_boolean())
        phrase = Phrase::of(as<bool>(node));
    else
        phrase = node.is_integer() ? QString::number(as<int>(node)) : as<QString>(node);
    phrase.origin = originOf(node.source());
}

/// `false` is none; `true` keeps the default.
void read(const Node& node, std::optional<Phrase>& caption)
{
    // The default is what the target already holds, which can be a base layout's caption.
    if (!node.is_boolean())
        caption = as<Phrase>(node);
    else if (!as<bool>(node))
        caption.reset();
}

void read(const Node& node, Mask& mask)
{
    mask = as<QString>(node);
}

template <typename T>
T choice(const Node& node, const std::map<QString, T>& choices)
{
    if (const auto found = choices.find(as<QString>(node)); found != choices.end())
        return found->second;
    QStringList names;
    for (const auto& [name, meaning] : choices)
        names << name;
    reject(node, "Itt ezek egyike állhat: " + names.join(", "));
}

void read(const Node& node, Align& align)
{
    align = choice<Align>(node, {{"left", Align::Left}, {"centre", Align::Centre}, {"right", Align::Right}});
}

void read(const Node& node, ValueType& type)
{
    using enum ValueType;
    type = choice<ValueType>(node, {{"C", Text}, {"N", Number}, {"D", Date}, {"L", Logical}, {"T", Timestamp}});
}

void read(const Node& node, ReportLayout::Furniture& shows)
{
    // Starts from the defaults again, so a list in this file replaces the base's list instead of
    // adding to it. Each name leads to the address of its flag, which is then switched off.
    shows = {};
    for (const Node* item : itemsOf(node))
        *choice<bool*>(*item, {{"client", &shows.client},
                               {"year", &shows.year},
                               {"date", &shows.date},
                               {"page", &shows.page},
                               {"heads", &shows.heads}}) = false;
}

void read(const Node& node, TextLook& look);
void read(const Node& node, BandCell& cell);
void read(const Node& node, BandLine& row);
void read(const Node& node, Band& band);
void read(const Node& node, ReportColumn& column);
void read(const Node& node, ReportGroup& group);

template <typename T>
void read(const Node& node, std::vector<T>& items)
{
    // A list replaces what a base layout had.
    items.clear();
    for (const Node* item : itemsOf(node))
        items.push_back(as<T>(*item));
}

template <typename T>
void read(const Node& node, std::map<QString, T>& named)
{
    // Unlike a list, a table is merged: entries of the base stay unless the same name, compared in
    // lower case, is given again.
    for (const auto& [key, value] : tableOf(node))
        named[nameOf(key).toLower()] = as<T>(value);
}

template <typename T>
T as(const Node& node)
{
    T result{};
    read(node, result);
    return result;
}

/// Reads a table's keys, so that one that nobody asked for is reported as the misspelling it is.
class Keys {
public:
    explicit Keys(const Node& node) : m_table(tableOf(node)) {}

    const Node* find(const char* key)
    {
        // Noted even when the key is absent, since finish() rejects what was not asked for. So
        // finish() has to come after the last find() or take().
        m_known << key;
        return m_table.get(key);
    }

    template <typename T>
    Keys& take(const char* key, T& target)
    {
        if (const Node* node = find(key))
            read(*node, target);
        return *this;
    }

    Keys& takeLook(TextLook& look)
    {
        take("font", look.font).take("size", look.size).take("bold", look.bold).take("italic", look.italic);
        return take("underline", look.underline).take("strike", look.strike).take("align", look.align);
    }

    Keys& takeOptions(BandLine& line)
    {
        take("when", line.when).take("bold", line.bold).take("shade", line.shade).take("indent", line.indent);
        take("rule_above", line.ruleAbove).take("rule_below", line.ruleBelow).take("thick", line.thick);
        take("new_page", line.newPage).take("keep", line.keep).take("box", line.box);
        return take("height", line.height).take("chart", line.chart);
    }

    void finish() const
    {
        for (const auto& [key, value] : m_table)
            if (!m_known.contains(nameOf(key)))
                reject(value, "Ismeretlen kulcs: " + nameOf(key));
    }

private:
    const toml::table& m_table;
    QStringList m_known;
};

void read(const Node& node, TextLook& look)
{
    look = {};
    Keys(node).takeLook(look).finish();
}

void read(const Node& node, BandLine& row)
{
    row = {};
    Keys(node).takeOptions(row).finish();
}

/// Moves the marks that lead the text into the cell's look.
void applyMarks(BandCell& cell)
{
    QString& text = cell.text.text;
    // Takes one mark off per turn. "#>Total" becomes "Total" in heading size, bold and to the
    // right. Of several alignments the last one wins. A "<" ends the marks and is dropped, so
    // "<*x" prints as "*x".
    for (; !text.isEmpty(); text.remove(0, 1)) {
        switch (text[0].unicode()) {
        case u'#': cell.look.size = headingSize; [[fallthrough]];
        case u'*': cell.look.bold = Phrase::of(true); break;
        case u'>': cell.look.align = Align::Right; break;
        case u'~': cell.signature = true; [[fallthrough]];
        case u'^': cell.look.align = Align::Centre; break;
        case u'<': text.remove(0, 1); return;
        default: return;
        }
    }
}

BandCell cellOf(const Node& node, const TextLook& look)
{
    // The line's look is the start, the cell's own keys go over it, and the marks in its text have
    // the last word.
    BandCell cell{.look = look};
    if (node.is_table()) {
        Keys keys(node);
        keys.take("text", cell.text)
            .take("width", cell.width)
            .take("column", cell.under)
            .take("when", cell.when);
        keys.take("box", cell.box).take("signature", cell.signature).takeLook(cell.look).finish();
    } else {
        cell.text = as<Phrase>(node);
    }
    applyMarks(cell);
    return cell;
}

void read(const Node& node, BandCell& cell)
{
    cell = cellOf(node, {});
}

BandLine shortLine(const Node& node)
{
    // Inside a band a nested list is one line of several cells: ["a", "b"] makes two lines, [["a",
    // "b"]] one line with two cells.
    const auto text = node.value<std::string>();
    if (text == "-" || text == "=")
        return {.ruleAbove = Phrase::of(true), .thick = text == "="};
    return {.cells = as<std::vector<BandCell>>(node)};
}

BandLine longLine(const Node& node, std::vector<int>& widths)
{
    BandLine line;
    TextLook look;
    Keys keys(node);
    keys.take("widths", widths).takeOptions(line).takeLook(look);
    // Both calls above read "bold"; the line keeps it, and the cells start without it.
    look.bold = {};
    for (const char* key : {"text", "cells"})
        if (const Node* cells = keys.find(key))
            for (const Node* cell : itemsOf(*cells))
                line.cells.push_back(cellOf(*cell, look));
    if (const Node* under = keys.find("under")) {
        for (const auto& [column, text] : tableOf(*under)) {
            line.cells.push_back(cellOf(text, look));
            line.cells.back().under = nameOf(column);
        }
    }
    keys.finish();
    return line;
}

void read(const Node& node, Band& band)
{
    band.clear();
    // Widths are remembered by the number of cells. After a line with widths = [40, 60], later
    // lines of two cells get 40 and 60 as well, until another pair is given; a cell's own width
    // goes first. The key equals the length of the list, so the index below stays within the
    // cells.
    std::map<std::size_t, std::vector<int>> widthsByCount;
    for (const Node* item : itemsOf(node)) {
        std::vector<int> given;
        BandLine line = item->is_table() ? longLine(*item, given) : shortLine(*item);
        if (!given.empty())
            widthsByCount[given.size()] = given;
        const std::vector<int>& widths = widthsByCount[line.cells.size()];
        for (std::size_t at = 0; at < widths.size(); ++at)
            line.cells[at].width = line.cells[at].width ? line.cells[at].width : widths[at];
        // A line that gives widths but no cells just sets them for the lines after it; a rule
        // without cells is kept.
        if (given.empty() || !line.cells.empty())
            band.push_back(std::move(line));
    }
}

Phrase sumOf(const Phrase& value)
{
    return {"sum(" + value.text + ")", value.origin};
}

/// ">Egyenleg: tartozik - kovetel+?"
ReportColumn shortColumn(const Node& node)
{
    // The example above yields the header "Egyenleg", the value "tartozik - kovetel", a total and
    // blank zeros. A header ends at a colon followed by white space and holds no quotes, so
    // neither 12:30 nor a colon in a quoted text starts one. Trailing + and ? are read as marks,
    // in either order.
    static const QRegularExpression form(R"(^(?:([^:'"]*):(?=\s))?\s*(.*?)\s*([+?]*)$)",
                                         QRegularExpression::DotMatchesEverythingOption);
    // The marks go first, or they would end up in the header.
    BandCell marked{.text = as<Phrase>(node)};
    applyMarks(marked);
    const auto parts = form.match(marked.text.text);
    ReportColumn column{.value = {parts.captured(2), marked.text.origin}, .look = marked.look};
    // Without a colon the group has no position and the header keeps its default; a leading colon
    // gives an empty header.
    if (parts.capturedStart(1) >= 0)
        column.header = Phrase(parts.captured(1), marked.text.origin);
    if (parts.captured(3).contains(u'+'))
        column.total = sumOf(column.value);
    column.blankZero = parts.captured(3).contains(u'?');
    return column;
}

void read(const Node& node, ReportColumn& column)
{
    if (!node.is_table()) {
        column = shortColumn(node);
        return;
    }
    Keys keys(node);
    const Node* value = keys.find("value");
    if (!value)
        reject(node, "Hiányzik az oszlop értéke (value).");
    // The value may use the short form with header and marks, so it is read before the keys that
    // can override them.
    column = shortColumn(*value);
    keys.take("header", column.header).take("over", column.over).take("mask", column.mask);
    keys.take("width", column.width).take("blank_zero", column.blankZero).take("once", column.once);
    keys.take("when", column.when).take("shown", column.shown).takeLook(column.look);
    // A phrase is taken as written, true builds the sum as a trailing + does, and false replaces
    // what such a + had set.
    if (const Node* total = keys.find("total"))
        column.total = !total->is_boolean() ? as<Phrase>(*total) : as<bool>(*total) ? sumOf(column.value) : "";
    keys.finish();
}

void read(const Node& node, ReportGroup& group)
{
    Keys keys(node);
    keys.take("by", group.by).take("head", group.head).take("foot", group.foot).take("total", group.total);
    if (group.by.empty())
        reject(node, "Hiányzik a csoport kifejezése (by).");
    // A head given as plain text gets a bold first line and repeats. The key "repeat" is read
    // after this, so it can still switch that off.
    if (const Node* head = keys.find("head"); head && head->is_string() && !group.head.empty()) {
        group.head.front().bold = Phrase::of(true);
        group.repeatsHead = true;
    }
    keys.take("repeat", group.repeatsHead).take("new_page", group.newPage).take("together", group.together);
    keys.take("restart_pages", group.restartsPages).take("own_heads", group.ownHeads).finish();
}

toml::table parseToml(const QString& text, const QString& path)
{
    try {
        // The path goes along so that the nodes can name their file in later messages.
        return parseTomlText(text.toStdString(), path.toStdString());
    } catch (const toml::parse_error& error) {
        // The parser's own words are English.
        throw layoutFailure(
            originOf(error.source()),
            QString("Hibás a fájl szerkezete a(z) %1. karakternél").arg(error.source().begin.column));
    }
}

ReportLayout parse(const QString& text, const QString& path, const LayoutFinder& find, int depth);

ReportLayout baseLayout(const Node& like, const QString& path, const LayoutFinder& find, int depth)
{
    const QString name = as<QString>(like);
    // The finder may be empty. When it finds nothing, or leads back to this very file, the file's
    // own folder is searched.
    std::optional<QString> base = find ? find(name) : std::nullopt;
    if (!base || *base == path)
        base = findInFolders({folderOf(path)}, name + ".toml");
    if (!base)
        reject(like, "Nincs ilyen riport: " + name);
    if (depth == longestLikeChain)
        reject(like, "A riportok körben hivatkoznak egymásra.");
    return parse(QString::fromUtf8(readFile(*base)), *base, find, depth + 1);
}

ReportLayout parse(const QString& text, const QString& path, const LayoutFinder& find, int depth)
{
    const toml::table file = parseToml(text, path);
    Keys keys(file);
    const Node* like = keys.find("like");
    ReportLayout layout = like ? baseLayout(*like, path, find, depth) : ReportLayout();

    keys.take("title", layout.title).take("subtitle", layout.subtitle).take("rows", layout.rows);
    keys.take("values", layout.values).take("records", layout.records).take("define", layout.definitions);
    keys.take("where", layout.where).take("order", layout.order).take("landscape", layout.landscape);
    // Reading "hide" resets the whole structure, so "time" has to follow it.
    keys.take("size", layout.size).take("hide", layout.shows).take("time", layout.shows.time);
    keys.take("title_look", layout.titleLook).take("heads_look", layout.headsLook);
    keys.take("date_look", layout.dateLook).take("columns", layout.columns).take("row", layout.row);
    keys.take("group", layout.groups).take("total", layout.total).take("head", layout.head);
    keys.take("page_head", layout.pageHead).take("detail", layout.detail).take("page_foot", layout.pageFoot);
    keys.take("summary", layout.summary).finish();
    return layout;
}

} // namespace

Failure layoutFailure(const QString& origin, const QString& reason)
{
    // The first line says where, if that is known, and the second says why.
    return Failure("Hibás riport" + (origin.isEmpty() ? QString() : ": " + origin) + "\n" + reason);
}

ReportLayout parseLayout(const QString& text, const QString& path, const LayoutFinder& find)
{
    return parse(text, path, find, 0);
}

ReportLayout readLayout(const QString& path, const LayoutFinder& find)
{
    // The path serves both the messages and the search for a base beside the file.
    return parseLayout(QString::fromUtf8(readFile(path)), path, find);
}

} // namespace talvoro
