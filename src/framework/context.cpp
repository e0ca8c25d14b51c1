/*
 * Carries out work for the forms and rules and turns its exceptions into messages. The public
 * templates wrap the work as a function that answers true or false, and runAttempt, runChange and
 * runAfterSave catch what it throws. While m_holding is above zero, whatever would wait for the
 * user is queued in m_held, and it is shown when the last holder ends. Progress, which does not
 * wait for an answer, draws straight away.
 */
#include "framework/context.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"

#include <QDateTime>
#include <QScopeGuard>

#include <utility>

namespace talvoro {

namespace {

Timestamp systemTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {Date::fromJulianDay(now.date().toJulianDay()), now.time().msecsSinceStartOfDay() / 1000};
}

/// The work is done: what the disk refused after the save was stored is only a note.
constexpr auto unfinishedSave = "A mentés tárolva van, de még nem került be minden táblába:\n";
constexpr auto unfinishedSaveEnd = "\nA program befejezi, mihelyt a táblák újra írhatók.";
constexpr auto storedBefore = "A mentés tárolva van, de utána ez nem sikerült:\n";

Icon iconOf(const Failure& failure)
{
    return failure.severity() == Failure::Severity::Stop ? Icon::Stop : Icon::Warning;
}

} // namespace

Context::Context(UserInterface& user) : clock(systemTime), m_user(user) {}

void Context::enter(const QString& clientFolder, const QString& businessYear)
{
    cegpath = torzspath = clientFolder;
    cegevm = businessYear;
    datapath = joinPath(cegpath, cegevm);
    eszkozpath = joinPath(cegpath, "targyi");
    // Comes last, once all the paths point to the new client and year.
    workstation.forgetClosedTables();
}

QString Context::folder(Place place) const
{
    switch (place) {
    case Place::System: return rendszerpath;
    case Place::Client: return torzspath;
    case Place::Year: return datapath;
    case Place::Asset: return eszkozpath;
    // split gives at least one element even for an empty text, so back() always has one to return.
    case Place::Structure: return structureFolders().back();
    case Place::Registry: return registrypath;
    case Place::Program:
    case Place::Memory: break;
    }
    return programpath;
}

QStringList Context::structureFolders() const
{
    QStringList folders = strukturapath.split(u',');
    for (QString& folder : folders)
        folder = folder.trimmed();
    return folders;
}

bool Context::hasRight(int rightsCode, Right right) const
{
    if (rightsCode == 0)
        return true;
    const QByteArray rights = encode(currentRights ? currentRights() : fkodjog);
    // The code counts characters from 1 and the right counts bits from 0. With code 3 and a third
    // byte of 5, binary 101, Open and Modify are granted and Add is not. A code beyond the end of
    // the text is refused.
    return rightsCode <= rights.size() && (rights[rightsCode - 1] >> static_cast<int>(right) & 1) != 0;
}

void Context::messagebox2(const QString& text, Icon icon)
{
    messagebox2(Message{text, icon});
}

void Context::messagebox2(const Message& message)
{
    whenFree([this, message] { m_user.show(message); });
}

bool Context::refuse(const QString& text, Icon icon)
{
    messagebox2(text, icon);
    return false;
}

bool Context::confirm(const QString& question, Icon icon)
{
    // A logic_error and not a Failure, so the attempt around it reports it as a program fault.
    if (m_holding > 0)
        throw std::logic_error("a question while locks are held: " + question.toStdString());
    return m_user.show({question, icon}) == Answer::Yes;
}

void Context::status(const QString& text)
{
    m_user.showStatus(text);
}

void Context::notice(const QString& line)
{
    m_user.showNotice(line);
}

void Context::showTable(const Table& table, const QString& title)
{
    whenFree([this, table, title] { m_user.showTable(table, title); });
}

void Context::showText(const QString& text, const QString& title)
{
    whenFree([this, text, title] { m_user.showText(text, title); });
}

const Catalogue::Entry& Context::entryOf(const QString& name) const
{
    const Catalogue::Entry* entry = catalogue.find(name);
    if (!entry)
        throw Failure("Nincs ilyen ablak vagy program: " + name);
    return *entry;
}

Argument Context::run(const QString& name, const Arguments& arguments)
{
    Argument result;
    // A failure is shown and ends here. A caller inside transact therefore goes on, and its change
    // can still be committed; use runThrough where the outcome matters.
    attempt([&] { result = entryOf(name)(*this, arguments); });
    return result;
}

bool Context::runThrough(const QString& name, const Arguments& arguments)
{
    // The entry's own result is dropped: one that returns false still counts as having run
    // through.
    return attempt([&] { entryOf(name)(*this, arguments); });
}

bool Context::runAttempt(const std::function<bool()>& work)
{
    std::vector<Message> messages;
    try {
        // Cancelled is a Failure, so its handler must come first to keep it silent.
        return work();
    } catch (const Cancelled&) {
    } catch (const NuseFailure& failure) {
        messages = {{failure.message()}, {failure.origin()}};
    } catch (const Failure& failure) {
        messages = {{failure.message(), iconOf(failure)}};
    } catch (const std::exception& fault) {
        messages = {{QString("Programhiba:") + fault.what(), Icon::Stop}};
    }
    // Only the first message gets the heading, as a second one merely gives the origin.
    if (m_afterSave && !messages.empty())
        messages.front().text.prepend(storedBefore);
    for (const Message& message : messages)
        messagebox2(message);
    return false;
}

bool Context::runAfterSave(const std::function<bool()>& work)
{
    // The outer value is put back on every way out, so a nested call does not clear the mark for
    // the work around it. A failure caught by an attempt inside gets the heading there and never
    // arrives here, so it is not added twice.
    const bool outer = std::exchange(m_afterSave, true);
    const auto restored = qScopeGuard([&] { m_afterSave = outer; });
    try {
        return work();
    } catch (const Cancelled&) {
    } catch (const Failure& failure) {
        messagebox2(storedBefore + failure.message(), iconOf(failure));
    } catch (const std::exception& fault) {
        messagebox2(storedBefore + QString("Programhiba:") + fault.what(), Icon::Stop);
    }
    return false;
}

bool Context::runChange(const std::function<bool(Change&)>& work)
{
    // Declared outside the attempt, so it outlives the Change: messages, even that of a failed
    // commit, appear only after the Change is gone.
    const HeldMessages held(*this);
    return attempt([&] {
        Change change(workstation);
        if (!work(change))
            return false;
        // A failure returned by commit, unlike one thrown, means that the save is stored, so the
        // answer is still true.
        if (const std::optional<Failure> unfinished = change.commit())
            messagebox2(unfinishedSave + unfinished->message() + unfinishedSaveEnd, Icon::Information);
        return true;
    });
}

void Context::whenFree(std::function<void()> waitsForUser)
{
    if (m_holding > 0)
        m_held.push_back(std::move(waitsForUser));
    else
        waitsForUser();
}

void Context::releaseMessages()
{
    // With nested holders only the outermost shows the messages. The queue is taken out first, so
    // that whatever a message sets off can queue anew without disturbing this loop.
    if (--m_holding == 0)
        for (const auto& show : std::exchange(m_held, {}))
            show();
}

Progress::Progress(Context& context, QString text, std::int64_t total)
    : m_user(context.m_user), m_text(std::move(text)), m_total(total)
{
    m_user.showProgress(m_text, 0, m_total);
}

Progress::~Progress()
{
    m_user.endProgress();
}

void Progress::advance(std::int64_t steps)
{
    m_done += steps;
    drawIfDue();
}

void Progress::setText(QString text)
{
    m_text = std::move(text);
    drawIfDue();
}

void Progress::drawIfDue()
{
    using namespace std::chrono_literals;
    const auto now = std::chrono::steady_clock::now();
    // A skipped drawing loses nothing: text and count are kept, and the next call that is due
    // shows the latest. Work shorter than 100 ms shows only the constructor's first drawing.
    if (now - m_drawn < 100ms)
        return;
    m_drawn = now;
    m_user.showProgress(m_text, m_done, m_total);
}

} // namespace talvoro
