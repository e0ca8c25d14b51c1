#pragma once

#include "platform/table/record.h"
#include "platform/value/text.h"

// Texts that other programs' files bring (feeds, converted invoices, the online-invoice list) reach the tables
// as the boxes let a typed text in: composed, with near twins and without control characters. A letter that
// the tables cannot hold stands as "?". Every text that had to change is noted, for the message that tells of
// the reception.

namespace talvoro {

class OutsideTexts {
public:
    /// `place` names the text for the note: "szamlalista.xml supplierName".
    QString take(QStringView text, const QString& place, TextLines lines = TextLines::One);
    /// Every text field of the record, named by `place` and the field.
    void takeRecord(Record& record, const QString& place);

    bool isEmpty() const { return m_changed.isEmpty(); }
    /// One line for each text that changed: where it stands, what it was and what it became.
    QString changes() const;
    /// For the end of the reception's message, with a line break before it; empty when nothing changed.
    QString note() const;

private:
    QStringList m_changed;
};

} // namespace talvoro
