/*
 * Puts a FaultShare, a mounted folder that can be told which system calls to fail, to the test
 * with plain POSIX calls, and compares the errno or byte count that comes back. One test sends the
 * same open, two writes, fsync, close and rename through a share with one rule set at a time; the
 * others cover reads, free space, and a share that goes away and returns. Results are looked up
 * through the mount and also in the folder that serves it. Where the share can't be mounted, the
 * tests skip themselves and give the reason it reports.
 */
#include "platform/desktop/path.h"
#include "support/share/fault_share.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace talvoro::test {
namespace {

using Call = FaultShare::Call;
using Gone = FaultShare::Gone;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

/// What a file's writing meets on the share, call by call: 0 for a call that went through, else its errno.
/// A write of 10 bytes gives the count it stored.
struct Steps {
    int open = 0, firstWrite = 0, secondWrite = 0, fsync = 0, close = 0, rename = 0;
    bool operator==(const Steps&) const = default;
};

// Lets a failed EXPECT_EQ print the steps by name and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Steps& steps)
{
    return out << "open " << steps.open << ", writes " << steps.firstWrite << " and " << steps.secondWrite
               << ", fsync " << steps.fsync << ", close " << steps.close << ", rename " << steps.rename;
}

Steps writeThrough(const FaultShare& share)
{
    // Folds a result and its errno into one number: a write that stored 4 bytes gives 4, one
    // refused for lack of room gives ENOSPC. It has to run right after the call, as the next call
    // may overwrite errno.
    const auto outcome = [](long value) { return value < 0 ? errno : int(value); };
    Steps steps;
    const int file = ::open(encoded(share / "uj.txt").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    steps.open = file < 0 ? errno : 0;
    // Without a descriptor the later steps are not tried and stay 0, which is why the case of the
    // failed open expects just {EIO}.
    if (file < 0)
        return steps;
    steps.firstWrite = outcome(::write(file, "0123456789", 10));
    steps.secondWrite = outcome(::write(file, "0123456789", 10));
    steps.fsync = outcome(::fsync(file));
    steps.close = outcome(::close(file));
    // Tried even after a failed write, fsync or close, so the steps also show whether a rule
    // spills over to later calls.
    steps.rename =
        outcome(::rename(encoded(share / "uj.txt").constData(), encoded(share / "kesz.txt").constData()));
    return steps;
}

TEST(FaultShare, EachRuleFailsTheCallsItNamesAndPassesTheRest)
{
    struct Case {
        const char* rule;
        std::function<void(FaultShare&)> set;
        Steps expected;
    };
    // With room for 14 bytes the first write stores 10 and the second the 4 that are left; with
    // room for 10 the second finds nothing left and gets ENOSPC. A share that is gone fails the
    // open descriptor too, while an unmounted one leaves it working, so there only the rename,
    // which looks its path up anew, fails.
    const Case cases[] = {
        {"none", [](FaultShare&) {}, {0, 10, 10, 0, 0, 0}},
        {"the 2nd write", [](FaultShare& share) { share.fail(Call::Write, 2); }, {0, 10, EIO, 0, 0, 0}},
        {"the writes from the 1st",
         [](FaultShare& share) { share.failFrom(Call::Write, 1); },
         {0, EIO, EIO, 0, 0, 0}},
        {"the open", [](FaultShare& share) { share.fail(Call::Open, 1); }, {EIO}},
        {"the fsync", [](FaultShare& share) { share.fail(Call::Fsync, 1); }, {0, 10, 10, EIO, 0, 0}},
        {"the close", [](FaultShare& share) { share.fail(Call::Close, 1); }, {0, 10, 10, 0, EIO, 0}},
        {"the rename", [](FaultShare& share) { share.fail(Call::Rename, 1); }, {0, 10, 10, 0, 0, EIO}},
        {"room for 14 bytes", [](FaultShare& share) { share.roomFor(14); }, {0, 10, 4, 0, 0, 0}},
        {"room for 10 bytes", [](FaultShare& share) { share.roomFor(10); }, {0, 10, ENOSPC, 0, 0, 0}},
        {"writes cut to 3", [](FaultShare& share) { share.cutWritesTo(3); }, {0, 3, 3, 0, 0, 0}},
        {"gone at the fsync",
         [](FaultShare& share) { share.goAwayAt(Call::Fsync, 1); },
         {0, 10, 10, ENOTCONN, ENOTCONN, ENOTCONN}},
        {"unmounted at the 2nd write",
         [](FaultShare& share) { share.goAwayAt(Call::Write, 2, Gone::Unmounted); },
         {0, 10, 10, 0, 0, ENOENT}},
    };
    TempFolder office;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rule);
        // A new share for each case, so that no rule is carried over and "the 2nd write" is
        // counted from the start again.
        FaultShare share(office / "ugyfel");
        if (!share.isMounted())
            GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
        test.set(share);
        EXPECT_EQ(writeThrough(share), test.expected);
        // In the last two cases the share is away by now, and the paths beneath it can't be
        // checked until it is back.
        share.comeBack();
        // The server holds what the share told of.
        const bool renamed = test.expected.rename == 0 && test.expected.open == 0;
        EXPECT_EQ(QFile::exists(share / "kesz.txt"), renamed);
        EXPECT_EQ(QFile::exists(share.server() + "/kesz.txt"), renamed);
        // The folder outlives the case: a kesz.txt left behind would make the next failed rename
        // look as if it had gone through.
        QFile::remove(share / "kesz.txt");
        QFile::remove(share / "uj.txt");
    }
}

TEST(FaultShare, ReadsPastAnOffsetFailAndTheRoomShowsInTheFreeSpace)
{
    TempFolder office;
    QDir().mkpath(office / "ugyfel");
    QFile file(office / "ugyfel/adat.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'a'));
    file.close();

    FaultShare share(office / "ugyfel");
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    share.failReadsPast(50);
    const int descriptor = ::open(encoded(share / "adat.txt").constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    char buffer[100];
    EXPECT_EQ(::pread(descriptor, buffer, 50, 0), 50);
    // The first read ends exactly at the offset of 50 and passes. This one starts below it but
    // reaches beyond, and fails as a whole instead of giving the 50 good bytes.
    EXPECT_EQ(::pread(descriptor, buffer, 100, 0), -1);
    EXPECT_EQ(errno, EIO);
    ::close(descriptor);

    share.roomFor(8192);
    struct statvfs room = {};
    ASSERT_EQ(::statvfs(encoded(share.path()).constData(), &room), 0);
    // statvfs counts the free blocks in units of f_frsize, so the product is in bytes.
    EXPECT_LE(room.f_bavail * room.f_frsize, 8192u);
    EXPECT_GT(share.count(Call::Read), 0);
    EXPECT_GT(share.count(Call::Any), share.count(Call::Read));
}

TEST(FaultShare, AShareThatGoesAwayLeavesTheLocalFolderAndComesBackWithItsFiles)
{
    TempFolder office;
    // Made before the share is mounted, so that content the folder already had must show through
    // the mount.
    QDir().mkpath(office / "ugyfel/2026");
    FaultShare share(office / "ugyfel");
    if (!share.isMounted())
        GTEST_SKIP() << "no share: " << share.whyNotMounted().toStdString();
    ASSERT_TRUE(QDir(share / "2026").exists());
    // A file left open answers as the share does: not at all when it is gone, and from the server when it was
    // unmounted, after it is back too.
    const int open = ::open(encoded(share / "2026/nyitva.txt").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(open, 0);

    share.goAway();
    EXPECT_TRUE(share.isGone());
    EXPECT_FALSE(QDir(share / "2026").exists());
    share.comeBack();
    EXPECT_TRUE(QDir(share / "2026").exists());

    EXPECT_EQ(::write(open, "x", 1), 1);
    share.goAway(Gone::Unmounted);
    EXPECT_TRUE(share.isGone());
    EXPECT_FALSE(QDir(share / "2026").exists());
    // The path now leads past the missing mount, so mkpath succeeds. Once the share is back it
    // covers this folder, and helyi is no longer seen.
    EXPECT_TRUE(QDir().mkpath(share / "2026/helyi")); // on the local disk, beneath the share
    share.comeBack();
    EXPECT_TRUE(QDir(share / "2026").exists());
    EXPECT_FALSE(QDir(share / "2026/helyi").exists());
    EXPECT_EQ(::write(open, "y", 1), 1);
    ::close(open);

    share.unmount();
    EXPECT_FALSE(share.isMounted());
    // The one descriptor wrote x after the first return and y after the second, so its offset
    // outlived both absences. After the unmount the folder itself holds the served files.
    EXPECT_EQ(readFile(office / "ugyfel/2026/nyitva.txt"), "xy");
    EXPECT_FALSE(QDir(office / "ugyfel/2026/helyi").exists());
}

} // namespace
} // namespace talvoro::test
