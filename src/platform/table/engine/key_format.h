#pragma once

#include "platform/table/engine/record_codec.h"
#include "platform/table/table.h"

namespace talvoro {

/// Spells a tag's keys as bytes of one length that sort as the keys do.
class KeyFormat {
public:
    /// A part that is neither a field nor a sound expression is a `Failure`.
    KeyFormat(const RecordCodec& codec, const QStringList& parts);

    int size() const { return m_size; }
    void write(const char* record, char* key) const;
    /// What the key of every row that matches begins with.
    std::string beginningOf(const Key& key, Match match) const;

private:
    struct Part {
        int field = -1;
        std::optional<Expression> expression;
        ValueType type = ValueType::Null;
        int size = 0;
    };

    Part partFor(const QString& source) const;
    static void writeValue(const Part& part, const Value& value, char* key);

    const RecordCodec& m_codec;
    std::vector<Part> m_parts;
    int m_size = 0;
    /// The weight of each byte of the table's own code page.
    std::array<char, 256> m_weights;
};

} // namespace talvoro
