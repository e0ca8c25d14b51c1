#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

// An .xls workbook (BIFF8) is a stream of records: a kind, a length and that many bytes, all little-endian.
// The records about the whole book come first, then those of each sheet.

namespace talvoro::xls {

enum class Kind : std::uint16_t {
    Formula = 0x0006,
    End = 0x000A,
    ExternalSheets = 0x0017,
    DateMode = 0x0022,
    Password = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    BookWindow = 0x003D,
    CodePage = 0x0042,
    ColumnWidth = 0x007D,
    SheetName = 0x0085,
    PackedNumbers = 0x00BD,
    CellFormat = 0x00E0,
    SharedTexts = 0x00FC,
    SharedText = 0x00FD,
    SupportingBook = 0x01AE,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Text = 0x0204,
    LogicalOrError = 0x0205,
    FormulaText = 0x0207,
    SheetWindow = 0x023E,
    PackedNumber = 0x027E,
    Style = 0x0293,
    NumberFormat = 0x041E,
    Begin = 0x0809,
};

constexpr int version = 0x0600;
constexpr int longestRecord = 8224;

/// The flags before the characters of a text.
enum TextFlag { WideCharacters = 0x01, HasPhonetics = 0x04, HasRuns = 0x08 };

/// Lays out the bytes of a record.
class Bytes {
public:
    Bytes& byte(int value) { return add(std::uint8_t(value)); }
    Bytes& word(int value) { return add(std::uint16_t(value)); }
    Bytes& dword(std::int64_t value) { return add(std::uint32_t(value)); }
    Bytes& real(double value) { return add(value); }
    /// The flags and the characters; the caller writes the length, whose size varies.
    Bytes& characters(QStringView text);
    Bytes& append(const Bytes& other);
    Bytes& record(Kind kind, const Bytes& content);

    int size() const { return int(m_data.size()); }
    const QByteArray& data() const { return m_data; }

private:
    template <typename T>
    Bytes& add(T value)
    {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        m_data.append(bytes, sizeof value);
        return *this;
    }

    QByteArray m_data;
};

/// Reads one record together with those that continue it. Reading past its end throws `DamagedWorkbook`.
class Record {
public:
    /// The record at `offset`, which moves behind it.
    Record(QByteArrayView stream, qsizetype& offset);

    Kind kind() const { return m_kind; }
    qsizetype bytesLeft() const { return m_data.size() - m_at; }

    int byte() { return take<std::uint8_t>(); }
    int word() { return take<std::uint16_t>(); }
    std::uint32_t dword() { return take<std::uint32_t>(); }
    std::uint64_t qword() { return take<std::uint64_t>(); }
    void skip(qsizetype count);
    /// The text that follows its length.
    QString characters(int length);

private:
    template <typename T>
    T take()
    {
        skip(sizeof(T));
        return qFromLittleEndian<T>(m_data.constData() + m_at - sizeof(T));
    }

    Kind m_kind;
    QByteArray m_data;
    std::vector<qsizetype> m_continuations;
    qsizetype m_at = 0;
};

} // namespace talvoro::xls
