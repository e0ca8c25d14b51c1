#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <span>

// Every call that the tables make into the operating system stands behind this header.

namespace talvoro {

/// How one workstation treats the disk.
struct Disk {
    std::chrono::milliseconds patience{3000};
    /// Asked before each step that writes; a refusal acts as a full disk.
    std::function<bool()> allowsWrite;
};

enum class LockKind { None, Shared, Exclusive };

/// An open file, closed with the object. Its locks are its own, not its process's. Errors are thrown.
class File {
public:
    /// A file that is written, made or emptied must not be a link to another, and the open file must be the one
    /// that its name leads to (`requireOwnOpenFile`).
    enum class Mode {
        Existing, ///< for writing too, where that is allowed
        Create,   ///< made when it is missing
        Replace,  ///< made or emptied
    };

    /// Changes whenever the file is written or replaced.
    struct Stamp {
        std::uint64_t identity = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };

    File() = default;
    /// Throws `OpenFailure`.
    File(std::shared_ptr<const Disk> disk, QString path, Mode mode = Mode::Existing);
    File(File&& other) noexcept { *this = std::move(other); }
    File& operator=(File&& other) noexcept;
    ~File();

    /// Throws a `Failure` with the system's reason when that cannot be told, as on a share that has gone away.
    static bool exists(const QString& path);
    static void rename(const Disk& disk, const QString& from, const QString& to);
    /// A file that is not there is no failure.
    static void remove(const Disk& disk, const QString& path);
    /// Makes the names in a folder as lasting as `flush` makes the bytes of a file.
    static void flushFolder(const Disk& disk, const QString& folder);

    bool isOpen() const { return m_descriptor >= 0; }
    bool isWritable() const { return m_writable; }
    const QString& path() const { return m_path; }
    Stamp stamp() const;
    std::int64_t size() const { return stamp().size; }
    /// False when another file has taken its name, as a backup copied back over it does. Throws a `Failure`
    /// that says why when the name leads nowhere or cannot be followed.
    bool isAtItsPath() const;

    /// Refuses a file that is a link to another or that its name no longer leads to (`requireOwnOpenFile`): the
    /// check of a file that is read to be copied.
    void requireOwnOpen() const;

    /// Fewer bytes than asked for means that the file has ended.
    std::int64_t read(std::int64_t offset, char* into, std::int64_t size) const;
    /// Fills the pieces one after the other from `offset`, in one call where the system allows it. Gives the
    /// bytes read, fewer than the pieces hold when the file has ended.
    std::int64_t read(std::int64_t offset, std::span<const std::span<char>> pieces) const;
    QByteArray read(std::int64_t offset, std::int64_t size) const;
    void write(std::int64_t offset, QByteArrayView bytes);
    void resize(std::int64_t size);
    void flush();

    /// Replaces whatever lock this file has on the range. False when another's lock stands in the way for all
    /// of `patience`.
    bool lock(LockKind kind, std::int64_t offset, std::int64_t size, std::chrono::milliseconds patience = {});

private:
    /// Refuses, before the first write, a file that is a link to another or that its name no longer leads to.
    void requireOwn();

    std::shared_ptr<const Disk> m_disk;
    QString m_path;
    int m_descriptor = -1;
    bool m_writable = false;
    bool m_isOwn = false;
};

/// Refuses a file whose bytes make no sense.
[[noreturn]] void throwDamaged(const QString& path, const QString& reason);

} // namespace talvoro
