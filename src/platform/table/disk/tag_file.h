#pragma once

#include "platform/table/disk/file.h"
#include "platform/table/record.h"

namespace talvoro {

class Intent;

/// The small file beside a table that names its tags and logs which records were changed lately. It holds no
/// keys: whatever is missing or makes no sense in it only makes a workstation build its tags again.
class TagFile {
public:
    /// A place in the log. The stamp tells it from the same place of a log that was replaced or restored.
    struct Position {
        std::uint64_t serial = 0;
        std::uint32_t stamp = 0;
        bool operator==(const Position&) const = default;
    };

    TagFile(std::shared_ptr<const Disk> disk, const QString& tablePath);

    static QString pathFor(const QString& tablePath);
    static QByteArray describe(const std::vector<Tag>& tags);
    static QByteArray newFile(const std::vector<Tag>& tags);

    bool isOpen() const { return m_file.isOpen(); }
    std::vector<Tag> tags() const;

    /// Every commit to the table draws a new one before it does anything else. Nothing while there is no file.
    std::optional<std::uint64_t> ticket();
    std::uint64_t drawTicket();

    Position position() const;
    /// Nothing when the log no longer reaches back so far.
    std::optional<std::vector<RecordNumber>> changesBetween(Position from, Position to) const;
    /// Gives the position that the log will have.
    Position prepareLog(Intent& intent, std::vector<RecordNumber> changed);

private:
    template <typename T>
    T numberAt(std::int64_t offset) const;

    std::shared_ptr<const Disk> m_disk;
    QString m_path;
    File m_file;
};

} // namespace talvoro
