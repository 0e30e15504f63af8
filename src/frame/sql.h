#pragma once
// The small SQL layer every window uses. Values always travel as bound
// positional parameters ("?"); a failed statement throws
// hv::AppError(hv::ErrDatabase, <driver text>).
//
//   hv::exec(db, "UPDATE School SET Rokka = 0 WHERE SID = ?", sid);
//   QVariant name = hv::scalar(db, "SELECT Name FROM Bank WHERE BID = ?", bid);
//   hv::forEachRow(db, "SELECT SID, Name FROM School ORDER BY SID", {}, [&](const hv::Row &r) {
//       list << Office{r.integer(0), r.text(1)};
//   });
//   hv::inTransaction(db, [&] { ...several statements... });
//
// Reading many rows, and writing in loops, goes through hv::Statement,
// hv::forEachRow and hv::BulkInsert, which use the engine's own client on the
// connection's handle (Debian's Qt drivers use the system sqlite3 and libpq):
// values are read as the row is visited, one round trip per statement on
// PostgreSQL. scalar, hasRow and execCount run the same way.
//
// exec, firstRow and rows hand out Qt's QSqlQuery and QSqlRecord. For them each
// connection keeps its data statements (SELECT, INSERT, UPDATE, DELETE, WITH,
// VALUES) prepared, keyed by their text, and runs them again with new values; on
// PostgreSQL that is one round trip per run instead of three. A statement whose
// columns follow the table ("*") is prepared anew each time; a schema change made
// through this layer empties the connection's statements.
#include "calendar/error.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

struct pg_conn;

namespace hv {

// Engine of a connection.
bool isPostgres(const QSqlDatabase &db);
bool isSqlite(const QSqlDatabase &db);

// One bound value as the engines take it (bool becomes 0/1, char texts become QString).
template <class T>
QVariant sqlParam(const T &v)
{
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, QVariant>)
        return v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v;
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QVariant(v); // bytes stay bytes (a blob), never decoded as text
    else if constexpr (std::is_convertible_v<const T &, QString> && !std::is_arithmetic_v<T>)
        return QVariant(QString(v));
    else
        return QVariant(v);
}

// Runs one statement; the returned query is positioned before its first row
// (forward only on SQLite). Throws AppError on failure. A query that gives rows belongs to
// the caller; one that gives none goes back to the connection's prepared statements.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// First column of the first row; an invalid (null) QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// The first row, or nothing.
std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Every row, read into memory. Loops over many rows read faster through forEachRow.
QList<QSqlRecord> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// True when the statement gives at least one row.
bool hasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Rows a statement changed (UPDATE/DELETE/INSERT).
int execCount(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// The same with the values written out: hv::scalar(db, sql, a, b).
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return exec(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
QVariant scalar(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return scalar(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return firstRow(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
QList<QSqlRecord> rows(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return rows(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
bool hasRow(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return hasRow(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}
template <class A, class... R>
    requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
int execCount(const QSqlDatabase &db, const QString &sql, const A &a, const R &...r)
{
    return execCount(db, sql, QVariantList{sqlParam(a), sqlParam(r)...});
}

struct StatementData;

// The current row of a statement being read: values by column position, read
// straight from the engine's result, without a QVariant or a record per row.
// Valid only while its statement stands on the row.
class Row {
public:
    explicit Row(const StatementData *d) : d_(d) {}

    // The value as Qt's drivers give it (whole numbers as qlonglong/int, reals as
    // double, texts as QString, blobs as QByteArray; Null as a null QVariant).
    QVariant value(int column) const;
    bool isNull(int column) const;
    // Null reads as the fallback, as textOr, intOr, doubleOr and flag do.
    QString text(int column, const QString &fallback = {}) const;
    int integer(int column, int fallback = 0) const;
    double number(int column, double fallback = 0) const;
    bool flag(int column) const;
    int columnCount() const;

private:
    friend class BulkInsert;
    const StatementData *d_;
};

// A statement prepared once and run many times, e.g. inside a loop:
//
//   hv::Statement put(db, "UPDATE TeacherInfo SET Grade = ? WHERE TID = ?");
//   for (const Change &c : changes)
//       put.exec(c.grade, c.tid);
//
// It runs through the engine's own client on the connection's handle: on SQLite
// one prepared statement, stepped row by row; on PostgreSQL one round trip per
// run (the first run sends the text with its values; from the second run on the
// statement is prepared on the server and only the values travel). Its rows are
// read without copies (row(), or forEachRow).
class Statement {
public:
    Statement(const QSqlDatabase &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values in order and runs; a statement that gives rows then stands
    // before its first row. Throws AppError on failure.
    void exec(const QVariantList &params = {});
    template <class A, class... R>
        requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
    void exec(const A &a, const R &...r)
    {
        exec(QVariantList{sqlParam(a), sqlParam(r)...});
    }

    // Moves to the next row; false after the last one. Throws AppError when the
    // engine fails part-way.
    bool next();
    // The row the statement stands on.
    Row row() const { return Row(d_.get()); }
    QVariant value(int column) const { return row().value(column); }
    // Rows the last run changed (UPDATE/DELETE/INSERT).
    int numRowsAffected() const;

private:
    std::unique_ptr<StatementData> d_;
};

// Calls fn(const hv::Row &) for every row, without copying the rows; returns the
// number of rows. fn may run other statements, also on the same connection.
template <class F>
int forEachRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params, F &&fn)
{
    Statement st(db, sql);
    st.exec(params);
    const Row row = st.row();
    int n = 0;
    while (st.next()) {
        fn(row);
        ++n;
    }
    return n;
}
template <class F>
    requires std::is_invocable_v<F, const Row &>
int forEachRow(const QSqlDatabase &db, const QString &sql, F &&fn)
{
    return forEachRow(db, sql, QVariantList{}, std::forward<F>(fn));
}

// Forgets the prepared statements that exec, firstRow and rows keep for a
// connection (before it is closed or after its schema changed outside this layer).
void forgetStatements(const QString &connectionName);
void forgetStatements(const QSqlDatabase &db);

class Transaction;

// Inserts many rows into one table in one transaction (it joins an open one):
// one prepared INSERT run per row on SQLite; on PostgreSQL the rows are gathered
// and sent in batches of a few megabytes through COPY ... FROM STDIN, the engine's
// own bulk path (values travel as data, never as SQL text; multi-row INSERT
// batches cost more than twice as much). Table and column names come from code;
// each value must suit its column as it is (a real with a fraction is no whole
// number). Rows gathered are written by the time finish() returns; the connection
// stays free for other statements in between.
//
//   hv::BulkInsert put(db, "TeacherInfo", {"TID", "Name", "SID"});
//   for (...)
//       put.add(tid, name, sid);
//   put.finish();           // writes the rest and commits
//
// Destroyed without finish() (an exception), nothing of it is kept: the
// transaction rolls back, or an outer one is marked failed.
class BulkInsert {
public:
    BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    // One row: exactly one value per column, in the columns' order.
    void add(const QVariantList &values);
    template <class A, class... R>
        requires(!std::is_same_v<std::decay_t<A>, QVariantList>)
    void add(const A &a, const R &...r)
    {
        add(QVariantList{sqlParam(a), sqlParam(r)...});
    }
    // Adds the current row of a query read elsewhere, its columns in this insert's order.
    void addRow(const Row &row);

    // Writes the rows still waiting and commits (an outer transaction decides).
    void finish();
    // Rows added so far.
    qint64 count() const { return count_; }

private:
    void flush();
    void copyValue(const QVariant &v);

    QSqlDatabase db_;
    QString head_;           // INSERT INTO t (c1, c2) VALUES
    QString rowMarks_;       // (?, ?)
    int width_ = 0;
    int batchRows_ = 1;
    std::unique_ptr<Transaction> tx_;
    std::unique_ptr<Statement> full_;  // the statement of a full batch, kept for the next
    QVariantList pending_;
    int pendingRows_ = 0;
    qint64 count_ = 0;
    bool finished_ = false;
    // PostgreSQL: the COPY statement and the rows gathered in its text format.
    ::pg_conn *pg_ = nullptr;
    QByteArray copyHead_;
    QByteArray copyData_;
};

// PostgreSQL: locks the rows of NextKey with the given names, in order (a
// name's row is made the first time), until the transaction ends; then reads
// the first row of select in a statement of its own, which so sees every row
// committed before the last lock was granted. Both travel in one round trip
// (a pipeline). A row lock needs the right to write NextKey, which the reader
// login of typed statements lacks: no statement it runs can hold up a save.
// SQLite, whose write transaction already keeps every other writer out, only
// reads the row. Its values as whole numbers; a Null reads as nothing, no row
// as no values.
QList<std::optional<qint64>> wholesAfterLocks(const QSqlDatabase &db, const QStringList &lockNames,
                                              const QString &select);

// Copies the rows a query gives on one connection into the named columns of a
// table on another (they join an open transaction there) and returns how many.
// Between two PostgreSQL connections the rows stream through COPY from one
// straight into COPY of the other, in the engine's own text, while the source
// still sends them; otherwise they are read and written through BulkInsert.
qint64 copyAcross(const QSqlDatabase &from, const QString &select, const QSqlDatabase &to, const QString &table,
                  const QStringList &columns);

// A value read from a row: Null and missing read as the given fallback.
QString textOr(const QVariant &v, const QString &fallback = {});
int intOr(const QVariant &v, int fallback = 0);
double doubleOr(const QVariant &v, double fallback = 0);
// A 0/1 flag column (Null: false).
bool flag(const QVariant &v);

// What a clerk reads when the year stayed held past the engine's wait.
inline const QString YearBusyText =
    QStringLiteral("Another window or workstation is using the year just now; try again in a moment.");

// The engine could not take a lock within its wait (SQLite's "database is
// locked"): another connection holds the database. What failed changed
// nothing. It says so in the program's words, never the engine's.
class DatabaseBusy : public AppError {
public:
    DatabaseBusy() : AppError(ErrDatabase, YearBusyText) {}
};

// What an outermost transaction is for.
enum class TxKind {
    Write,        // SQLite: BEGIN IMMEDIATE, so the write lock is taken at once; PostgreSQL: BEGIN
    ReadSnapshot, // reads only, all of one moment: PostgreSQL REPEATABLE READ, READ ONLY;
                  // SQLite a deferred BEGIN, whose first read holds the file until the end
};

// A transaction on one connection. The outermost one begins (as its kind says)
// and, unless commit() was called, rolls back when it goes out of scope. An inner
// one, on a connection that already has a transaction, joins it: its commit()
// does nothing and the outer one decides.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db, TxKind kind = TxKind::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    bool isOutermost() const { return outermost_; }

private:
    QSqlDatabase db_;
    bool outermost_ = false;
    bool done_ = false;
};

// True while a Transaction is open on the connection.
bool inTransaction(const QSqlDatabase &db);

// Forgets the transaction state of a connection that is being removed.
void forgetTransactionState(const QString &connectionName);

// Runs fn inside a transaction on db: commits when it returns, rolls back whole
// and rethrows when it throws. Nested calls on one connection join the outer one.
// Returns what fn returns.
template <class F>
auto inTransaction(const QSqlDatabase &db, F &&fn) -> decltype(fn())
{
    Transaction t(db);
    if constexpr (std::is_void_v<decltype(fn())>) {
        std::forward<F>(fn)();
        t.commit();
    } else {
        auto result = std::forward<F>(fn)();
        t.commit();
        return result;
    }
}

} // namespace hv
