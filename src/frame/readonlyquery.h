#pragma once
// Statements a user typed, run where they can change nothing. They never run
// on MainConn but on QueryConn, a connection of their own to the database
// MainConn is on:
// - SQLite: the file opened read-only with "PRAGMA query_only = ON" and an
//   authorizer that lets through reading, selecting, functions and recursive
//   queries only; a statement that would write (VACUUM INTO among them) is
//   refused before it runs. A run still going after the time limit is
//   interrupted on the connection.
// - PostgreSQL: every run is BEGIN READ ONLY, SET LOCAL ROLE to the reader
//   role (ReaderRole: may only read the year's tables), SET LOCAL
//   statement_timeout, the statement, ROLLBACK, then DISCARD ALL, so nothing a
//   statement leaves on the session (advisory locks, settings, prepared
//   statements) outlives the run. A statement that would change the role
//   back (set_config) is refused before it runs. Without the reader role
//   nothing runs (ReaderRoleMissing says what to grant).
// On both the statement goes to the engine as one prepared statement, which
// refuses a second one; learning the fields of a text prepares it and reads
// no row. Rows are read one at a time and reading stops at a bound (rows or
// memory, whichever comes first); a run may be cancelled from another thread.
//
//   hv::ReadOnlyQuery q;                       // on hv::queryDb(), in the window's thread
//   hv::QueryResult r = q.run(text);           // throws AppError when refused
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace hv {

// The connection for typed statements; opened on first use and again after
// MainConn was reopened (another year, another server). Throws AppError when
// MainConn is not open or the database cannot be opened read-only.
QSqlDatabase queryDb();

// A result read whole: the field names as the engine gives them (PostgreSQL
// folds unquoted names to lower case) and the rows, every value as its plain
// text (plainText); a null value is a null QString.
struct QueryResult {
    QStringList fields;
    QList<QStringList> rows;
    bool truncated = false; // reading stopped at the bound: rows are the first ones only
};

// The role typed statements run as on PostgreSQL: it cannot log in and may only
// read the tables of the year databases.
inline const QString ReaderRole = QStringLiteral("halvoren_reader");

// What the administrator of the server must run when the login may not make
// the reader role itself (login: the program's server login).
QString ReaderRoleMissing(const QString &login);

// Makes the reader role when missing, grants it to the login and lets it read
// every table of the database, now and later (PostgreSQL; nothing on SQLite).
// False, with nothing changed that is not already true, when the login may not
// (and inside a transaction, which a refused step would fail).
bool ensureReaderRole(const QSqlDatabase &db);

// Stops a run from another thread (the window's Cancel); safe to call at any
// time, also before the run started or after it ended.
class QueryCancel {
public:
    QueryCancel();
    ~QueryCancel();
    QueryCancel(const QueryCancel &) = delete;
    QueryCancel &operator=(const QueryCancel &) = delete;

    void cancel();
    bool cancelled() const;

private:
    friend class CancelScope;
    struct State;
    std::unique_ptr<State> d_;
};

// The description of the AppError a cancelled run throws.
inline const QString QueryCancelledText = QStringLiteral("The statement was cancelled.");

// A value as plain text: numbers without a format (a whole double without
// decimals, others to 15 significant digits), bytes as "0x" and hex digits,
// null as a null QString.
QString plainText(const QVariant &value);
QString plainNumber(double value);

class ReadOnlyQuery {
public:
    static constexpr int DefaultTimeLimitMs = 60000;
    // Reading stops after this many rows, or once the rows read hold about
    // this many bytes, whichever comes first.
    static constexpr qint64 DefaultRowLimit = 100000;
    static constexpr qint64 DefaultByteLimit = qint64(256) << 20;

    ReadOnlyQuery();
    explicit ReadOnlyQuery(const QSqlDatabase &db);

    // How long one run may take before it is stopped (milliseconds).
    void setTimeLimit(int ms) { timeLimitMs_ = ms; }
    int timeLimit() const { return timeLimitMs_; }
    void setRowLimit(qint64 rows) { rowLimit_ = rows; }
    void setByteLimit(qint64 bytes) { byteLimit_ = bytes; }

    // The fields of the statement's result, without reading a row.
    QStringList fieldNames(const QString &sql) const;

    // Runs the statement and reads its rows up to the bound. May run in another
    // thread than the one that made the object, while nothing else uses the
    // query connection; cancel (when given) stops it.
    QueryResult run(const QString &sql, QueryCancel *cancel = nullptr) const;

private:
    QSqlDatabase db_;
    void *lite_ = nullptr; // the engine's handle, taken in the connection's thread
    void *pg_ = nullptr;
    QString login_;
    int timeLimitMs_ = DefaultTimeLimitMs;
    qint64 rowLimit_ = DefaultRowLimit;
    qint64 byteLimit_ = DefaultByteLimit;
};

// The text as it goes to the engine: trailing blanks and one trailing ";"
// dropped.
QString withoutTrailingSemicolon(const QString &sql);

// True when, after withoutTrailingSemicolon, the text still holds a ";"
// outside string literals, quoted names and comments (of either engine).
bool holdsSecondStatement(const QString &sql);

} // namespace hv
