#pragma once
// Statements a user typed, run where they can change nothing, read no secret
// and hold no value beyond a bound. They never run on MainConn but on
// QueryConn, a connection of their own to the database MainConn is on:
// - SQLite: the file opened read-only with "PRAGMA query_only = ON" and an
//   authorizer that lets through reading, selecting, recursive queries and
//   the functions of an allow-list only; a secret column (schema::
//   secretColumns) reads as null; a statement that would write (VACUUM INTO
//   among them) is refused before it runs. A value may not grow beyond
//   EngineValueLimit bytes, and what the engine allocates for typed statements
//   beyond EngineMemoryLimit fails the run, not the other connections; its
//   temporary sorts stay in that memory, never on the disk. A run still going
//   after the time limit is interrupted on the connection. A year on a local
//   disk is in write-ahead-log mode, so a run holds up no save; in a shared
//   folder each run reads a private copy of the year taken at its start.
// - PostgreSQL: the connection's login is the reader (ReaderRole) itself, a
//   login with no other role granted to it that may read the year's tables
//   save their secret columns, so no RESET ROLE or set_config leads anywhere
//   else (readerlogin.h).
//   Every run is BEGIN READ ONLY, a check that the login is still only that
//   reader, SET LOCAL statement_timeout, the statement, ROLLBACK, then DISCARD
//   ALL. A statement whose plan changes settings or signals other sessions is
//   refused before it runs (a second line). The statement runs as a sub-query
//   whose every column comes cut to ValueLimit characters, so no row the
//   server sends is larger than that bound.
// On both the statement goes to the engine as one prepared statement, which
// refuses a second one; learning the fields of a text prepares it and reads
// no row. Rows are read one at a time and reading stops at a bound (rows or
// memory, whichever comes first); a run may be cancelled from another thread.
//
//   hv::ReadOnlyQuery q;                       // on hv::queryDb(), in the window's thread
//   hv::QueryResult r = q.run(text);           // throws AppError when refused
#include "frame/readerlogin.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace hv {

// The connection for typed statements; opened on first use and again after
// MainConn was reopened (another year, another server). Throws AppError when
// MainConn is not open, the database cannot be opened read-only or, on
// PostgreSQL, the reader login cannot be used (openReaderConnection).
QSqlDatabase queryDb();

// The same connection under another name and reader login, on the database of
// main (on PostgreSQL through openReaderConnection).
QSqlDatabase openQueryDb(const QSqlDatabase &main, const QString &connectionName, const QString &role);

// A result read whole: the field names as the engine gives them (PostgreSQL
// folds unquoted names to lower case) and the rows, every value as its plain
// text (plainText); a null value is a null QString.
struct QueryResult {
    QStringList fields;
    QList<QStringList> rows;
    bool truncated = false; // reading stopped at the bound: rows are the first ones only
    bool cut = false;       // a value was longer than ReadOnlyQuery::ValueLimit and is cut to it
};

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
    // A value reaches the program cut to this many characters (what a
    // spreadsheet cell holds, so an export keeps what the grid shows).
    static constexpr int ValueLimit = 32767;
    // A row reaches it with at most this many characters in all: the values
    // of a row wider than that share it evenly (1,664 columns: 2,520 each).
    static constexpr qint64 RowLimit = qint64(4) << 20;
    // SQLite: the longest value the engine may make (bytes; a photo of the
    // database is at most 1 MB), and what it may allocate for typed statements.
    static constexpr int EngineValueLimit = 16 << 20;
    static constexpr qint64 EngineMemoryLimit = qint64(256) << 20;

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
    bool snapshot_ = false; // SQLite in a shared folder: each run reads a copy of its own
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
