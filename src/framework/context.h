#pragma once

#include "framework/catalogue.h"
#include "framework/dictionary/structure.h"
#include "framework/user_interface.h"
#include "platform/table/change.h"

#include <chrono>

namespace talvoro {

class Desk;

/// The bits of one character of a user's rights text.
enum class Right { Open, Add, Modify, Delete, Query };

/// Ends an operation without a message of its own: the user has cancelled, or has been told already.
class Cancelled : public Failure {
public:
    Cancelled() : Failure({}) {}
};

/// Where the work is done, for whom and when; and the way to the tables and to the user.
class Context {
public:
    explicit Context(UserInterface& user);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The shell sets these; everybody else only reads them.

    QString programpath;   ///< the workstation's own folder, with the ini file: the "current folder"
    QString rendszerpath;  ///< the system folder
    QString strukturapath; ///< may be two folders, separated by a comma
    QString riportpath;
    QString registrypath;
    QString specspath;
    QString cegpath;    ///< the client's folder
    QString torzspath;  ///< the same
    QString datapath;   ///< the business year's folder
    QString eszkozpath; ///< the client's asset folder
    QString cegevm;     ///< the business year, four digits
    QString fkod;       ///< the user's code
    QString fkodnev;
    QString fkodjog; ///< the rights at the login
    /// The user's rights as they stand now, read at each decision that a right guards, so that a right taken
    /// away on another workstation holds at once. The login sets it; without it `fkodjog` holds.
    std::function<QString()> currentRights;
    QString verz;

    Workstation workstation;
    Dictionary dictionary;
    Catalogue catalogue;
    std::function<Timestamp()> clock;
    /// The main window, for the forms. Rules never touch it, and their tests have none.
    Desk* desk = nullptr;

    /// Sets the client's folders and the year.
    void enter(const QString& clientFolder, const QString& businessYear);
    QString folder(Place place) const;
    /// The structure folders in the order in which they are searched.
    QStringList structureFolders() const;

    int year() const { return cegevm.toInt(); }
    /// "26": yearly tables and voucher numbers carry it.
    QString shortYear() const { return cegevm.right(2); }
    Timestamp now() const { return clock(); }
    Date today() const { return now().date; }

    /// Rights item 0 guards nothing.
    bool hasRight(int rightsCode, Right right) const;

    // Talking to the user. Inside `transact` and `read`, messages wait until the end, and a question is a
    // fault.

    void messagebox2(const QString& text, Icon icon = Icon::Warning);
    void messagebox2(const Message& message);
    /// Shows the message and answers false: `return context.refuse("Nulla az összeg!");`
    [[nodiscard]] bool refuse(const QString& text, Icon icon = Icon::Stop);
    [[nodiscard]] bool confirm(const QString& question, Icon icon = Icon::Question);
    void status(const QString& text);
    void notice(const QString& line);
    void showTable(const Table& table, const QString& title = {});
    void showText(const QString& text, const QString& title = {});

    // Running work. `work` may return nothing, or false to give up. A `Failure` that it throws is shown here.

    /// Answers whether the work went through.
    template <std::invocable Work>
    bool attempt(Work work)
    {
        return runAttempt([&] { return succeeds(work); });
    }

    /// Runs `work` with a `Change` and commits it, unless it gives up. Answers whether the writes are stored.
    template <std::invocable<Change&> Work>
    [[nodiscard]] bool transact(Work work)
    {
        return runChange([&](Change& change) { return succeeds(work, change); });
    }

    /// Runs what follows a save that is stored, such as showing the next voucher. Its failure is told as coming
    /// after the save, which stands whatever it says. Answers whether the work went through.
    template <std::invocable Work>
    bool afterSave(Work work)
    {
        return runAfterSave([&] { return succeeds(work); });
    }

    /// Runs `work` on one committed state of the client's tables, and gives its result. A `Failure` passes
    /// through.
    template <std::invocable Work>
    auto read(Work work)
    {
        const HeldMessages held(*this);
        const CommittedState state(workstation, cegpath);
        return work();
    }

    /// Opens a form or runs a program of the catalogue. A modal form's result comes back; after a failure or an
    /// unknown name, which are shown, the result is not given.
    Argument run(const QString& name, const Arguments& arguments = {});
    /// The same for a program that gives nothing: answers whether it ran to its end, without a failure.
    [[nodiscard]] bool runThrough(const QString& name, const Arguments& arguments = {});

private:
    const Catalogue::Entry& entryOf(const QString& name) const;

    friend class Progress;

    /// While one lives, locks may be held, so nobody may wait for the user.
    class HeldMessages {
    public:
        explicit HeldMessages(Context& context) : m_context(context) { ++context.m_holding; }
        ~HeldMessages() { m_context.releaseMessages(); }

    private:
        Context& m_context;
    };

    template <typename Work, typename... Given>
    static bool succeeds(Work& work, Given&... given)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&, Given&...>>)
            return work(given...), true;
        else
            return work(given...);
    }

    bool runAttempt(const std::function<bool()>& work);
    bool runAfterSave(const std::function<bool()>& work);
    bool runChange(const std::function<bool(Change&)>& work);
    void whenFree(std::function<void()> waitsForUser);
    void releaseMessages();

    UserInterface& m_user;
    int m_holding = 0;
    /// Set while what follows a stored save runs: what fails then, however deep, is told as coming after it.
    bool m_afterSave = false;
    std::vector<std::function<void()>> m_held;
};

/// Shows long work in the status window for as long as it lives.
class Progress {
public:
    /// `total` is 0 when the amount of work is not known.
    Progress(Context& context, QString text, std::int64_t total = 0);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Cheap enough for every row: the window is drawn only a few times a second.
    void advance(std::int64_t steps = 1);
    void setText(QString text);

private:
    void drawIfDue();

    UserInterface& m_user;
    QString m_text;
    std::int64_t m_done = 0;
    std::int64_t m_total;
    std::chrono::steady_clock::time_point m_drawn = std::chrono::steady_clock::now();
};

} // namespace talvoro
