/*
 * Writes a ReportLayout as text in the style of TOML. Keys gathers "key = value" pairs in the
 * order of the calls and ends either as a one-line inline table or as lines of their own. The
 * functions for cells, lines, columns and groups each fill a Keys, and layoutText joins the
 * results. Most Keys methods skip an empty or default value, so a plain layout gives a short text;
 * raw and total write in any case.
 */
#include "platform/report/report_layout.h"

#include <QStringList>

namespace talvoro {

namespace {

QString quoted(const QString& text)
{
    QString escaped;
    for (const QChar character : text) {
        if (character == u'"' || character == u'\\')
            escaped += u'\\';
        if (character < u' ' || character == u'\x7f')
            escaped += QString("\\u%1").arg(int(character.unicode()), 4, 16, QChar(u'0'));
        else
            escaped += character;
    }
    return u'"' + escaped + u'"';
}

/// A text that may be led by marks, written so that its own first character is not taken for one.
QString quotedUnmarked(const QString& text)
{
    // "#1" is written as "<#1". The added mark is itself in the set, so a text that begins with
    // "<" gets a second one.
    const bool looksMarked = !text.isEmpty() && QStringView(u"*#>^~<").contains(text[0]);
    return quoted(looksMarked ? u'<' + text : text);
}

template <typename Items, typename Write>
QStringList each(const Items& items, Write write)
{
    QStringList texts;
    for (const auto& item : items)
        texts << write(item);
    return texts;
}

/// The keys of one table. What has its default value is left out.
class Keys {
public:
    // The other methods end here once they have decided that there is something to write. The key
    // goes in as given, so a free name must be quoted by the caller, as namedPhrases does.
    Keys& raw(const QString& key, const QString& value)
    {
        m_pairs << key + " = " + value;
        return *this;
    }
    Keys& text(const QString& key, const Phrase& phrase)
    {
        return phrase.isEmpty() ? *this : raw(key, quoted(phrase.text));
    }
    // The constant true is written as the bare word, any other condition as a quoted expression;
    // an empty one falls through to text, which drops it.
    Keys& condition(const QString& key, const Phrase& phrase)
    {
        return phrase.text == Phrase::of(true).text ? flag(key, true) : text(key, phrase);
    }
    Keys& flag(const QString& key, bool on) { return on ? raw(key, "true") : *this; }
    // Zero counts as not set, so the text does not tell the two apart.
    Keys& number(const QString& key, int number) { return number ? raw(key, QString::number(number)) : *this; }
    Keys& table(const QString& key, const Keys& keys)
    {
        return keys.m_pairs.isEmpty() ? *this : raw(key, keys.inlined());
    }
    Keys& list(const QString& key, const QStringList& items)
    {
        return items.isEmpty() ? *this : raw(key, u'[' + items.join(", ") + u']');
    }
    Keys& phrases(const QString& key, const std::vector<Phrase>& phrases)
    {
        return list(key, each(phrases, [](const Phrase& phrase) { return quoted(phrase.text); }));
    }
    Keys& longList(const QString& key, const QStringList& items)
    {
        return items.isEmpty() ? *this : raw(key, "[\n  " + items.join(",\n  ") + ",\n]");
    }
    // A missing caption is written as false rather than left out, which keeps it apart from an
    // empty caption, written as "".
    Keys& total(const std::optional<Phrase>& caption)
    {
        return raw("total", caption ? quoted(caption->text) : "false");
    }
    Keys& look(const TextLook& look)
    {
        // Indexed by the number of the Align value, so the order must follow that enum. The empty
        // first entry makes text write no key.
        static const char* const alignments[] = {"", "left", "centre", "right"};
        text("font", look.font).number("size", look.size).condition("bold", look.bold);
        flag("italic", look.italic).flag("underline", look.underline).flag("strike", look.strike);
        return text("align", alignments[int(look.align)]);
    }

    QString inlined() const { return "{ " + m_pairs.join(", ") + " }"; }
    QString lines() const { return m_pairs.join(u'\n') + u'\n'; }

private:
    QStringList m_pairs;
};

QString cellText(const BandCell& cell)
{
    Keys keys;
    // The text goes through raw, so a cell has this key even when its text is empty.
    keys.raw("text", quotedUnmarked(cell.text.text)).text("column", cell.under).number("width", cell.width);
    keys.condition("when", cell.when).flag("box", cell.box).flag("signature", cell.signature);
    return keys.look(cell.look).inlined();
}

// Returns the Keys, not finished text, because layoutText passes the row's line to table, which
// drops it when nothing is set, while bandTexts inlines each line even then.
Keys lineKeys(const BandLine& line)
{
    Keys keys;
    keys.list("cells", each(line.cells, cellText)).condition("when", line.when).condition("bold", line.bold);
    keys.condition("rule_above", line.ruleAbove).condition("rule_below", line.ruleBelow);
    keys.condition("shade", line.shade).condition("new_page", line.newPage).condition("keep", line.keep);
    keys.text("indent", line.indent).flag("thick", line.thick).flag("box", line.box);
    return keys.number("height", line.height).number("chart", line.chart);
}

QStringList bandTexts(const Band& band)
{
    return each(band, [](const BandLine& line) { return lineKeys(line).inlined(); });
}

QString columnText(const ReportColumn& column)
{
    Keys keys;
    keys.text("value", column.value);
    // An empty header that was set is still written, because it means something else than a
    // missing one, which is replaced by the field's caption or the expression.
    if (column.header)
        keys.raw("header", quoted(column.header->text));
    keys.text("over", column.over).text("mask", column.mask.pattern()).number("width", column.width);
    keys.text("total", column.total).flag("blank_zero", column.blankZero).flag("once", column.once);
    return keys.condition("when", column.when).condition("shown", column.shown).look(column.look).inlined();
}

QString groupText(const ReportGroup& group)
{
    Keys keys;
    keys.phrases("by", group.by).longList("head", bandTexts(group.head)).flag("repeat", group.repeatsHead);
    keys.total(group.total).longList("foot", bandTexts(group.foot)).flag("new_page", group.newPage);
    keys.flag("restart_pages", group.restartsPages);
    return "\n[[group]]\n" + keys.flag("together", group.together).flag("own_heads", group.ownHeads).lines();
}

// The names are free text used as keys, hence the quoting. They come out in the map's sorted
// order, and a name with an empty phrase is left out.
Keys namedPhrases(const std::map<QString, Phrase>& phrases)
{
    Keys keys;
    for (const auto& [name, phrase] : phrases)
        keys.text(quoted(name), phrase);
    return keys;
}

Keys declaredValues(const std::map<QString, ValueType>& values)
{
    // Indexed by the number of the ValueType, so the order must follow that enum. The first two
    // types share a letter and look the same in the text.
    static const char* const letters[] = {"C", "C", "N", "L", "D", "T"};
    Keys keys;
    for (const auto& [name, type] : values)
        keys.text(quoted(name), letters[int(type)]);
    return keys;
}

// Names what is switched off. The time works the other way round: layoutText writes it as a flag
// when it is on.
QStringList hiddenFurniture(const ReportLayout::Furniture& shows)
{
    QStringList hidden;
    for (const auto& [name, shown] : {std::pair{"client", shows.client},
                                      {"year", shows.year},
                                      {"date", shows.date},
                                      {"page", shows.page},
                                      {"heads", shows.heads}})
        if (!shown)
            hidden << quoted(name);
    return hidden;
}

} // namespace

QString layoutText(const ReportLayout& layout)
{
    Keys keys;
    keys.text("title", layout.title).text("subtitle", layout.subtitle).text("rows", layout.rows);
    keys.table("values", declaredValues(layout.values)).table("records", namedPhrases(layout.records));
    keys.table("define", namedPhrases(layout.definitions)).text("where", layout.where);
    keys.phrases("order", layout.order).flag("landscape", layout.landscape).number("size", layout.size);
    keys.list("hide", hiddenFurniture(layout.shows)).flag("time", layout.shows.time);
    // Written with raw, so a look without settings still appears as an empty table; date_look goes
    // through table and is left out in that case.
    keys.raw("title_look", Keys().look(layout.titleLook).inlined());
    keys.raw("heads_look", Keys().look(layout.headsLook).inlined());
    keys.table("date_look", Keys().look(layout.dateLook));
    keys.longList("head", bandTexts(layout.head)).longList("page_head", bandTexts(layout.pageHead));
    keys.longList("columns", each(layout.columns, columnText)).table("row", lineKeys(layout.row));
    keys.longList("detail", bandTexts(layout.detail)).total(layout.total);
    keys.longList("page_foot", bandTexts(layout.pageFoot)).longList("summary", bandTexts(layout.summary));
    // The groups must come last: in TOML a [[group]] header claims the keys below it, so a report
    // key written after one would belong to that group.
    return keys.lines() + each(layout.groups, groupText).join(QString());
}

} // namespace talvoro
