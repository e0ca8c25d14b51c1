#pragma once

#include "support/main/temp_folder.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace talvoro::test {

/// A file server that fails as file servers fail. A FUSE file system, served by a thread of the test, is
/// mounted over a folder and passes every call through to the folder behind it, the server's, unless a rule
/// set while it runs says otherwise. A call that a rule fails fails once the kernel has passed it on, so the
/// program sees what it sees of a share: a write cut short, EIO from a close, ENOTCONN from everything.
///
///     FaultShare share(office / "ugyfel");
///     if (!share.isMounted())
///         GTEST_SKIP() << share.whyNotMounted().toStdString();
///     share.fail(FaultShare::Call::Write, 3);  // the third write from now answers EIO
///     ...
///     share.clear();                           // passes everything again
///
/// Files are neither cached nor buffered by the kernel: each read and write of the program reaches the share
/// as it was made.
class FaultShare {
public:
    /// The calls that a rule counts. A close is the flush that each close(2) sends; `Open` counts creates too.
    enum class Call { Open, Read, Write, Fsync, Rename, Close, Any };
    /// How the server goes: it answers every call with ENOTCONN, also of the files that are open; or the
    /// client unmounts it lazily, so that the files that are open are still served while their paths, and
    /// every new one, lead to the empty folder of the local disk beneath the share.
    enum class Gone { NotConnected, Unmounted };

    /// Mounts over `folder`, which is made when it is missing. What the folder held moves behind the share and
    /// is seen through it; when the share is unmounted it is put back, as the server holds it then. Mounting
    /// needs /dev/fuse and the right to mount: where it fails, `isMounted` is false and the folder is as it
    /// was.
    explicit FaultShare(const QString& folder);
    ~FaultShare();
    FaultShare(const FaultShare&) = delete;
    FaultShare& operator=(const FaultShare&) = delete;

    bool isMounted() const;
    /// Why it could not mount, for the message of a skipped test.
    QString whyNotMounted() const;

    /// The share's path, as the program reaches it.
    const QString& path() const { return m_path; }
    QString operator/(const QString& name) const { return m_path + u'/' + name; }
    /// The same files as the server holds them, reached past the share and its rules: what the books hold.
    QString server() const { return m_server.path(); }

    // Rules. Each counts its calls from the moment it is set and holds until `clear`; they add up.

    /// The `nth` call of the kind from now answers `error`; the calls before and after it pass.
    void fail(Call call, int nth, int error = EIO);
    /// Every call of the kind from the `nth` on answers `error`.
    void failFrom(Call call, int nth, int error = EIO);
    /// Once `bytes` more bytes are written, the share is full: the write that crosses the mark stores what
    /// fits and says so, the next answers ENOSPC. `statfs` shows the room that is left.
    void roomFor(qint64 bytes);
    /// Each write stores at most `most` bytes and says how many it stored, as a share may.
    void cutWritesTo(qint64 most);
    /// A read that reaches `offset` of a file or beyond answers EIO.
    void failReadsPast(qint64 offset);
    /// The server goes at the `nth` call of the kind; an unmounting passes that call on.
    void goAwayAt(Call call, int nth, Gone how = Gone::NotConnected);
    /// The server goes at once.
    void goAway(Gone how = Gone::NotConnected);
    /// The server is there again, without rules; where it was unmounted it is mounted anew over the local
    /// folder. The files that were open stay with the server as it was.
    void comeBack();
    /// Whether the server has gone.
    bool isGone() const;
    /// Drops every rule; the counts start again from 0.
    void clear();

    /// How many calls of the kind the share has answered since it was mounted or last cleared; what a sweep
    /// needs to fail each call of a piece of work in turn.
    int count(Call call) const;
    /// How many bytes the share has stored since then.
    qint64 written() const;
    /// A kind of fault for a sweep: its name, how many positions a sound run of the work has for it, and the
    /// rule that sets it at one of them.
    struct Fault {
        const char* name;
        int positions;
        std::function<void(FaultShare&, int)> set;
    };
    /// Each kind, counted on what the share has answered since it was cleared: run the work once, soundly,
    /// first.
    std::vector<Fault> faults() const;
    /// The positions at which a sweep fails a piece of work of `calls` calls (or bytes), spread evenly over
    /// them: `few` of them, or as many as TALVORO_SHARE_SWEEP says, which `./run share` sets.
    static std::vector<int> sweep(int calls, int few);

    /// What failed writes left of their own on the server: the tables' staged files and the writers' copies.
    QStringList leftOvers() const;

    /// Unmounts and puts the server's files back into the folder; what the program made in the local folder
    /// while the share was away is dropped. The destructor does it too.
    void unmount();

    struct State;

private:
    QString m_path;
    TempFolder m_server;
    std::unique_ptr<State> m_state;
};

} // namespace talvoro::test
