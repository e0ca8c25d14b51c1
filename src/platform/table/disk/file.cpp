#include "platform/table/disk/file.h"

#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "platform/table/workstation.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

namespace talvoro {

namespace {

bool isDenial(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

[[noreturn]] void fail(const char* what, const QString& path, int error = errno)
{
    throw Failure(QString("%1: %2\n%3").arg(what, path, reasonOfError(error)));
}

[[noreturn]] void failToOpen(const QString& path, int error)
{
    using enum OpenFailure::Reason;
    const auto reason = error == ENOENT || error == ENOTDIR ? Missing : isDenial(error) ? Denied : Other;
    throw OpenFailure(reason, path, QString("Nem nyitható meg: %1\n%2").arg(path, reasonOfError(error)), error);
}

/// Runs one call that writes, and gives what it returned.
template <typename Call>
auto writeStep(const Disk& disk, const QString& path, Call call)
{
    if (disk.allowsWrite && !disk.allowsWrite())
        fail("Nem sikerült az írás", path, ENOSPC);
    const auto result = TEMP_FAILURE_RETRY(call());
    if (result < 0)
        fail("Nem sikerült az írás", path);
    return result;
}

int openDescriptor(const QString& path, int flags)
{
    return TEMP_FAILURE_RETRY(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666));
}

} // namespace

File::File(std::shared_ptr<const Disk> disk, QString path, Mode mode)
    : m_disk(std::move(disk)), m_path(std::move(path))
{
    // A file that is made or emptied is checked as it is opened, and emptied only then: a link put in its place
    // between a check and the opening would have the opening make or empty the file that it leads to.
    m_descriptor = openDescriptor(m_path, O_RDWR | (mode == Mode::Existing ? 0 : O_CREAT | O_NOFOLLOW));
    m_writable = isOpen();
    if (!isOpen() && mode == Mode::Existing && isDenial(errno))
        m_descriptor = openDescriptor(m_path, O_RDONLY);
    if (!isOpen()) {
        const int error = errno;
        if (error == ELOOP)
            requireOwnFile(m_path);
        failToOpen(m_path, error);
    }
    if (mode == Mode::Existing)
        return;
    try {
        requireOwn();
        if (mode == Mode::Replace && ::ftruncate(m_descriptor, 0) != 0)
            fail("Nem sikerült az írás", m_path);
    } catch (...) {
        ::close(m_descriptor);
        throw;
    }
}

File& File::operator=(File&& other) noexcept
{
    std::swap(m_disk, other.m_disk);
    std::swap(m_path, other.m_path);
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_writable, other.m_writable);
    std::swap(m_isOwn, other.m_isOwn);
    return *this;
}

File::~File()
{
    if (!isOpen())
        return;
    // A program that is just being started holds a copy of the descriptor, which would keep the locks alive.
    struct flock everything = {.l_type = F_UNLCK, .l_whence = SEEK_SET};
    ::fcntl(m_descriptor, F_OFD_SETLK, &everything);
    ::close(m_descriptor);
}

bool File::exists(const QString& path)
{
    if (::access(QFile::encodeName(path).constData(), F_OK) == 0)
        return true;
    // A share that has gone away cannot tell, and a missing table is no answer for it.
    if (errno != ENOENT && errno != ENOTDIR)
        fail("Nem sikerült az olvasás", path);
    return false;
}

void File::rename(const Disk& disk, const QString& from, const QString& to)
{
    writeStep(disk, to, [&] { return ::rename(QFile::encodeName(from), QFile::encodeName(to)); });
}

void File::remove(const Disk& disk, const QString& path)
{
    if (exists(path))
        writeStep(disk, path, [&] { return ::unlink(QFile::encodeName(path)); });
    // A share that has gone does not say whether the file is there, and one that may be is not removed.
    else if (errno != ENOENT && errno != ENOTDIR)
        fail("Nem sikerült az írás", path);
}

void File::flushFolder(const Disk& disk, const QString& folder)
{
    File directory;
    directory.m_descriptor = openDescriptor(folder, O_RDONLY | O_DIRECTORY);
    if (!directory.isOpen())
        failToOpen(folder, errno);
    // Network shares keep their names themselves, and refuse the call.
    writeStep(disk, folder, [&] { return ::fsync(directory.m_descriptor) == 0 || errno == EINVAL ? 0 : -1; });
}

File::Stamp File::stamp() const
{
    struct stat status = {};
    if (::fstat(m_descriptor, &status) != 0)
        fail("Nem sikerült az olvasás", m_path);
    return {status.st_ino, status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool File::isAtItsPath() const
{
    struct stat open = {}, named = {};
    if (::fstat(m_descriptor, &open) != 0 || ::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        fail("Nem sikerült az olvasás", m_path);
    // A share that was mounted anew shows the same file under another device.
    if (named.st_ino == open.st_ino && named.st_dev != open.st_dev)
        throw Failure(
            QString(
                "Nem sikerült az olvasás: %1\nA hálózati meghajtót a tábla megnyitása óta újra csatlakoztatták.")
                .arg(m_path));
    return named.st_ino == open.st_ino;
}

std::int64_t File::read(std::int64_t offset, char* into, std::int64_t size) const
{
    std::int64_t done = 0;
    while (done < size) {
        const auto count = TEMP_FAILURE_RETRY(::pread(m_descriptor, into + done, size - done, offset + done));
        if (count < 0)
            fail("Nem sikerült az olvasás", m_path);
        if (count == 0)
            break;
        done += count;
    }
    return done;
}

std::int64_t File::read(std::int64_t offset, std::span<const std::span<char>> pieces) const
{
    std::vector<iovec> vectors;
    for (const std::span<char> piece : pieces)
        vectors.push_back({piece.data(), piece.size()});
    std::int64_t done = 0;
    for (std::span<iovec> left = vectors; !left.empty();) {
        const int count = static_cast<int>(std::min<std::size_t>(left.size(), IOV_MAX));
        const auto got = TEMP_FAILURE_RETRY(::preadv(m_descriptor, left.data(), count, offset + done));
        if (got < 0)
            fail("Nem sikerült az olvasás", m_path);
        if (got == 0)
            break;
        done += got;
        // A short read leaves the rest of the pieces to the next call.
        for (auto taken = static_cast<std::size_t>(got); taken > 0;) {
            const std::size_t step = std::min(taken, left.front().iov_len);
            left.front().iov_base = static_cast<char*>(left.front().iov_base) + step;
            left.front().iov_len -= step;
            taken -= step;
            if (left.front().iov_len == 0)
                left = left.subspan(1);
        }
    }
    return done;
}

QByteArray File::read(std::int64_t offset, std::int64_t size) const
{
    QByteArray bytes(size, Qt::Uninitialized);
    bytes.truncate(read(offset, bytes.data(), size));
    return bytes;
}

void File::requireOwnOpen() const
{
    requireOwnOpenFile(m_descriptor, m_path);
}

void File::requireOwn()
{
    if (!m_isOwn)
        requireOwnOpenFile(m_descriptor, m_path);
    m_isOwn = true;
}

void File::write(std::int64_t offset, QByteArrayView bytes)
{
    requireOwn();
    for (std::int64_t done = 0; done < bytes.size();)
        done += writeStep(*m_disk, m_path, [&] {
            return ::pwrite(m_descriptor, bytes.data() + done, bytes.size() - done, offset + done);
        });
}

void File::resize(std::int64_t size)
{
    requireOwn();
    writeStep(*m_disk, m_path, [&] { return ::ftruncate(m_descriptor, size); });
}

void File::flush()
{
    writeStep(*m_disk, m_path, [&] { return ::fdatasync(m_descriptor); });
}

bool File::lock(LockKind kind, std::int64_t offset, std::int64_t size, std::chrono::milliseconds patience)
{
    const short type = kind == LockKind::None ? F_UNLCK : kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = size};
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::fcntl(m_descriptor, F_OFD_SETLK, &range) != 0) {
        if (kind == LockKind::None)
            return false;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            fail("Nem sikerült a zárolás", m_path);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Uneven pauses keep the waiting workstations from always asking in the same order.
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::system()->bounded(50, 1000)));
    }
    return true;
}

void throwDamaged(const QString& path, const QString& reason)
{
    throw OpenFailure(OpenFailure::Reason::Damaged, path, QString("Sérült fájl: %1\n%2").arg(path, reason));
}

} // namespace talvoro
