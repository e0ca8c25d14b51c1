/*
 * Wraps the SQLite calls that the benchmarks need, turning failures to open, prepare or run into
 * exceptions with SQLite's own message.
 */
#include "sqlite.h"

#include <sqlite3.h>

namespace talvoro::bench {

namespace {

void check(sqlite3* database, int result)
{
    if (result != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
}

} // namespace

Sqlite::Statement::Statement(sqlite3_stmt* statement) : m_statement(statement, sqlite3_finalize) {}

bool Sqlite::Statement::step()
{
    if (sqlite3_step(m_statement.get()) == SQLITE_ROW)
        return true;
    // Resetting returns the error of a failed step, or SQLITE_OK after the last row, so one call
    // both reports the failure and makes the statement ready again.
    check(sqlite3_db_handle(m_statement.get()), sqlite3_reset(m_statement.get()));
    return false;
}

std::int64_t Sqlite::Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

QString Sqlite::Statement::text(int column) const
{
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
}

void Sqlite::Statement::bind(int index, std::int64_t number)
{
    sqlite3_bind_int64(m_statement.get(), index, number);
}

void Sqlite::Statement::bind(int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the text, since bytes is gone when this method returns.
    sqlite3_bind_text(m_statement.get(), index, bytes.constData(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
}

Sqlite::Sqlite(const QString& path)
{
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(path.toUtf8(), &database, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is owned before the check,
    // so that it is closed if the check throws. sqlite3_close_v2 waits for statements that are
    // still alive.
    m_database.reset(database, sqlite3_close_v2);
    check(database, result);
    // A negative cache size counts KiB: 262144 KiB are 256 MiB.
    execute("pragma synchronous = full; pragma cache_size = -262144");
}

void Sqlite::execute(const char* sql)
{
    check(m_database.get(), sqlite3_exec(m_database.get(), sql, nullptr, nullptr, nullptr));
}

Sqlite::Statement Sqlite::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in sql is compiled.
    check(m_database.get(), sqlite3_prepare_v2(m_database.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
}

} // namespace talvoro::bench
