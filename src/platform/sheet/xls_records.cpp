/*
 * Lays out records as bytes and takes them apart again. `Bytes` appends a kind, a length and the
 * content, while `Record` joins a record with its continuations into one block and remembers the
 * seams, which `characters` needs for a text that crosses them.
 */
#include "platform/sheet/xls_records.h"

#include "platform/sheet/workbook_content.h"

#include <algorithm>

namespace talvoro::xls {

Bytes& Bytes::characters(QStringView text)
{
    byte(WideCharacters);
    for (const QChar character : text)
        word(character.unicode());
    return *this;
}

Bytes& Bytes::append(const Bytes& other)
{
    m_data += other.m_data;
    return *this;
}

Bytes& Bytes::record(Kind kind, const Bytes& content)
{
    return word(int(kind)).word(content.size()).append(content);
}

Record::Record(QByteArrayView stream, qsizetype& offset)
{
    constexpr int headSize = 4;
    const auto wordAt = [&](qsizetype at) {
        if (at + 2 > stream.size())
            throw DamagedWorkbook();
        return qFromLittleEndian<std::uint16_t>(stream.data() + at);
    };
    const auto takeContent = [&] {
        const int length = wordAt(offset + 2);
        if (offset + headSize + length > stream.size())
            throw DamagedWorkbook();
        m_data.append(stream.sliced(offset + headSize, length));
        offset += headSize + length;
    };

    m_kind = Kind(wordAt(offset));
    takeContent();
    // An End may be the last record of the stream, where looking for another kind behind it would
    // throw. The seams are stored in ascending order, as the binary search in `characters`
    // requires.
    while (m_kind != Kind::End && Kind(wordAt(offset)) == Kind::Continue) {
        m_continuations.push_back(m_data.size());
        takeContent();
    }
}

void Record::skip(qsizetype count)
{
    if (count > bytesLeft())
        throw DamagedWorkbook();
    m_at += count;
}

QString Record::characters(int length)
{
    // An empty text at the very end of a record may lack even its flags.
    const int flags = length == 0 && bytesLeft() == 0 ? 0 : byte();
    const qsizetype runBytes = flags & HasRuns ? word() * 4 : 0;
    const qsizetype phoneticBytes = flags & HasPhonetics ? dword() : 0;

    QString text;
    bool wide = flags & WideCharacters;
    while (text.size() < length) {
        // Where a text runs on into the next record, it says anew how wide its characters are.
        if (std::ranges::binary_search(m_continuations, m_at))
            wide = byte() & WideCharacters;
        text += QChar(wide ? word() : byte());
    }
    // Runs and phonetics lie behind the characters; unless they are skipped, the next text in the
    // same record would be read from the wrong place.
    skip(runBytes + phoneticBytes);
    return text;
}

} // namespace talvoro::xls
