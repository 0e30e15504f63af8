#include "frame/connections.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QDir>
#include <QSqlError>

namespace hv {

namespace {

QSqlDatabase openLocalFile(const QString &connectionName, const QString &fileName,
                           void (*createSchema)(QSqlDatabase &))
{
    const QString path = QDir(dataFolder()).filePath(fileName);
    preparePrivateFile(path);
    removeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw AppError(ErrDatabase, text);
    }
    // A new (or empty) file gets its tables; an existing one is brought up to
    // date by the upgrades, which also write the defaults of added columns.
    if (!hasRow(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table'")))
        inTransaction(db, [&] { createSchema(db); });
    return db;
}

} // namespace

QSqlDatabase connection(const QString &name)
{
    return QSqlDatabase::database(name, false);
}

QSqlDatabase mainDb() { return connection(MainConn); }
QSqlDatabase configDb() { return connection(ConfigConn); }
QSqlDatabase scratchDb() { return connection(ScratchConn); }

QSqlDatabase openMain(const QString &dbName)
{
    return openYear(MainConn, dbName.isEmpty() ? ctx().server.databaseName : dbName);
}

QSqlDatabase openYear(const QString &connectionName, const QString &dbName)
{
    return currentDbServer()->open(connectionName, dbName);
}

QSqlDatabase openConfig()
{
    return openLocalFile(ConfigConn, ConfigFileName, &schema::createConfigSchema);
}

QSqlDatabase openScratch()
{
    QSqlDatabase db = openLocalFile(ScratchConn, ScratchFileName, &schema::createScratchSchema);
    // Every print empties and refills its table, so a write need not wait for the
    // disk nor keep its undo log in a file: a run of a thousand letters would
    // otherwise wait on each of them.
    exec(db, QStringLiteral("PRAGMA synchronous = OFF"));
    exec(db, QStringLiteral("PRAGMA journal_mode = MEMORY"));
    // A print of a whole district fills it with a year's worth of rows.
    useYearCache(db);
    return db;
}

void removeConnection(const QString &name)
{
    if (name == MainConn)
        removeConnection(QueryConn);
    forgetTransactionState(name);
    forgetStatements(name);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace hv
