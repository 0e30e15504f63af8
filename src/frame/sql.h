#pragma once
// The small SQL layer every window uses. Values always travel as bound
// positional parameters ("?"); a failed statement throws
// hv::AppError(hv::ErrDatabase, <driver text>).
//
//   hv::exec(db, "UPDATE School SET Rokka = 0 WHERE SID = ?", sid);
//   QVariant name = hv::scalar(db, "SELECT Name FROM Bank WHERE BID = ?", bid);
//   for (const QSqlRecord &r : hv::rows(db, "SELECT SID, Name FROM School ORDER BY SID")) ...
//   hv::inTransaction(db, [&] { ...several statements... });
#include "calendar/error.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <utility>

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
    else if constexpr (std::is_convertible_v<const T &, QString> && !std::is_arithmetic_v<T>)
        return QVariant(QString(v));
    else
        return QVariant(v);
}

// Runs one statement; the returned query is positioned before its first row
// (forward only). Throws AppError on failure.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// First column of the first row; an invalid (null) QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// The first row, or nothing.
std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Every row, read into memory.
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

// A value read from a row: Null and missing read as the given fallback.
QString textOr(const QVariant &v, const QString &fallback = {});
int intOr(const QVariant &v, int fallback = 0);
double doubleOr(const QVariant &v, double fallback = 0);
// A 0/1 flag column (Null: false).
bool flag(const QVariant &v);

// A transaction on one connection. The outermost one begins (SQLite: BEGIN
// IMMEDIATE, so the write lock is taken at once; PostgreSQL: BEGIN) and, unless
// commit() was called, rolls back when it goes out of scope. An inner one, on a
// connection that already has a transaction, joins it: its commit() does nothing
// and the outer one decides.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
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
