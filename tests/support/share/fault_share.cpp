/*
 * Serves a folder through FUSE so that a test can make its calls fail on demand. The constructor
 * moves the folder's entries to the server's folder, opens that as `root` and mounts over the
 * emptied place. From then on a thread per session runs the FUSE loop, and its handlers go through
 * `served`, which asks `State::enter` whether a rule answers the call and otherwise passes it on
 * relative to `root`. The test's thread sets rules and reads counts in the same `State`, under its
 * mutex. Unmounting has to stop the sessions before the local folder is emptied and the server's
 * files are moved back.
 */
#include "support/share/fault_share.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#if TALVORO_FUSE
// Has to stand before fuse.h, which chooses the interface it declares by this number.
#define FUSE_USE_VERSION 314
#include <fuse.h>
#endif

namespace talvoro::test {

namespace {

// The size of `State::counts`, which `indexOf` indexes: it has to grow with `Call`, or the last
// kind would be counted past the end of the array.
constexpr int callKinds = 7;

int indexOf(FaultShare::Call call)
{
    return static_cast<int>(call);
}

/// Moves every entry of one folder into another, on the same file system or across.
bool moveEntries(const QString& from, const QString& to)
{
    // One failed entry does not end the loop: the rest are still moved and the result is false, so
    // a caller can move back what did get across.
    bool moved = true;
    for (const QString& name :
         QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const std::filesystem::path source = QFile::encodeName(from + u'/' + name).toStdString();
        const std::filesystem::path target = QFile::encodeName(to + u'/' + name).toStdString();
        std::error_code error;
        std::filesystem::rename(source, target, error);
        // A rename cannot cross file systems, so the entry is copied instead. The source is
        // removed only after a copy without error, so a failed copy costs no data.
        if (error == std::errc::cross_device_link) {
            std::filesystem::copy(source, target, std::filesystem::copy_options::recursive, error);
            if (!error)
                std::filesystem::remove_all(source, error);
        }
        moved = moved && !error;
    }
    return moved;
}

} // namespace

// Shared by the test's thread and the threads of the sessions. Former sessions point to the same
// object, so their calls count and meet the rules like those of the current one.
struct FaultShare::State {
    QByteArray mountPoint;
    // The server's folder, held open so that the handlers reach it without going through the
    // mount. -1 means that nothing is set up, and `unmount` then does nothing.
    int root = -1;
    QString why;

    // Guards the counts, the written total and the rules. It is not recursive: `enter` and
    // `roomForWrite` lock it themselves, so a handler may take it only outside those calls.
    std::mutex mutex;
    std::array<int, callKinds> counts{};
    qint64 written = 0;
    /// Calls of a kind numbered `from` to `to` answer `error`.
    struct Failing {
        Call call;
        int from;
        int to;
        int error;
    };
    std::vector<Failing> failing;
    // The bytes still free, lowered by each write that stores something; without a value there is
    // no limit.
    std::optional<qint64> room;
    std::optional<qint64> most;
    std::optional<qint64> readLimit;
    struct Away {
        Call call;
        int at;
        Gone how;
    };
    // Holds one departure at a time: setting another replaces it, and `enter` drops it once it has
    // struck.
    std::optional<Away> away;

    /// One mounting of the share; after a lazy unmount it serves the files that were open until they close.
    struct Session {
        State* state = nullptr;
        // The `fuse*` of the session, kept untyped so that the struct also compiles where the FUSE
        // headers are not included.
        void* handle = nullptr;
        std::thread thread;
        std::atomic<bool> finished = false;
        std::atomic<bool> gone = false;
        // Set with `exchange`, so that whoever sets it first is the one who unmounts. A second
        // unmount would hit whatever is at the mount point by then.
        std::atomic<bool> detached = false;
    };
    std::unique_ptr<Session> current;
    std::vector<std::unique_ptr<Session>> former;

    bool mount();
    void stop(Session& session, bool unmount);
    void stopAll();

    /// What a call of `kind` (none for the calls that no rule names) is answered before it is passed on:
    /// 0 to pass it, else the error.
    int enter(Session& session, std::optional<Call> kind);
    /// How many bytes of a write of `size` the share stores; 0 when it is full.
    qint64 roomForWrite(qint64 size);
};

int FaultShare::State::enter(Session& session, std::optional<Call> kind)
{
    // Stands before the counting, so calls refused after the server has gone do not raise the
    // counts. The flag is atomic because it is read without the lock.
    if (session.gone)
        return ENOTCONN;
    std::lock_guard lock(mutex);
    ++counts[indexOf(Call::Any)];
    if (kind)
        ++counts[indexOf(*kind)];
    // A call without a kind matches only rules for `Any`, since an empty optional equals no
    // `Call`.
    const auto counted = [&](Call call) { return call == Call::Any || call == kind; };
    // `at` is an absolute number: with 5 writes counted, `goAwayAt(Call::Write, 2)` stores 7, and
    // the seventh write sets it off. `how` is copied out because the reset destroys the rule.
    if (away && counted(away->call) && counts[indexOf(away->call)] >= away->at) {
        const Gone how = away->how;
        away.reset();
        if (how == Gone::NotConnected) {
            session.gone = true;
            return ENOTCONN;
        }
        // After a lazy unmount the call goes on to the rules below, because the file it concerns
        // is still served.
        if (!session.detached.exchange(true))
            ::umount2(mountPoint.constData(), MNT_DETACH);
    }
    // The rule that was set first wins when several cover the same number.
    for (const Failing& rule : failing) {
        const int number = counts[indexOf(rule.call)];
        if (counted(rule.call) && number >= rule.from && number <= rule.to)
            return rule.error;
    }
    return 0;
}

// Gives the smaller of the two limits: a write of 4096 with `most` 5 and `room` 3 may store 3. It
// takes nothing off `room`; `write` does that once it knows how much was really stored.
qint64 FaultShare::State::roomForWrite(qint64 size)
{
    std::lock_guard lock(mutex);
    if (most)
        size = std::min(size, *most);
    if (room)
        size = std::min(size, *room);
    return size;
}

#if TALVORO_FUSE

namespace {

using State = FaultShare::State;
using Call = FaultShare::Call;

// Works only inside a handler, while libfuse has a context for the call on this thread.
State::Session& session()
{
    return *static_cast<State::Session*>(fuse_get_context()->private_data);
}

/// The path of the call, relative to the server's folder.
const char* relative(const char* path)
{
    // The `*at` calls ignore `root` when a path is absolute, so the leading slash has to go:
    // "/a/b" becomes "a/b", and "/" becomes ".".
    while (*path == '/')
        ++path;
    return *path ? path : ".";
}

/// Passes a call on unless a rule answers it; `work` gives -errno or what the call gives.
template <typename Work>
int served(std::optional<Call> kind, Work work)
{
    State::Session& current = session();
    // FUSE expects errors as negative errno values, while the rules hold them positive.
    if (const int error = current.state->enter(current, kind))
        return -error;
    return work(current.state->root);
}

// Has to wrap the system call directly, before another call can overwrite errno.
int result(int value)
{
    return value < 0 ? -errno : value;
}

int getattr(const char* path, struct stat* status, fuse_file_info* file)
{
    return served(std::nullopt, [&](int root) {
        // An open file is asked through its descriptor, which still works once its name is
        // removed. By path, a link itself is described and not followed.
        return result(file ? ::fstat(int(file->fh), status)
                           : ::fstatat(root, relative(path), status, AT_SYMLINK_NOFOLLOW));
    });
}

int readlink(const char* path, char* buffer, size_t size)
{
    return served(std::nullopt, [&](int root) {
        // `readlinkat` writes no terminating zero, so one byte of the buffer is kept back for it.
        // A longer target is cut to fit.
        const auto length = ::readlinkat(root, relative(path), buffer, size - 1);
        if (length < 0)
            return -errno;
        buffer[length] = 0;
        return 0;
    });
}

int makeFolder(const char* path, mode_t mode)
{
    return served(std::nullopt, [&](int root) { return result(::mkdirat(root, relative(path), mode)); });
}

int unlink(const char* path)
{
    return served(std::nullopt, [&](int root) { return result(::unlinkat(root, relative(path), 0)); });
}

int removeFolder(const char* path)
{
    return served(std::nullopt,
                  [&](int root) { return result(::unlinkat(root, relative(path), AT_REMOVEDIR)); });
}

int symlink(const char* target, const char* path)
{
    return served(std::nullopt, [&](int root) { return result(::symlinkat(target, root, relative(path))); });
}

int rename(const char* from, const char* to, unsigned int flags)
{
    return served(Call::Rename, [&](int root) {
        return result(::renameat2(root, relative(from), root, relative(to), flags));
    });
}

int link(const char* from, const char* to)
{
    return served(std::nullopt,
                  [&](int root) { return result(::linkat(root, relative(from), root, relative(to), 0)); });
}

int chmod(const char* path, mode_t mode, fuse_file_info* file)
{
    return served(std::nullopt, [&](int root) {
        return result(file ? ::fchmod(int(file->fh), mode) : ::fchmodat(root, relative(path), mode, 0));
    });
}

int chown(const char* path, uid_t user, gid_t group, fuse_file_info* file)
{
    return served(std::nullopt, [&](int root) {
        return result(file ? ::fchown(int(file->fh), user, group)
                           : ::fchownat(root, relative(path), user, group, AT_SYMLINK_NOFOLLOW));
    });
}

int truncate(const char* path, off_t size, fuse_file_info* file)
{
    return served(std::nullopt, [&](int root) {
        if (file)
            return result(::ftruncate(int(file->fh), size));
        const int descriptor = ::openat(root, relative(path), O_WRONLY | O_CLOEXEC);
        if (descriptor < 0)
            return -errno;
        // `result` reads errno here, before `close` can change it.
        const int done = result(::ftruncate(descriptor, size));
        ::close(descriptor);
        return done;
    });
}

int open(const char* path, fuse_file_info* file)
{
    return served(Call::Open, [&](int root) {
        const int descriptor = ::openat(root, relative(path), file->flags | O_CLOEXEC);
        if (descriptor < 0)
            return -errno;
        // The server's descriptor travels in `fh`, where the later calls on this open file find it
        // until `release` closes it.
        file->fh = descriptor;
        file->direct_io = 1;
        return 0;
    });
}

int create(const char* path, mode_t mode, fuse_file_info* file)
{
    return served(Call::Open, [&](int root) {
        // Counted as `Call::Open` like `open`, so a rule for opening a file also strikes when it
        // is created.
        const int descriptor = ::openat(root, relative(path), file->flags | O_CREAT | O_CLOEXEC, mode);
        if (descriptor < 0)
            return -errno;
        file->fh = descriptor;
        file->direct_io = 1;
        return 0;
    });
}

int read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    return served(Call::Read, [&](int) {
        const auto count = ::pread(int(file->fh), buffer, size, offset);
        if (count < 0)
            return -errno;
        State& state = *session().state;
        std::lock_guard lock(state.mutex);
        // Judged by the bytes really read: with a limit of 100, a read at 90 that gets 10 passes
        // and one that gets 11 fails as a whole. A read at the end of the file gets 0 and passes
        // at whatever offset.
        if (state.readLimit && count > 0 && offset + count > *state.readLimit)
            return -EIO;
        return int(count);
    });
}

int write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    return served(Call::Write, [&](int) {
        State& state = *session().state;
        // Called before the lock below, since `roomForWrite` locks the same mutex. With room for
        // 10 bytes, two writes of 8 store 8 and 2, and the next gets ENOSPC; a write of 0 bytes is
        // passed on even then.
        const qint64 fits = state.roomForWrite(qint64(size));
        if (fits == 0 && size > 0)
            return -ENOSPC;
        const auto count = ::pwrite(int(file->fh), buffer, size_t(fits), offset);
        if (count < 0)
            return -errno;
        std::lock_guard lock(state.mutex);
        state.written += count;
        if (state.room)
            *state.room -= count;
        return int(count);
    });
}

int statfs(const char*, struct statvfs* status)
{
    return served(std::nullopt, [&](int root) {
        if (::fstatvfs(root, status) != 0)
            return -errno;
        State& state = *session().state;
        std::lock_guard lock(state.mutex);
        if (state.room) {
            // Rounds down to whole blocks: 10000 bytes at 4096 a block show as 2. The `max` keeps
            // a block size of 0 from dividing by zero, and the minimums below keep the figure from
            // exceeding what the real disk has.
            const auto blocks = fsblkcnt_t(*state.room / qint64(std::max<unsigned long>(status->f_frsize, 1)));
            status->f_bavail = std::min(status->f_bavail, blocks);
            status->f_bfree = std::min(status->f_bfree, blocks);
        }
        return 0;
    });
}

int flush(const char*, fuse_file_info* file)
{
    // A close on the share: the descriptor of the server is closed only when the last copy of it goes.
    return served(Call::Close, [&](int) {
        // Closing a copy brings out an error that the file system beneath reports at close, while
        // `fh` stays usable: one open file can be flushed several times, once for each closed copy
        // of its descriptor.
        const int copy = ::dup(int(file->fh));
        return copy < 0 ? -errno : result(::close(copy));
    });
}

// Does not go through `served`, so it is neither counted nor failed, and the server's descriptor
// is freed even when the share has gone.
int release(const char*, fuse_file_info* file)
{
    ::close(int(file->fh));
    return 0;
}

int fsync(const char*, int onlyData, fuse_file_info* file)
{
    return served(Call::Fsync,
                  [&](int) { return result(onlyData ? ::fdatasync(int(file->fh)) : ::fsync(int(file->fh))); });
}

int readFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    return served(std::nullopt, [&](int root) {
        const int descriptor = ::openat(root, relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return -errno;
        // On success the stream owns the descriptor and `closedir` closes it; on failure it has to
        // be closed by hand.
        DIR* folder = ::fdopendir(descriptor);
        if (!folder) {
            ::close(descriptor);
            return -errno;
        }
        while (const dirent* entry = ::readdir(folder)) {
            struct stat status = {};
            status.st_ino = entry->d_ino;
            // The `d_type` values are the file type bits of `st_mode` shifted right by 12: a
            // folder's 4 becomes octal 040000.
            status.st_mode = mode_t(entry->d_type) << 12;
            // Offset 0 tells libfuse that the whole folder is listed in one pass, which is why the
            // handler ignores the offset it is given.
            if (fill(buffer, entry->d_name, &status, 0, fuse_fill_dir_flags(0)))
                break;
        }
        ::closedir(folder);
        return 0;
    });
}

int access(const char* path, int mask)
{
    return served(std::nullopt, [&](int root) { return result(::faccessat(root, relative(path), mask, 0)); });
}

int utimens(const char* path, const timespec times[2], fuse_file_info* file)
{
    return served(std::nullopt, [&](int root) {
        return result(file ? ::futimens(int(file->fh), times)
                           : ::utimensat(root, relative(path), times, AT_SYMLINK_NOFOLLOW));
    });
}

int allocate(const char*, int mode, off_t offset, off_t length, fuse_file_info* file)
{
    // Numbered among the writes for the rules, but it does not touch `room` or the written total.
    return served(Call::Write, [&](int) { return result(::fallocate(int(file->fh), mode, offset, length)); });
}

void* init(fuse_conn_info*, fuse_config* config)
{
    // Nothing is kept by the kernel, so that what the server holds is what the program sees, and a file that
    // is removed while open goes at once, as it does on a share.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->direct_io = 1;
    // Without this, libfuse renames a file that is removed while open to a hidden name, which
    // would show up among the server's files.
    config->hard_remove = 1;
    config->use_ino = 1;
    // What `init` returns becomes the `private_data` of later calls, so the session has to be
    // handed on here or `session()` would lose it.
    return fuse_get_context()->private_data;
}

const fuse_operations operations = [] {
    fuse_operations table = {};
    table.getattr = getattr;
    table.readlink = readlink;
    table.mkdir = makeFolder;
    table.unlink = unlink;
    table.rmdir = removeFolder;
    table.symlink = symlink;
    table.rename = rename;
    table.link = link;
    table.chmod = chmod;
    table.chown = chown;
    table.truncate = truncate;
    table.open = open;
    table.read = read;
    table.write = write;
    table.statfs = statfs;
    table.flush = flush;
    table.release = release;
    table.fsync = fsync;
    table.readdir = readFolder;
    table.init = init;
    table.access = access;
    table.create = create;
    table.utimens = utimens;
    table.fallocate = allocate;
    return table;
}();

/// Wakes the thread of a session from its read of /dev/fuse, so that it sees that it is to stop.
constexpr int wakeSignal = SIGURG;

void installWaking()
{
    static const bool installed = [] {
        // The flags stay 0, so without SA_RESTART an interrupted read returns EINTR instead of
        // starting again. A handler is needed because SIGURG is ignored by default and would
        // interrupt nothing.
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(wakeSignal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace

bool FaultShare::State::mount()
{
    // Tried first only to give a precise reason from errno; the descriptor is closed again at
    // once.
    if (const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC); device < 0) {
        why = QString("/dev/fuse cannot be opened: ") + std::strerror(errno);
        return false;
    } else {
        ::close(device);
    }
    installWaking();
    // On the heap, because libfuse and the thread keep pointers into the session while its owner
    // moves from here to `current` and perhaps on to `former`.
    auto session = std::make_unique<Session>();
    session->state = this;
    fuse_args arguments = FUSE_ARGS_INIT(0, nullptr);
    fuse_opt_add_arg(&arguments, "talvoro-share");
    fuse* handle = fuse_new(&arguments, &operations, sizeof operations, session.get());
    fuse_opt_free_args(&arguments);
    if (!handle) {
        why = "the FUSE file system could not be made";
        return false;
    }
    if (fuse_mount(handle, mountPoint.constData()) != 0) {
        fuse_destroy(handle);
        why = "the FUSE file system could not be mounted on " + QFile::decodeName(mountPoint);
        return false;
    }
    session->handle = handle;
    // `finished` is a reference into the session, which therefore has to outlive the thread:
    // `stop` joins before the session is destroyed. `fuse_loop` handles one call at a time, but
    // several sessions can run side by side.
    session->thread = std::thread([handle, &finished = session->finished] {
        fuse_loop(handle);
        finished = true;
    });
    current = std::move(session);
    return true;
}

void FaultShare::State::stop(Session& session, bool unmount)
{
    auto* handle = static_cast<fuse*>(session.handle);
    // Set first, so that calls still arriving while the loop winds down are answered ENOTCONN.
    session.gone = true;
    fuse_exit(handle);
    if (unmount && !session.detached)
        ::umount2(mountPoint.constData(), MNT_DETACH);
    // The loop sees that it is to stop only when its read of the device is interrupted, or ends.
    while (!session.finished) {
        ::pthread_kill(session.thread.native_handle(), wakeSignal);
        // The signal is repeated every millisecond, because one that arrives just before the
        // thread enters its read interrupts nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    session.thread.join();
    // Closes the device, which ends the connection: a file still open on it answers ENOTCONN.
    fuse_destroy(handle);
}

#else

// Failing here makes the constructor put the files back and leaves `isMounted` false, so tests can
// skip with this reason.
bool FaultShare::State::mount()
{
    why = "this build has no FUSE library (libfuse3-dev)";
    return false;
}

void FaultShare::State::stop(Session&, bool) {}

#endif

void FaultShare::State::stopAll()
{
    if (current)
        stop(*current, true);
    current.reset();
    // These were detached before they came here, so they are stopped without unmounting.
    for (auto& session : former)
        stop(*session, false);
    former.clear();
}

FaultShare::FaultShare(const QString& folder)
    : m_path(QDir::cleanPath(folder)), m_state(std::make_unique<State>())
{
    QDir().mkpath(m_path);
    // Made absolute, so that a later unmount finds it even if the working directory has changed.
    m_state->mountPoint = QFile::encodeName(QDir(m_path).absolutePath());
    if (!moveEntries(m_path, server())) {
        m_state->why = "the folder's files could not be moved behind the share";
        moveEntries(server(), m_path);
        return;
    }
    m_state->root = ::open(QFile::encodeName(server()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // `root` has to be open before mounting, since handlers may run as soon as the mount stands. A
    // failure undoes the steps so far and sets `root` back to -1.
    if (m_state->root < 0 || !m_state->mount()) {
        moveEntries(server(), m_path);
        if (m_state->root >= 0)
            ::close(m_state->root);
        m_state->root = -1;
    }
}

FaultShare::~FaultShare()
{
    unmount();
}

bool FaultShare::isMounted() const
{
    // Stays true after the server has gone, since the session is kept; `isGone` tells that apart.
    return m_state->current != nullptr || !m_state->former.empty();
}

QString FaultShare::whyNotMounted() const
{
    return m_state->why;
}

void FaultShare::fail(Call call, int nth, int error)
{
    std::lock_guard lock(m_state->mutex);
    // Turns "from now" into an absolute number: after 4 writes, the third from now is number 7.
    const int at = m_state->counts[indexOf(call)] + nth;
    m_state->failing.push_back({call, at, at, error});
}

void FaultShare::failFrom(Call call, int nth, int error)
{
    std::lock_guard lock(m_state->mutex);
    m_state->failing.push_back({call, m_state->counts[indexOf(call)] + nth, INT_MAX, error});
}

void FaultShare::roomFor(qint64 bytes)
{
    std::lock_guard lock(m_state->mutex);
    m_state->room = bytes;
}

void FaultShare::cutWritesTo(qint64 most)
{
    std::lock_guard lock(m_state->mutex);
    m_state->most = most;
}

void FaultShare::failReadsPast(qint64 offset)
{
    std::lock_guard lock(m_state->mutex);
    m_state->readLimit = offset;
}

void FaultShare::goAwayAt(Call call, int nth, Gone how)
{
    std::lock_guard lock(m_state->mutex);
    m_state->away = State::Away{call, m_state->counts[indexOf(call)] + nth, how};
}

void FaultShare::goAway(Gone how)
{
    if (!m_state->current)
        return;
    std::lock_guard lock(m_state->mutex);
    if (how == Gone::NotConnected)
        m_state->current->gone = true;
    else if (!m_state->current->detached.exchange(true))
        ::umount2(m_state->mountPoint.constData(), MNT_DETACH);
}

bool FaultShare::isGone() const
{
    return m_state->current && (m_state->current->gone || m_state->current->detached);
}

void FaultShare::comeBack()
{
    // Comes before the rest, so that no old rule strikes the share once it answers again. `clear`
    // releases the lock before returning.
    clear();
    if (!m_state->current)
        return;
    if (m_state->current->detached) {
        // The old session keeps its thread and goes on serving its open files, while `mount` fills
        // the emptied `current` with a new one.
        m_state->former.push_back(std::move(m_state->current));
        m_state->mount();
    } else {
        m_state->current->gone = false;
    }
}

void FaultShare::clear()
{
    std::lock_guard lock(m_state->mutex);
    // The counts and the rules have to be reset together, because rules hold absolute call
    // numbers.
    m_state->counts = {};
    m_state->written = 0;
    m_state->failing.clear();
    m_state->room.reset();
    m_state->most.reset();
    m_state->readLimit.reset();
    m_state->away.reset();
}

int FaultShare::count(Call call) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->counts[indexOf(call)];
}

qint64 FaultShare::written() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->written;
}

std::vector<FaultShare::Fault> FaultShare::faults() const
{
    const auto failing = [](Call call) { return [call](FaultShare& share, int n) { share.fail(call, n); }; };
    // The counts are taken now, while the setters run later with a position from 1 up. For "full
    // after bytes" the position is a number of bytes, and the last kind tries cuts to 5, 10 and 15
    // bytes.
    return {
        {"gone at call", count(Call::Any), [](FaultShare& share, int n) { share.goAwayAt(Call::Any, n); }},
        {"EIO from open", count(Call::Open), failing(Call::Open)},
        {"EIO from read", count(Call::Read), failing(Call::Read)},
        {"EIO from write", count(Call::Write), failing(Call::Write)},
        {"EIO from fsync", count(Call::Fsync), failing(Call::Fsync)},
        {"EIO from rename", count(Call::Rename), failing(Call::Rename)},
        {"EIO from close", count(Call::Close), failing(Call::Close)},
        {"full after bytes", int(written()), [](FaultShare& share, int n) { share.roomFor(n); }},
        {"writes cut to bytes", 3, [](FaultShare& share, int n) { share.cutWritesTo(n * 5); }},
    };
}

std::vector<int> FaultShare::sweep(int calls, int few)
{
    const int wanted = qEnvironmentVariableIsSet("TALVORO_SHARE_SWEEP")
                           ? qEnvironmentVariableIntValue("TALVORO_SHARE_SWEEP")
                           : few;
    // 100 calls with 5 wanted give step 20 and the positions 10, 30, 50, 70 and 90. With 3 calls
    // and 10 wanted the step is 1 and each call is taken; with 0 calls the result is empty. A
    // variable that is 0 or no number counts as 1, which gives one position in the middle.
    const int step = std::max(1, calls / std::max(1, wanted));
    std::vector<int> chosen;
    for (int position = (step + 1) / 2; position <= calls; position += step)
        chosen.push_back(position);
    return chosen;
}

QStringList FaultShare::leftOvers() const
{
    QStringList found;
    // Searches the server's folder directly, so it raises no counts and works while the share is
    // gone.
    for (QDirIterator each(server(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); each.hasNext();)
        if (const QString path = each.next(); path.endsWith(".staged") || path.endsWith(".writing"))
            found << path;
    return found;
}

void FaultShare::unmount()
{
    if (m_state->root < 0)
        return;
    // Has to come before the removal below: with the share still mounted, the loop would delete
    // the server's files through it.
    m_state->stopAll();
    // What the program made on the local disk while the share was away goes; the server's files come back.
    for (const QString& name :
         QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_path + u'/' + name).toStdString(), ignored);
    }
    moveEntries(server(), m_path);
    ::close(m_state->root);
    // Marks the work as done, so that the destructor's call after an explicit `unmount` returns at
    // once.
    m_state->root = -1;
}

} // namespace talvoro::test
