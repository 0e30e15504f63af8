#include "frame/sql.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

namespace hv {

namespace {

[[noreturn]] void fail(const QSqlError &e)
{
    QString text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database did not run the statement.");
    throw AppError(ErrDatabase, text);
}

void requireOpen(const QSqlDatabase &db)
{
    if (!db.isValid())
        throw AppError(ErrDatabase, QStringLiteral("The connection is not open."));
    if (!db.isOpen())
        throw AppError(ErrDatabase, QStringLiteral("The connection %1 is not open.").arg(db.connectionName()));
}

struct TxState {
    int depth = 0;
    bool failed = false;   // an inner part threw: the whole must roll back
};

QHash<QString, TxState> &txStates()
{
    static QHash<QString, TxState> states;
    return states;
}

// PostgreSQL's driver writes values into the statement text, where a NUL ends
// it; SQLite would store it. Both engines refuse it alike, before the driver.
void refuseNul(const QVariantList &params)
{
    for (const QVariant &v : params)
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw AppError(ErrInvalidArgument,
                           QStringLiteral("A text value holds the character NUL, which cannot be stored."));
}

void runPlain(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(q.lastError());
}

} // namespace

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    requireOpen(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            fail(q.lastError());
        return q;
    }
    refuseNul(params);
    if (!q.prepare(sql))
        fail(q.lastError());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, sqlParam(params.at(i)));
    if (!q.exec())
        fail(q.lastError());
    return q;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    if (!q.next())
        return {};
    QVariant v = q.value(0);
    q.finish();
    return v;
}

std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    if (!q.next())
        return std::nullopt;
    QSqlRecord r = q.record();
    q.finish();
    return r;
}

QList<QSqlRecord> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    QList<QSqlRecord> out;
    while (q.next())
        out.append(q.record());
    return out;
}

bool hasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    const bool found = q.next();
    q.finish();
    return found;
}

int execCount(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return exec(db, sql, params).numRowsAffected();
}

QString textOr(const QVariant &v, const QString &fallback)
{
    return v.isNull() ? fallback : v.toString();
}

int intOr(const QVariant &v, int fallback)
{
    if (v.isNull())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? static_cast<int>(d) : fallback;
}

double doubleOr(const QVariant &v, double fallback)
{
    if (v.isNull())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

bool flag(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

Transaction::Transaction(const QSqlDatabase &db) : db_(db)
{
    requireOpen(db_);
    TxState &s = txStates()[db_.connectionName()];
    if (s.depth == 0) {
        runPlain(db_, isSqlite(db_) ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        s.failed = false;
        outermost_ = true;
    }
    ++s.depth;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    // Left without commit (an exception): the whole transaction is lost.
    auto it = txStates().find(db_.connectionName());
    if (it == txStates().end())
        return;
    --it->depth;
    if (outermost_) {
        txStates().erase(it);
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        it->failed = true;
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    auto it = txStates().find(db_.connectionName());
    if (it == txStates().end())
        return;
    --it->depth;
    if (!outermost_)
        return;
    const bool failed = it->failed;
    txStates().erase(it);
    QSqlQuery q(db_);
    if (failed) {
        q.exec(QStringLiteral("ROLLBACK"));
        throw AppError(ErrDatabase, QStringLiteral("A part of the change failed; nothing was saved."));
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        QSqlQuery r(db_);
        r.exec(QStringLiteral("ROLLBACK"));
        fail(e);
    }
}

bool inTransaction(const QSqlDatabase &db)
{
    auto it = txStates().constFind(db.connectionName());
    return it != txStates().constEnd() && it->depth > 0;
}

void forgetTransactionState(const QString &connectionName)
{
    txStates().remove(connectionName);
}

} // namespace hv
