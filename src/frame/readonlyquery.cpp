#include "frame/readonlyquery.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringView>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace hv {

namespace {

// ---------------------------------------------------------------- the ";" test

enum class Lexer { Sqlite, PgStandard, PgBackslash };

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

// Index just past a literal that starts at i with quote q and doubles q to
// escape it (backslash escapes too when asked); s.size() when unterminated.
qsizetype pastQuoted(QStringView s, qsizetype i, QChar q, bool backslash)
{
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (backslash && s[j] == QLatin1Char('\\')) {
            ++j;
            continue;
        }
        if (s[j] == q) {
            if (j + 1 < s.size() && s[j + 1] == q) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return s.size();
}

// True when the lexer sees a ";" outside literals, quoted names and comments.
bool semicolonOutside(QStringView s, Lexer lexer)
{
    const bool pg = lexer != Lexer::Sqlite;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == QLatin1Char(';'))
            return true;
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < s.size() && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < s.size() && depth > 0) {
                if (s[i] == QLatin1Char('*') && i + 1 < s.size() && s[i + 1] == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else if (pg && s[i] == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'')) {
            const bool escapes = lexer == Lexer::PgBackslash
                                 || (pg && i > 0 && (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e'))
                                     && (i < 2 || !isIdentChar(s[i - 2])));
            i = pastQuoted(s, i, c, escapes);
            continue;
        }
        if (c == QLatin1Char('"')) {
            i = pastQuoted(s, i, c, false);
            continue;
        }
        if (!pg && c == QLatin1Char('`')) {
            i = pastQuoted(s, i, c, false);
            continue;
        }
        if (!pg && c == QLatin1Char('[')) {
            const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
            i = close < 0 ? s.size() : close + 1;
            continue;
        }
        if (pg && c == QLatin1Char('$') && (i == 0 || !isIdentChar(s[i - 1]))) {
            qsizetype j = i + 1;
            if (j < s.size() && !s[j].isDigit()) {
                while (j < s.size() && s[j] != QLatin1Char('$') && isIdentChar(s[j]))
                    ++j;
                if (j < s.size() && s[j] == QLatin1Char('$')) {
                    const QStringView tag = s.sliced(i, j - i + 1);
                    const qsizetype close = s.indexOf(tag, j + 1);
                    i = close < 0 ? s.size() : close + tag.size();
                    continue;
                }
            }
        }
        ++i;
    }
    return false;
}

// ---------------------------------------------------------------- engines

[[noreturn]] void refuse(const QString &text)
{
    throw AppError(ErrDatabase, text.trimmed());
}

template <class Handle>
Handle *handleOf(const QSqlDatabase &db, const char *typeName)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle *const *>(v.constData());
}

QString timeLimitText(int ms)
{
    return QStringLiteral("The statement was stopped: it ran longer than %1 seconds.")
        .arg(QString::number(ms / 1000.0, 'g', 6));
}

// The rows read so far against the bound of a run.
struct Bound {
    qint64 rows;
    qint64 bytes;
    qint64 readBytes = 0;

    // True once the rows in r reach the bound.
    bool reached(const QueryResult &r) const { return r.rows.size() >= rows || readBytes >= bytes; }
    void add(const QStringList &row)
    {
        // What a row costs in memory, roughly: its list, and each value's header and characters.
        readBytes += 32;
        for (const QString &v : row)
            readBytes += 32 + 2 * v.size();
    }
};

} // namespace

// ---------------------------------------------------------------- cancel

struct QueryCancel::State {
    std::mutex mutex;
    bool requested = false;
    sqlite3 *lite = nullptr;
    PGcancel *pg = nullptr;

    void interrupt()
    {
        if (lite)
            sqlite3_interrupt(lite);
        if (pg) {
            char error[256];
            PQcancel(pg, error, int(sizeof error));
        }
    }
};

QueryCancel::QueryCancel() : d_(std::make_unique<State>()) {}

QueryCancel::~QueryCancel() = default;

void QueryCancel::cancel()
{
    std::lock_guard lock(d_->mutex);
    d_->requested = true;
    d_->interrupt();
}

bool QueryCancel::cancelled() const
{
    std::lock_guard lock(d_->mutex);
    return d_->requested;
}

// The engine's handle of a run, known to its cancel while the run lasts.
class CancelScope {
public:
    CancelScope(QueryCancel *cancel, sqlite3 *lite, PGconn *pg) : cancel_(cancel ? cancel : &own_)
    {
        std::lock_guard lock(cancel_->d_->mutex);
        cancel_->d_->lite = lite;
        cancel_->d_->pg = pg ? PQgetCancel(pg) : nullptr;
    }
    ~CancelScope()
    {
        std::lock_guard lock(cancel_->d_->mutex);
        cancel_->d_->lite = nullptr;
        if (cancel_->d_->pg)
            PQfreeCancel(cancel_->d_->pg);
        cancel_->d_->pg = nullptr;
    }
    CancelScope(const CancelScope &) = delete;
    CancelScope &operator=(const CancelScope &) = delete;

    bool cancelled() const { return cancel_->cancelled() && !stopped_; }
    // Stops the engine at the bound: not a cancel the user asked for.
    void stopAtBound()
    {
        std::lock_guard lock(cancel_->d_->mutex);
        stopped_ = true;
        cancel_->d_->interrupt();
    }
    void throwIfCancelled() const
    {
        if (cancelled())
            refuse(QueryCancelledText);
    }

private:
    QueryCancel own_;
    QueryCancel *cancel_;
    bool stopped_ = false;
};

namespace {

// Interrupts the SQLite connection when a run outlasts its time limit.
class Watchdog {
public:
    Watchdog(sqlite3 *handle, int ms)
        : thread_([this, handle, ms] {
              std::unique_lock lock(mutex_);
              if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; })) {
                  fired_ = true;
                  sqlite3_interrupt(handle);
              }
          })
    {
    }
    ~Watchdog() { stop(); }
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    bool fired()
    {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What a typed statement may do on SQLite: read and select, call functions,
// recurse. Anything else (a write, ATTACH, PRAGMA, a transaction) is refused
// when the statement is prepared.
int readerAuthorizer(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// Prepares the one statement of the text; a second statement is refused.
Statement prepareOne(sqlite3 *h, const QByteArray &utf8)
{
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK)
        refuse(QString::fromUtf8(sqlite3_errmsg(h)));
    Statement st(raw);
    if (!st)
        refuse(QStringLiteral("No statement to run."));
    const char *end = utf8.constData() + utf8.size();
    if (tail && tail < end) {
        sqlite3_stmt *more = nullptr;
        const int rc = sqlite3_prepare_v2(h, tail, int(end - tail), &more, nullptr);
        sqlite3_finalize(more);
        if (rc != SQLITE_OK || more)
            refuse(QStringLiteral("Unable to execute multiple statements at a time"));
    }
    // VACUUM (INTO another file too) is no matter for the authorizer; the engine knows it writes.
    if (!sqlite3_stmt_readonly(st.get()))
        refuse(QStringLiteral("Only a statement that reads may run here."));
    return st;
}

QStringList sqliteFields(sqlite3_stmt *st)
{
    QStringList names;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(st, c)));
    return names;
}

QString bytesText(const char *data, int size)
{
    return QStringLiteral("0x") + QString::fromLatin1(QByteArray(data, size).toHex().toUpper());
}

QString sqliteValue(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return plainNumber(sqlite3_column_double(st, c));
    case SQLITE_TEXT: {
        const int size = sqlite3_column_bytes(st, c);
        return size == 0 ? QStringLiteral("")
                         : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size);
    }
    case SQLITE_BLOB:
        return bytesText(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    default:
        return QString();
    }
}

QueryResult sqliteRun(sqlite3 *h, const QString &sql, int timeLimitMs, Bound *bound, CancelScope *cancel)
{
    Statement st = prepareOne(h, sql.toUtf8());
    QueryResult r;
    r.fields = sqliteFields(st.get());
    if (!bound)
        return r;
    const int n = int(r.fields.size());
    Watchdog watchdog(h, timeLimitMs);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (bound->reached(r)) {
            r.truncated = true;
            rc = SQLITE_DONE;
            break;
        }
        QStringList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(sqliteValue(st.get(), c));
        bound->add(row);
        r.rows.append(std::move(row));
    }
    watchdog.stop();
    if (rc != SQLITE_DONE) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(h));
        st.reset();
        cancel->throwIfCancelled();
        if (watchdog.fired())
            refuse(timeLimitText(timeLimitMs));
        refuse(text);
    }
    return r;
}

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

QString pgError(PGconn *c, const PGresult *r)
{
    const char *text = r ? PQresultErrorMessage(r) : nullptr;
    if (!text || !*text)
        text = PQerrorMessage(c);
    QString t = QString::fromUtf8(text).trimmed();
    if (t.startsWith(QLatin1String("ERROR:")))
        t = t.mid(6).trimmed();
    return t;
}

void pgCommand(PGconn *c, const char *sql)
{
    PgResult r(PQexec(c, sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        refuse(pgError(c, r.get()));
}

// Values come as the server writes them; doubles are written as plainNumber
// does, so both engines show a value alike.
QString pgValue(const PGresult *r, int row, int c, Oid type)
{
    if (PQgetisnull(r, row, c))
        return QString();
    const char *v = PQgetvalue(r, row, c);
    const int len = PQgetlength(r, row, c);
    if (len == 0)
        return QStringLiteral("");
    if (type == 700 || type == 701) { // float4, float8
        const QByteArray text = QByteArray::fromRawData(v, len);
        const bool plain = len <= 15 && !text.contains('e') && !text.endsWith(".0");
        if (!plain)
            return plainNumber(text.toDouble());
    }
    return QString::fromUtf8(v, len);
}

QByteArray quotedRole()
{
    return '"' + ReaderRole.toUtf8() + '"';
}

// The reader role may be left only through set_config('role', ...), which the
// session's own login may always do: a statement whose plan calls it is refused.
void refuseRoleEscape(PGconn *c, const QByteArray &text)
{
    const QByteArray explain = "EXPLAIN (VERBOSE, COSTS OFF) " + text;
    PgResult plan(PQexecParams(c, explain.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(plan.get()) != PGRES_TUPLES_OK)
        refuse(pgError(c, plan.get()));
    for (int row = 0; row < PQntuples(plan.get()); ++row)
        if (QByteArray(PQgetvalue(plan.get(), row, 0)).toLower().contains("set_config"))
            refuse(QStringLiteral("A typed statement may not change settings (set_config)."));
}

// One run inside a read-only transaction, as the reader role, that is always
// rolled back, and a session wiped afterwards whatever the statement did.
QueryResult pgRun(PGconn *c, const QString &sql, int timeLimitMs, Bound *bound, CancelScope *cancel)
{
    struct Wipe {
        PGconn *c;
        ~Wipe()
        {
            PQclear(PQexec(c, "ROLLBACK"));
            PQclear(PQexec(c, "DISCARD ALL"));
            PQsetClientEncoding(c, "UTF8");
        }
    };
    // A session the server ended (a restart, an idle limit) is opened again once.
    if (PQstatus(c) != CONNECTION_OK)
        PQreset(c);
    {
        PgResult begin(PQexec(c, "BEGIN READ ONLY"));
        if (PQresultStatus(begin.get()) != PGRES_COMMAND_OK) {
            if (PQstatus(c) == CONNECTION_OK)
                refuse(pgError(c, begin.get()));
            PQreset(c);
            pgCommand(c, "BEGIN READ ONLY");
        }
    }
    Wipe wipe{c};
    {
        PgResult role(PQexec(c, QByteArray("SET LOCAL ROLE " + quotedRole()).constData()));
        if (PQresultStatus(role.get()) != PGRES_COMMAND_OK)
            refuse(ReaderRoleMissing(QString::fromUtf8(PQuser(c))));
    }
    pgCommand(c, QStringLiteral("SET LOCAL statement_timeout = %1").arg(qMax(1, timeLimitMs)).toUtf8().constData());
    const QByteArray text = sql.toUtf8();
    QueryResult out;
    if (!bound) {
        // Prepared and described only: nothing runs, no row is read.
        PgResult prepared(PQprepare(c, "", text.constData(), 0, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            refuse(pgError(c, prepared.get()));
        PgResult described(PQdescribePrepared(c, ""));
        if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
            refuse(pgError(c, described.get()));
        for (int f = 0; f < PQnfields(described.get()); ++f)
            out.fields.append(QString::fromUtf8(PQfname(described.get(), f)));
        return out;
    }
    refuseRoleEscape(c, text);
    // The extended protocol takes exactly one statement; its rows come one at a time.
    if (!PQsendQueryParams(c, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        refuse(pgError(c, nullptr));
    PQsetSingleRowMode(c);
    QString error;
    QList<Oid> types;
    bool described = false;
    bool stopped = false;
    while (PGresult *raw = PQgetResult(c)) {
        PgResult r(raw);
        const ExecStatusType status = PQresultStatus(raw);
        if (stopped)
            continue; // the rest after the bound, or an error the stop caused
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (!described) {
                described = true;
                const int fields = PQnfields(raw);
                for (int f = 0; f < fields; ++f) {
                    out.fields.append(QString::fromUtf8(PQfname(raw, f)));
                    types.append(PQftype(raw, f));
                }
            }
            if (status == PGRES_SINGLE_TUPLE && bound->reached(out)) {
                out.truncated = true;
                stopped = true;
                cancel->stopAtBound();
                continue;
            }
            for (int row = 0; row < PQntuples(raw); ++row) {
                QStringList values;
                values.reserve(types.size());
                for (int f = 0; f < types.size(); ++f)
                    values.append(pgValue(raw, row, f, types.at(f)));
                bound->add(values);
                out.rows.append(std::move(values));
            }
        } else if (status != PGRES_COMMAND_OK && error.isEmpty()) {
            error = pgError(c, raw);
        }
    }
    if (!stopped && !error.isEmpty()) {
        cancel->throwIfCancelled();
        refuse(error);
    }
    cancel->throwIfCancelled();
    return out;
}

QueryResult runOn(sqlite3 *lite, PGconn *pg, const QString &sql, int timeLimitMs, Bound *bound, QueryCancel *cancel)
{
    CancelScope scope(cancel, lite, pg);
    scope.throwIfCancelled();
    if (lite)
        return sqliteRun(lite, sql, timeLimitMs, bound, &scope);
    if (pg)
        return pgRun(pg, sql, timeLimitMs, bound, &scope);
    refuse(QStringLiteral("The query connection is not open."));
}

bool sameDatabase(const QSqlDatabase &a, const QSqlDatabase &b)
{
    return a.driverName() == b.driverName() && a.databaseName() == b.databaseName() && a.hostName() == b.hostName()
           && a.port() == b.port() && a.userName() == b.userName() && a.password() == b.password();
}

QSqlDatabase openQueryConn(const QSqlDatabase &main)
{
    removeConnection(QueryConn);
    QSqlDatabase db = QSqlDatabase::cloneDatabase(main, QueryConn);
    const bool sqlite = main.driverName() == QLatin1String("QSQLITE");
    if (sqlite)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QueryConn);
        refuse(text.isEmpty() ? QStringLiteral("Cannot open the query connection.") : text);
    }
    if (sqlite) {
        exec(db, QStringLiteral("PRAGMA query_only = ON"));
        useYearCache(db);
        forgetStatements(db);
        if (sqlite3 *h = handleOf<sqlite3>(db, "sqlite3*"))
            sqlite3_set_authorizer(h, readerAuthorizer, nullptr);
    }
    return db;
}

} // namespace

QString ReaderRoleMissing(const QString &login)
{
    return QStringLiteral(
               "Typed statements run only as the role %1, which this login may not make. An administrator of "
               "the server must run:\n"
               "CREATE ROLE %1 NOLOGIN;\n"
               "GRANT %1 TO \"%2\";\n"
               "and, in each year database:\n"
               "GRANT USAGE ON SCHEMA public TO %1;\n"
               "GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1;\n"
               "ALTER DEFAULT PRIVILEGES FOR ROLE \"%2\" IN SCHEMA public GRANT SELECT ON TABLES TO %1;")
        .arg(ReaderRole, login);
}

bool ensureReaderRole(const QSqlDatabase &db)
{
    if (!isPostgres(db))
        return true;
    if (inTransaction(db))
        return false; // a refused step would fail the caller's transaction
    const QString role = QString::fromUtf8(quotedRole());
    // Each step is checked first; a step another session did meanwhile counts as done.
    const auto step = [&](const QString &done, const QString &sql) {
        if (!done.isEmpty() && hasRow(db, done, ReaderRole))
            return true;
        try {
            exec(db, sql);
            return true;
        } catch (const AppError &) {
            return !done.isEmpty() && hasRow(db, done, ReaderRole);
        }
    };
    try {
        return step(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"),
                    QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role))
               && step(QStringLiteral("SELECT 1 WHERE pg_has_role(current_user, ?, 'MEMBER')"),
                       QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role))
               && (step({}, QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role)) || true) // PUBLIC has it
               && step({}, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role))
               && step({}, QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO %1")
                               .arg(role));
    } catch (const AppError &) {
        return false;
    }
}

QString plainNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString plainText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return bytesText(bytes.constData(), int(bytes.size()));
    }
    default:
        return value.toString();
    }
}

QSqlDatabase queryDb()
{
    const QSqlDatabase main = mainDb();
    if (!main.isValid() || !main.isOpen())
        refuse(QStringLiteral("No fiscal-year database is open."));
    QSqlDatabase db = connection(QueryConn);
    if (db.isValid() && db.isOpen() && sameDatabase(db, main))
        return db;
    return openQueryConn(main);
}

ReadOnlyQuery::ReadOnlyQuery() : ReadOnlyQuery(queryDb()) {}

ReadOnlyQuery::ReadOnlyQuery(const QSqlDatabase &db) : db_(db)
{
    if (!db_.isOpen())
        return;
    if (isSqlite(db_))
        lite_ = handleOf<sqlite3>(db_, "sqlite3*");
    else if (isPostgres(db_))
        pg_ = handleOf<PGconn>(db_, "pg_conn*");
}

QStringList ReadOnlyQuery::fieldNames(const QString &sql) const
{
    return runOn(static_cast<sqlite3 *>(lite_), static_cast<PGconn *>(pg_), withoutTrailingSemicolon(sql), timeLimitMs_,
                 nullptr, nullptr)
        .fields;
}

QueryResult ReadOnlyQuery::run(const QString &sql, QueryCancel *cancel) const
{
    Bound bound{qMax<qint64>(1, rowLimit_), qMax<qint64>(1, byteLimit_)};
    return runOn(static_cast<sqlite3 *>(lite_), static_cast<PGconn *>(pg_), withoutTrailingSemicolon(sql), timeLimitMs_,
                 &bound, cancel);
}

QString withoutTrailingSemicolon(const QString &sql)
{
    qsizetype end = sql.size();
    while (end > 0 && sql[end - 1].isSpace())
        --end;
    if (end > 0 && sql[end - 1] == QLatin1Char(';'))
        --end;
    return sql.left(end);
}

bool holdsSecondStatement(const QString &sql)
{
    const QString text = withoutTrailingSemicolon(sql);
    for (Lexer lexer : {Lexer::Sqlite, Lexer::PgStandard, Lexer::PgBackslash})
        if (semicolonOutside(text, lexer))
            return true;
    return false;
}

} // namespace hv
