#include "frame/sql.h"

#include "schema/table.h"

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>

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

// The prepared statements a connection keeps, idle ones only: a statement in use
// is out of the table until it comes back.
struct StatementCache {
    QPointer<QSqlDriver> driver;  // a connection opened anew under the name has another
    QHash<QString, QSqlQuery> idle;
};

// Enough for the statements of a window or a save; the oldest-kept go first.
constexpr int StatementsPerConnection = 64;

QHash<QString, StatementCache> &statementCaches()
{
    static QHash<QString, StatementCache> caches;
    return caches;
}

StatementCache &cacheOf(const QSqlDatabase &db)
{
    StatementCache &c = statementCaches()[db.connectionName()];
    if (c.driver != db.driver()) {
        c.idle.clear();
        c.driver = db.driver();
    }
    return c;
}

// The first word of a statement, upper case.
QString leadingWord(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'('))
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

// Data statements are kept prepared; the engines prepare nothing else the same way
// (PostgreSQL refuses PREPARE of BEGIN or DDL). A "*" column list follows the table,
// so such a statement would go stale when a column is added.
bool keepsPrepared(const QString &sql)
{
    static const QStringList data{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                  QStringLiteral("DELETE"), QStringLiteral("WITH"),   QStringLiteral("VALUES")};
    if (!data.contains(leadingWord(sql)))
        return false;
    for (qsizetype at = sql.indexOf(u'*'); at >= 0; at = sql.indexOf(u'*', at + 1))
        if (!(at > 0 && sql.at(at - 1) == u'(' && at + 1 < sql.size() && sql.at(at + 1) == u')'))
            return false;
    return true;
}

bool changesSchema(const QString &sql)
{
    const QString w = leadingWord(sql);
    return w == QLatin1String("ALTER") || w == QLatin1String("CREATE") || w == QLatin1String("DROP");
}

void bindAll(QSqlQuery &q, const QVariantList &params)
{
    refuseNul(params);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, sqlParam(params.at(i)));
}

// PostgreSQL refuses to run a kept statement whose result columns changed
// ("cached plan must not change result type").
bool isStalePlan(const QSqlError &e)
{
    return e.nativeErrorCode() == QLatin1String("0A000");
}

// SQLite steps through its rows. PostgreSQL's driver reads a forward-only result
// row by row, and a second statement on the connection meanwhile drops the rest of
// it; there the whole result is taken at once, as the server sends it anyway.
QSqlQuery newQuery(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(!isPostgres(db));
    return q;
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

Statement::Statement(const QSqlDatabase &db, const QString &sql) : db_(db), sql_(sql)
{
    requireOpen(db_);
    cached_ = keepsPrepared(sql_);
    if (cached_) {
        StatementCache &c = cacheOf(db_);
        auto it = c.idle.find(sql_);
        if (it != c.idle.end()) {
            query_ = std::move(it.value());
            c.idle.erase(it);
            reused_ = true;
            return;
        }
    }
    query_ = newQuery(db_);
    if (cached_ && !query_.prepare(sql_))
        fail(query_.lastError());
}

Statement::Statement(Statement &&other) noexcept
    : db_(std::move(other.db_)), sql_(std::move(other.sql_)), query_(std::move(other.query_)),
      cached_(other.cached_), reused_(other.reused_)
{
    other.cached_ = false;
}

Statement::~Statement()
{
    if (!cached_ || !db_.isOpen())
        return;
    // A read left part-way keeps SQLite's read lock and PostgreSQL's result: end it.
    if (query_.isActive() && query_.isSelect())
        query_.finish();
    StatementCache &c = cacheOf(db_);
    if (c.idle.contains(sql_))
        return;  // a nested use of the same text prepared its own; one is kept
    if (c.idle.size() >= StatementsPerConnection)
        c.idle.erase(c.idle.begin());
    c.idle.insert(sql_, std::move(query_));
}

void Statement::exec(const QVariantList &params)
{
    if (!cached_) {
        // Statements the engines do not keep prepared run as they always did.
        if (params.isEmpty()) {
            if (!query_.exec(sql_))
                fail(query_.lastError());
        } else {
            if (!query_.prepare(sql_))
                fail(query_.lastError());
            bindAll(query_, params);
            if (!query_.exec())
                fail(query_.lastError());
        }
        if (changesSchema(sql_))
            forgetStatements(db_);
        return;
    }
    bindAll(query_, params);
    if (query_.exec())
        return;
    const QSqlError e = query_.lastError();
    // Outside a transaction a stale kept statement is prepared anew and run once more;
    // inside one PostgreSQL has already failed the transaction.
    if (reused_ && isStalePlan(e) && !inTransaction(db_)) {
        reused_ = false;
        query_ = newQuery(db_);
        if (!query_.prepare(sql_))
            fail(query_.lastError());
        bindAll(query_, params);
        if (query_.exec())
            return;
        fail(query_.lastError());
    }
    fail(e);
}

bool Statement::next()
{
    return query_.next();
}

QVariant Statement::value(int column) const
{
    return query_.value(column);
}

int Statement::numRowsAffected() const
{
    return query_.numRowsAffected();
}

QSqlQuery Statement::release()
{
    cached_ = false;
    return std::move(query_);
}

void forgetStatements(const QString &connectionName)
{
    statementCaches().remove(connectionName);
}

void forgetStatements(const QSqlDatabase &db)
{
    forgetStatements(db.connectionName());
}

QVariant Row::value(int column) const
{
    return q_->value(column);
}

bool Row::isNull(int column) const
{
    return q_->isNull(column);
}

QString Row::text(int column, const QString &fallback) const
{
    return textOr(q_->value(column), fallback);
}

int Row::integer(int column, int fallback) const
{
    return intOr(q_->value(column), fallback);
}

double Row::number(int column, double fallback) const
{
    return doubleOr(q_->value(column), fallback);
}

bool Row::flag(int column) const
{
    return hv::flag(q_->value(column));
}

int Row::columnCount() const
{
    return q_->record().count();
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    // Rows are the caller's to read; a statement without rows can be run again at
    // once, the caller's copy sharing its outcome (rows affected) until then.
    if (st.query().isSelect())
        return st.release();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QSqlQuery(st.query());
    QT_WARNING_POP
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    return st.next() ? st.value(0) : QVariant();
}

std::optional<QSqlRecord> firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    if (!st.next())
        return std::nullopt;
    return st.query().record();
}

QList<QSqlRecord> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    QList<QSqlRecord> out;
    if (!st.next())
        return out;
    // The record's fields are described once; each row copies them and sets its values.
    const QSqlRecord shape = st.query().record();
    const int n = shape.count();
    do {
        QSqlRecord r = shape;
        for (int i = 0; i < n; ++i)
            r.setValue(i, st.value(i));
        out.append(std::move(r));
    } while (st.next());
    return out;
}

bool hasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    return st.next();
}

int execCount(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    Statement st(db, sql);
    st.exec(params);
    return st.numRowsAffected();
}

namespace {

// PostgreSQL takes many rows per INSERT: a batch stays well inside the engine's
// limit of bound values and its text within a few megabytes.
constexpr int PgRowsPerBatch = 500;
constexpr int PgValuesPerBatch = 20000;

} // namespace

BulkInsert::BulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns) : db_(db)
{
    requireOpen(db_);
    if (columns.isEmpty())
        throw AppError(ErrInvalidArgument, QStringLiteral("No column to insert into %1.").arg(table));
    width_ = int(columns.size());
    QStringList names, marks;
    for (const QString &c : columns) {
        names << qi(c);
        marks << QStringLiteral("?");
    }
    head_ = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(qi(table), names.join(QStringLiteral(", ")));
    rowMarks_ = u'(' + marks.join(QStringLiteral(", ")) + u')';
    batchRows_ = isPostgres(db_) ? std::clamp(PgValuesPerBatch / width_, 1, PgRowsPerBatch) : 1;
    tx_ = std::make_unique<Transaction>(db_);
    pending_.reserve(qsizetype(batchRows_) * width_);
}

BulkInsert::~BulkInsert()
{
    // Unfinished: the statements go first, then the transaction rolls back (or
    // marks the outer one failed).
    full_.reset();
}

void BulkInsert::add(const QVariantList &values)
{
    if (finished_)
        throw AppError(ErrInvalidArgument, QStringLiteral("The rows were already written."));
    if (values.size() != width_)
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("A row of %1 values for %2 columns.").arg(values.size()).arg(width_));
    for (const QVariant &v : values)
        pending_.append(sqlParam(v));
    ++count_;
    if (++pendingRows_ == batchRows_)
        flush();
}

void BulkInsert::addRow(const Row &row)
{
    if (finished_)
        throw AppError(ErrInvalidArgument, QStringLiteral("The rows were already written."));
    for (int c = 0; c < width_; ++c)
        pending_.append(sqlParam(row.value(c)));
    ++count_;
    if (++pendingRows_ == batchRows_)
        flush();
}

void BulkInsert::flush()
{
    if (pendingRows_ == 0)
        return;
    const auto text = [this](int rows) {
        QString sql = head_;
        sql.reserve(head_.size() + rows * (rowMarks_.size() + 2));
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                sql += QStringLiteral(", ");
            sql += rowMarks_;
        }
        return sql;
    };
    if (pendingRows_ == batchRows_) {
        if (!full_)
            full_ = std::make_unique<Statement>(db_, text(batchRows_));
        full_->exec(pending_);
    } else {
        Statement rest(db_, text(pendingRows_));
        rest.exec(pending_);
    }
    pending_.clear();
    pendingRows_ = 0;
}

void BulkInsert::finish()
{
    if (finished_)
        return;
    flush();
    full_.reset();
    finished_ = true;
    tx_->commit();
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
