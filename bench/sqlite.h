#pragma once

#include "platform/value/date.h"
#include "platform/value/money.h"

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace talvoro::bench {

/// The peer: a database file that flushes every commit, as our tables do, and has a cache of 256 MiB.
class Sqlite {
public:
    /// Amounts are bound as their units and dates as their Julian days.
    class Statement {
    public:
        explicit Statement(sqlite3_stmt* statement);

        template <typename... Values>
        void run(const Values&... values)
        {
            int index = 0;
            (bind(++index, values), ...);
            while (step()) {
            }
        }

        /// False after the last row, and the statement is then ready to run again.
        bool step();
        std::int64_t integer(int column) const;
        QString text(int column) const;

    private:
        void bind(int index, std::int64_t number);
        void bind(int index, int number) { bind(index, std::int64_t{number}); }
        void bind(int index, Money amount) { bind(index, amount.units()); }
        void bind(int index, Date date) { bind(index, date.julianDay()); }
        void bind(int index, const QString& text);

        std::shared_ptr<sqlite3_stmt> m_statement;
    };

    explicit Sqlite(const QString& path);

    /// Any number of statements. Errors are thrown.
    void execute(const char* sql);
    Statement prepare(const char* sql);

private:
    std::shared_ptr<sqlite3> m_database;
};

} // namespace talvoro::bench
