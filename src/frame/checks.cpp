/*
 * Answers existence questions with small queries: column checks read the field list of an empty
 * result, table checks ask the engine's own catalogue. Table and column names pass
 * requireIdentifier before any query runs, because some are written into the SQL text; a database
 * name is bound as a value or handed to the server object. The overloads without a connection
 * argument only choose one, and it must already be open, since the lookup opens nothing.
 */
#include "frame/checks.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace hv {

namespace {

// An empty name, "2080x" and "a b" all throw: the first character must be an ASCII letter or
// underscore, and digits may only follow.
void requireIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(name).hasMatch())
        throw AppError(ErrInvalidArgument, QStringLiteral("\"%1\" is not a table or column name.").arg(name));
}

} // namespace

bool columnExists(const QSqlDatabase &db, const QString &column, const QString &table)
{
    requireIdentifier(column);
    requireIdentifier(table);
    // An empty result still carries the column list; a missing table fails here.
    QSqlQuery q = exec(db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(qi(table)));
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool columnExists(const QString &column, const QString &table)
{
    return columnExists(mainDb(), column, table);
}

bool scratchColumnExists(const QString &column, const QString &table)
{
    return columnExists(scratchDb(), column, table);
}

bool configColumnExists(const QString &column, const QString &table)
{
    return columnExists(configDb(), column, table);
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    requireIdentifier(table);
    // Only the current schema counts on PostgreSQL, so a namesake in another schema is not found.
    // Both sides are lowercased, so "rcentre" matches "RCentre".
    if (isPostgres(db))
        return hasRow(db, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                                         "AND lower(table_name) = lower(?)"),
                      table);
    return hasRow(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), table);
}

bool tableExists(const QString &table)
{
    return tableExists(mainDb(), table);
}

bool tableHasRows(const QString &table)
{
    requireIdentifier(table);
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(qi(table)));
    // Without ORDER BY the engine chooses which row is tested.
    return r && r->count() > 0 && !r->value(0).isNull();
}

bool hasCompanyRecord(const QString &dbName, int officeNo)
{
    Q_UNUSED(officeNo);
    return hasRow(mainDb(), QStringLiteral("SELECT 1 FROM Company WHERE Dbase = ? LIMIT 1"), dbName);
}

bool isSchemaReady()
{
    // The first missing table ends the loop; empty tables still pass.
    for (const char *t : {"RCentre", "Bank", "Letters", "TLevel", "School"})
        if (!tableExists(QString::fromLatin1(t)))
            return false;
    return true;
}

bool databaseExists(const QString &dbName)
{
    return currentDbServer()->databaseExists(dbName);
}

} // namespace hv
