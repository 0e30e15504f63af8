/*
 * Hooks into the client library below Qt to measure the traffic of one connection. For SQLite a
 * trace callback raises a counter as statements start; for PostgreSQL libpq writes its protocol
 * trace to a temporary file, which is parsed when the count is asked for. Both take the raw handle
 * out of the Qt driver and stay idle when it is of another type. The connection must outlive its
 * counter, since the destructors use the handle to switch tracing off.
 */
#include "district/statementcounter.h"

#include <QSqlDriver>
#include <QVariant>

#include <cstdio>
#include <cstring>

#ifdef HV_HAVE_SQLITE3
#include <sqlite3.h>
#endif
#ifdef HV_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace hv::district {

namespace {

// The driver's own handle of a connection, when it is of the named type.
void *driverHandle(const QSqlDatabase &db, const char *typeName, const char *structName)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // Qt names a typedef'd handle by its struct ("pg_conn*" for "PGconn*").
    if (!v.isValid() || (qstrcmp(v.typeName(), typeName) != 0 && qstrcmp(v.typeName(), structName) != 0))
        return nullptr;
    // The variant stores the pointer itself, so data() is the address of that pointer and needs
    // one dereference.
    return *static_cast<void *const *>(v.data());
}

} // namespace

#ifdef HV_HAVE_SQLITE3

SqliteStatementCounter::SqliteStatementCounter(const QSqlDatabase &db)
{
    attach(static_cast<sqlite3 *>(driverHandle(db, "sqlite3*", "sqlite3*")));
}

SqliteStatementCounter::SqliteStatementCounter(sqlite3 *handle)
{
    attach(handle);
}

void SqliteStatementCounter::attach(sqlite3 *handle)
{
    handle_ = handle;
    // SQLite keeps one trace callback per connection: a second counter on the same handle replaces
    // this one, and destroying either switches tracing off. The callback holds this, so the object
    // must stay at its address.
    if (handle_)
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &SqliteStatementCounter::onTrace, this);
}

SqliteStatementCounter::~SqliteStatementCounter()
{
    if (handle_)
        sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
}

int SqliteStatementCounter::onTrace(unsigned mask, void *self, void *, void *sql)
{
    // Statements run by triggers come as comments ("-- ..."); they are part of their statement.
    const char *text = static_cast<const char *>(sql);
    if (mask == SQLITE_TRACE_STMT && !(text && text[0] == '-' && text[1] == '-'))
        ++static_cast<SqliteStatementCounter *>(self)->count_;
    return 0;
}

#else

// Built without the header, handle_ keeps its null default and available() stays false.
SqliteStatementCounter::SqliteStatementCounter(const QSqlDatabase &) {}
SqliteStatementCounter::SqliteStatementCounter(sqlite3 *) {}
void SqliteStatementCounter::attach(sqlite3 *) {}
SqliteStatementCounter::~SqliteStatementCounter() = default;
int SqliteStatementCounter::onTrace(unsigned, void *, void *, void *)
{
    return 0;
}

#endif

#ifdef HV_HAVE_LIBPQ

PgRoundTripCounter::PgRoundTripCounter(const QSqlDatabase &db)
{
    attach(static_cast<PGconn *>(driverHandle(db, "PGconn*", "pg_conn*")));
}

PgRoundTripCounter::PgRoundTripCounter(PGconn *handle)
{
    attach(handle);
}

void PgRoundTripCounter::attach(PGconn *handle)
{
    if (!handle)
        return;
    FILE *f = std::tmpfile();
    if (!f)
        return;
    // Set only once the file exists, so a non-null handle_ implies an open trace_.
    handle_ = handle;
    trace_ = f;
    PQtrace(handle_, f);
    // Must follow PQtrace. Without timestamps a client line begins with "F" and a tab, which
    // count() relies on.
    PQsetTraceFlags(handle_, PQTRACE_SUPPRESS_TIMESTAMPS);
}

PgRoundTripCounter::~PgRoundTripCounter()
{
    if (!handle_)
        return;
    // Tracing stops before the file closes, or libpq would keep a closed stream.
    PQuntrace(handle_);
    std::fclose(static_cast<FILE *>(trace_));
}

int PgRoundTripCounter::count() const
{
    if (!handle_)
        return 0;
    // Lines of the client's messages: "F\t<length>\t<message>...".
    FILE *f = static_cast<FILE *>(trace_);
    // C streams need a flush or a seek between writing and reading; the end position is kept to go
    // back to afterwards.
    std::fflush(f);
    const long end = std::ftell(f);
    std::rewind(f);
    int n = 0;
    // A line longer than the buffer arrives in several pieces, and a later piece that happens to
    // begin with "F" and a tab must not count.
    bool lineStart = true;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f)) {
        if (lineStart && buf[0] == 'F' && buf[1] == '\t') {
            const char *type = std::strchr(buf + 2, '\t');
            if (type) {
                ++type;
                for (const char *waits : {"Query", "Sync", "CopyDone", "CopyFail"}) {
                    const size_t len = std::strlen(waits);
                    // The name must end here, so a longer message name with the same beginning
                    // does not match. Parse, Bind and Execute lines are passed over; the Sync that
                    // closes them counts once.
                    if (std::strncmp(type, waits, len) == 0 && (type[len] == '\t' || type[len] == '\n' || type[len] == 0)) {
                        ++n;
                        break;
                    }
                }
            }
        }
        lineStart = std::strchr(buf, '\n') != nullptr;
    }
    // Puts the position back at the end, so libpq appends instead of overwriting the lines already
    // traced.
    std::fseek(f, end, SEEK_SET);
    return n;
}

void PgRoundTripCounter::reset()
{
    if (!handle_)
        return;
    // Starts a new trace file instead of truncating the old one. handle_ is cleared before
    // attach(), so if no file can be made the counter becomes unavailable rather than pointing at
    // a closed one.
    PQuntrace(handle_);
    std::fclose(static_cast<FILE *>(trace_));
    trace_ = nullptr;
    PGconn *h = handle_;
    handle_ = nullptr;
    attach(h);
}

#else

PgRoundTripCounter::PgRoundTripCounter(const QSqlDatabase &) {}
PgRoundTripCounter::PgRoundTripCounter(pg_conn *) {}
void PgRoundTripCounter::attach(pg_conn *) {}
PgRoundTripCounter::~PgRoundTripCounter() = default;
int PgRoundTripCounter::count() const
{
    return 0;
}
void PgRoundTripCounter::reset() {}

#endif

} // namespace hv::district
