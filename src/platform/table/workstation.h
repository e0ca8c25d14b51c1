#pragma once

#include "platform/table/table.h"
#include "platform/value/text.h"

#include <chrono>

namespace talvoro {

enum class Access {
    Shared,
    /// Fails while any other opening, here or on another workstation, has the table; and keeps them out.
    Exclusive,
};

struct OpenOptions {
    Access access = Access::Shared;
    /// Gives the tags, captions and masks. Without it the tags are those that the table's tag file names, if
    /// any.
    const Schema* schema = nullptr;
    /// Overrides the file's own mark, which other programs often leave wrong.
    std::optional<CodePage> codePage;
    /// A field of a kind that the tables do not know makes the file damaged, since its values would read as
    /// blank. Another program's file may be read all the same by one who names here every field that it reads:
    /// then only those, and the schema's, must not be among them, and `Table::passedOver` names the others.
    const Layout* reads = nullptr;
};

class OpenFailure : public Failure {
public:
    enum class Reason { Missing, Denied, InUse, Damaged, Other };

    OpenFailure(Reason reason, const QString& path, const QString& message, int errorNumber = 0)
        : Failure(message, Severity::Warning), reason(reason), path(path), errorNumber(errorNumber)
    {}

    Reason reason;
    QString path;
    int errorNumber;
};

/// One program's view of the shared disk. It opens tables, and keeps the tags that it has built after their
/// handles are gone. Two of them in one process behave towards each other like two machines.
class Workstation {
public:
    Workstation();
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    /// ".dbf" is assumed when the name has no extension. The handle stands on the first row in record order.
    /// A `Change` that was left unfinished is finished first. Throws `OpenFailure`, or the `Failure` of a write
    /// or lock on the way, such as a full disk.
    Table open(const QString& path, const OpenOptions& options = {});
    /// Counts a table that the running `Change` has created.
    bool exists(const QString& path);

    /// How long a lock is tried for before it counts as failed.
    void setLockPatience(std::chrono::milliseconds patience);
    /// Lets go of the tags of tables that no handle has open: for a change of client.
    void forgetClosedTables();
    /// For rehearsing a full disk: `allows` is asked before each step that writes, and a refusal fails it.
    void setWriteGate(std::function<bool()> allows);

    class State;

private:
    friend class Change;
    friend class CommittedState;
    std::shared_ptr<State> m_state;
};

/// Gives a folder, with all the folders below it, a commit lock and an intent file of its own: one `Change` can
/// span exactly the tables of one such root. A table belongs to the nearest root above it, else to its own
/// folder.
void makeCommitRoot(const QString& folder);
/// Whether the folder is a commit root, as a client's folder is while its share is there.
bool isCommitRoot(const QString& folder);

/// While it lives, no other workstation commits under the folder's root, so a total that reads several tables
/// never meets half of a `Change`. Keep it short and never wait for the user under it. It may be nested, also
/// in a `Change`.
class CommittedState {
public:
    CommittedState(Workstation& workstation, const QString& folder);
    ~CommittedState();

private:
    struct Hold;
    std::unique_ptr<Hold> m_hold;
};

} // namespace talvoro
