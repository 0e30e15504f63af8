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
    return openLocalFile(ScratchConn, ScratchFileName, &schema::createScratchSchema);
}

void removeConnection(const QString &name)
{
    forgetTransactionState(name);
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
