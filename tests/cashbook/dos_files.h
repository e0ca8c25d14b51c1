#pragma once

#include "cash_office.h"
#include "platform/value/text.h"
#include "support/main/dos_table.h"

#include <QtEndian>

#include <cstring>

// The files that the DOS cash-book program leaves in its folder.

namespace talvoro::test {

/// A table as the DOS cash-book program wrote it: texts in code page 852, whatever the header's mark says.
inline QByteArray dosCashTable(const std::vector<DosField>& fields, const std::vector<QStringList>& rows)
{
    std::vector<QByteArray> records;
    for (const QStringList& row : rows) {
        QByteArray record(" ");
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const QByteArray value = encode(row[index], CodePage::Dos852);
            record += fields[index].type == 'N' ? value.rightJustified(fields[index].width, ' ')
                                                : value.leftJustified(fields[index].width, ' ');
        }
        records.push_back(record);
    }
    return dosTable(fields, records, DosMark::Windows1250);
}

/// `ceg.mem` with its year; the type letter has its top bit set, as the DOS program left it.
inline QByteArray memoryFile(const QString& year)
{
    QByteArray variable(32, '\0');
    std::memcpy(variable.data(), "K_EV", 4);
    variable[11] = char('C' | 0x80);
    qToLittleEndian<quint16>(year.size() + 1, variable.data() + 16);
    QByteArray other(32, '\0');
    std::memcpy(other.data(), "k_nev", 5);
    other[11] = 'L';
    return variable + year.toLatin1() + '\0' + other + '\x01' + '\x1a';
}

inline const std::vector<DosField> lineFields{{"MNEM1", 'C', 3},     {"MNEM2", 'C', 3},     {"ERTEK", 'N', 12},
                                              {"AFA", 'N', 12},      {"HO", 'C', 2},        {"NAP", 'C', 2},
                                              {"BIZ_SZAM", 'C', 25}, {"BIZ_SZOV", 'C', 30}, {"AL_BIZ", 'C', 3}};

} // namespace talvoro::test
