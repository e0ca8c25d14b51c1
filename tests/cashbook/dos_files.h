#pragma once

#include "cash_office.h"
#include "platform/value/text.h"

#include <QtEndian>

#include <cstring>

// The files that the DOS cash-book program leaves in its folder.

namespace talvoro::test {

struct DosField {
    const char* name;
    char type;
    int width;
};

/// A table as the DOS program wrote it: texts in code page 852, whatever the header's mark says.
inline QByteArray dosTable(const std::vector<DosField>& fields, const std::vector<QStringList>& rows)
{
    int recordSize = 1;
    for (const DosField& field : fields)
        recordSize += field.width;
    QByteArray head(32, '\0');
    head[0] = 0x03;
    head[1] = 126, head[2] = 1, head[3] = 5;
    qToLittleEndian<quint32>(rows.size(), head.data() + 4);
    qToLittleEndian<quint16>(32 + 32 * fields.size() + 1, head.data() + 8);
    qToLittleEndian<quint16>(recordSize, head.data() + 10);
    head[29] = char(0xc8); // "Windows 1250", which it is not
    for (const DosField& field : fields) {
        QByteArray descriptor(32, '\0');
        std::memcpy(descriptor.data(), field.name, std::strlen(field.name));
        descriptor[11] = field.type;
        descriptor[16] = char(field.width);
        head += descriptor;
    }
    head += '\r';
    for (const QStringList& row : rows) {
        head += ' ';
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const QByteArray value = encode(row[index], CodePage::Dos852);
            head += fields[index].type == 'N' ? value.rightJustified(fields[index].width, ' ')
                                              : value.leftJustified(fields[index].width, ' ');
        }
    }
    return head + '\x1a';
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
