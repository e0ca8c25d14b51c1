/*
 * Builds the byte strings by which a tag's rows are ordered. The constructor settles the source,
 * type and width of the parts once. After that `write` lays a record's parts one behind another,
 * and `beginningOf` spells a searched key through the same `writeValue`, so the two can be
 * compared byte by byte. For that, text becomes sort weights and numbers are stored with the high
 * byte first.
 */
#include "platform/table/engine/key_format.h"

#include <QtEndian>

namespace talvoro {

namespace {

/// For a memo, and for an expression whose longest text is not known.
constexpr int defaultTextSize = 120;

// The weights are looked up by Windows-1250 code whatever the table's own code page, so tables of
// different code pages sort alike.
char weightOf(QChar character)
{
    return static_cast<char>(tagWeights()[static_cast<std::uint8_t>(encode(character, CodePage::Windows1250))]);
}

int keySize(ValueType type, int textWidth)
{
    switch (type) {
    case ValueType::Text: return textWidth > 0 ? textWidth : defaultTextSize;
    case ValueType::Logical: return 1;
    case ValueType::Date: return 4;
    default: return 8;
    }
}

} // namespace

KeyFormat::KeyFormat(const RecordCodec& codec, const QStringList& parts) : m_codec(codec)
{
    for (const QString& source : parts)
        m_size += m_parts.emplace_back(partFor(source)).size;
    // Weighing the whole code page beforehand lets `write` turn a stored byte into its weight with
    // one lookup.
    std::ranges::transform(charactersOf(codec.format().codePage), m_weights.begin(), weightOf);
    // A zero byte weighs as a blank, so a field filled up with zeros sorts like one padded with
    // blanks.
    m_weights[0] = m_weights[' '];
}

KeyFormat::Part KeyFormat::partFor(const QString& source) const
{
    const Layout& layout = m_codec.format().layout;
    if (const auto index = layout.find(source)) {
        const Field& field = layout[*index];
        // A memo passes 0, which `keySize` turns into `defaultTextSize`.
        const int width = field.type == FieldType::Text ? field.width : 0;
        return {*index, std::nullopt, field.valueType(), keySize(field.valueType(), width)};
    }
    const Expression expression(source, layout.names());
    return {-1, expression, expression.type(), keySize(expression.type(), expression.width())};
}

void KeyFormat::writeValue(const Part& part, const Value& value, char* key)
{
    switch (part.type) {
    case ValueType::Text: {
        const QString text = value.text();
        // Longer text is cut at the part's width and shorter text is padded: "ab" in a part of 5
        // gives two weights and three blanks.
        char* end = std::ranges::transform(QStringView(text).left(part.size), key, weightOf).out;
        return std::fill(end, key + part.size, weightOf(u' '));
    }
    case ValueType::Logical: *key = converted(value, part.type).logical(); return;
    case ValueType::Date: return qToBigEndian(value.date().julianDay(), key);
    case ValueType::Timestamp:
        qToBigEndian(value.timestamp().date.julianDay(), key);
        return qToBigEndian(value.timestamp().seconds, key + 4);
    default:
        // With the sign bit turned over, the negative numbers come first.
        return qToBigEndian(static_cast<quint64>(value.number().units()) ^ (quint64{1} << 63), key);
    }
}

void KeyFormat::write(const char* record, char* key) const
{
    for (const Part& part : m_parts) {
        if (part.expression) {
            const Slots slots = [&](int field) { return m_codec.value(record, field); };
            writeValue(part, part.expression->evaluate(slots), key);
        } else if (const Column& column = m_codec.format().columns[part.field]; column.letter == 'C') {
            // The stored bytes already have the part's width, so they are weighed where they
            // stand, without decoding any text.
            const char* text = record + column.offset;
            std::transform(text, text + part.size, key, [this](std::uint8_t byte) { return m_weights[byte]; });
        } else {
            writeValue(part, m_codec.value(record, part.field), key);
        }
        key += part.size;
    }
}

std::string KeyFormat::beginningOf(const Key& key, Match match) const
{
    if (key.parts.size() > m_parts.size())
        throw Failure(m_parts.empty() ? "Kereséshez indexet kell választani."
                                      : "A keresett kulcs több részből áll, mint az indexé.");
    std::string bytes;
    for (std::size_t index = 0; index < key.parts.size(); ++index) {
        const Part& part = m_parts[index];
        const std::size_t offset = bytes.size();
        bytes.resize(offset + part.size);
        writeValue(part, key.parts[index], bytes.data() + offset);
        // Only the last text part may be shortened, since padding would rule out longer matches:
        // "ab" in a part of 10 leaves 2 bytes, but 10 for a whole match. Earlier parts keep their
        // width so that later ones stand at the right offset.
        if (match != Match::Whole && part.type == ValueType::Text && index + 1 == key.parts.size())
            bytes.resize(offset + std::min<qsizetype>(part.size, key.parts[index].text().size()));
    }
    return bytes;
}

} // namespace talvoro
