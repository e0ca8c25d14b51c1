#include "support/main/full_disk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace talvoro::test {

namespace {

constexpr auto fillerName = ".filler";
constexpr qint64 pageSize = 4096;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

FullDisk::FullDisk() : FullDisk(QString()) {}

FullDisk::FullDisk(const QString& folder) : m_path(folder.isEmpty() ? m_folder.path() : folder)
{
    QDir().mkpath(m_path);
    // Room for more than any file that a test writes on it, or a year's tables, and names enough for them.
    m_mounted =
        ::mount("tmpfs", encoded(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,nr_inodes=2048")
        == 0;
}

FullDisk::~FullDisk()
{
    empty();
    if (m_mounted)
        ::umount2(encoded(path()).constData(), MNT_DETACH);
}

void FullDisk::fill(qint64 left)
{
    if (!m_mounted) {
        // A write past the limit fails with EFBIG, instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{.rlim_cur = static_cast<rlim_t>(left), .rlim_max = RLIM_INFINITY};
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        ASSERT_TRUE(m_limited);
        return;
    }
    const int filler = ::open(encoded(*this / fillerName).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(filler, 0);
    const QByteArray page(pageSize, 'f');
    qint64 size = 0;
    for (qint64 written; (written = ::write(filler, page.constData(), page.size())) > 0;)
        size += written;
    // The room that is left is counted in whole pages.
    ASSERT_EQ(::ftruncate(filler, std::max<qint64>(0, size - (left + pageSize - 1) / pageSize * pageSize)), 0);
    ::close(filler);
}

void FullDisk::fillNames()
{
    ASSERT_TRUE(m_mounted) << "only a file system of its own can run out of names";
    QDir().mkpath(*this / fillerName + "s");
    for (int count = m_names;; ++count) {
        const int name = ::open(encoded(*this / fillerName + "s/" + QString::number(count)).constData(),
                                O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (name < 0)
            break;
        ::close(name);
        m_names = count + 1;
    }
}

void FullDisk::empty()
{
    if (m_limited) {
        const rlimit none{.rlim_cur = RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        m_limited = false;
    }
    QFile::remove(*this / fillerName);
    QDir(*this / fillerName + "s").removeRecursively();
    m_names = 0;
}

} // namespace talvoro::test
