#include "frame/sql.h"

#include "frame/reopen.h"
#include "schema/table.h"

#include <QCoreApplication>
#include <QHash>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace hv {

namespace {

// SQLite's SQLITE_BUSY and SQLITE_LOCKED, extended codes included.
bool liteBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

[[noreturn]] void failLite(int code, const QString &text)
{
    const QString shown = text.isEmpty() ? QStringLiteral("The database did not run the statement.") : text;
    if (liteBusy(code))
        throw DatabaseBusy();
    throw AppError(ErrDatabase, shown);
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

bool inOpenTransaction(const QString &connectionName)
{
    auto it = txStates().constFind(connectionName);
    return it != txStates().constEnd() && it->depth > 0;
}

std::function<void(const QString &)> &reopenedNotice()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

// How often each PostgreSQL session was opened again: a statement prepared on
// an earlier session is prepared anew.
QHash<const void *, quint64> &sessionGenerations()
{
    static QHash<const void *, quint64> generations;
    return generations;
}

PGconn *pgHandleOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.data());
}

// True when the server has ended the session. A session ended on purpose (a
// restart, an administrator) has left its last word and closed the socket:
// reading what waits notices it without sending anything.
bool sessionLost(PGconn *pg)
{
    for (int reads = 0; reads < 2 && PQstatus(pg) == CONNECTION_OK; ++reads)
        if (!PQconsumeInput(pg))
            break;
    return PQstatus(pg) != CONNECTION_OK;
}

// Opens a lost PostgreSQL session again, outside a transaction; inside one the
// statement fails and the save with it.
void reviveIfLost(const QSqlDatabase &db)
{
    if (!isPostgres(db))
        return;
    PGconn *pg = pgHandleOf(db);
    if (!pg || !sessionLost(pg))
        return;
    if (inOpenTransaction(db.connectionName()))
        throw AppError(ErrDatabase, LostConnectionText);
    PQreset(pg);
    if (PQstatus(pg) != CONNECTION_OK)
        throw AppError(ErrDatabase, QStringLiteral("The connection %1 was lost and cannot be opened again: %2")
                                        .arg(db.connectionName(), QString::fromUtf8(PQerrorMessage(pg)).trimmed()));
    // The session as the driver set it up when it opened.
    PQsetClientEncoding(pg, "UTF8");
    for (const char *setting : {"SET DATESTYLE TO 'ISO'", "SET bytea_output TO escape", "SET TIME ZONE 'UTC'"})
        PQclear(PQexec(pg, setting));
    ++sessionGenerations()[pg];
    forgetStatements(db.connectionName());
    if (reopenedNotice())
        reopenedNotice()(db.connectionName());
}

void requireOpen(const QSqlDatabase &db)
{
    if (!db.isValid())
        throw AppError(ErrDatabase, QStringLiteral("The connection is not open."));
    // First: Qt's PostgreSQL driver counts a lost session as a closed connection.
    reviveIfLost(db);
    if (!db.isOpen())
        throw AppError(ErrDatabase, QStringLiteral("The connection %1 is not open.").arg(db.connectionName()));
}

// A statement that failed because the session was lost: inside a transaction the
// save fails whole with its own message; outside one the next statement reopens.
[[noreturn]] void failLost(const QSqlDatabase &db, const QString &text)
{
    if (db.driverName() == QLatin1String("QPSQL")) {
        PGconn *pg = pgHandleOf(db);
        if (pg && PQstatus(pg) != CONNECTION_OK && inOpenTransaction(db.connectionName()))
            throw AppError(ErrDatabase, LostConnectionText);
    }
    throw AppError(ErrDatabase, text);
}

[[noreturn]] void fail(const QSqlDatabase &db, const QSqlError &e)
{
    QString text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database did not run the statement.");
    bool coded = false;
    const int code = e.nativeErrorCode().toInt(&coded);
    if (coded && isSqlite(db) && liteBusy(code))
        throw DatabaseBusy();
    failLost(db, text);
}

// PostgreSQL's driver writes values into the statement text, where a NUL ends
// it; SQLite would store it. Both engines refuse it alike, before the driver.
void refuseNul(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->contains(QChar(0)))
        throw AppError(ErrInvalidArgument, QStringLiteral("A text value holds the character NUL, which cannot be stored."));
}

void refuseNul(const QVariantList &params)
{
    for (const QVariant &v : params)
        refuseNul(v);
}

void runPlain(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(db, q.lastError());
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
    static const bool cleared = [] {
        // Kept statements go while Qt's SQL module still stands; at the end of the
        // process their results could no longer be freed.
        qAddPostRoutine([] { statementCaches().clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return caches;
}

StatementCache &cacheOf(const QSqlDatabase &db)
{
    // Statements of a connection removed without forgetStatements (its driver is
    // gone) are let go, never kept for the life of the process.
    statementCaches().removeIf(
        [](QHash<QString, StatementCache>::iterator entry) { return entry.value().driver.isNull(); });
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

void setReopenedNotice(std::function<void(const QString &connectionName)> notice)
{
    reopenedNotice() = std::move(notice);
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// A query of the connection's kept statements, for the calls that hand out Qt's
// QSqlQuery and QSqlRecord (exec, firstRow, rows). It goes back to the connection
// when the lease ends, unless it was handed over.
class QtLease {
public:
    QtLease(const QSqlDatabase &db, const QString &sql) : db_(db), sql_(sql)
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
            fail(db_, query_.lastError());
    }

    ~QtLease()
    {
        if (!cached_ || !db_.isOpen())
            return;
        // A read left part-way keeps SQLite's read lock and PostgreSQL's result: end it.
        if (query_.isActive() && query_.isSelect())
            query_.finish();
        StatementCache &c = cacheOf(db_);
        if (c.idle.contains(sql_))
            return; // a nested use of the same text prepared its own; one is kept
        if (c.idle.size() >= StatementsPerConnection)
            c.idle.erase(c.idle.begin());
        c.idle.insert(sql_, std::move(query_));
    }

    QtLease(const QtLease &) = delete;
    QtLease &operator=(const QtLease &) = delete;

    void exec(const QVariantList &params)
    {
        if (!cached_) {
            // Statements the engines do not keep prepared run as they always did.
            if (params.isEmpty()) {
                if (!query_.exec(sql_))
                    fail(db_, query_.lastError());
            } else {
                if (!query_.prepare(sql_))
                    fail(db_, query_.lastError());
                bindAll(query_, params);
                if (!query_.exec())
                    fail(db_, query_.lastError());
            }
            if (changesSchema(sql_))
                forgetStatements(db_);
            return;
        }
        bindAll(query_, params);
        if (query_.exec())
            return;
        const QSqlError e = query_.lastError();
        // Outside a transaction a stale kept statement is prepared anew and run once
        // more; inside one PostgreSQL has already failed the transaction.
        if (reused_ && isStalePlan(e) && !inTransaction(db_)) {
            reused_ = false;
            query_ = newQuery(db_);
            if (!query_.prepare(sql_))
                fail(db_, query_.lastError());
            bindAll(query_, params);
            if (query_.exec())
                return;
            fail(db_, query_.lastError());
        }
        fail(db_, e);
    }

    QSqlQuery &query() { return query_; }

    // Hands the query over to the caller; it does not go back to the connection.
    QSqlQuery release()
    {
        cached_ = false;
        return std::move(query_);
    }

private:
    QSqlDatabase db_;
    QString sql_;
    QSqlQuery query_;
    bool cached_ = false; // goes back to the connection's statements
    bool reused_ = false; // came from them (prepared by an earlier run)
};

namespace {

// ---------------------------------------------------------------- the engines' own clients

// The driver's handle of an open connection when it is of the named type.
void *driverHandle(const QSqlDatabase &db, const char *typeName, const char *structName)
{
    if (!db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // Qt names a typedef'd handle by its struct ("pg_conn*" for "PGconn*").
    if (!v.isValid() || (qstrcmp(v.typeName(), typeName) != 0 && qstrcmp(v.typeName(), structName) != 0))
        return nullptr;
    return *static_cast<void *const *>(v.data());
}

// PostgreSQL numbers its parameters: "?" outside quotes and comments becomes $1, $2 ...
QByteArray numberedParameters(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    *count = n;
    return out.toUtf8();
}

// PostgreSQL type oids used here.
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26, Float4Oid = 700,
    Float8Oid = 701, NumericOid = 1700
};

QString pgErrorText(PGconn *c, const PGresult *res)
{
    QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(c)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    return text.isEmpty() ? QStringLiteral("The database did not run the statement.") : text;
}

std::atomic<quint64> &pgStatementCounter()
{
    static std::atomic<quint64> n{0};
    return n;
}

// A value that goes in as NULL, as Qt's drivers decide it: besides an invalid or
// null QVariant, a null text, byte array, date or time.
bool boundNull(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    default:
        return false;
    }
}

// How a bound value travels to the engines' own clients: Null, or by its type.
enum class Bound { Null, Whole, Real, Bytes, Text };

Bound typeKind(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Bound::Whole;
    case QMetaType::Double:
    case QMetaType::Float:
        return Bound::Real;
    case QMetaType::QByteArray:
        return Bound::Bytes;
    default:
        return Bound::Text;
    }
}

Bound boundKind(const QVariant &v)
{
    return boundNull(v) ? Bound::Null : typeKind(v);
}

// A real as Qt shows it: the shortest text that reads back as the same number.
QString realText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// The same text appended to out. Amounts are written by the thousand: below
// 10^15 without an exponent the C++ library writes the same digits, without
// Qt's detour through a QString.
void appendRealText(QByteArray &out, double d)
{
    if (d == 0) {
        out += '0'; // also -0, as Qt writes it
        return;
    }
    if (std::fabs(d) < 1e15) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        if (r.ec == std::errc() && std::find(buf, r.ptr, 'e') == r.ptr) {
            out.append(buf, r.ptr - buf);
            return;
        }
    }
    out += realText(d).toLatin1();
}

} // namespace

// The state of one Statement: the engine's own statement (SQLite), its last
// result (PostgreSQL), or a Qt query on a connection of another kind.
struct StatementData {
    enum class Kind { Sqlite, Postgres, Qt };

    QSqlDatabase db;
    QString sql;
    Kind kind = Kind::Qt;
    int changed = 0;

    // SQLite
    sqlite3 *lite = nullptr;
    sqlite3_stmt *stmt = nullptr;
    bool firstPending = false; // exec stepped onto the first row already
    bool done = true;
    bool onRow = false;

    // PostgreSQL
    PGconn *pg = nullptr;
    QByteArray pgText;
    int pgParams = 0;
    PGresult *res = nullptr;
    int row = -1;
    int rowCount = 0;
    int runs = 0;
    QByteArray prepared;        // the server-side name once prepared
    QList<Oid> preparedTypes;   // the parameter types it was prepared with
    quint64 session = 0;        // the session it was prepared on (sessionGenerations)

    // Any other driver
    mutable std::optional<QtLease> qt;

    ~StatementData()
    {
        if (stmt)
            sqlite3_finalize(stmt);
        if (res)
            PQclear(res);
        // Never on a later session: the name is unknown there, and a refusal would fail its transaction.
        if (!prepared.isEmpty() && pg && PQstatus(pg) == CONNECTION_OK && session == sessionGenerations().value(pg)) {
            // An aborted transaction refuses this too; the name then lasts as long as the session.
            PGresult *r = PQexec(pg, QByteArray("DEALLOCATE " + prepared).constData());
            PQclear(r);
        }
    }

    [[noreturn]] void liteFail() const
    {
        failLite(sqlite3_extended_errcode(lite), QString::fromUtf8(sqlite3_errmsg(lite)).trimmed());
    }

    // Binds the usual values straight from the variant, without a copy or Qt's
    // conversions; false leaves any other value to the general path.
    bool liteBindUsual(int at, const QVariant &p, int &rc)
    {
        if (p.isNull())
            return false;
        switch (p.typeId()) {
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, at, *static_cast<const double *>(p.constData()));
            return true;
        case QMetaType::Int:
            rc = sqlite3_bind_int64(stmt, at, *static_cast<const int *>(p.constData()));
            return true;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, at, *static_cast<const qlonglong *>(p.constData()));
            return true;
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(p.constData());
            if (text.isNull())
                return false;
            const QByteArray t = text.toUtf8();
            rc = sqlite3_bind_text(stmt, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            return true;
        }
        default:
            return false;
        }
    }

    void liteExec(const QVariantList &params)
    {
        if (!stmt) {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(lite, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
                liteFail();
            if (!stmt)
                throw AppError(ErrDatabase, QStringLiteral("The statement is empty."));
        } else {
            // Every parameter is bound again below (their count must match).
            sqlite3_reset(stmt);
        }
        onRow = firstPending = false;
        done = true;
        if (sqlite3_bind_parameter_count(stmt) != params.size())
            throw AppError(ErrDatabase, QStringLiteral("Parameter count mismatch: %1 values for %2 parameters.")
                                            .arg(params.size())
                                            .arg(sqlite3_bind_parameter_count(stmt)));
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &p = params.at(i);
            int rc = SQLITE_OK;
            if (liteBindUsual(i + 1, p, rc)) {
                if (rc != SQLITE_OK)
                    liteFail();
                continue;
            }
            const QVariant v = sqlParam(p);
            switch (boundKind(v)) {
            case Bound::Null:
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            case Bound::Whole:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case Bound::Real:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            case Bound::Bytes: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob64(stmt, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case Bound::Text: {
                // As UTF-8, the file's own encoding: a UTF-16 text would be translated again on every write.
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
            if (rc != SQLITE_OK)
                liteFail();
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            firstPending = true;
            done = false;
        } else if (rc == SQLITE_DONE) {
            changed = sqlite3_changes(lite);
            sqlite3_reset(stmt);
        } else {
            const QString text = QString::fromUtf8(sqlite3_errmsg(lite)).trimmed();
            sqlite3_reset(stmt);
            failLite(rc, text);
        }
    }

    bool liteNext()
    {
        if (firstPending) {
            firstPending = false;
            onRow = true;
            return true;
        }
        if (done) {
            onRow = false;
            return false;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            onRow = true;
            return true;
        }
        onRow = false;
        done = true;
        if (rc != SQLITE_DONE) {
            const QString text = QString::fromUtf8(sqlite3_errmsg(lite)).trimmed();
            sqlite3_reset(stmt);
            failLite(rc, text);
        }
        // The read lock goes as soon as the last row is read.
        sqlite3_reset(stmt);
        return false;
    }

    void pgExec(const QVariantList &params)
    {
        if (pgText.isEmpty())
            pgText = numberedParameters(sql, &pgParams);
        if (params.size() != pgParams)
            throw AppError(ErrDatabase, QStringLiteral("Parameter count mismatch: %1 values for %2 parameters.")
                                            .arg(params.size())
                                            .arg(pgParams));
        const int n = int(params.size());
        QList<QByteArray> data(n);
        QList<const char *> values(n, nullptr);
        QList<int> lengths(n, 0), formats(n, 0);
        QList<Oid> types(n, 0);
        for (int i = 0; i < n; ++i) {
            const QVariant v = sqlParam(params.at(i));
            // A Null keeps the type of its value, as Qt's literals did.
            const bool null = boundNull(v);
            switch (typeKind(v)) {
            case Bound::Whole: {
                // Whole numbers typed as Qt's literals were: int4 when they fit.
                const qlonglong x = v.toLongLong();
                types[i] = (x >= INT_MIN && x <= INT_MAX) ? Int4Oid : Int8Oid;
                if (!null)
                    data[i] = QByteArray::number(x);
                break;
            }
            case Bound::Real:
                types[i] = Float8Oid;
                if (!null)
                    appendRealText(data[i], v.toDouble());
                break;
            case Bound::Bytes:
                types[i] = ByteaOid;
                formats[i] = 1;
                if (!null)
                    data[i] = v.toByteArray();
                break;
            case Bound::Null:
            case Bound::Text:
                // Texts stay untyped, as quoted literals were: the column decides.
                if (!null)
                    data[i] = v.toString().toUtf8();
                break;
            }
            if (!null) {
                values[i] = data[i].constData();
                lengths[i] = int(data[i].size());
            }
        }
        if (res) {
            PQclear(res);
            res = nullptr;
        }
        row = -1;
        rowCount = 0;
        if (!prepared.isEmpty() && session != sessionGenerations().value(pg)) {
            prepared.clear(); // made on a session that was lost since
            runs = 0;
        }
        // The first run sends the text with its values; later runs prepare it once.
        if (runs++ > 0 && prepared.isEmpty()) {
            const QByteArray name = "hv_stmt_" + QByteArray::number(++pgStatementCounter());
            PGresult *p = PQprepare(pg, name.constData(), pgText.constData(), n, types.constData());
            if (PQresultStatus(p) != PGRES_COMMAND_OK) {
                const QString text = pgErrorText(pg, p);
                PQclear(p);
                failLost(db, text);
            }
            PQclear(p);
            prepared = name;
            preparedTypes = types;
            session = sessionGenerations().value(pg);
        }
        if (!prepared.isEmpty() && types == preparedTypes)
            res = PQexecPrepared(pg, prepared.constData(), n, values.constData(), lengths.constData(),
                                 formats.constData(), 0);
        else
            res = PQexecParams(pg, pgText.constData(), n, types.constData(), values.constData(), lengths.constData(),
                               formats.constData(), 0);
        const ExecStatusType st = PQresultStatus(res);
        if (st == PGRES_TUPLES_OK) {
            rowCount = PQntuples(res);
            changed = 0;
        } else if (st == PGRES_COMMAND_OK) {
            changed = atoi(PQcmdTuples(res));
        } else {
            const QString text = pgErrorText(pg, res);
            PQclear(res);
            res = nullptr;
            failLost(db, text);
        }
    }

    bool isNull(int c) const
    {
        switch (kind) {
        case Kind::Sqlite:
            return !onRow || c < 0 || c >= sqlite3_column_count(stmt) || sqlite3_column_type(stmt, c) == SQLITE_NULL;
        case Kind::Postgres:
            return !res || row < 0 || row >= rowCount || c < 0 || c >= PQnfields(res) || PQgetisnull(res, row, c);
        case Kind::Qt:
            break;
        }
        return qt->query().isNull(c);
    }

    QVariant value(int c) const
    {
        if (kind == Kind::Qt)
            return qt->query().value(c);
        if (isNull(c))
            return {};
        if (kind == Kind::Sqlite) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                return qlonglong(sqlite3_column_int64(stmt, c));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt, c);
            case SQLITE_BLOB:
                return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c));
            default:
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c));
            }
        }
        const char *v = PQgetvalue(res, row, c);
        switch (PQftype(res, c)) {
        case BoolOid:
            return v[0] == 't';
        case Int2Oid:
        case Int4Oid:
        case OidOid:
            return atoi(v);
        case Int8Oid:
            return qlonglong(strtoll(v, nullptr, 10));
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            return QByteArray::fromRawData(v, PQgetlength(res, row, c)).toDouble();
        case ByteaOid: {
            size_t len = 0;
            unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &len);
            QByteArray b(reinterpret_cast<const char *>(raw), qsizetype(len));
            PQfreemem(raw);
            return b;
        }
        default:
            return QString::fromUtf8(v, PQgetlength(res, row, c));
        }
    }

    // The column's value as text when the engine holds it as text, else nothing.
    bool heldAsText(int c) const
    {
        if (kind == Kind::Sqlite)
            return sqlite3_column_type(stmt, c) == SQLITE_TEXT;
        if (kind == Kind::Postgres) {
            switch (PQftype(res, c)) {
            case BoolOid:
            case Int2Oid:
            case Int4Oid:
            case OidOid:
            case Int8Oid:
            case Float4Oid:
            case Float8Oid:
            case NumericOid:
            case ByteaOid:
                return false;
            default:
                return true;
            }
        }
        return false;
    }

    QString text(int c, const QString &fallback) const
    {
        if (kind == Kind::Qt)
            return textOr(qt->query().value(c), fallback);
        if (kind == Kind::Sqlite) {
            // One look at the type per value: each call of the client takes its lock.
            if (!onRow || c < 0 || c >= sqlite3_column_count(stmt))
                return fallback;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                return fallback;
            case SQLITE_TEXT:
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c));
            default:
                return value(c).toString();
            }
        }
        if (isNull(c))
            return fallback;
        if (heldAsText(c)) {
            if (kind == Kind::Sqlite)
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c));
            return QString::fromUtf8(PQgetvalue(res, row, c), PQgetlength(res, row, c));
        }
        return value(c).toString();
    }

    // A number as intOr and doubleOr read it; nothing for Null or a text that is no number.
    std::optional<double> number(int c) const
    {
        if (kind == Kind::Qt) {
            const QVariant v = qt->query().value(c);
            if (v.isNull())
                return std::nullopt;
            bool ok = false;
            const double d = v.toDouble(&ok);
            return ok ? std::optional<double>(d) : std::nullopt;
        }
        if (kind == Kind::Sqlite) {
            // One look at the type per value, Null included.
            if (!onRow || c < 0 || c >= sqlite3_column_count(stmt))
                return std::nullopt;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                return std::nullopt;
            case SQLITE_INTEGER:
                return double(sqlite3_column_int64(stmt, c));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt, c);
            default:
                break;
            }
        } else {
            if (isNull(c))
                return std::nullopt;
            switch (PQftype(res, c)) {
            case Int2Oid:
            case Int4Oid:
            case OidOid:
                return double(atoi(PQgetvalue(res, row, c)));
            case BoolOid:
                return PQgetvalue(res, row, c)[0] == 't' ? 1.0 : 0.0;
            case Int8Oid:
            case Float4Oid:
            case Float8Oid:
            case NumericOid: {
                // Parsed in place; what from_chars leaves (none seen) goes the long way below.
                const char *v = PQgetvalue(res, row, c);
                const char *end = v + PQgetlength(res, row, c);
                double d = 0;
                const auto [ptr, ec] = std::from_chars(v, end, d);
                if (ec == std::errc() && ptr == end)
                    return d;
                break;
            }
            default:
                break;
            }
        }
        bool ok = false;
        const double d = value(c).toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }

    int columnCount() const
    {
        switch (kind) {
        case Kind::Sqlite:
            return stmt ? sqlite3_column_count(stmt) : 0;
        case Kind::Postgres:
            return res ? PQnfields(res) : 0;
        case Kind::Qt:
            break;
        }
        return qt->query().record().count();
    }
};

Statement::Statement(const QSqlDatabase &db, const QString &sql) : d_(std::make_unique<StatementData>())
{
    requireOpen(db);
    d_->db = db;
    d_->sql = sql;
    if (isSqlite(db)) {
        d_->lite = static_cast<sqlite3 *>(driverHandle(db, "sqlite3*", "sqlite3*"));
        if (d_->lite)
            d_->kind = StatementData::Kind::Sqlite;
    } else if (isPostgres(db)) {
        d_->pg = static_cast<PGconn *>(driverHandle(db, "PGconn*", "pg_conn*"));
        if (d_->pg)
            d_->kind = StatementData::Kind::Postgres;
    }
    if (d_->kind == StatementData::Kind::Qt)
        d_->qt.emplace(db, sql);
}

Statement::~Statement() = default;

void Statement::exec(const QVariantList &params)
{
    refuseNul(params);
    switch (d_->kind) {
    case StatementData::Kind::Sqlite:
        d_->liteExec(params);
        break;
    case StatementData::Kind::Postgres:
        reviveIfLost(d_->db);
        d_->pgExec(params);
        break;
    case StatementData::Kind::Qt:
        d_->qt->exec(params);
        d_->changed = d_->qt->query().numRowsAffected();
        break;
    }
    if (changesSchema(d_->sql))
        forgetStatements(d_->db);
}

bool Statement::next()
{
    switch (d_->kind) {
    case StatementData::Kind::Sqlite:
        return d_->liteNext();
    case StatementData::Kind::Postgres:
        return ++d_->row < d_->rowCount;
    case StatementData::Kind::Qt:
        break;
    }
    return d_->qt->query().next();
}

int Statement::numRowsAffected() const
{
    return d_->changed;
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
    return d_->value(column);
}

bool Row::isNull(int column) const
{
    return d_->isNull(column);
}

QString Row::text(int column, const QString &fallback) const
{
    return d_->text(column, fallback);
}

int Row::integer(int column, int fallback) const
{
    const std::optional<double> d = d_->number(column);
    return d ? static_cast<int>(*d) : fallback;
}

double Row::number(int column, double fallback) const
{
    return d_->number(column).value_or(fallback);
}

bool Row::flag(int column) const
{
    // A number (the usual case) answers at once; Null reads as nothing too.
    const std::optional<double> d = d_->number(column);
    if (d)
        return *d != 0;
    if (d_->isNull(column))
        return false;
    return hv::flag(d_->value(column));
}

int Row::columnCount() const
{
    return d_->columnCount();
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QtLease st(db, sql);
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
    QtLease st(db, sql);
    st.exec(params);
    QSqlQuery &q = st.query();
    if (!q.next())
        return std::nullopt;
    return q.record();
}

QList<QSqlRecord> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QtLease st(db, sql);
    st.exec(params);
    QSqlQuery &q = st.query();
    QList<QSqlRecord> out;
    if (!q.next())
        return out;
    // The record's fields are described once; each row copies them and sets its values.
    const QSqlRecord shape = q.record();
    const int n = shape.count();
    do {
        QSqlRecord r = shape;
        for (int i = 0; i < n; ++i)
            r.setValue(i, q.value(i));
        out.append(std::move(r));
    } while (q.next());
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

// Without the engine's handle PostgreSQL takes many rows per INSERT: a batch stays
// well inside the engine's limit of bound values.
constexpr int PgRowsPerBatch = 500;
constexpr int PgValuesPerBatch = 20000;
// With it, COPY batches of about this many bytes.
constexpr qsizetype CopyBatchBytes = 4 << 20;

// A value in COPY's text format: backslash, tab and line breaks escaped.
void appendCopyText(QByteArray &out, const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// Reads every result of a COPY to its end; the first failure's text, or nothing.
QString finishCopy(PGconn *pg)
{
    QString error;
    while (PGresult *r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty())
            error = pgErrorText(pg, r);
        PQclear(r);
    }
    return error;
}

// Sends a COPY statement; the server's text when it did not enter the copy
// state expected (its results then read to their end), else nothing.
QString startCopy(PGconn *pg, const QByteArray &statement, ExecStatusType expected)
{
    PGresult *r = PQexec(pg, statement.constData());
    if (PQresultStatus(r) == expected) {
        PQclear(r);
        return {};
    }
    const QString text = pgErrorText(pg, r);
    PQclear(r);
    finishCopy(pg);
    return text;
}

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
    if (isPostgres(db_)) {
        pg_ = static_cast<PGconn *>(driverHandle(db_, "PGconn*", "pg_conn*"));
        copyHead_ = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(qi(table), names.join(QStringLiteral(", "))).toUtf8();
    }
    batchRows_ = isPostgres(db_) && !pg_ ? std::clamp(PgValuesPerBatch / width_, 1, PgRowsPerBatch) : 1;
    tx_ = std::make_unique<Transaction>(db_);
    if (!pg_)
        pending_.reserve(qsizetype(batchRows_) * width_);
}

BulkInsert::~BulkInsert()
{
    // Unfinished: the statements go first, then the transaction rolls back (or
    // marks the outer one failed).
    full_.reset();
}

void BulkInsert::copyValue(const QVariant &value)
{
    // The usual values straight from the variant, without a copy or Qt's conversions.
    if (!value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::Double:
            appendRealText(copyData_, *static_cast<const double *>(value.constData()));
            return;
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qlonglong whole = value.typeId() == QMetaType::Int ? *static_cast<const int *>(value.constData())
                                                                    : *static_cast<const qlonglong *>(value.constData());
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, whole);
            copyData_.append(buf, r.ptr - buf);
            return;
        }
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(value.constData());
            if (text.isNull())
                break;
            const QByteArray utf8 = text.toUtf8();
            appendCopyText(copyData_, utf8.constData(), utf8.size());
            return;
        }
        default:
            break;
        }
    }
    const QVariant v = sqlParam(value);
    switch (boundKind(v)) {
    case Bound::Null:
        copyData_ += "\\N";
        return;
    case Bound::Whole:
        copyData_ += QByteArray::number(v.toLongLong());
        return;
    case Bound::Real:
        appendRealText(copyData_, v.toDouble());
        return;
    case Bound::Bytes:
        copyData_ += "\\\\x";
        copyData_ += v.toByteArray().toHex();
        return;
    case Bound::Text: {
        const QByteArray text = v.toString().toUtf8();
        appendCopyText(copyData_, text.constData(), text.size());
        return;
    }
    }
}

void BulkInsert::add(const QVariantList &values)
{
    if (finished_)
        throw AppError(ErrInvalidArgument, QStringLiteral("The rows were already written."));
    if (values.size() != width_)
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("A row of %1 values for %2 columns.").arg(values.size()).arg(width_));
    refuseNul(values);
    if (pg_) {
        for (int c = 0; c < width_; ++c) {
            if (c > 0)
                copyData_ += '\t';
            copyValue(values.at(c));
        }
        copyData_ += '\n';
        ++count_;
        if (++pendingRows_ && copyData_.size() >= CopyBatchBytes)
            flush();
        return;
    }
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
    if (!pg_) {
        // Bound later through the same checks as any other value.
        for (int c = 0; c < width_; ++c)
            pending_.append(sqlParam(row.value(c)));
        ++count_;
        if (++pendingRows_ == batchRows_)
            flush();
        return;
    }
    const StatementData *d = row.d_;
    for (int c = 0; c < width_; ++c) {
        if (c > 0)
            copyData_ += '\t';
        if (d->kind == StatementData::Kind::Postgres) {
            // PostgreSQL's own text of the value is what COPY reads back.
            if (PQgetisnull(d->res, d->row, c))
                copyData_ += "\\N";
            else
                appendCopyText(copyData_, PQgetvalue(d->res, d->row, c), PQgetlength(d->res, d->row, c));
        } else {
            const QVariant v = row.value(c);
            refuseNul(v);
            copyValue(v);
        }
    }
    copyData_ += '\n';
    ++count_;
    if (++pendingRows_ && copyData_.size() >= CopyBatchBytes)
        flush();
}

void BulkInsert::flush()
{
    if (pendingRows_ == 0)
        return;
    if (pg_) {
        if (const QString refused = startCopy(pg_, copyHead_, PGRES_COPY_IN); !refused.isEmpty())
            throw AppError(ErrDatabase, refused);
        const bool sent = PQputCopyData(pg_, copyData_.constData(), int(copyData_.size())) == 1;
        PQputCopyEnd(pg_, sent ? nullptr : "the rows could not be sent");
        const QString error = finishCopy(pg_);
        copyData_.clear();
        pendingRows_ = 0;
        if (!error.isEmpty() || !sent)
            throw AppError(ErrDatabase, error.isEmpty() ? pgErrorText(pg_, nullptr) : error);
        return;
    }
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

QList<std::optional<qint64>> wholesAfterLocks(const QSqlDatabase &db, const QStringList &lockNames,
                                              const QString &select)
{
    requireOpen(db);
    QList<std::optional<qint64>> out;
    const auto readRow = [&] {
        Statement st(db, select);
        st.exec();
        if (st.next())
            for (int i = 0; i < st.row().columnCount(); ++i)
                out << (st.row().isNull(i) ? std::nullopt : std::optional<qint64>(qint64(st.row().number(i))));
        return out;
    };
    PGconn *pg = isPostgres(db) ? pgHandleOf(db) : nullptr;
    if (!pg || lockNames.isEmpty())
        return readRow();
    QStringList marks;
    QVariantList params;
    for (const QString &n : lockNames) {
        marks << QStringLiteral("(?)");
        params << n;
    }
    // The conflict locks the row that is there and, as nothing matches, writes
    // nothing; a name not seen before is inserted, which a second clerk waits on
    // just the same. Rows are taken in the order given.
    const QString lockText = QStringLiteral("INSERT INTO NextKey (KeyName) VALUES ") + marks.join(QStringLiteral(", "))
                             + QStringLiteral(" ON CONFLICT (KeyName) DO UPDATE SET KeyName = excluded.KeyName "
                                              "WHERE false");
    if (PQenterPipelineMode(pg) != 1) {
        // A connection that cannot pipeline takes the two statements one after the other.
        exec(db, lockText, params);
        return readRow();
    }
    int count = 0;
    const QByteArray lockSql = numberedParameters(lockText, &count);
    QList<QByteArray> names;
    QList<const char *> values;
    for (const QString &n : lockNames)
        names << n.toUtf8();
    for (const QByteArray &n : names)
        values << n.constData();
    const QByteArray selectSql = select.toUtf8();
    QString error;
    PGresult *rows = nullptr;
    bool synced = false;
    if (PQsendQueryParams(pg, lockSql.constData(), int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0) == 1
        && PQsendQueryParams(pg, selectSql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
        && PQpipelineSync(pg) == 1) {
        // The lock's result, an end, the row's result (or its abort after a failed
        // lock), an end, then the pipeline's sync.
        int ends = 0;
        while (ends <= 2) {
            PGresult *r = PQgetResult(pg);
            if (!r) {
                ++ends;
                continue;
            }
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                synced = true;
                break;
            }
            if (st == PGRES_TUPLES_OK && ends == 1 && !rows) {
                rows = r;
                continue;
            }
            if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && st != PGRES_PIPELINE_ABORTED && error.isEmpty())
                error = pgErrorText(pg, r);
            PQclear(r);
        }
    } else {
        error = pgErrorText(pg, nullptr);
    }
    if (synced)
        PQexitPipelineMode(pg);
    if (error.isEmpty() && (!synced || !rows))
        error = pgErrorText(pg, nullptr);
    if (!error.isEmpty()) {
        if (rows)
            PQclear(rows);
        if (!synced)
            PQexitPipelineMode(pg);
        failLost(db, error);
    }
    if (PQntuples(rows) > 0)
        for (int i = 0; i < PQnfields(rows); ++i)
            out << (PQgetisnull(rows, 0, i) ? std::nullopt
                                            : std::optional<qint64>(qint64(QByteArray(PQgetvalue(rows, 0, i)).toDouble())));
    PQclear(rows);
    return out;
}

qint64 copyAcross(const QSqlDatabase &from, const QString &select, const QSqlDatabase &to, const QString &table,
                  const QStringList &columns)
{
    requireOpen(from);
    requireOpen(to);
    const auto pgOf = [](const QSqlDatabase &db) {
        return isPostgres(db) ? static_cast<PGconn *>(driverHandle(db, "PGconn*", "pg_conn*")) : nullptr;
    };
    PGconn *src = pgOf(from);
    PGconn *dst = pgOf(to);
    if (!src || !dst) {
        BulkInsert put(to, table, columns);
        forEachRow(from, select, [&](const Row &r) { put.addRow(r); });
        put.finish();
        return put.count();
    }
    if (columns.isEmpty())
        throw AppError(ErrInvalidArgument, QStringLiteral("No column to insert into %1.").arg(table));
    QStringList names;
    for (const QString &c : columns)
        names << qi(c);
    Transaction tx(to);
    const QByteArray out = (QStringLiteral("COPY (") + select + QStringLiteral(") TO STDOUT")).toUtf8();
    if (const QString refused = startCopy(src, out, PGRES_COPY_OUT); !refused.isEmpty())
        throw AppError(ErrDatabase, refused);
    // Reads the source to its end; true when it ended well.
    const auto endRead = [src](int last, QString &error) {
        char *buf = nullptr;
        while (last > 0) {
            last = PQgetCopyData(src, &buf, 0);
            if (last > 0)
                PQfreemem(buf);
        }
        error = finishCopy(src);
        if (last == -2 && error.isEmpty())
            error = pgErrorText(src, nullptr);
        return error.isEmpty();
    };
    char *buf = nullptr;
    int n = PQgetCopyData(src, &buf, 0);
    QString readError;
    if (n <= 0) {
        // No row: the target is not asked.
        if (!endRead(n, readError))
            throw AppError(ErrDatabase, readError);
        tx.commit();
        return 0;
    }
    const QByteArray in = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(qi(table), names.join(QStringLiteral(", "))).toUtf8();
    if (const QString refused = startCopy(dst, in, PGRES_COPY_IN); !refused.isEmpty()) {
        PQfreemem(buf);
        endRead(n, readError);
        throw AppError(ErrDatabase, refused);
    }
    // Each row as the source sends it; the target takes it while the next is read.
    bool sent = true;
    while (n > 0) {
        if (sent && PQputCopyData(dst, buf, n) != 1)
            sent = false;
        PQfreemem(buf);
        n = PQgetCopyData(src, &buf, 0);
    }
    endRead(n, readError);
    // A failed read ends the target's copy as failed: nothing of it stays.
    PQputCopyEnd(dst, readError.isEmpty() && sent ? nullptr : "the rows could not be read");
    qint64 count = 0;
    QString writeError;
    while (PGresult *res = PQgetResult(dst)) {
        if (PQresultStatus(res) == PGRES_COMMAND_OK)
            count = QByteArray(PQcmdTuples(res)).toLongLong();
        else if (writeError.isEmpty())
            writeError = pgErrorText(dst, res);
        PQclear(res);
    }
    if (!readError.isEmpty())
        throw AppError(ErrDatabase, readError);
    if (!writeError.isEmpty() || !sent)
        throw AppError(ErrDatabase, writeError.isEmpty() ? pgErrorText(dst, nullptr) : writeError);
    tx.commit();
    return count;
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

Transaction::Transaction(const QSqlDatabase &db, TxKind kind) : db_(db)
{
    requireOpen(db_);
    TxState &s = txStates()[db_.connectionName()];
    if (s.depth == 0) {
        const bool lite = isSqlite(db_);
        if (kind == TxKind::ReadSnapshot)
            runPlain(db_, lite ? QStringLiteral("BEGIN")
                               : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        else
            runPlain(db_, lite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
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
        fail(db_, e);
    }
}

bool inTransaction(const QSqlDatabase &db)
{
    return inOpenTransaction(db.connectionName());
}

void forgetTransactionState(const QString &connectionName)
{
    txStates().remove(connectionName);
}

} // namespace hv
