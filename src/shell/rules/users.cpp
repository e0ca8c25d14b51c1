#include "shell/rules/users.h"

#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "rows/jog.h"
#include "rows/u_setup.h"

#include <sodium.h>

namespace talvoro {

namespace {

void startSodium()
{
    if (sodium_init() < 0)
        throw Failure("Nem indítható a jelszókezelés!");
}

/// One spelling of the accented letters, whichever keyboard typed them.
QByteArray bytesOf(const QString& password)
{
    return password.normalized(QString::NormalizationForm_C).toUtf8();
}

bool matches(const QString& hash, const QString& password)
{
    startSodium();
    const QByteArray typed = bytesOf(password);
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), typed.constData(), typed.size()) == 0;
}

QString allRights(Context& context)
{
    QString rights;
    for (const Row<Jog>& item : nuse<Jog>(context).rows())
        for (const Right right : {Right::Open, Right::Add, Right::Modify, Right::Delete, Right::Query})
            rights = withRight(rights, item->sorszam, right, true);
    return rights;
}

/// The registry folder is a commit root of its own, so this cannot share the first user's `Change`.
bool storeFirm(Context& context, const Kv& firm)
{
    return context.transact([&](Change& change) {
        const TableOf<Kv> kv = nuse<Kv>(context);
        change.remove(kv.rows());
        change.add(kv, firm);
    });
}

/// The office's telephone is the one that the VAT return gives for whoever prepared it, until the local
/// parameters are given another.
bool offerTelephoneToReturns(Context& context, const QString& telephone)
{
    if (telephone.trimmed().isEmpty() || !tableExists<USetup>(context))
        return true;
    return context.transact([&](Change& change) {
        const std::optional<Row<USetup>> row = nuse<USetup>(context).find(QString("KVTEL"));
        if (row && (*row)->ertek.trimmed().isEmpty())
            change.update(*row, [&](USetup& parameter) { parameter.ertek = telephone.trimmed(); });
    });
}

/// The user's rights as the users' table holds them now: none for a user deleted meanwhile, and none while the
/// table cannot be read.
QString storedRights(Context& context, const QString& kod)
{
    try {
        const std::optional<Row<Login>> user = nuse<Login>(context).find(kod);
        return user && (*user)->kod == kod ? (*user)->jogok : QString();
    } catch (const Failure&) {
        return {};
    }
}

/// The user's rights, read again whenever the users' table has been written or replaced since the last
/// reading, and at least each second: a right is asked for at every refresh of a form, and the table need not
/// be opened for each. A write is known by any change of the file's stamp, its change time among them, since a
/// write may leave the size and the time of the write before.
class FreshRights {
public:
    FreshRights(Context& context, QString kod) : m_context(context), m_kod(std::move(kod)) {}

    QString operator()()
    {
        using namespace std::chrono_literals;
        const std::optional<FileStamp> written = fileStamp(tablePath<Login>(m_context));
        const auto now = std::chrono::steady_clock::now();
        if (!m_readAt || written != m_written || now - *m_readAt >= 1s) {
            m_rights = storedRights(m_context, m_kod);
            m_written = written;
            m_readAt = now;
        }
        return m_rights;
    }

private:
    Context& m_context;
    QString m_kod;
    QString m_rights;
    std::optional<FileStamp> m_written;
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
};

/// A user whose password an unknown name is checked against: the first one stored, whose hash was made as every
/// other's.
Login standInForUnknownName(Context& context)
{
    const Rows<Login> users = nuse<Login>(context).rows();
    const auto first = users.begin();
    return first == users.end() ? Login{} : **first;
}

int bitOf(Right right)
{
    return 1 << static_cast<int>(right);
}

} // namespace

QString passwordHash(const QString& password)
{
    startSodium();
    const QByteArray typed = bytesOf(password);
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), typed.constData(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Failure("Nincs elég memória a jelszó tárolásához!");
    return hash.data();
}

bool acceptsPassword(Context& context, const QString& password, const QString& repeated)
{
    if (password.isEmpty())
        return context.refuse("Jelszót kérek!");
    // A blank at either end is easily typed once and forgotten the next time.
    if (password.trimmed() != password)
        return context.refuse("A jelszó nem kezdődhet és nem végződhet szóközzel!");
    return password == repeated || context.refuse("A két jelszó nem egyezik!");
}

bool hasUsers(Context& context)
{
    return !nuse<Login>(context).rows().empty();
}

bool setUpOffice(Context& context, const Kv& firm, const QString& userName, const QString& password)
{
    if (firm.cegnev.trimmed().isEmpty() || userName.trimmed().isEmpty())
        return context.refuse("Az iroda és a felhasználó nevét kérem!");
    const QString alreadyDone = "Közben egy másik gépen felvették az első felhasználót!";
    if (hasUsers(context))
        return context.refuse(alreadyDone);

    const Login first{"01", userName.trimmed(), passwordHash(password), allRights(context)};
    const auto addFirstUser = [&](Change& change) {
        const TableOf<Login> users = nuse<Login>(context);
        change.flc(users);
        if (!users.rows().empty())
            throw Failure(alreadyDone);
        change.add(users, first);
    };
    if (!storeFirm(context, firm) || !offerTelephoneToReturns(context, firm.telefon)
        || !context.transact(addFirstUser))
        return false;
    becomeUser(context, first);
    return true;
}

bool logIn(Context& context, const QString& userName, const QString& password)
{
    const QString name = userName.trimmed();
    std::vector<Login> named;
    for (const Row<Login>& user : nuse<Login>(context).rows(Login::by::név, name.toUpper()))
        named.push_back(*user);
    // A name is one user whatever its case. Of two that were stored before that held, each logs in only by its
    // own spelling, so that one is never taken for the other.
    if (named.size() > 1)
        std::erase_if(named, [&](const Login& user) { return user.userid != name; });
    // An unknown name has its password checked all the same, against a stored hash that it cannot match: so it
    // costs what a wrong password costs, and the time does not tell which names exist.
    const bool isKnown = named.size() == 1;
    const Login checked = isKnown ? named.front() : standInForUnknownName(context);
    if (isPasswordOf(checked, password) && isKnown) {
        becomeUser(context, checked);
        return true;
    }
    return context.refuse("Hibás felhasználónév vagy jelszó!");
}

bool LoginTries::logIn(Context& context, const QString& userName, const QString& password)
{
    using namespace std::chrono;
    if (const auto now = m_clock(); now < m_nextTry) {
        const auto seconds = duration_cast<std::chrono::seconds>(m_nextTry - now + 999ms).count();
        return context.refuse("Túl sok a hibás próbálkozás. Várjon még " + QString::number(seconds)
                              + " másodpercet!");
    }
    if (talvoro::logIn(context, userName, password)) {
        m_wrongInARow = 0;
        return true;
    }
    m_wrongInARow = std::min(m_wrongInARow + 1, 6);
    m_nextTry = m_clock() + std::min<milliseconds>(1s * (1 << (m_wrongInARow - 1)), 30s);
    return false;
}

bool isPasswordOf(const Login& user, const QString& password)
{
    // Earlier versions dropped a new password's trailing blanks, and its user may still type them.
    return !password.isEmpty()
           && (matches(user.jelszo, password)
               || (password.endsWith(u' ') && matches(user.jelszo, trimmedRight(password))));
}

std::optional<Login> userOfCode(Context& context, const QString& kod)
{
    const std::optional<Row<Login>> user = nuse<Login>(context).find(kod.toUpper());
    if (!user || kod.size() != (*user)->kod.size()) {
        context.messagebox2("Nincs ilyen kódú felhasználó: " + kod, Icon::Stop);
        return std::nullopt;
    }
    return **user;
}

void becomeUser(Context& context, const Login& user)
{
    context.fkod = user.kod;
    context.fkodnev = user.userid;
    context.fkodjog = user.jogok;
    context.currentRights = [fresh = std::make_shared<FreshRights>(context, user.kod)] { return (*fresh)(); };
}

bool grants(const QString& rights, int rightsCode, Right right)
{
    const QByteArray items = encode(rights);
    return rightsCode <= items.size() && (items[rightsCode - 1] & bitOf(right)) != 0;
}

QString withRight(const QString& rights, int rightsCode, Right right, bool granted)
{
    // A blank is the item without any right: only the bit that keeps it printable is set.
    QByteArray items = encode(rights).leftJustified(rightsCode, ' ');
    char& item = items[rightsCode - 1];
    item = static_cast<char>(granted ? item | bitOf(right) : item & ~bitOf(right));
    return trimmedRight(decode(items));
}

bool mayHandOut(Context& context, const QString& before, const QString& after)
{
    const int items = int(std::max(encode(before).size(), encode(after).size()));
    bool changes = false;
    bool grantsUnheld = false;
    for (int item = 1; item <= items; ++item) {
        for (const Right right : {Right::Open, Right::Add, Right::Modify, Right::Delete, Right::Query}) {
            const bool given = grants(after, item, right) && !grants(before, item, right);
            changes = changes || given || grants(before, item, right) != grants(after, item, right);
            grantsUnheld = grantsUnheld || (given && !context.hasRight(item, right));
        }
    }
    if (changes && !context.hasRight(usersRightsCode, Right::Modify))
        return context.refuse("Nincs joga a jogok módosításához!");
    return !grantsUnheld || context.refuse("Olyan jogot nem adhat, amellyel maga sem rendelkezik!");
}

bool maySetPasswordOf(Context& context, const Login& user)
{
    // Whoever knows a user's password logs in with that user's rights.
    if (user.kod == context.fkod)
        return true;
    for (int item = 1; item <= encode(user.jogok).size(); ++item)
        for (const Right right : {Right::Open, Right::Add, Right::Modify, Right::Delete, Right::Query})
            if (grants(user.jogok, item, right) && !context.hasRight(item, right))
                return context.refuse(
                    "Olyan felhasználó jelszavát nem módosíthatja, akinek Önnél több joga van!");
    return true;
}

void requireUserAdministrator(const TableOf<Login>& users)
{
    const auto administers = [](const Login& user) {
        return grants(user.jogok, usersRightsCode, Right::Open)
               && grants(user.jogok, usersRightsCode, Right::Modify);
    };
    if (!users.findIf(administers))
        throw Failure("Legalább egy felhasználónak maradjon joga a felhasználók módosításához!");
}

} // namespace talvoro
