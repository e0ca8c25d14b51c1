#include "class/search.h"

#include "class/dialogs.h"
#include "platform/value/figure.h"

#include <QRegularExpression>

namespace talvoro {

namespace {

/// Up to this size a table is read through at a keystroke when its tag does not find the text.
constexpr RecordNumber largestSearchedThrough = 20'000;

/// "2026.3", "2026. 03." and "2026-03" are the first of March.
Date firstDateBeginning(const QString& typed)
{
    static const QRegularExpression separators(R"([.\-/\s]+)");
    const QString digits = digitsOf(typed).leftJustified(8, u'0');
    const auto part = [&](int start, int length) { return std::max(1, digits.mid(start, length).toInt()); };
    const QStringList parts = typed.split(separators, Qt::SkipEmptyParts);
    if (parts.size() > 1)
        return {parts[0].toInt(), std::max(1, parts[1].toInt()), std::max(1, parts.value(2).toInt())};
    return {part(0, 4), part(4, 2), part(6, 2)};
}

bool searchThrough(Table& table, const Expression& key, const QString& typed)
{
    for (table.first(); !table.atEnd(); table.next())
        if (key.evaluate(table.record().slots()).text().startsWith(typed, Qt::CaseInsensitive))
            return true;
    return false;
}

bool find(Table& table, const QString& typed)
{
    const bool isOrdered = table.order() != 0;
    const Expression key(isOrdered ? table.schema().tags[table.order() - 1].parts.front()
                                   : table.layout()[0].name,
                         table.layout().names());
    if (isOrdered && key.type() == ValueType::Number) {
        // As a box reads the figure: "1.250" and "1 250" seek a thousand two hundred and fifty. What is still
        // being typed, such as "1.", seeks its beginning.
        const std::optional<Money> figure = readFigure(typed, 0).amount;
        return (figure || Money::parse(typed + "0"))
               && table.seek(figure.value_or(leadingNumber(typed)), Match::Nearest);
    }
    if (isOrdered && key.type() == ValueType::Date)
        return !digitsOf(typed).isEmpty() && table.seek(firstDateBeginning(typed), Match::Nearest);
    if (isOrdered && key.type() == ValueType::Text) {
        // The last spelling is that of a date in a text key.
        for (const QString& spelling : {typed, typed.toUpper(), QString(typed).remove(u'.')})
            if (table.seek(spelling, Match::Prefix))
                return true;
    }
    return table.recordCount() <= largestSearchedThrough && searchThrough(table, key, typed);
}

} // namespace

bool seekTyped(Table& table, const QString& typed)
{
    Table probe = table;
    return find(probe, typed) && table.goTo(probe.recordNumber());
}

IncrementalSearch::IncrementalSearch(a_form& form, Table& table, const QString& caption)
    : m_form(form), m_table(table), m_box(form.a_textbox(m_text))
{
    m_box.caption(caption).width(24).onChange([this] { seek(); });
}

void IncrementalSearch::clear()
{
    m_text.clear();
    m_finds = true;
}

void IncrementalSearch::type(const QString& text)
{
    m_text = text;
    seek();
}

void IncrementalSearch::seekAgain()
{
    seek();
}

bool IncrementalSearch::leadsToTheRow() const
{
    if (!m_finds)
        m_form.context.status("Nem találom: „" + m_text
                              + "” (sorrend: " + orderNames(m_table).value(m_table.order())
                              + "). Javítsa, váltson sorrendet, vagy lépjen a sorára!");
    return m_finds;
}

void IncrementalSearch::seek()
{
    m_finds = m_text.isEmpty() || seekTyped(m_table, m_text);
    if (!m_finds)
        m_form.context.status("Nem találom ..");
}

} // namespace talvoro
