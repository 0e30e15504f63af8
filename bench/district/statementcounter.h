#pragma once
// Counts the statements an SQLite connection runs while the counter lives, so
// a test or a benchmark can tell a fixed number of queries from one per row.
#include <QSqlDatabase>

struct sqlite3;

namespace hv::district {

class SqliteStatementCounter {
public:
    // Does nothing (available() false) on a connection of another engine, or when
    // built without the SQLite headers. It traces the system SQLite library,
    // which is the one Qt's driver uses on Debian.
    explicit SqliteStatementCounter(const QSqlDatabase &db);
    ~SqliteStatementCounter();
    SqliteStatementCounter(const SqliteStatementCounter &) = delete;
    SqliteStatementCounter &operator=(const SqliteStatementCounter &) = delete;

    bool available() const { return handle_ != nullptr; }
    // Statements started since the counter was made or last reset.
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    static int onTrace(unsigned mask, void *self, void *statement, void *sql);

    sqlite3 *handle_ = nullptr;
    int count_ = 0;
};

} // namespace hv::district
