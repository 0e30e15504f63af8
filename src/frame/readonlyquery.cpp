#include "frame/readonlyquery.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/readerlogin.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSet>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringView>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace hv {

namespace {

// ---------------------------------------------------------------- SQLite's memory for typed statements

// SQLite's heap limit holds for the whole process: a typed statement near it
// would make a save on MainConn fail. Instead every allocation the engine makes
// while a thread runs a typed statement is charged to one budget, and only those
// fail once it is spent. Each block carries its budget, so whichever thread
// frees it gives the bytes back.
namespace enginememory {

struct Budget {
    std::atomic<qint64> used{0};
    qint64 limit = ReadOnlyQuery::EngineMemoryLimit;

    bool take(qint64 n)
    {
        if (used.fetch_add(n) + n <= limit)
            return true;
        used.fetch_sub(n);
        return false;
    }
    void give(qint64 n) { used.fetch_sub(n); }
};

struct Head {
    Budget *budget;
    qint64 size;
};
static_assert(sizeof(Head) == 16, "a block keeps the engine's 8-byte alignment");

Budget typedStatements;
thread_local Budget *charging = nullptr;
sqlite3_mem_methods engine{};

Head *headOf(void *p)
{
    return reinterpret_cast<Head *>(static_cast<char *>(p) - sizeof(Head));
}

void *blockMalloc(int n)
{
    Budget *b = charging;
    if (b && !b->take(n))
        return nullptr;
    void *raw = engine.xMalloc(n + int(sizeof(Head)));
    if (!raw) {
        if (b)
            b->give(n);
        return nullptr;
    }
    new (raw) Head{b, n};
    return static_cast<char *>(raw) + sizeof(Head);
}

void blockFree(void *p)
{
    if (!p)
        return;
    Head *h = headOf(p);
    if (h->budget)
        h->budget->give(h->size);
    engine.xFree(h);
}

void *blockRealloc(void *p, int n)
{
    Head *h = headOf(p);
    Budget *b = h->budget;
    const qint64 old = h->size;
    if (b && n > old && !b->take(n - old))
        return nullptr;
    void *raw = engine.xRealloc(h, n + int(sizeof(Head)));
    if (!raw) {
        if (b && n > old)
            b->give(n - old);
        return nullptr;
    }
    auto *moved = static_cast<Head *>(raw);
    moved->size = n;
    if (b && n < old)
        b->give(old - n);
    return static_cast<char *>(raw) + sizeof(Head);
}

int blockSize(void *p)
{
    return p ? int(headOf(p)->size) : 0;
}

int blockRoundup(int n)
{
    return engine.xRoundup(n);
}

int blockInit(void *)
{
    return engine.xInit(engine.pAppData);
}

void blockShutdown(void *)
{
    engine.xShutdown(engine.pAppData);
}

// Before the engine starts: after that it takes no other allocator.
bool install()
{
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &engine) != SQLITE_OK || !engine.xMalloc)
        return false;
    static sqlite3_mem_methods blocks = {blockMalloc, blockFree,     blockRealloc, blockSize,
                                         blockRoundup, blockInit, blockShutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &blocks) == SQLITE_OK;
}

const bool installed = install();

// What the engine allocates on this thread while it lives is charged to typed statements.
class Charge {
public:
    Charge() : previous_(charging) { charging = &typedStatements; }
    ~Charge() { charging = previous_; }
    Charge(const Charge &) = delete;
    Charge &operator=(const Charge &) = delete;

private:
    Budget *previous_;
};

} // namespace enginememory

// ---------------------------------------------------------------- values cut to the bound

// The characters each value of a row of that many columns keeps: the value's
// own bound, or the row's shared out evenly when the row is that wide. The same
// for every row, so a column is cut alike on both engines.
int valueLimitFor(qsizetype columns)
{
    return int(qMin<qint64>(ReadOnlyQuery::ValueLimit, ReadOnlyQuery::RowLimit / qMax<qsizetype>(1, columns)));
}

// The first limit characters of UTF-8 text; *cut is set when there were more.
// Only the bytes those characters can take are decoded.
QString cutText(const char *utf8, qsizetype size, int limit, bool *cut)
{
    const qsizetype most = qsizetype(4) * (limit + 1);
    QString text = QString::fromUtf8(utf8, qMin(size, most));
    qsizetype at = 0;
    int chars = 0;
    while (at < text.size() && chars < limit) {
        at += (text.at(at).isHighSurrogate() && at + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    if (at < text.size() || size > most) {
        text.truncate(at);
        text.squeeze(); // what was decoded past the bound is let go, not kept with the row
        *cut = true;
    }
    return text;
}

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

// The functions a report may call on SQLite: arithmetic, text, dates, the
// aggregates and window functions, JSON. Left out are those that reach the
// process or the connection's state (fts3_tokenizer, load_extension,
// sqlite_log, the full-text and r-tree helpers, changes and the like).
bool allowedFunction(const char *name)
{
    static const QSet<QByteArray> names = [] {
        const char *const list[] = {
            // text and values
            "abs", "char", "coalesce", "format", "glob", "hex", "ifnull", "iif", "instr", "length", "like",
            "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "printf", "quote", "random",
            "randomblob", "replace", "round", "rtrim", "sign", "soundex", "substr", "substring", "trim", "typeof",
            "unicode", "unlikely", "upper", "zeroblob", "concat", "concat_ws", "octet_length", "unhex",
            // dates
            "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
            "current_time", "current_timestamp",
            // mathematics
            "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
            "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh",
            "sqrt", "tan", "tanh", "trunc",
            // aggregates and windows
            "avg", "count", "group_concat", "string_agg", "sum", "total", "row_number", "rank", "dense_rank",
            "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
            // JSON
            "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
            "json_quote", "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_group_array",
            "json_group_object", "->", "->>"};
        QSet<QByteArray> s;
        for (const char *n : list)
            s.insert(QByteArray(n));
        return s;
    }();
    return name && names.contains(QByteArray(name).toLower());
}

bool isSecretColumn(const char *table, const char *column)
{
    static const std::vector<std::pair<QString, QString>> secrets = schema::secretColumns();
    if (!table || !column)
        return false;
    const QString t = QString::fromUtf8(table);
    const QString c = QString::fromUtf8(column);
    for (const auto &[secretTable, secretColumn] : secrets)
        if (t.compare(secretTable, Qt::CaseInsensitive) == 0 && c.compare(secretColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What a typed statement may do on SQLite: read and select (a secret column
// reads as null), call the allowed functions, recurse. Anything else (a
// write, ATTACH, PRAGMA, a transaction) is refused when the statement is prepared.
int readerAuthorizer(void *, int action, const char *arg1, const char *arg2, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        return isSecretColumn(arg1, arg2) ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_FUNCTION:
        return allowedFunction(arg2) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// What every handle a typed statement runs on is given: no writing; temporary
// sorts and indexes in memory, where the statement's budget bounds them and no
// file grows on the disk; the value bound; last the authorizer, which refuses
// every PRAGMA.
bool makeReaderHandle(sqlite3 *h)
{
    if (sqlite3_exec(h, "PRAGMA query_only = ON; PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, ReadOnlyQuery::EngineValueLimit);
    sqlite3_set_authorizer(h, readerAuthorizer, nullptr);
    return true;
}

struct HandleCloser {
    void operator()(sqlite3 *h) const { sqlite3_close_v2(h); }
};
using SnapshotHandle = std::unique_ptr<sqlite3, HandleCloser>;

QString sqliteFailure(sqlite3 *h);

// A private copy of the year as it is at Run, for a year in a shared folder,
// where a reader's lock would hold up every save for as long as it reads. It
// is the engine's own temporary database: its file is removed as it is made,
// so nothing stays behind even when the program is ended by force, and goes
// with the handle. The copy is taken at once, under one short read lock.
SnapshotHandle snapshotOf(sqlite3 *year)
{
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2("", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SnapshotHandle copy(raw);
    if (opened != SQLITE_OK)
        refuse(copy ? sqliteFailure(copy.get()) : QStringLiteral("Cannot copy the year for the statement."));
    sqlite3_exec(copy.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_backup *b = sqlite3_backup_init(copy.get(), "main", year, "main");
    if (!b)
        refuse(sqliteFailure(copy.get()));
    const int stepped = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (stepped != SQLITE_DONE)
        refuse(stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED ? YearBusyText : sqliteFailure(copy.get()));
    if (!makeReaderHandle(copy.get()))
        refuse(sqliteFailure(copy.get()));
    return copy;
}

// The engine's own words for a value or an allocation beyond the bounds.
QString sqliteFailure(sqlite3 *h)
{
    switch (sqlite3_errcode(h) & 0xff) {
    case SQLITE_TOOBIG:
        return QStringLiteral("The statement was stopped: it makes a value longer than %1 MB.")
            .arg(ReadOnlyQuery::EngineValueLimit >> 20);
    case SQLITE_NOMEM:
        return QStringLiteral("The statement was stopped: it needs more than %1 MB of memory.")
            .arg(ReadOnlyQuery::EngineMemoryLimit >> 20);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return YearBusyText;
    default:
        return QString::fromUtf8(sqlite3_errmsg(h));
    }
}

// Prepares the one statement of the text; a second statement is refused.
Statement prepareOne(sqlite3 *h, const QByteArray &utf8)
{
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK)
        refuse(sqliteFailure(h));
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

QString bytesText(const char *data, qsizetype size)
{
    return QStringLiteral("0x") + QString::fromLatin1(QByteArray::fromRawData(data, size).toHex().toUpper());
}

QString sqliteValue(sqlite3_stmt *st, int c, int limit, bool *cut)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return plainNumber(sqlite3_column_double(st, c));
    case SQLITE_TEXT: {
        const int size = sqlite3_column_bytes(st, c);
        return size == 0 ? QStringLiteral("")
                         : cutText(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size, limit, cut);
    }
    case SQLITE_BLOB: {
        // "0x" and two digits a byte: as many bytes as fit the bound.
        const qsizetype size = sqlite3_column_bytes(st, c);
        const qsizetype fits = (limit - 2) / 2;
        if (size > fits)
            *cut = true;
        return bytesText(static_cast<const char *>(sqlite3_column_blob(st, c)), qMin(size, fits));
    }
    default:
        return QString();
    }
}


QueryResult sqliteRun(sqlite3 *h, const QString &sql, int timeLimitMs, Bound *bound, CancelScope *cancel)
{
    const enginememory::Charge charge;
    Statement st = prepareOne(h, sql.toUtf8());
    QueryResult r;
    r.fields = sqliteFields(st.get());
    if (!bound)
        return r;
    const int n = int(r.fields.size());
    const int limit = valueLimitFor(n);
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
            row.append(sqliteValue(st.get(), c, limit, &r.cut));
        bound->add(row);
        r.rows.append(std::move(row));
    }
    watchdog.stop();
    if (rc != SQLITE_DONE) {
        const QString text = sqliteFailure(h);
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
    // The reader's bound on temporary files.
    if (r && qstrcmp(PQresultErrorField(r, PG_DIAG_SQLSTATE), "53400") == 0
        && QByteArray(PQresultErrorMessage(r)).contains("temp_file_limit"))
        return QStringLiteral("The statement was stopped: it needs more than %1 MB of temporary files on the server.")
            .arg(ReaderTempFileLimitMb);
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

// Values come as the server writes them (every column as text, type the
// column's own); doubles are written as plainNumber does, so both engines show
// a value alike.
QString pgValue(const PGresult *r, int row, int c, Oid type, int limit, bool *cut)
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
    return cutText(v, len, limit, cut);
}

// The typed text as a sub-query whose every column comes as text cut one
// character past its bound (so a cut shows), under names of its own: no row
// the server sends is wider than the row's bound.
QByteArray boundedStatement(const QByteArray &text, int columns)
{
    QByteArrayList cells, names;
    const QByteArray keep = QByteArray::number(valueLimitFor(columns) + 1);
    for (int c = 1; c <= columns; ++c) {
        names << "c" + QByteArray::number(c);
        cells << "left(t.c" + QByteArray::number(c) + "::text, " + keep + ")";
    }
    // The line breaks end a trailing "--" comment of the text.
    return "SELECT " + cells.join(", ") + " FROM (\n" + text + "\n) AS t"
           + (columns > 0 ? "(" + names.join(", ") + ")" : QByteArray());
}

// A second line behind the reader login: a statement whose plan changes a
// setting or signals another session is refused before it runs. The plan is
// read on the server (a plan shows the constants folded into it, and a
// constant may be as large as a value), and only its verdict comes back.
void refuseSessionEscape(PGconn *c, const QByteArray &text)
{
    const char *values[1] = {text.constData()};
    PgResult kept(PQexecParams(c, "SELECT set_config('halvoren.typed', $1, true)", 1, nullptr, values, nullptr,
                               nullptr, 0));
    if (PQresultStatus(kept.get()) != PGRES_TUPLES_OK)
        refuse(pgError(c, kept.get()));
    kept.reset();
    // Function names stand in a plan as the catalogue spells them: lower case.
    PgResult verdict(PQexec(c, "DO $plan$ DECLARE line text; BEGIN "
                               "FOR line IN EXECUTE 'EXPLAIN (VERBOSE, COSTS OFF) ' || "
                               "current_setting('halvoren.typed') LOOP "
                               "IF strpos(line, 'set_config') > 0 THEN RAISE EXCEPTION 'halvoren.settings'; END IF; "
                               "IF strpos(line, 'pg_terminate_backend') > 0 OR strpos(line, 'pg_cancel_backend') > 0 "
                               "THEN RAISE EXCEPTION 'halvoren.sessions'; END IF; "
                               "END LOOP; END $plan$"));
    if (PQresultStatus(verdict.get()) == PGRES_COMMAND_OK)
        return;
    const QString error = pgError(c, verdict.get());
    if (error.contains(QLatin1String("halvoren.settings")))
        refuse(QStringLiteral("A typed statement may not change settings (set_config)."));
    if (error.contains(QLatin1String("halvoren.sessions")))
        refuse(QStringLiteral("A typed statement may not stop other sessions."));
    refuse(error);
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
    if (!readerOnlyReads(c))
        refuse(ReaderLoginTooWide(QString::fromUtf8(PQuser(c))));
    pgCommand(c, QStringLiteral("SET LOCAL statement_timeout = %1").arg(qMax(1, timeLimitMs)).toUtf8().constData());
    const QByteArray text = sql.toUtf8();
    QueryResult out;
    // Prepared and described: the fields, without running anything.
    QList<Oid> types;
    {
        PgResult prepared(PQprepare(c, "", text.constData(), 0, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            refuse(pgError(c, prepared.get()));
        PgResult described(PQdescribePrepared(c, ""));
        if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
            refuse(pgError(c, described.get()));
        for (int f = 0; f < PQnfields(described.get()); ++f) {
            out.fields.append(QString::fromUtf8(PQfname(described.get(), f)));
            types.append(PQftype(described.get(), f));
        }
    }
    if (!bound)
        return out;
    // The extended protocol takes exactly one statement; its rows come one at a
    // time, none wider than the bound on each column. Its plan is the one checked.
    const QByteArray bounded = boundedStatement(text, int(types.size()));
    const int limit = valueLimitFor(types.size());
    refuseSessionEscape(c, bounded);
    if (!PQsendQueryParams(c, bounded.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        refuse(pgError(c, nullptr));
    PQsetSingleRowMode(c);
    QString error;
    bool stopped = false;
    while (PGresult *raw = PQgetResult(c)) {
        PgResult r(raw);
        const ExecStatusType status = PQresultStatus(raw);
        if (stopped)
            continue; // the rest after the bound, or an error the stop caused
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (PQnfields(raw) != types.size()) {
                stopped = true;
                error = QStringLiteral("The statement gave other fields than it names.");
                cancel->stopAtBound();
                continue;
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
                    values.append(pgValue(raw, row, f, types.at(f), limit, &out.cut));
                bound->add(values);
                out.rows.append(std::move(values));
            }
        } else if (status != PGRES_COMMAND_OK && error.isEmpty()) {
            error = pgError(c, raw);
        }
    }
    if (!error.isEmpty() && (!stopped || !out.truncated)) {
        cancel->throwIfCancelled();
        refuse(error);
    }
    cancel->throwIfCancelled();
    return out;
}

QueryResult runOn(sqlite3 *lite, PGconn *pg, const QString &sql, int timeLimitMs, Bound *bound, QueryCancel *cancel,
                  bool snapshot = false)
{
    SnapshotHandle copy;
    if (lite && snapshot && bound) {
        const enginememory::Charge charge;
        copy = snapshotOf(lite);
        lite = copy.get();
    }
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
           && a.port() == b.port();
}

QSqlDatabase openSqliteQueryConn(const QSqlDatabase &main, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(main, name);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        refuse(text.isEmpty() ? QStringLiteral("Cannot open the query connection.") : text);
    }
    exec(db, QStringLiteral("PRAGMA query_only = ON"));
    useYearCache(db);
    forgetStatements(db);
    if (sqlite3 *h = handleOf<sqlite3>(db, "sqlite3*"); !h || !makeReaderHandle(h)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        refuse(QStringLiteral("Cannot open the query connection."));
    }
    return db;
}

} // namespace

QSqlDatabase openQueryDb(const QSqlDatabase &main, const QString &connectionName, const QString &role)
{
    removeConnection(connectionName);
    if (isSqlite(main))
        return openSqliteQueryConn(main, connectionName);
    return openReaderConnection(main, connectionName, role);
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
    return openQueryDb(main, QueryConn, ReaderRole);
}

ReadOnlyQuery::ReadOnlyQuery() : ReadOnlyQuery(queryDb()) {}

ReadOnlyQuery::ReadOnlyQuery(const QSqlDatabase &db) : db_(db)
{
    if (!db_.isOpen())
        return;
    if (isSqlite(db_)) {
        lite_ = handleOf<sqlite3>(db_, "sqlite3*");
        snapshot_ = onSharedFolder(db_.databaseName());
    }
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
                 &bound, cancel, snapshot_);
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
