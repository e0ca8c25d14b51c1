#pragma once

#include "framework/context.h"
#include "rows/kv.h"
#include "rows/login.h"

namespace talvoro {

/// The rights item that guards the users' form.
inline constexpr int usersRightsCode = 1;

/// What `login` stores in place of a password.
QString passwordHash(const QString& password);
/// Refuses, with a message, a new password that is empty or was not typed alike twice.
[[nodiscard]] bool acceptsPassword(Context& context, const QString& password, const QString& repeated);

bool hasUsers(Context& context);

/// Stores the installation's own firm and its first user, who gets every right and is logged in. Refused once
/// there is a user.
[[nodiscard]] bool setUpOffice(Context& context, const Kv& firm, const QString& userName,
                               const QString& password);

/// Makes the user the current one, or says why not: an unknown name in the same words and at the same cost as a
/// wrong password, so that neither tells which names exist.
[[nodiscard]] bool logIn(Context& context, const QString& userName, const QString& password);

/// The tries of one login dialog. Each wrong try in a row makes the next wait longer, as a system login does,
/// so that a script cannot find a password by trying: one second after the first, then twice as long each time,
/// up to half a minute. A try made sooner is refused without looking at the password.
class LoginTries {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit LoginTries(Clock clock = std::chrono::steady_clock::now) : m_clock(std::move(clock)) {}

    [[nodiscard]] bool logIn(Context& context, const QString& userName, const QString& password);

private:
    Clock m_clock;
    int m_wrongInARow = 0;
    std::chrono::steady_clock::time_point m_nextTry;
};

/// Whether the password is the user's, checked as a typed one.
bool isPasswordOf(const Login& user, const QString& password);
/// The user of the code, such as the one that a workstation's ini file names; nothing, said, when there is
/// none.
std::optional<Login> userOfCode(Context& context, const QString& kod);
/// Makes the user the current one. Her rights are read from the users' table at each decision from then on.
void becomeUser(Context& context, const Login& user);

// A rights text has one character for each rights item, and that one bit for each right.

bool grants(const QString& rights, int rightsCode, Right right);
QString withRight(const QString& rights, int rightsCode, Right right, bool granted);

/// Refuses, with a message, a change of a user's rights text from `before` to `after` that the current user may
/// not make: only one who may modify users changes anybody's rights, and nobody grants a right that he does not
/// hold himself. A new user's `before` is empty.
[[nodiscard]] bool mayHandOut(Context& context, const QString& before, const QString& after);

/// Refuses, with a message, a new password for another user who holds a right that the current user lacks: with
/// it he would log in with that right.
[[nodiscard]] bool maySetPasswordOf(Context& context, const Login& user);

/// Somebody must stay able to open the users' form and hand out rights: a `Failure` when nobody is.
void requireUserAdministrator(const TableOf<Login>& users);

} // namespace talvoro
