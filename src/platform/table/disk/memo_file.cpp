#include "platform/table/disk/memo_file.h"

#include "platform/desktop/path.h"
#include "platform/table/disk/intent.h"

#include <QtEndian>

namespace talvoro {

namespace {

constexpr int headerSize = 512;
constexpr int blockSizeAt = 6;
/// A counted memo begins with its kind and its length.
constexpr int prefixSize = 8;
constexpr quint32 textKind = 1;
/// A picture is 0, a text 1 and an object 2.
constexpr quint32 highestKind = 2;
constexpr char endMark = 0x1a;

} // namespace

MemoFile::MemoFile(MemoKind kind)
    : m_kind(kind), m_blockSize(kind == MemoKind::Terminated ? 512 : 64), m_firstAdded(blocksFor(headerSize))
{}

QString MemoFile::pathFor(const QString& tablePath, MemoKind kind)
{
    return joinPath(folderOf(tablePath),
                    baseNameOf(tablePath) + (kind == MemoKind::Terminated ? ".dbt" : ".fpt"));
}

void MemoFile::requireOwnOpen() const
{
    if (m_file.isOpen())
        m_file.requireOwnOpen();
}

void MemoFile::open(File file)
{
    const QByteArray header = file.read(0, prefixSize).leftJustified(prefixSize, '\0');
    if (m_kind == MemoKind::Counted)
        m_blockSize = qFromBigEndian<quint16>(header.constData() + blockSizeAt);
    if (m_blockSize == 0)
        throwDamaged(file.path(), "Hibás a memófájl fejléce.");
    m_file = std::move(file);
    firstFreeInFile();
}

void MemoFile::close()
{
    *this = MemoFile(m_kind);
}

std::uint32_t MemoFile::firstFreeInFile() const
{
    char bytes[4] = {};
    m_file.read(0, bytes, sizeof bytes);
    const auto block =
        m_kind == MemoKind::Counted ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    if (block < blocksFor(headerSize) || block > blocksFor(m_file.size()))
        throwDamaged(m_file.path(), "A memófájl hossza nem egyezik a fejlécével.");
    return block;
}

QByteArray MemoFile::firstFreeBytes() const
{
    const quint32 block = m_firstAdded + blocksFor(m_added.size());
    QByteArray bytes(4, '\0');
    m_kind == MemoKind::Counted ? qToBigEndian(block, bytes.data()) : qToLittleEndian(block, bytes.data());
    return bytes;
}

QByteArray MemoFile::bytesAt(std::int64_t offset, std::int64_t size) const
{
    const std::int64_t addedOffset = m_firstAdded * m_blockSize;
    if (!m_file.isOpen() || (!m_added.isEmpty() && offset >= addedOffset))
        return m_added.mid(offset - addedOffset, size);
    // A damaged length must not be taken at its word when asking for memory.
    return m_file.read(offset, size > headerSize ? std::min(size, m_file.size()) : size);
}

std::int64_t MemoFile::endFor(std::int64_t offset) const
{
    const std::int64_t addedOffset = m_firstAdded * m_blockSize;
    if (!m_file.isOpen() || (!m_added.isEmpty() && offset >= addedOffset))
        return addedOffset + m_added.size();
    // Behind the first free block that the header names stands only the room of a commit that was not stored.
    return firstFreeInFile() * m_blockSize;
}

std::optional<QByteArray> MemoFile::readTerminated(std::int64_t offset, std::int64_t end) const
{
    for (QByteArray text;;) {
        const QByteArray block =
            bytesAt(offset + text.size(), std::min<std::int64_t>(m_blockSize, end - offset - text.size()));
        if (block.isEmpty())
            return std::nullopt;
        if (const qsizetype at = block.indexOf(endMark); at >= 0)
            return text + block.first(at);
        text += block;
    }
}

std::optional<QByteArray> MemoFile::read(std::uint32_t block) const
{
    const std::int64_t offset = block * m_blockSize, end = endFor(offset);
    if (offset < headerSize || offset >= end)
        return std::nullopt;
    if (m_kind == MemoKind::Terminated)
        return readTerminated(offset, end);
    const QByteArray prefix = bytesAt(offset, prefixSize);
    if (prefix.size() < prefixSize)
        return std::nullopt;
    const quint32 kind = qFromBigEndian<quint32>(prefix.constData());
    const std::int64_t size = qFromBigEndian<quint32>(prefix.constData() + 4);
    if (kind > highestKind || offset + prefixSize + size > end)
        return std::nullopt;
    // The rest of the memo's last block is filled with zeros, so a length that is too short or too long shows
    // as text in the filling, or as zeros in a text.
    const std::int64_t filled = std::min(blocksFor(prefixSize + size) * m_blockSize, end - offset) - prefixSize;
    QByteArray text = bytesAt(offset + prefixSize, filled);
    const auto isZero = [](char byte) { return byte == '\0'; };
    if (text.size() < size || !std::ranges::all_of(QByteArrayView(text).sliced(size), isZero)
        || (kind == textKind && std::ranges::any_of(QByteArrayView(text).first(size), isZero)))
        return std::nullopt;
    text.truncate(size);
    return text;
}

std::uint32_t MemoFile::add(QByteArrayView text)
{
    // A head that counts too few blocks must not lead a new memo over one that a record still points to, so a
    // new memo begins behind the file as it stands: the room that an unstored commit left there is wasted.
    if (m_file.isOpen() && m_added.isEmpty())
        m_firstAdded = std::max(firstFreeInFile(), blocksFor(m_file.size()));
    const std::uint32_t block = m_firstAdded + blocksFor(m_added.size());
    if (m_kind == MemoKind::Counted) {
        const quint32_be prefix[] = {quint32_be(textKind), quint32_be(text.size())};
        m_added.append(reinterpret_cast<const char*>(prefix), prefixSize).append(text);
    } else {
        m_added.append(text).append(2, endMark);
    }
    m_added.append(blocksFor(m_added.size()) * m_blockSize - m_added.size(), '\0');
    return block;
}

void MemoFile::prepareAdded(Intent& intent)
{
    if (m_added.isEmpty())
        return;
    intent.extend(m_file, m_firstAdded * m_blockSize, m_added);
    intent.write(m_file.path(), 0, firstFreeBytes());
}

void MemoFile::prepareWhole(Intent& intent, const QString& path) const
{
    QByteArray header = firstFreeBytes().leftJustified(headerSize, '\0');
    if (m_kind == MemoKind::Counted)
        qToBigEndian<quint16>(m_blockSize, header.data() + blockSizeAt);
    intent.replace(path, {header, m_added});
}

void MemoFile::keepAdded()
{
    if (m_file.isOpen())
        m_added.clear();
    m_keptSize = m_added.size();
}

} // namespace talvoro
