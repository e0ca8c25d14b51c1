/*
 * Fits texts from outside to the tables' code page and remembers each one that this altered.
 * `takeRecord` passes a record's text fields through `take`, which adds a line to the list when
 * the text comes back different. `changes` and `note` turn that list into a message.
 */
#include "platform/table/outside_texts.h"

namespace talvoro {

namespace {

/// So many changed texts are named; of the rest only their number is told.
constexpr qsizetype namedChanges = 10;

/// What stood in the file, its control characters as their pictures ("␉", "␍␊"), so that the note stays one
/// line.
QString asItStood(QStringView text)
{
    QString shown = text.left(60).toString();
    // A tab, 0x09, becomes 0x2409, the picture for it; 0x7F lies outside that row and has its own
    // at 0x2421.
    for (QChar& character : shown)
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            character = QChar(character.unicode() == 0x7F ? 0x2421 : 0x2400 + character.unicode());
    return shown;
}

TextLines linesOf(const Field& field)
{
    // Only a memo may keep its line breaks as such; a Text field is held to one line.
    return field.type == FieldType::Memo ? TextLines::Many : TextLines::One;
}

} // namespace

QString OutsideTexts::take(QStringView text, const QString& place, TextLines lines)
{
    CodePageText held = inCodePage(text, lines);
    // A text that comes back the same leaves no note. The note quotes at most 60 characters of
    // either form, while the whole text is returned.
    if (held.text != text) {
        QString change = place + ": „" + asItStood(text) + "” helyett „" + held.text.left(60) + u'”';
        if (!held.lacking.isEmpty())
            change += " (nem tárolható: " + namedCharacters(held.lacking) + ')';
        m_changed << change;
    }
    return std::move(held.text);
}

void OutsideTexts::takeRecord(Record& record, const QString& place)
{
    const Layout& layout = record.layout();
    // Both the field and its present value must be text; anything else stays as it is.
    for (int field = 0; field < layout.size(); ++field)
        if (layout[field].valueType() == ValueType::Text && record[field].type() == ValueType::Text)
            record.set(field,
                       take(record[field].text(), place + ' ' + layout[field].name, linesOf(layout[field])));
}

QString OutsideTexts::changes() const
{
    // Twelve changes give ten lines and a last one that tells of 2 more.
    QString changes = m_changed.first(std::min(m_changed.size(), namedChanges)).join(u'\n');
    if (m_changed.size() > namedChanges)
        changes += "\n... és még " + QString::number(m_changed.size() - namedChanges) + " szöveg";
    return changes;
}

QString OutsideTexts::note() const
{
    return m_changed.isEmpty() ? QString() : "\nA táblák kódlapjához igazított szövegek:\n" + changes();
}

} // namespace talvoro
