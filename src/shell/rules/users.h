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

/// Makes the user the current one, or says why not.
[[nodiscard]] bool logIn(Context& context, const QString& userName, const QString& password);
/// Whether the password is the user's, checked as a typed one.
bool isPasswordOf(const Login& user, const QString& password);
/// The user of the code, such as the one that a workstation's ini file names; nothing, said, when there is
/// none.
std::optional<Login> userOfCode(Context& context, const QString& kod);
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
