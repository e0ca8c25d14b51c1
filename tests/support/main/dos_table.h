#pragma once

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace talvoro::test {

struct DosField {
    const char* name;
    char type;
    int width;
    int decimals = 0;
};

/// The code page that a DOS program's table says it has: 1252, or 1250. Its texts are in 852 all the same.
enum class DosMark : char { Windows1252 = 0x03, Windows1250 = char(0xc8) };

/// A table file as the DOS programs write it, byte by byte: dBASE III, marked as the payroll marks it unless
/// told otherwise. Each row is its deletion mark followed by its fields, already padded.
inline QByteArray dosTable(const std::vector<DosField>& fields, const std::vector<QByteArray>& rows,
                           DosMark mark = DosMark::Windows1252)
{
    int recordSize = 1;
    for (const DosField& field : fields)
        recordSize += field.width;
    const int headerSize = 32 + 32 * int(fields.size()) + 1;

    QByteArray bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = 25;
    bytes[2] = 5;
    bytes[3] = 31;
    qToLittleEndian<quint32>(rows.size(), bytes.data() + 4);
    qToLittleEndian<quint16>(headerSize, bytes.data() + 8);
    qToLittleEndian<quint16>(recordSize, bytes.data() + 10);
    bytes[29] = char(mark);
    for (const DosField& field : fields) {
        QByteArray descriptor(32, '\0');
        descriptor.replace(0, int(qstrlen(field.name)), field.name);
        descriptor[11] = field.type;
        descriptor[16] = char(field.width);
        descriptor[17] = char(field.decimals);
        bytes += descriptor;
    }
    bytes += '\r';
    for (const QByteArray& row : rows) {
        EXPECT_EQ(row.size(), recordSize) << row.toStdString();
        bytes += row;
    }
    return bytes + '\x1a';
}

} // namespace talvoro::test
