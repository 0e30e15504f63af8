#include "district/statementcounter.h"

#include <QSqlDriver>
#include <QVariant>

#ifdef HV_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace hv::district {

#ifdef HV_HAVE_SQLITE3

SqliteStatementCounter::SqliteStatementCounter(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    handle_ = *static_cast<sqlite3 *const *>(v.data());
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

SqliteStatementCounter::SqliteStatementCounter(const QSqlDatabase &) {}
SqliteStatementCounter::~SqliteStatementCounter() = default;
int SqliteStatementCounter::onTrace(unsigned, void *, void *, void *)
{
    return 0;
}

#endif

} // namespace hv::district
