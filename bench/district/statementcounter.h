#pragma once
// Counts what a connection costs while the counter lives, so a test or a
// benchmark can tell a fixed number of queries from one per row: on SQLite the
// statements it starts, on PostgreSQL the round trips to the server.
#include <QSqlDatabase>

struct sqlite3;
struct pg_conn;

namespace hv::district {

class SqliteStatementCounter {
public:
    // Does nothing (available() false) on a connection of another engine, or when
    // built without the SQLite headers. It traces the system SQLite library,
    // which is the one Qt's driver uses on Debian.
    explicit SqliteStatementCounter(const QSqlDatabase &db);
    // The same on a connection of the C client itself.
    explicit SqliteStatementCounter(sqlite3 *handle);
    ~SqliteStatementCounter();
    SqliteStatementCounter(const SqliteStatementCounter &) = delete;
    SqliteStatementCounter &operator=(const SqliteStatementCounter &) = delete;

    bool available() const { return handle_ != nullptr; }
    // Statements started since the counter was made or last reset.
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    void attach(sqlite3 *handle);
    static int onTrace(unsigned mask, void *self, void *statement, void *sql);

    sqlite3 *handle_ = nullptr;
    int count_ = 0;
};

// The round trips of a PostgreSQL connection: every message after which the client
// waits for the server (a simple query, the end of an extended-protocol exchange,
// the end of a COPY), read from libpq's protocol trace.
class PgRoundTripCounter {
public:
    // Does nothing (available() false) on a connection of another engine, or when
    // built without the libpq headers. Qt's driver uses the system libpq.
    explicit PgRoundTripCounter(const QSqlDatabase &db);
    explicit PgRoundTripCounter(pg_conn *handle);
    ~PgRoundTripCounter();
    PgRoundTripCounter(const PgRoundTripCounter &) = delete;
    PgRoundTripCounter &operator=(const PgRoundTripCounter &) = delete;

    bool available() const { return handle_ != nullptr; }
    int count() const;
    void reset();

private:
    void attach(pg_conn *handle);

    pg_conn *handle_ = nullptr;
    void *trace_ = nullptr; // the trace file
};

// Statements on SQLite, round trips on PostgreSQL.
class StatementCounter {
public:
    explicit StatementCounter(const QSqlDatabase &db) : lite_(db), pg_(db) {}
    bool available() const { return lite_.available() || pg_.available(); }
    int count() const { return lite_.available() ? lite_.count() : pg_.count(); }
    void reset()
    {
        lite_.reset();
        pg_.reset();
    }
    // "statements" or "round trips".
    const char *unit() const { return pg_.available() ? "round trips" : "statements"; }

private:
    SqliteStatementCounter lite_;
    PgRoundTripCounter pg_;
};

} // namespace hv::district
