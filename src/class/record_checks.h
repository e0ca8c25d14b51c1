#pragma once

#include "framework/dictionary/structure.h"
#include "platform/table/table.h"

namespace talvoro {

/// What the dictionary has against a record, and in which field.
struct Objection {
    int field;
    QString message;
};

/// Checks an edited record against its structure and against the table's other rows.
class RecordChecks {
public:
    /// `stored` is the row that is being modified; nothing for a new one.
    RecordChecks(const Structure& structure, const Table& table, Record edited, std::optional<Record> stored);

    std::optional<Objection> ofField(int field) const;
    std::optional<Objection> ofRecord() const;
    /// Only the keys: asked again under the table's lock, since another workstation may have been quicker.
    std::optional<Objection> ofKeys() const;

private:
    std::optional<Objection> repeatedField(int field) const;
    std::optional<Objection> repeatedKey(int tag) const;
    bool isTakenAsTyped(int field) const;
    bool isTakenInCapitals(int field) const;
    QString captionOf(int field) const;

    const Structure& m_structure;
    const Table& m_table;
    Record m_edited;
    std::optional<Record> m_stored;
};

/// A dictionary expression over a record.
Value evaluate(const QString& expression, const Record& record);

} // namespace talvoro
