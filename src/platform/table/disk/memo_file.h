#pragma once

#include "platform/table/disk/table_format.h"

namespace talvoro {

class Intent;

/// A table's long texts, in blocks that records point to. A memo is never overwritten, so reading one needs no
/// lock; a pack drops those that nothing points to. Without a file, all of them are in memory.
class MemoFile {
public:
    explicit MemoFile(MemoKind kind);

    static QString pathFor(const QString& tablePath, MemoKind kind);

    void open(File file);
    void close();
    /// `File::requireOwnOpen` for an open file.
    void requireOwnOpen() const;

    const QString& path() const { return m_file.path(); }

    /// Nothing when the block holds no whole memo of the file.
    std::optional<QByteArray> read(std::uint32_t block) const;
    /// Gives the memo's block. The table's append lock must be held from here to the commit.
    std::uint32_t add(QByteArrayView text);

    void prepareAdded(Intent& intent);
    void prepareWhole(Intent& intent, const QString& path) const;
    void keepAdded();
    void discardAdded() { m_added.truncate(m_keptSize); }

private:
    std::uint32_t firstFreeInFile() const;
    std::uint32_t blocksFor(std::int64_t size) const { return (size + m_blockSize - 1) / m_blockSize; }
    QByteArray firstFreeBytes() const;
    QByteArray bytesAt(std::int64_t offset, std::int64_t size) const;
    /// Where the memos end that may begin at this offset.
    std::int64_t endFor(std::int64_t offset) const;
    std::optional<QByteArray> readTerminated(std::int64_t offset, std::int64_t end) const;

    MemoKind m_kind;
    std::int64_t m_blockSize;
    File m_file;
    std::uint32_t m_firstAdded;
    QByteArray m_added;
    qsizetype m_keptSize = 0;
};

} // namespace talvoro
